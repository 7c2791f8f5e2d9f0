// 2D view commands, the properties driver and the page resets before every load.
#include "shell/interf_diagram.h"

void TDiagram::Normal1Click() {}
void TDiagram::Special1Click() {}
void TDiagram::Pointsexprimentaux1Click() {}
void TDiagram::TB_ElementClick() {}
void TDiagram::TB_ListeClick() {}
void TDiagram::TB_BIN_BaseClick() {}
void TDiagram::TB_BIN_XWClick() {}
void TDiagram::TB_BIN_NBClick() {}
void TDiagram::TB_TER_EquiClick() {}
void TDiagram::TB_TER_OrthoClick() {}
void TDiagram::TB_TER_DroiteClick() {}
void TDiagram::TB_TER_GaucheClick() {}
void TDiagram::TB_TER_BaseClick() {}
void TDiagram::TB_TER_SubClick() {}
void TDiagram::TB_TER_XWClick() {}
void TDiagram::TB_TER_NBClick() {}
void TDiagram::MaskOff1Click() {}
void TDiagram::PopupMenu_FicheTerPopup() {}
void TDiagram::ShowPropertiesDialog() {}
void TDiagram::ApplyBinaryProperties() {}
void TDiagram::ResetIsothermPage() {}
void TDiagram::ResetBinaryPage() {}
void TDiagram::ResetTransitionPage() {}
