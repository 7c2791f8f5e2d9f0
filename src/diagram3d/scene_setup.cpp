// Pixel format, projection, camera reset and lights of the 3D view.
#include "shell/interf_diagram.h"

bool TDiagram::SetupPixelFormat(TGLView*) { return true; }
void TDiagram::ReshapeScene() {}
