// The main window's 3D view controller.
#include "shell/interf_diagram.h"

void TDiagram::OpenT3D() {}
void TDiagram::DrawScene() {}
void TDiagram::Timer_DrawSceneTimer() {}
void TDiagram::Timer_AnimationTimer() {}
void TDiagram::Timer_gauchedroiteTimer() {}
void TDiagram::Timer_MoletteTimer() {}
void TDiagram::Timer_TrackBarCoefRotationTimer() {}
void TDiagram::ToolButton3D_RotationClick() {}
void TDiagram::ToolButton3D_TranslationClick() {}
void TDiagram::ToolButton3D_ZoomClick() {}
void TDiagram::ToolButton3D_TravelingClick() {}
void TDiagram::ToolButton3D_AnimationClick() {}
void TDiagram::ToolButton3D_ProjectionClick() {}
void TDiagram::ToolButton3D_MoleMassFractionClick() {}
void TDiagram::DblClick3D() {}
void TDiagram::MouseDown3D(MouseButton, unsigned, int, int) {}
void TDiagram::MouseMove3D(unsigned, int, int) {}
void TDiagram::MouseUp3D(MouseButton, unsigned, int, int) {}
void TDiagram::KeyDown3D(int&, unsigned) {}
void TDiagram::WheelDown3D(unsigned, QPoint, bool&) {}
void TDiagram::WheelUp3D(unsigned, QPoint, bool&) {}
