// The phase-transition reader (.pha).
#include "shell/interf_diagram.h"

bool TDiagram::ReadPhaFile() { return false; }
