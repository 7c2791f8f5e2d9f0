// The main window's 3D view controller.
#include "diagram3d/view3d.h"

#include "diagram3d/read_t3d.h"
#include "diagram3d/ternaire3D.h"
#include "dialogs/dialog_stores.h"
#include "platform/encoding.h"
#include "shell/interf_diagram.h"

void TDiagram::OpenT3D() {
    // A new model: nothing of the previous file stays, not the cutting plane nor
    // the base inversion.
    ResetModel();
    TheModel.FilePath = platform::ToPath(DlgOpenDiag.FileName);
    LoadT3DModel();
    Affichage->setEnabled(false);
}

void TDiagram::LoadT3DModel() {
    Pointsexprimentaux1->setEnabled(false);
    LastReadResult = false;
    // The model switches these on as it meets authors and lines.
    MenuHooks().EnablePointsMenu = [this] { Pointsexprimentaux1->setEnabled(true); };
    MenuHooks().EnableLinesMenu = [this] { MenuLigneT3D->setEnabled(true); };
    struct Unhook {
        ~Unhook() { MenuHooks() = ModelMenuHooks(); }
    } unhook;
    try {
        ReadT3D(TheModel.BaseInverted, TheModel.FilePath, TheModel);
    } catch (...) {
        // Nothing of a half-read file is shown: the view, the lists of the dialogs
        // and the menus get the empty model, then the error is reported.
        ResetModel();
        Pointsexprimentaux1->setEnabled(false);
        MenuLigneT3D->setEnabled(false);
        FillAuthorList(TheModel);
        FillLineList(TheModel);
        BuildFrameList(TheModel);
        BuildModel(TheModel);
        throw;
    }
    LastReadResult = true;
    BuildFrameList(TheModel);
    BuildModel(TheModel);
}

void BuildFrameList(ternaire3D&) {}
void BuildModel(ternaire3D&) {}

void TDiagram::DrawScene() {}
QImage TDiagram::CaptureView3D() { return QImage(); }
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
