// The ternary section reader (.ter).
#include "shell/interf_diagram.h"

bool TDiagram::ReadTerFile() { return false; }
