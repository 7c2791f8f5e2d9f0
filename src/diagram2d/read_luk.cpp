// The Lukas file reader (.luk).
#include "shell/interf_diagram.h"

bool TDiagram::ReadLukFile() { return false; }
