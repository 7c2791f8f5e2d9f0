// The stability rewrite of .bin files marked "STABLE".
#include "shell/interf_diagram.h"

void TDiagram::RunStabilityRewrite() {}
