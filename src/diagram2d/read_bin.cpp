// The binary diagram reader (.bin).
#include "shell/interf_diagram.h"

bool TDiagram::ReadBinFile() { return false; }
