// 3D tool bar and menu commands. Most send a key to the 3D key handler and so
// behave exactly as that key; the others cycle the rendering and colouring
// modes, switch the cut and the iso-line mode, invert the base, open the tool
// windows and choose the background colour.
#include "diagram3d/UnitAffichage3D.h"
#include "diagram3d/UnitCourbeIso.h"
#include "diagram3d/UnitEclairage3D.h"
#include "diagram3d/UnitPlanCoupe3D.h"
#include "diagram3d/u_delg_select_lignesT3D.h"
#include "diagram2d/dialog_stores.h"
#include "platform/encoding.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "diagram3d/view3d.h"
#include "platform/seam.h"
#include "shell/interf_diagram.h"

using namespace platform;

namespace {

// The animation stopped for a command that rebuilds lists, and started again
// afterwards when it ran.
class CommandPause {
public:
    explicit CommandPause(TDiagram& d) : d_(d), running_(d.Timer_Animation->Enabled()) {
        // The running state is read in the initialiser list, before this line stops the timer.
        d_.Timer_Animation->SetEnabled(false);
    }
    ~CommandPause() {
        // Running in the destructor, the restart also covers early returns and exceptions, such as
        // a failed model load. An animation that was off stays off.
        if (running_) d_.Timer_Animation->SetEnabled(true);
    }
    CommandPause(const CommandPause&) = delete;
    CommandPause& operator=(const CommandPause&) = delete;

private:
    TDiagram& d_;
    bool running_;
};

// For these kinds the tool button switches the plane on or off directly; for the others it opens
// the plane window.
bool AssistedKind(char kind) { return kind == 'T' || kind == 'P' || kind == 'Q'; }

void ShowToolWindow(QWidget* w) {
    if (!w) return;
    w->show();
    w->raise();
}

// A lighting-window button set to `down` with its handler run, so that the
// light follows.
void SetLight(int i, bool down) {
    if (!FormEclairage3D) return;
    TSpeedButton* b = FormEclairage3D->LightButton(i);
    if (b->Down() == down) return;
    b->SetDown(down);
    FormEclairage3D->LightButtonClick(i);
}

}  // namespace

void TDiagram::ToolButton3D_ArborescenceClick() { ShowToolWindow(FormAffichage3D); }
void TDiagram::ToolButton3D_EclairageClick() { ShowToolWindow(FormEclairage3D); }

void TDiagram::ToolButton3D_VueDefautClick() {
    // With this flag set, the next animation start resets the view and tilts it first.
    CameraReset = true;
    SendKey(*this, VK_DELETE);
}

// Each of these four keys starts from the default view, so repeated clicks do not add up. B and C
// then turn it by 120 degrees either way, D tilts it by 90.
void TDiagram::MenuItem_3DVueAClick() { SendKey(*this, 'A'); }
void TDiagram::MenuItem_3DVueBClick() { SendKey(*this, 'B'); }
void TDiagram::MenuItem_3DVueCClick() { SendKey(*this, 'C'); }
void TDiagram::MenuItem_3DVueDClick() { SendKey(*this, 'D'); }

void TDiagram::Plein1Click() {
    Plein1->SetChecked(true);
    Filaire1->SetChecked(false);
    Conodes1->SetChecked(false);
    // The checks must be set before this key: its handler copies Filaire1's check into the
    // wire-frame flag and ends the tie-line mode.
    SendKey(*this, VK_F12);
}

void TDiagram::Filaire1Click() {
    Filaire1->SetChecked(true);
    Plein1->SetChecked(false);
    Conodes1->SetChecked(false);
    SendKey(*this, VK_F12);
}

void TDiagram::Conodes1Click() {
    Conodes1->SetChecked(true);
    Plein1->SetChecked(false);
    Filaire1->SetChecked(false);
    SendKey(*this, 'S');
}

void TDiagram::ToolButton3D_RenduClick() {
    // The else-if chain limits a click to one step. With separate ifs, Filaire1Click would check
    // Filaire1 and the next test would move straight on to Conodes1.
    if (Plein1->Checked()) Filaire1Click();
    else if (Filaire1->Checked()) Conodes1Click();
    else if (Conodes1->Checked()) Plein1Click();
}

void TDiagram::MenuItemColMonochrClick() { SendKey(*this, 'U'); }
void TDiagram::MenuItemColCourbNivClick() { SendKey(*this, 'O'); }
void TDiagram::MenuItemColDegradeClrClick() { SendKey(*this, 'P'); }
void TDiagram::MenuItemColDegradeGrisClick() { SendKey(*this, 'I'); }

void TDiagram::ToolButton3D_ColorationClick() {
    if (MenuItemColMonochr->Checked()) MenuItemColCourbNivClick();
    else if (MenuItemColCourbNiv->Checked()) MenuItemColDegradeClrClick();
    else if (MenuItemColDegradeClr->Checked()) MenuItemColDegradeGrisClick();
    else if (MenuItemColDegradeGris->Checked()) MenuItemColMonochrClick();
}

void TDiagram::Courbesdeniveau1Click() {
    RebuildCut(TheModel, false);
    ShowToolWindow(FormCourbeNiveau);
}

void TDiagram::MenuItem_PlanCoupeClick() {
    RebuildCut(TheModel, false);
    ShowToolWindow(FormPlanCoupe3D);
}

void TDiagram::ToolButton3D_PlanCoupeClick() {
    SetButtonImage(*this, ToolButton3D_PlanCoupe, 30);
    PlanCoupe3D& plane = *TheModel.Plane;
    if (AssistedKind(plane.Kind)) {
        plane.Active = !plane.Active;
        // Image 30 stands for an active plane and 20 for an inactive one. A plane of kind 'T' that
        // is off becomes active with image 30; the next click gives 20.
        SetButtonImage(*this, ToolButton3D_PlanCoupe, plane.Active ? 30 : 20);
        return;
    }
    RebuildCut(TheModel, false);
    MenuItem_PlanCoupeClick();
}

void TDiagram::ToolButton3D_CourbeNiveauClick() {
    CommandPause pause(*this);
    if (!TheModel.Cut.IsoLinesOn) {
        // The top view, orthographic, in the altigraph colours, all lights on.
        SendKey(*this, 'D');
        // F10 toggles the projection, so it is sent from perspective only; in orthographic it
        // would switch back. With the travelling button down the switch is refused with a message,
        // and the steps below still run.
        if (TheModel.Projection == 'P') SendKey(*this, VK_F10);
        SendKey(*this, 'O');
        for (int i = 0; i < 4; ++i) SetLight(i, true);
        if (TheModel.Plane->Active) ToolButton3D_PlanCoupeClick();
        RebuildCut(TheModel, false);
        ShowToolWindow(FormCourbeNiveau);
        if (!FormCourbeNiveau) return;
        // A box already checked has no change to make, so the iso-lines are applied directly.
        if (FormCourbeNiveau->CheckBoxActiver->Checked()) FormCourbeNiveau->ApplyIsoLines();
        else FormCourbeNiveau->CheckBoxActiver->SetChecked(true);
    } else {
        SendKey(*this, 'U');
        if (FormCourbeNiveau) FormCourbeNiveau->CheckBoxActiver->SetChecked(false);
        // Light 0 alone stays on, the same lighting as after opening a file.
        SetLight(0, true);
        for (int i = 1; i < 4; ++i) SetLight(i, false);
    }
}

void TDiagram::ToolButtonInvBaseClick() {
    CommandPause pause(*this);
    ternaire3D& m = TheModel;
    // Kept because the reload below can leave the model in another unit.
    const char unit = m.DisplayUnit;
    // Must be flipped before the load, which passes it to the file reader.
    m.BaseInverted = !m.BaseInverted;
    InvalidateSurfaces(m);
    LoadT3DModel();
    // The surfaces and domain lists were built in the unit set by the load, so restoring the
    // user's unit means building them again.
    if (m.DisplayUnit != unit) {
        m.DisplayUnit = unit;
        InvalidateSurfaces(m);
        CompileDomainLists(m);
    }
    // Comes last, so that the cut is made from the reloaded model in its final unit.
    if (m.CutComputed || m.Cut.IsoLinesOn) RebuildCut(m, true);
}

void TDiagram::SpeedButton3D_CouleurClick() {
    if (!ExecuteColorDialog(ColorDialog1, this)) return;
    // Red is in the low byte. For 0xB38859, red is 0x59 = 89, or 0.35 after division by 255, green
    // 0x88 gives 0.53 and blue 0xB3 gives 0.70.
    const int c = ColorDialog1.Color;
    if (DeviceContext)
        DeviceContext->SetClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, 1.0f);
    DrawScene();
    SpeedButton3D_Couleur->SetFontColor(c);
}

void TDiagram::MenuLigneT3DClick() {
    TFormSelectionLigneT3D& w = *FormSelectionLigneT3D;
    w.CheckBoxLigneFilaire->setEnabled(!Filaire1->Checked());
    QStringList names;
    for (const std::string& n : Stores().lines.LineNames) names << FromCp1252(n);
    w.CbListLigne->SetItems(names);
    // The names come from the dialog stores and the visibility from the model, so the loop stops
    // at the shorter of the two.
    for (int i = 0; i < TheModel.GetLineCount() && i < w.CbListLigne->count(); ++i)
        w.CbListLigne->SetChecked(i, TheModel.IsLineVisible(i));
    // Line visibility is written by the window's OK handler before this returns.
    w.ShowModal();
    // Whatever closed the window.
    if (!Filaire1->Checked() && w.CheckBoxLigneFilaire->Checked()) Filaire1Click();
}
