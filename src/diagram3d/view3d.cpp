// The main window's 3D view controller: the open of a .t3d file, the frame
// routine, the camera steps and pending increments, keys, mouse drag, wheel,
// animation, the projection and composition-unit switches, and the picture of
// the view.
//
// Camera changes go through pending increments: a command writes them and runs
// DrawScene, which applies them to the model-view matrix (kept on this side,
// see camera3d.h), clears them and asks the view to paint the frame.
#include "diagram3d/view3d.h"

#include "diagram3d/UnitAffichage3D.h"
#include "diagram3d/UnitEclairage3D.h"
#include "diagram3d/camera3d.h"
#include "diagram3d/cursors3d.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/read_t3d.h"
#include "diagram3d/remesh.h"
#include "diagram3d/scene_gl.h"
#include "diagram3d/ternaire3D.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_table_element.h"
#include "platform/encoding.h"
#include "platform/seam.h"
#include "platform/utiles.h"
#include "shell/client_area.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"
#include "shell/u_diag_pref.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <cmath>

using namespace platform;

namespace {

const double kPi = 3.14159265358979323846;
const char* const kTravellingRefused = "Le mode Traveling n'est pas compatible avec la projection orthographique";

QString g_cursor;

void ShowCursor(TDiagram& d, const char* name) {
    const QString n = QString::fromLatin1(name);
    if (g_cursor == n) return;
    g_cursor = n;
    d.setCursor(Cursor3D(n));
}

void ShowDefaultCursor(TDiagram& d) {
    g_cursor.clear();
    d.unsetCursor();
}

QString InLanguage(const TDiagram& d, const char* french, const char* english) {
    return d.Language == 0 ? QString::fromUtf8(english) : QString::fromUtf8(french);
}


void ToggleAnimation(TDiagram& d) {
    TToolButton* b = d.ToolButton3D_Animation;
    if (b->ImageIndex() == 23) {
        SetButtonImage(d, b, 24);
        b->SetHint(InLanguage(d, "Arrêter l'animation", "Stop animation"));
        d.StartAnimation();
    } else {
        SetButtonImage(d, b, b->ImageIndex() - 1);
        b->SetHint(InLanguage(d, "Démarrer l'animation", "Start animation"));
        d.Timer_Animation->SetEnabled(false);
    }
}

void SwitchProjection(TDiagram& d) {
    ternaire3D& m = TheModel;
    TToolButton* b = d.ToolButton3D_Projection;
    if (m.Projection == 'O') {
        m.Projection = 'P';
        SetButtonImage(d, b, 25);
        b->SetHint(InLanguage(d, "Vue orthogonale", "Orthographic View"));
        b->SetDown(false);
    } else if (d.ToolButton3D_Traveling->Down()) {
        // Nothing changes: a click on the button has already pressed it, and a
        // pressed button means the orthographic projection to the drag and the
        // travelling tool.
        b->SetDown(false);
        ShowMessage(QString::fromUtf8(kTravellingRefused));
        return;
    } else {
        m.Projection = 'O';
        SetButtonImage(d, b, 26);
        b->SetHint(InLanguage(d, "Vue en perspective", "Perspective View"));
        b->SetDown(true);
    }
    if (m.Projection == 'O' && m.Distance != m.DefaultDistance) {
        // Back to the default distance: this undoes all travelling.
        const double delta = m.Distance - m.DefaultDistance;
        m.Distance = m.DefaultDistance;
        ViewGL().Translatef(m.AxisZ.x * delta, m.AxisZ.y * delta, m.AxisZ.z * delta);
        SetProjection(m, d.ViewportWidth, d.ViewportHeight, 0);
    }
    SetProjection(m, d.ViewportWidth, d.ViewportHeight, 0);
    d.DrawScene();
}

void SwitchCompositionUnit(TDiagram& d) {
    ternaire3D& m = TheModel;
    const bool running = d.Timer_Animation->Enabled();
    d.Timer_Animation->SetEnabled(false);
    TToolButton* b = d.ToolButton3D_MoleMassFraction;
    if (m.DisplayUnit == 'X') {
        m.DisplayUnit = 'W';
        b->SetHint(InLanguage(d, "Unité : Fraction Massique", "Unit: Mass Fraction"));
        b->SetDown(true);
        SetButtonImage(d, b, b->ImageIndex() + 1);
    } else {
        m.DisplayUnit = 'X';
        b->SetHint(InLanguage(d, "Unité : Fraction Molaire", "Unit: Mole Fraction"));
        b->SetDown(false);
        SetButtonImage(d, b, b->ImageIndex() - 1);
    }
    InvalidateSurfaces(m);
    CompileDomainLists(m);
    RebuildCut(m, true);
    if (running) d.Timer_Animation->SetEnabled(true);
    d.DrawScene();
}

void SetColorMode(TDiagram& d, char mode, TMenuItem* item) {
    TheModel.SetColorMode(mode);
    CompileDomainLists(TheModel);
    d.DrawScene();
    item->SetChecked(true);
}

// The three-speed keys X, Y, Z: Shift (with or without Ctrl) three steps,
// Ctrl alone one step the other way, neither one step.
double KeyTurn(unsigned shift, double step, double sign) {
    if (shift & ssShift) return sign * 3 * step;
    if (shift & ssCtrl) return -sign * step;
    return sign * step;
}

FrameInputs Frame(TDiagram& d) {
    FrameInputs in;
    in.Model = &TheModel;
    in.View = &ViewGL();
    // Before the view exists the frame is cleared to the colour a new view has.
    static const float kNewViewColour[4] = {0.83f, 0.82f, 0.78f, 1.0f};
    in.ClearColor = d.DeviceContext ? d.DeviceContext->ClearColor() : kNewViewColour;
    in.AxesVisible = d.AxesVisible;
    in.Menu.Filaire = d.Filaire1->Checked();
    in.Menu.Plein = d.Plein1->Checked();
    in.Menu.Conodes = d.Conodes1->Checked();
    return in;
}

}  // namespace

QString ShownCursor3D() { return g_cursor; }

void SetButtonImage(TDiagram& d, TToolButton* b, int index) {
    b->SetImageIndex(index);
    const std::vector<QIcon>& images = d.ToolImages();
    if (index >= 0 && index < static_cast<int>(images.size())) b->setIcon(images[static_cast<size_t>(index)]);
}

void SendKey(TDiagram& d, int key) { d.FormKeyDown(key, 0); }

// ---- open ----

void TDiagram::OpenT3D() {
    // A new model: nothing of the previous file stays, not the cutting plane nor
    // the base inversion.
    ResetModel();
    TheModel.FilePath = platform::ToPath(DlgOpenDiag.FileName);
    // The vertical refinement chosen in the preferences holds for this file too:
    // the group keeps showing it, and choosing it again would run no click.
    if (DlgDiagPref) TheModel.VerticalLevel = std::max(0, DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex());
    ResetViewSteps();
    InitView();
    LoadT3DModel();
    Affichage->setEnabled(false);
    if (ToolButton3D_MoleMassFraction->ImageIndex() == 34) ToolButton3D_MoleMassFraction->SetDown(false);
    ViewGL().Wireframe = false;
    Plein1->SetChecked(true);
    if (DeviceContext) DeviceContext->SetClearColor(0.35f, 0.53f, 0.70f, 1.0f);
    SpeedButton3D_Couleur->SetFontColor(0xB38859);
    // Light 0 on, the three others off, the lighting window's buttons matching.
    if (FormEclairage3D) {
        if (!FormEclairage3D->SpeedButtonLumHautGauche->Down()) SendKey(*this, VK_F5);
        if (FormEclairage3D->SpeedButtonLumHautDroite->Down()) SendKey(*this, VK_F6);
        if (FormEclairage3D->SpeedButtonLumBasGauche->Down()) SendKey(*this, VK_F7);
        if (FormEclairage3D->SpeedButtonLumBasDroite->Down()) SendKey(*this, VK_F8);
    }
    DrawScene();
    ToolButton3D_Rotation->SetDown(true);
    ToolButton3D_RotationClick();
    SetButtonImage(*this, ToolButton3D_MoleMassFraction, 33);
    SetButtonImage(*this, ToolButton3D_PlanCoupe, 20);
    SetButtonImage(*this, ToolButton3D_Projection, 25);
    ToolButton3D_Projection->SetDown(false);
    ToolButton3D_Projection->SetHint(InLanguage(*this, "Vue orthogonale", "Orthographic View"));
    AxesVisible = true;
    CameraReset = true;
    if (DlgTableElement) {
        TRadioGroup* style = DlgTableElement->RadioGroupStyleT3D;
        style->ClearItems();
        for (int n : {30033, 30034, 30035}) style->AddItem(MessageText(LanguageFile, n));
        style->SetItemIndex(0);
        style->setEnabled(true);
    }
}

void TDiagram::LoadT3DModel() {
    if (FormAffichage3D) FormAffichage3D->CheckListBox1->clear();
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
        ShowEmptyModel3D();
        throw;
    }
    BuildFrameList(TheModel);
    // Past the budget, the build has already shown the message and the empty model.
    LastReadResult = BuildModel(TheModel);
}

void TDiagram::ShowEmptyModel3D() {
    const double level = TheModel.VerticalLevel;
    ResetModel();
    TheModel.VerticalLevel = level;
    Pointsexprimentaux1->setEnabled(false);
    MenuLigneT3D->setEnabled(false);
    FillAuthorList(TheModel);
    FillLineList(TheModel);
    if (FormAffichage3D) FormAffichage3D->CheckListBox1->clear();
    BuildFrameList(TheModel);
    BuildModel(TheModel);
}

void TDiagram::ModelOverBudget() {
    const QString file = QuoteText(platform::FromPath(TheModel.FilePath));
    const QString text = FillMessage(MessageText(LanguageFile, 30202), {file, QString::number(ModelTriangleBudget())});
    ShowEmptyModel3D();
    platform::MessageBox(text, MessageText(LanguageFile, 30000), platform::MB_ICONERROR);
}

// ---- camera ----

void TDiagram::ResetViewSteps() {
    ViewportWidth = ClientWidth();
    ViewportHeight = ClientHeight() - CoolBar1->height();
    const double c = TrackBarCoefRotation->Position();
    CameraStep[0] = 0.2;
    CameraStep[1] = 1.0;
    CameraStep[2] = 0.02 * 25;
    CameraStep[3] = 0.02 * 25 * std::sqrt(3.0);
    CameraStep[4] = CameraStep[5] = CameraStep[6] = kPi / c;
    ResetViewAxes(TheModel);
    ClearCameraIncrements();
}

void TDiagram::ClearCameraIncrements() {
    for (double& i : CameraIncrement) i = 0.0;
}

void TDiagram::DrawScene() {
    // A window reduced to its title bar has no viewport to draw into.
    if (ViewportWidth <= 0 || ViewportHeight <= 0) {
        ClearCameraIncrements();
        return;
    }
    ternaire3D& m = TheModel;
    ViewGLState& gl = ViewGL();
    SetProjection(m, ViewportWidth, ViewportHeight, CameraIncrement[0]);
    Quaternion3D q;
    ComposeTurns(q, m.AxisY, -CameraIncrement[4], m.AxisX, -CameraIncrement[5], m.AxisZ, CameraIncrement[6]);
    gl.MultMatrixd(q.m);
    RotateViewAxes(q, m);
    PlaceLights(Lumiere3D, m);
    const double ty = CameraIncrement[2], tx = CameraIncrement[3], tz = CameraIncrement[1];
    gl.Translatef(m.AxisY.x * ty, m.AxisY.y * ty, m.AxisY.z * ty);
    gl.Translatef(m.AxisX.x * tx, m.AxisX.y * tx, m.AxisX.z * tx);
    // In the orthographic projection travelling is dropped.
    if (m.Projection != 'O') {
        m.Distance -= tz;
        gl.Translatef(m.AxisZ.x * tz, m.AxisZ.y * tz, m.AxisZ.z * tz);
    }
    if (DeviceContext) DeviceContext->RequestFrame();
    ClearCameraIncrements();
}

void TDiagram::PaintView3D() {
    FrameInputs in = Frame(*this);
    in.PixelRatio = DeviceContext->devicePixelRatioF();
    PaintScene(in);
    // A frame that took longer than the redraw timer's period leaves its next
    // tick due at once: the next frame would start before the window has shown
    // this one, and a large diagram would be redrawn back to back with no time
    // for the user's input. The period then counts from the end of the frame.
    if (Timer_DrawScene->RemainingTime() == 0) Timer_DrawScene->SetEnabled(true);
}

void TDiagram::StartAnimation() {
    if (CameraReset) {
        // A tilt of the default view first.
        ResetViewSteps();
        InitView();
        CameraIncrement[5] = kPi / 14;
        DrawScene();
        CameraIncrement[5] = 0;
    }
    CameraReset = false;
    Timer_Animation->SetEnabled(true);
}

// ---- timers ----

void TDiagram::Timer_DrawSceneTimer() {
    if (FileKindFromName(StatusBar->PanelText(0)) != fkT3d) return;
    Timer_DrawScene->SetEnabled(false);
    DrawScene();
    Timer_DrawScene->SetEnabled(true);
}

void TDiagram::Timer_AnimationTimer() {
    // 2.4 degrees about the temperature axis: one turn in 150 ticks.
    Quaternion3D q;
    SetRotation(q, point3D(0, 0, 1), -kPi / 75);
    ViewGL().MultMatrixd(q.m);
    RotateViewAxes(q, TheModel);
    DrawScene();
}

void TDiagram::Timer_gauchedroiteTimer() {
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    const bool left = held & Qt::LeftButton, right = held & Qt::RightButton;
    if (left && right) {
        BothButtons3D = true;
        LeftButton3D = RightButton3D = false;
    } else if (left) {
        LeftButton3D = true;
        RightButton3D = BothButtons3D = false;
    } else if (right) {
        RightButton3D = true;
        LeftButton3D = BothButtons3D = false;
    }
    Timer_gauchedroite->SetEnabled(false);
}

void TDiagram::Timer_MoletteTimer() {
    ShowDefaultCursor(*this);
    Timer_Molette->SetEnabled(false);
}

void TDiagram::Timer_TrackBarCoefRotationTimer() {
    TrackBarCoefRotation->hide();
    Timer_TrackBarCoefRotation->SetEnabled(false);
}

// ---- tool buttons ----

namespace {
void DragModeCursor(TDiagram& d, TToolButton* b, const char* cursor) {
    if (b->Down()) ShowCursor(d, cursor);
    else ShowDefaultCursor(d);
}
}  // namespace

void TDiagram::ToolButton3D_RotationClick() { DragModeCursor(*this, ToolButton3D_Rotation, "DIAG_ROTA"); }
void TDiagram::ToolButton3D_TranslationClick() { DragModeCursor(*this, ToolButton3D_Translation, "DIAG_TRANS"); }
void TDiagram::ToolButton3D_ZoomClick() { DragModeCursor(*this, ToolButton3D_Zoom, "DIAG_ZOOM"); }

void TDiagram::ToolButton3D_TravelingClick() {
    DragModeCursor(*this, ToolButton3D_Traveling, "DIAG_TRAV");
    // Travelling needs the perspective.
    if (ToolButton3D_Projection->Down()) SwitchProjection(*this);
}

void TDiagram::ToolButton3D_AnimationClick() { ToggleAnimation(*this); }
void TDiagram::ToolButton3D_ProjectionClick() { SwitchProjection(*this); }
void TDiagram::ToolButton3D_MoleMassFractionClick() { SwitchCompositionUnit(*this); }

// ---- keys ----

void TDiagram::KeyDown3D(int& key, unsigned shift) {
    double* inc = CameraIncrement;
    const double* step = CameraStep;
    auto defaultView = [this] {
        ResetViewSteps();
        InitView();
    };
    switch (key) {
    case VK_PRIOR: inc[1] = step[1]; break;
    case VK_NEXT: inc[1] = -step[1]; break;
    case VK_LEFT: inc[3] = -step[3]; break;
    case VK_RIGHT: inc[3] = step[3]; break;
    case VK_UP: inc[2] = step[2]; break;
    case VK_DOWN: inc[2] = -step[2]; break;
    case VK_DELETE:
    case 'A': defaultView(); break;
    case 'B':
        defaultView();
        inc[4] = 2 * kPi / 3;
        break;
    case 'C':
        defaultView();
        inc[4] = -2 * kPi / 3;
        break;
    case 'D':
        // The top view.
        defaultView();
        inc[5] = kPi / 2;
        inc[2] = -6.0;
        break;
    case 'I': SetColorMode(*this, 'G', MenuItemColDegradeGris); return;
    case 'O': SetColorMode(*this, 'C', MenuItemColCourbNiv); return;
    case 'P': SetColorMode(*this, 'D', MenuItemColDegradeClr); return;
    case 'U': SetColorMode(*this, 'M', MenuItemColMonochr); return;
    case 'M': AxesVisible = !AxesVisible; break;
    case 'S':
        TheModel.TieLineMode = !TheModel.TieLineMode;
        DrawScene();
        Conodes1->SetChecked(true);
        return;
    case 'X': inc[5] = KeyTurn(shift, step[5], 1); break;
    case 'Y': inc[6] = KeyTurn(shift, step[6], -1); break;
    case 'Z': inc[4] = KeyTurn(shift, step[4], 1); break;
    case VK_ADD: inc[0] = 5 * step[0]; break;
    case VK_SUBTRACT: inc[0] = -5 * step[0]; break;
    case VK_F5:
    case VK_F6:
    case VK_F7:
    case VK_F8: {
        const int i = key - VK_F5;
        if (FormEclairage3D) {
            TSpeedButton* b = FormEclairage3D->LightButton(i);
            b->SetDown(!b->Down());
        }
        Lumiere3D[i] = !Lumiere3D[i];
        break;
    }
    case VK_F9: ToggleAnimation(*this); return;
    case VK_F10: SwitchProjection(*this); return;
    case VK_F11: SwitchCompositionUnit(*this); return;
    case VK_F12:
        ViewGL().Wireframe = Filaire1->Checked();
        TheModel.TieLineMode = false;
        break;
    default: return;
    }
    DrawScene();
}

// ---- mouse and wheel ----

void TDiagram::DblClick3D() {}

void TDiagram::MouseDown3D(MouseButton, unsigned, int x, int y) {
    MouseCurrent3D = MousePrevious3D = QPoint(x, y);
    // Which buttons drive the drag is decided 100 ms later, so that a second
    // button pressed meanwhile makes a two-button drag.
    Timer_gauchedroite->SetEnabled(true);
}

void TDiagram::MouseMove3D(unsigned shift, int x, int y) {
    if (!(shift & (ssLeft | ssRight | ssMiddle))) {
        if (RightButton3D) {
            RightButton3D = false;
            ShowDefaultCursor(*this);
        }
        return;
    }
    MouseCurrent3D = QPoint(x, y);
    enum { None, Rotate, Zoom, Travel, Translate } mode = None;
    const bool withShift = shift & ssShift, withCtrl = shift & ssCtrl;
    if (ToolButton3D_Zoom->Down() && LeftButton3D) {
        mode = Zoom;
    } else if (ToolButton3D_Translation->Down() && LeftButton3D) {
        mode = Translate;
    } else if (ToolButton3D_Traveling->Down() && LeftButton3D) {
        mode = Travel;
    } else if (ToolButton3D_Rotation->Down()) {
        if (LeftButton3D && withCtrl && withShift) {
            if (ToolButton3D_Projection->Down()) {
                LeftButton3D = false;
                ShowMessage(QString::fromUtf8(kTravellingRefused));
                return;
            }
            mode = Travel;
        } else if (RightButton3D || (LeftButton3D && withShift)) {
            mode = Zoom;
        } else if (BothButtons3D || (LeftButton3D && withCtrl)) {
            mode = Translate;
        } else if (LeftButton3D) {
            mode = Rotate;
        }
    }
    if (mode == None) return;

    const int dx = MouseCurrent3D.x() - MousePrevious3D.x();
    const int dy = MouseCurrent3D.y() - MousePrevious3D.y();
    // Each step is one fixed increment, whatever the distance moved: `forward`
    // for a move right (stepX) or down (stepY). A coordinate whose threshold is
    // not passed keeps its previous value, so slow moves add up.
    auto stepX = [&](int slot, double forward) {
        if (std::abs(dx) <= 5) return;
        CameraIncrement[slot] = dx > 0 ? forward : -forward;
        MousePrevious3D.setX(MouseCurrent3D.x());
    };
    auto stepY = [&](int slot, double forward) {
        if (std::abs(dy) <= 5) return;
        CameraIncrement[slot] = dy > 0 ? forward : -forward;
        MousePrevious3D.setY(MouseCurrent3D.y());
    };
    const double* step = CameraStep;
    switch (mode) {
    case Rotate:
        ShowCursor(*this, "DIAG_ROTA");
        stepX(4, step[4]);
        stepY(5, step[5]);
        break;
    case Zoom:  // moving down zooms out
        ShowCursor(*this, "DIAG_ZOOM");
        stepY(0, -5 * step[0]);
        break;
    case Travel:
        ShowCursor(*this, "DIAG_TRAV");
        stepY(1, -step[1]);
        break;
    case Translate:
        ShowCursor(*this, "DIAG_TRANS");
        stepX(3, step[3]);
        stepY(2, -step[2]);
        break;
    case None: break;
    }
    DrawScene();
}

void TDiagram::MouseUp3D(MouseButton, unsigned, int, int) {
    LeftButton3D = RightButton3D = BothButtons3D = false;
    if (ToolButton3D_Rotation->Down()) ShowDefaultCursor(*this);
}

namespace {
void WheelStep(TDiagram& d, double increment, const char* cursor, bool& handled) {
    d.CameraIncrement[0] = increment;
    d.DrawScene();
    d.Timer_Molette->SetEnabled(false);
    d.Timer_Molette->SetEnabled(true);
    ShowCursor(d, cursor);
    handled = true;
}
}  // namespace

void TDiagram::WheelDown3D(unsigned, QPoint, bool& handled) {
    WheelStep(*this, -CameraStep[0], "DIAG_ZOOMOUT", handled);
}

void TDiagram::WheelUp3D(unsigned, QPoint, bool& handled) { WheelStep(*this, CameraStep[0], "DIAG_ZOOMIN", handled); }

// ---- pictures ----

QImage RenderView3DOffscreen(TDiagram& d) {
    const ViewGLState& gl = ViewGL();
    if (gl.ViewportWidth <= 0 || gl.ViewportHeight <= 0) return QImage();
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    QOffscreenSurface surface;
    surface.setFormat(TGLView::PixelFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(TGLView::PixelFormat());
    if (!context.create() || !context.makeCurrent(&surface)) return QImage();
    QImage image;
    {
        QOpenGLFramebufferObject fbo(gl.ViewportWidth, gl.ViewportHeight,
                                     QOpenGLFramebufferObject::CombinedDepthStencil);
        fbo.bind();
        CompileSceneLists(TheModel);
        FrameInputs in = Frame(d);
        PaintScene(in);
        // The list this frame compiled belongs to the offscreen context; the
        // view's own is compiled again at its next frame.
        TheModel.Cut.Recompile = true;
        image = fbo.toImage().convertToFormat(QImage::Format_RGB32);
        fbo.release();
    }
    context.doneCurrent();
    if (previous && previousSurface) previous->makeCurrent(previousSurface);
    return image;
}

QImage TDiagram::CaptureView3D() {
    DrawScene();
    QImage frame;
    if (DeviceContext && DeviceContext->isVisible() && DeviceContext->HasContext()) frame = DeviceContext->grabFramebuffer();
    else frame = RenderView3DOffscreen(*this);
    if (frame.isNull()) return frame;
    // The part of the view the status bar does not cover: the client area
    // between the cool bar and the status bar.
    const double ratio = frame.devicePixelRatio();
    const int w = ClientWidth(), h = ClientHeight() - CoolBar1->height() - StatusBar->height();
    return frame.copy(0, 0, static_cast<int>(w * ratio), static_cast<int>(std::max(0, h) * ratio))
        .convertToFormat(QImage::Format_RGB32);
}
