// The database index reader (.dia) and the assembly-list hand-off (.asb).
#include "shell/interf_diagram.h"

bool TDiagram::ReadDiaFile(const QString&) { return false; }
bool TDiagram::ConvertAsbFile(const QString&) { return false; }
