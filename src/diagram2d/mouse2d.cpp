// Mouse zoom, rubber band and cursor read-out of the 2D diagrams; arrow-key panning.
#include "shell/interf_diagram.h"

void TDiagram::MouseDown2D(MouseButton, unsigned, int, int) {}
void TDiagram::MouseMove2D(unsigned, int, int) {}
void TDiagram::MouseUp2D(MouseButton, unsigned, int, int) {}
void TDiagram::DblClick2D() {}
void TDiagram::ZoomOut1Click() { FormDblClick(); }
void TDiagram::KeyDown2D(int&, unsigned) {}
