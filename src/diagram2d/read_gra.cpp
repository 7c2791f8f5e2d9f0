// The graph file reader (.gra).
#include "shell/interf_diagram.h"

bool TDiagram::ReadGraFile() { return false; }
