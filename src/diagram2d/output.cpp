// Copy, save, picture export and printing.
#include "shell/interf_diagram.h"

void TDiagram::SetSaveFilter(int) {}
void TDiagram::CopierClick() {}
void TDiagram::Enregistrer1Click() {}
void TDiagram::Enregistrersous1Click() {}
void TDiagram::Imprimer1Click() {}
