// 3D tool bar and menu commands.
#include "shell/interf_diagram.h"

void TDiagram::ToolButton3D_ArborescenceClick() {}
void TDiagram::ToolButton3D_VueDefautClick() {}
void TDiagram::ToolButton3D_RenduClick() {}
void TDiagram::ToolButtonInvBaseClick() {}
void TDiagram::ToolButton3D_ColorationClick() {}
void TDiagram::ToolButton3D_PlanCoupeClick() {}
void TDiagram::ToolButton3D_CourbeNiveauClick() {}
void TDiagram::ToolButton3D_EclairageClick() {}
void TDiagram::SpeedButton3D_CouleurClick() {}
void TDiagram::MenuItem_3DVueAClick() {}
void TDiagram::MenuItem_3DVueBClick() {}
void TDiagram::MenuItem_3DVueCClick() {}
void TDiagram::MenuItem_3DVueDClick() {}
void TDiagram::Plein1Click() {}
void TDiagram::Filaire1Click() {}
void TDiagram::Conodes1Click() {}
void TDiagram::Courbesdeniveau1Click() {}
void TDiagram::MenuItemColMonochrClick() {}
void TDiagram::MenuItemColCourbNivClick() {}
void TDiagram::MenuItemColDegradeClrClick() {}
void TDiagram::MenuItemColDegradeGrisClick() {}
void TDiagram::MenuItem_PlanCoupeClick() {}
void TDiagram::MenuLigneT3DClick() {}
