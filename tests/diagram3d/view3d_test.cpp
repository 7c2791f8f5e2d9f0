// The 3D view in the main window: the camera after each key from the default
// view, the projection and unit switches, the animation, mouse drags and the
// wheel sent as events to the window, the open's resets, and what a frame
// draws where.
#include "diagram3d/UnitAffichage3D.h"
#include "diagram3d/UnitEclairage3D.h"
#include "diagram3d/camera3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/mesh_settings.h"
#include "diagram3d/ternaire3D.h"
#include "diagram3d/view3d.h"
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"
#include "support/clipboard_turn.h"
#include "support/forms_fixture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const double kPi = 3.14159265358979323846;

// A one-phase prism over most of the composition triangle, from the lowest to
// the highest temperature, and a small two-phase domain.
const char* const kPrism =
    "<HEAD>\nA-B-C\nprism\nX K\nAL 10\nCU 20\nZN 30\n500 700\n"
    "<DOMAIN>\nMONOPHASE\nFCC_A1\n"
    "500\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
    "700\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
    "</DOMAIN>\n"
    "<DOMAIN>\nBIPHASE\nLIQUID|FCC_A1\n"
    "550\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
    "600\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
    "</DOMAIN>\n";

struct Matrix {
    double m[16];
};

class View3D : public FormsTest {
protected:
    // The main form on the screen with a .t3d file opened through the open road.
    void OpenOnScreen(const char* text = kPrism) {
        Start();
        ShowOnScreen();
        Open(text);
        // The timers of the latch, the wheel cursor and the animation fire when
        // a test says so, not when a slow frame happens to let 100 ms pass.
        for (platform::TTimer* t : {d->Timer_gauchedroite, d->Timer_Molette, d->Timer_Animation})
            t->SetInterval(1000000000);
    }
    void Open(const char* text, const char* name = "prism.t3d") {
        if (folder_.empty()) folder_ = MakeTempFolder();
        WriteFile(folder_ + "/" + name, text);
        const QString path = platform::FromPath(folder_ + "/" + name);
        d->DlgOpenDiag.FileName = path;
        d->OpenDataFile(path);
    }
    void Key(int key, unsigned shift = 0) { d->FormKeyDown(key, shift); }
    Matrix ModelView() const {
        Matrix out;
        std::memcpy(out.m, ViewGL().ModelView, sizeof out.m);
        return out;
    }
    // Where a scene point lands in a picture of the viewport (y down).
    QPointF Project(const point3D& p) const {
        const ViewGLState& gl = ViewGL();
        double eye[16], clip[4];
        std::memcpy(eye, gl.ModelView, sizeof eye);
        double v[4] = {p.x, p.y, TheModel.SceneZ(p.z), 1.0}, e[4];
        for (int r = 0; r < 4; ++r) e[r] = eye[r] * v[0] + eye[4 + r] * v[1] + eye[8 + r] * v[2] + eye[12 + r] * v[3];
        for (int r = 0; r < 4; ++r)
            clip[r] = gl.Projection[r] * e[0] + gl.Projection[4 + r] * e[1] + gl.Projection[8 + r] * e[2] +
                      gl.Projection[12 + r] * e[3];
        return QPointF((clip[0] / clip[3] + 1) / 2 * gl.ViewportWidth,
                       (1 - (clip[1] / clip[3] + 1) / 2) * gl.ViewportHeight);
    }
    // A position of the OpenGL view in the window's coordinates.
    QPoint InWindow(int x, int y) const { return d->DeviceContext->mapTo(d, QPoint(x, y)); }

    std::string folder_;
};

void ExpectSameMatrix(const Matrix& a, const Matrix& b, double tolerance = 1e-9) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

void ExpectAxis(const point3D& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_NEAR(v.z, z, 1e-9);
}

// Eye coordinates of a scene direction (w 0) or point (w 1).
point3D Eye(const Matrix& M, const point3D& v, double w) {
    const double* m = M.m;
    return point3D(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * w,
                   m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * w);
}

point3D Unit(const point3D& v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return point3D(v.x / n, v.y / n, v.z / n);
}

int Brightness(const QColor& c) { return c.red() + c.green() + c.blue(); }

// The brightest pixel of the 5 x 5 square around a point.
QColor Brightest(const QImage& img, QPointF at) {
    QColor best(Qt::black);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            if (!img.rect().contains(p)) continue;
            const QColor c = img.pixelColor(p);
            if (Brightness(c) > Brightness(best)) best = c;
        }
    return best;
}

bool WaitForContext(TGLView* view) {
    QElapsedTimer t;
    t.start();
    while (!view->HasContext() && t.elapsed() < 5000) QCoreApplication::processEvents();
    return view->HasContext();
}

}  // namespace

TEST_F(View3D, OpeningShowsTheDefaultViewWithOneLightAndTheToolsReset) {
    OpenOnScreen();
    EXPECT_TRUE(d->DeviceContext->isVisible());
    EXPECT_TRUE(d->AxesVisible);
    EXPECT_TRUE(d->CameraReset);
    ExpectAxis(TheModel.AxisY, 0, 0, 1);
    EXPECT_EQ(TheModel.Fovy, 55.0);
    EXPECT_EQ(TheModel.Distance, 65.0);
    EXPECT_TRUE(d->ToolButton3D_Rotation->Down());
    EXPECT_EQ(ShownCursor3D(), QStringLiteral("DIAG_ROTA"));
    EXPECT_EQ(d->ToolButton3D_Projection->ImageIndex(), 25);
    EXPECT_EQ(d->ToolButton3D_MoleMassFraction->ImageIndex(), 33);
    EXPECT_TRUE(d->Plein1->Checked());
    EXPECT_EQ(DlgTableElement->RadioGroupStyleT3D->Count(), 3);
    EXPECT_EQ(DlgTableElement->RadioGroupStyleT3D->ItemIndex(), 0);
    EXPECT_EQ(FormAffichage3D->CheckListBox1->Items(),
              (QStringList{QStringLiteral("FCC_A1      "), QStringLiteral("LIQUID  FCC_A1   ")}));

    // Lights switched since come back to light 0 alone, the buttons matching.
    Key(VK_F5);
    Key(VK_F7);
    EXPECT_FALSE(d->Lumiere3D[0]);
    EXPECT_TRUE(FormEclairage3D->SpeedButtonLumBasGauche->Down());
    Open(kPrism, "again.t3d");
    EXPECT_TRUE(d->Lumiere3D[0] && !d->Lumiere3D[1] && !d->Lumiere3D[2] && !d->Lumiere3D[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(FormEclairage3D->LightButton(i)->Down(), i == 0) << i;

    // A 2D file hides the view.
    Open("<HEAD>\n", "plain.ter");
    EXPECT_FALSE(d->DeviceContext->isVisible());
}

TEST_F(View3D, InitialViewKeysReturnToTheSameViewsFromAnyView) {
    OpenOnScreen();
    Key('A');
    const Matrix home = ModelView();
    ExpectAxis(TheModel.AxisX, 1, 0, 0);
    ExpectAxis(TheModel.AxisY, 0, 0, 1);
    ExpectAxis(TheModel.AxisZ, 0, -1, 0);
    ExpectAxis(Eye(home, point3D(0, 0, 0), 1), 0, 0, -65);

    // B and C look along the other two faces: corner C (B) goes into the screen.
    Key('X');
    Key('Z');
    Key('B');
    const Matrix b = ModelView();
    ExpectAxis(Eye(b, Unit(ScenePoint(0, 0, 1)), 0), 0, 0, -1);
    ExpectAxis(Eye(b, point3D(0, 0, 1), 0), 0, 1, 0);
    Key('B');
    ExpectSameMatrix(ModelView(), b);
    Key('C');
    ExpectAxis(Eye(ModelView(), Unit(ScenePoint(0, 1, 0)), 0), 0, 0, -1);

    // D: from the top, A up the screen, moved 6 down.
    Key('D');
    const Matrix top = ModelView();
    ExpectAxis(Eye(top, point3D(0, 0, 1), 0), 0, 0, 1);
    ExpectAxis(Eye(top, point3D(0, 1, 0), 0), 0, 1, 0);
    ExpectAxis(Eye(top, point3D(0, 0, 0), 1), 0, -6, -65);

    Key(VK_DELETE);
    ExpectSameMatrix(ModelView(), home);
}

TEST_F(View3D, TurnKeysTakeOneStepThreeWithShiftAndOneBackWithCtrl) {
    OpenOnScreen();
    const Matrix home = ModelView();
    for (int key : {'X', 'Y', 'Z'}) {
        Key('A');
        Key(key);
        const Matrix one = ModelView();
        EXPECT_GT(std::fabs(one.m[0] - home.m[0]) + std::fabs(one.m[5] - home.m[5]) + std::fabs(one.m[10] - home.m[10]),
                  1e-3);
        Key(key, ssCtrl);
        ExpectSameMatrix(ModelView(), home);
        Key(key);
        Key(key);
        Key(key);
        const Matrix three = ModelView();
        Key('A');
        Key(key, ssShift);
        ExpectSameMatrix(ModelView(), three);
        Key('A');
        Key(key, ssShift | ssCtrl);  // Shift wins
        ExpectSameMatrix(ModelView(), three);
    }
    // Z turns about the screen's vertical: the temperature axis stays up.
    Key('A');
    Key('Z');
    ExpectAxis(Eye(ModelView(), point3D(0, 0, 1), 0), 0, 1, 0);
    // One step is 9 degrees: the screen's right turns from C towards A.
    ExpectAxis(TheModel.AxisX, std::cos(kPi / 20), -std::sin(kPi / 20), 0);
}

TEST_F(View3D, MovesTravellingAndZoomByKey) {
    OpenOnScreen();
    Key(VK_LEFT);
    const point3D left = Eye(ModelView(), point3D(0, 0, 0), 1);
    EXPECT_NEAR(left.x, -0.02 * 25 * std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(left.y, 0.0, 1e-9);
    Key('A');
    Key(VK_UP);
    ExpectAxis(Eye(ModelView(), point3D(0, 0, 0), 1), 0, 0.5, -65);
    Key('A');
    Key(VK_PRIOR);
    EXPECT_EQ(TheModel.Distance, 64.0);
    ExpectAxis(Eye(ModelView(), point3D(0, 0, 0), 1), 0, 0, -64);
    Key(VK_NEXT);
    EXPECT_EQ(TheModel.Distance, 65.0);
    Key(VK_ADD);
    EXPECT_NEAR(TheModel.Fovy, 54.0, 1e-12);
    Key(VK_SUBTRACT);
    Key(VK_SUBTRACT);
    EXPECT_NEAR(TheModel.Fovy, 56.0, 1e-12);
    // The increments are consumed by the frame each key draws.
    for (double inc : d->CameraIncrement) EXPECT_EQ(inc, 0.0);
}

TEST_F(View3D, OrthographicProjectionUndoesTravellingAndRefusesTheTravellingTool) {
    OpenOnScreen();
    for (int i = 0; i < 5; ++i) Key(VK_PRIOR);
    EXPECT_EQ(TheModel.Distance, 60.0);
    Key(VK_F10);
    EXPECT_EQ(TheModel.Projection, 'O');
    EXPECT_EQ(TheModel.Distance, 65.0);
    ExpectAxis(Eye(ModelView(), point3D(0, 0, 0), 1), 0, 0, -65);
    EXPECT_TRUE(d->ToolButton3D_Projection->Down());
    EXPECT_EQ(d->ToolButton3D_Projection->ImageIndex(), 26);
    EXPECT_EQ(ViewGL().Projection[15], 1.0);  // orthographic
    // Travelling is dropped in the orthographic projection.
    Key(VK_PRIOR);
    EXPECT_EQ(TheModel.Distance, 65.0);
    Key(VK_F10);
    EXPECT_EQ(TheModel.Projection, 'P');
    EXPECT_EQ(TheModel.Distance, 65.0);
    EXPECT_EQ(d->ToolButton3D_Projection->ImageIndex(), 25);

    d->ToolButton3D_Traveling->SetDown(true);
    Key(VK_F10);
    EXPECT_EQ(TheModel.Projection, 'P');
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0],
              QStringLiteral("Le mode Traveling n'est pas compatible avec la projection orthographique"));

    // Choosing the travelling tool in the orthographic projection goes back to perspective.
    d->ToolButton3D_Rotation->SetDown(true);
    Key(VK_F10);
    ASSERT_EQ(TheModel.Projection, 'O');
    d->ToolButton3D_Traveling->SetDown(true);
    d->ToolButton3D_TravelingClick();
    EXPECT_EQ(TheModel.Projection, 'P');
    EXPECT_EQ(ShownCursor3D(), QStringLiteral("DIAG_TRAV"));
}

TEST_F(View3D, AProjectionClickRefusedForTheTravellingToolLeavesTheButtonAsItWas) {
    OpenOnScreen();
    QTest::mouseClick(d->ToolButton3D_Traveling, Qt::LeftButton);
    ASSERT_TRUE(d->ToolButton3D_Traveling->Down());
    QTest::mouseClick(d->ToolButton3D_Projection, Qt::LeftButton);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(TheModel.Projection, 'P');
    // The button still says perspective, as the view is.
    EXPECT_FALSE(d->ToolButton3D_Projection->Down());
    EXPECT_EQ(d->ToolButton3D_Projection->ImageIndex(), 25);

    // So the rotation tool's Ctrl+Shift drag travels, as it does in perspective.
    QTest::mouseClick(d->ToolButton3D_Rotation, Qt::LeftButton);
    QWindow* w = d->windowHandle();
    const QPoint start = InWindow(300, 300);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::mousePress(w, Qt::LeftButton, both, start);
    d->Timer_gauchedroite->Fire();
    QTest::mouseEvent(QTest::MouseMove, w, Qt::NoButton, both, start + QPoint(0, -9));
    QTest::mouseRelease(w, Qt::LeftButton, both, start + QPoint(0, -9));
    EXPECT_EQ(TheModel.Distance, 64.0);
    EXPECT_EQ(seam.Messages().size(), 1u);

    // Choosing the travelling tool again is no reason to switch the projection.
    QTest::mouseClick(d->ToolButton3D_Traveling, Qt::LeftButton);
    EXPECT_EQ(TheModel.Projection, 'P');
    EXPECT_EQ(seam.Messages().size(), 1u);
}

TEST_F(View3D, UnitSwitchRebuildsTheSurfacesInMassFractions) {
    OpenOnScreen();
    const std::vector<Triangle> mole = TheModel.Domains[0].Triangles;
    Key(VK_F11);
    EXPECT_EQ(TheModel.DisplayUnit, 'W');
    EXPECT_TRUE(d->ToolButton3D_MoleMassFraction->Down());
    EXPECT_EQ(d->ToolButton3D_MoleMassFraction->ImageIndex(), 34);
    const std::vector<Triangle>& mass = TheModel.Domains[0].Triangles;
    ASSERT_EQ(mass.size(), mole.size());
    EXPECT_FALSE(SamePoint(mass[0].Vertex[0], mole[0].Vertex[0]));
    d->ToolButton3D_MoleMassFractionClick();
    EXPECT_EQ(TheModel.DisplayUnit, 'X');
    EXPECT_EQ(d->ToolButton3D_MoleMassFraction->ImageIndex(), 33);
    EXPECT_TRUE(SamePoint(TheModel.Domains[0].Triangles[0].Vertex[0], mole[0].Vertex[0]));
}

TEST_F(View3D, ModeKeysSwitchColouringFrameTieLinesLightsAndWireFrames) {
    OpenOnScreen();
    const struct {
        int key;
        char mode;
        platform::TMenuItem* item;
    } colours[] = {{'I', 'G', d->MenuItemColDegradeGris},
                   {'O', 'C', d->MenuItemColCourbNiv},
                   {'P', 'D', d->MenuItemColDegradeClr},
                   {'U', 'M', d->MenuItemColMonochr}};
    for (const auto& c : colours) {
        Key(c.key);
        EXPECT_EQ(TheModel.ColorMode, c.mode);
        EXPECT_TRUE(c.item->Checked());
    }
    Key('M');
    EXPECT_FALSE(d->AxesVisible);
    Key('M');
    EXPECT_TRUE(d->AxesVisible);
    Key('S');
    EXPECT_TRUE(TheModel.TieLineMode);
    EXPECT_TRUE(d->Conodes1->Checked());
    Key(VK_F6);
    EXPECT_TRUE(d->Lumiere3D[1]);
    EXPECT_TRUE(FormEclairage3D->SpeedButtonLumHautDroite->Down());
    d->Filaire1->SetChecked(true);
    Key(VK_F12);
    EXPECT_TRUE(ViewGL().Wireframe);
    EXPECT_FALSE(TheModel.TieLineMode);
}

TEST_F(View3D, KeysReachTheViewFromTheWindow) {
    OpenOnScreen();
    QTest::keyClick(d->Client, Qt::Key_Z, Qt::ShiftModifier);
    const Matrix shifted = ModelView();
    Key('A');
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->Client, Qt::Key_Z);
    ExpectSameMatrix(ModelView(), shifted);
    QTest::keyClick(d->Client, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NEAR(TheModel.Fovy, 54.0, 1e-12);
    // The zoom belongs to the keypad's keys alone: the main keyboard's + and -
    // (shifted or not) leave the view as it is.
    const Matrix view = ModelView();
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(d->Client, Qt::Key_Plus, m);
        QTest::keyClick(d->Client, Qt::Key_Minus, m);
    }
    EXPECT_NEAR(TheModel.Fovy, 54.0, 1e-12);
    ExpectSameMatrix(ModelView(), view);
    QTest::keyClick(d->Client, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_NEAR(TheModel.Fovy, 55.0, 1e-12);
}

// A click on a tool button leaves the keyboard with the view: the arrow key
// that follows moves the scene, not the focus along the buttons.
TEST_F(View3D, ToolButtonsNeverTakeTheFocus) {
    OpenOnScreen();
    d->activateWindow();
    d->Client->setFocus();
    QCoreApplication::processEvents();
    for (QWidget* b : d->Buttons3D()) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
    for (auto* b : d->findChildren<platform::TToolButton*>()) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(d->ToolButton3D_Translation, Qt::LeftButton);
    EXPECT_TRUE(d->ToolButton3D_Translation->Down());
    QWidget* focus = d->focusWidget();
    EXPECT_EQ(focus, d->Client);
    const Matrix before = ModelView();
    QTest::keyClick(focus ? focus : d, Qt::Key_Left);
    // One step to the left along the screen's horizontal.
    const Matrix after = ModelView();
    const point3D was = Eye(before, point3D(0, 0, 0), 1), is = Eye(after, point3D(0, 0, 0), 1);
    EXPECT_NEAR(is.x - was.x, -d->CameraStep[3], 1e-6);
    EXPECT_NEAR(is.y - was.y, 0.0, 1e-6);
    EXPECT_TRUE(d->ToolButton3D_Translation->Down());
}

TEST_F(View3D, ADragTurnsByOneStepOnceItHasMovedMoreThanFivePixels) {
    OpenOnScreen();
    QWindow* w = d->windowHandle();
    const QPoint start = InWindow(300, 300);
    Key('Z');
    const Matrix oneStep = ModelView();
    Key('A');
    const Matrix home = ModelView();

    QTest::mousePress(w, Qt::LeftButton, {}, start);
    // Before the latch has decided, a move does nothing.
    QTest::mouseMove(w, start + QPoint(10, 0));
    ExpectSameMatrix(ModelView(), home);
    d->Timer_gauchedroite->Fire();
    EXPECT_TRUE(d->LeftButton3D);
    EXPECT_FALSE(d->Timer_gauchedroite->Enabled());
    // Moves are measured from where the drag last took a step (the press).
    QTest::mouseMove(w, start + QPoint(4, 0));
    ExpectSameMatrix(ModelView(), home);
    QTest::mouseMove(w, start + QPoint(6, 0));
    ExpectSameMatrix(ModelView(), oneStep);
    // A far move is one step too.
    Key('A');
    QTest::mouseMove(w, start + QPoint(200, 0));
    ExpectSameMatrix(ModelView(), oneStep);
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + QPoint(200, 0));
    EXPECT_FALSE(d->LeftButton3D);
    EXPECT_EQ(ShownCursor3D(), QString());
}

TEST_F(View3D, RightAndTwoButtonDragsZoomAndMove) {
    OpenOnScreen();
    QWindow* w = d->windowHandle();
    const QPoint start = InWindow(300, 300);

    QTest::mousePress(w, Qt::RightButton, {}, start);
    d->Timer_gauchedroite->Fire();
    EXPECT_TRUE(d->RightButton3D);
    QTest::mouseMove(w, start + QPoint(0, 8));  // down zooms out
    EXPECT_NEAR(TheModel.Fovy, 56.0, 1e-12);
    EXPECT_EQ(ShownCursor3D(), QStringLiteral("DIAG_ZOOM"));
    QTest::mouseRelease(w, Qt::RightButton, {}, start + QPoint(0, 8));
    QTest::mouseMove(w, start + QPoint(0, 30));
    EXPECT_NEAR(TheModel.Fovy, 56.0, 1e-12);
    EXPECT_EQ(ShownCursor3D(), QString());

    // Both buttons within the latch's 100 ms: translation.
    Key(VK_RIGHT);
    const Matrix right = ModelView();
    Key(VK_LEFT);
    const Matrix back = ModelView();
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    QTest::mousePress(w, Qt::RightButton, {}, start);
    d->Timer_gauchedroite->Fire();
    EXPECT_TRUE(d->BothButtons3D);
    EXPECT_FALSE(d->LeftButton3D || d->RightButton3D);
    ExpectSameMatrix(ModelView(), back);
    QTest::mouseMove(w, start + QPoint(7, 0));
    EXPECT_EQ(ShownCursor3D(), QStringLiteral("DIAG_TRANS"));
    ExpectSameMatrix(ModelView(), right);
    // And back by the same step, measured from where the last step was taken.
    QTest::mouseMove(w, start);
    ExpectSameMatrix(ModelView(), back);
    QTest::mouseRelease(w, Qt::RightButton, {}, start);
    QTest::mouseRelease(w, Qt::LeftButton, {}, start);
    EXPECT_FALSE(d->BothButtons3D);
}

// With the zoom, translation or travelling tool chosen, a left drag does what
// that tool does, one step each time the mouse has moved more than 5 pixels,
// in the direction of the move; the right button does nothing with them.
TEST_F(View3D, TheDragModeToolsGiveTheLeftButtonTheirMove) {
    OpenOnScreen();
    QWindow* w = d->windowHandle();
    const QPoint start = InWindow(300, 300);
    struct Case {
        const char* tool;
        platform::TToolButton* button;
        QPoint move;
        const char* cursor;
        double fovy, distance;  // after the move
        int key;                // the key that moves the view the same way, 0 none
    };
    const Case cases[] = {
        {"zoom down", d->ToolButton3D_Zoom, {0, 8}, "DIAG_ZOOM", 56.0, 65.0, 0},
        {"zoom up", d->ToolButton3D_Zoom, {0, -8}, "DIAG_ZOOM", 54.0, 65.0, 0},
        {"zoom sideways", d->ToolButton3D_Zoom, {20, 0}, "DIAG_ZOOM", 55.0, 65.0, 0},
        {"translation right", d->ToolButton3D_Translation, {7, 0}, "DIAG_TRANS", 55.0, 65.0, VK_RIGHT},
        {"translation up", d->ToolButton3D_Translation, {0, -7}, "DIAG_TRANS", 55.0, 65.0, VK_UP},
        {"travelling up", d->ToolButton3D_Traveling, {0, -9}, "DIAG_TRAV", 55.0, 64.0, VK_PRIOR},
        {"travelling down", d->ToolButton3D_Traveling, {0, 9}, "DIAG_TRAV", 55.0, 66.0, VK_NEXT},
    };
    for (const Case& c : cases) {
        Key('A');
        Matrix expected = ModelView();
        if (c.key) {
            Key(c.key);
            expected = ModelView();
            Key('A');
        }
        c.button->SetDown(true);
        c.button->Click();
        ASSERT_TRUE(c.button->Down()) << c.tool;
        // The right button moves nothing with these tools.
        QTest::mousePress(w, Qt::RightButton, {}, start);
        d->Timer_gauchedroite->Fire();
        QTest::mouseMove(w, start + c.move);
        QTest::mouseRelease(w, Qt::RightButton, {}, start + c.move);
        EXPECT_NEAR(TheModel.Fovy, 55.0, 1e-12) << c.tool << " (right button)";
        EXPECT_NEAR(TheModel.Distance, 65.0, 1e-12) << c.tool << " (right button)";

        QTest::mousePress(w, Qt::LeftButton, {}, start);
        d->Timer_gauchedroite->Fire();
        QTest::mouseMove(w, start + c.move / 2);  // not yet past the threshold
        EXPECT_NEAR(TheModel.Fovy, 55.0, 1e-12) << c.tool;
        QTest::mouseMove(w, start + c.move);
        EXPECT_EQ(ShownCursor3D(), QString::fromLatin1(c.cursor)) << c.tool;
        EXPECT_NEAR(TheModel.Fovy, c.fovy, 1e-12) << c.tool;
        EXPECT_NEAR(TheModel.Distance, c.distance, 1e-12) << c.tool;
        ExpectSameMatrix(ModelView(), expected);
        QTest::mouseRelease(w, Qt::LeftButton, {}, start + c.move);
    }
}

TEST_F(View3D, CtrlShiftDragTravelsInPerspectiveOnly) {
    OpenOnScreen();
    QWindow* w = d->windowHandle();
    const QPoint start = InWindow(300, 300);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::mousePress(w, Qt::LeftButton, both, start);
    d->Timer_gauchedroite->Fire();
    QTest::mouseEvent(QTest::MouseMove, w, Qt::NoButton, both, start + QPoint(0, -9));  // up: towards the scene
    EXPECT_EQ(TheModel.Distance, 64.0);
    QTest::mouseRelease(w, Qt::LeftButton, both, start + QPoint(0, -9));

    Key(VK_F10);
    QTest::mousePress(w, Qt::LeftButton, both, start);
    d->Timer_gauchedroite->Fire();
    QTest::mouseEvent(QTest::MouseMove, w, Qt::NoButton, both, start + QPoint(0, -9));
    EXPECT_FALSE(d->LeftButton3D);
    ASSERT_EQ(seam.Messages().size(), 1u);
    QTest::mouseRelease(w, Qt::LeftButton, both, start + QPoint(0, -9));
}

TEST_F(View3D, TheWheelZoomsByAFifthOfADegreeAndResetsItsCursorLater) {
    OpenOnScreen();
    const QPointF at(300, 300);
    QWheelEvent up(at, d->DeviceContext->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(d->DeviceContext, &up);
    EXPECT_NEAR(TheModel.Fovy, 54.8, 1e-12);
    EXPECT_EQ(ShownCursor3D(), QStringLiteral("DIAG_ZOOMIN"));
    EXPECT_TRUE(d->Timer_Molette->Enabled());
    QWheelEvent down(at, d->DeviceContext->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(d->DeviceContext, &down);
    QCoreApplication::sendEvent(d->DeviceContext, &down);
    EXPECT_NEAR(TheModel.Fovy, 55.2, 1e-12);
    EXPECT_EQ(ShownCursor3D(), QStringLiteral("DIAG_ZOOMOUT"));
    d->Timer_Molette->Fire();
    EXPECT_EQ(ShownCursor3D(), QString());
    EXPECT_FALSE(d->Timer_Molette->Enabled());
}

TEST_F(View3D, AnimationStartsFromATiltedDefaultViewAndTurnsAboutTheTemperatureAxis) {
    OpenOnScreen();
    Key('X');
    Key(VK_F9);
    EXPECT_TRUE(d->Timer_Animation->Enabled());
    EXPECT_FALSE(d->CameraReset);
    EXPECT_EQ(d->ToolButton3D_Animation->ImageIndex(), 24);
    // The default view tilted by pi/14 about the screen's horizontal.
    ExpectAxis(TheModel.AxisX, 1, 0, 0);
    EXPECT_NEAR(TheModel.AxisY.z, std::cos(kPi / 14), 1e-12);
    const point3D before = TheModel.AxisX;
    d->Timer_Animation->Fire();
    const point3D after = TheModel.AxisX;
    EXPECT_NEAR(std::atan2(after.y, after.x) - std::atan2(before.y, before.x), -kPi / 75, 1e-12);
    EXPECT_NEAR(after.z, before.z, 1e-12);

    Key(VK_F9);
    EXPECT_FALSE(d->Timer_Animation->Enabled());
    EXPECT_EQ(d->ToolButton3D_Animation->ImageIndex(), 23);
    // Started again, it goes on from where it stopped.
    d->ToolButton3D_AnimationClick();
    ExpectAxis(TheModel.AxisX, after.x, after.y, after.z);
    // A compile pauses and resumes it.
    Key('I');
    EXPECT_TRUE(d->Timer_Animation->Enabled());
}

TEST_F(View3D, TheVerticalMeshChoiceHoldsForEveryFileOpened) {
    Start();
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(2);
    Open(kPrism);
    EXPECT_EQ(TheModel.VerticalLevel, 2.0);
    EXPECT_FALSE(TheModel.Domains[0].Interpolated.empty());
    Open(kPrism, "other.t3d");
    EXPECT_EQ(TheModel.VerticalLevel, 2.0);
    const size_t refined = TheModel.Domains[0].Triangles.size();
    DlgDiagPref->RadioGroupMaillage3D_V->SetItemIndex(0);
    EXPECT_LT(TheModel.Domains[0].Triangles.size(), refined);
    // A finer horizontal step remeshes the open model.
    const size_t coarse = TheModel.Domains[0].Triangles.size();
    DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(4);
    EXPECT_EQ(GetMeshStep(), 0.375);
    EXPECT_GT(TheModel.Domains[0].Triangles.size(), coarse);
}

TEST_F(View3D, AFrameDrawsTheFrameAndTheLitDomainsWhereTheTriangleAndRangePutThem) {
    OpenOnScreen();
    QImage img = RenderView3DOffscreen(*d);
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.width(), d->ViewportWidth);
    // The background.
    EXPECT_EQ(img.pixelColor(2, img.height() - 2), QColor(89, 135, 178));
    // The frame's vertical edge at corner B, between two graduations: white.
    point3D b = ScenePoint(0, 1, 0);
    b.z = 625;
    EXPECT_GT(Brightness(Brightest(img, Project(b))), 700);
    // The prism's front wall (between its B and C corners, mid height) lit red by
    // the upper-left light.
    point3D wall = ScenePoint(0.1, 0.45, 0.45);
    wall.z = 600;
    const QColor lit = img.pixelColor(Project(wall).toPoint());
    EXPECT_GT(lit.red(), 150);
    EXPECT_LT(lit.green(), 60);
    EXPECT_LT(lit.blue(), 60);
    // Every light off: the wall keeps only the ambient light.
    Key(VK_F5);
    img = RenderView3DOffscreen(*d);
    const QColor dark = img.pixelColor(Project(wall).toPoint());
    EXPECT_LT(dark.red(), lit.red() / 2);
    EXPECT_GT(dark.red(), 20);
}

TEST_F(View3D, CopyTakesTheFramebufferOfAViewOpenedBeforeItHadAContext) {
    Start();
    Open(kPrism);
    EXPECT_FALSE(d->DeviceContext->HasContext());
    ShowOnScreen();
    ASSERT_TRUE(WaitForContext(d->DeviceContext));
    d->ResetViewSteps();
    d->InitView();
    const QImage img = d->CaptureView3D();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), d->ClientWidth());
    EXPECT_EQ(img.height(), d->ClientHeight() - d->CoolBar1->height() - d->StatusBar->height());
    point3D wall = ScenePoint(0.1, 0.45, 0.45);
    wall.z = 600;
    const QColor lit = img.pixelColor(Project(wall).toPoint());
    EXPECT_GT(lit.red(), 150);
    EXPECT_LT(lit.green() + lit.blue(), 120);
    // Nothing is written on the way.
    EXPECT_FALSE(std::filesystem::exists(TempFolder() + "/temp.bmp"));
}

TEST_F(View3D, AWindowWithoutHeightSkipsTheFrame) {
    OpenOnScreen();
    const Matrix before = ModelView();
    d->ViewportHeight = 0;
    Key('Z');
    ExpectSameMatrix(ModelView(), before);
    for (double inc : d->CameraIncrement) EXPECT_EQ(inc, 0.0);
}

TEST_F(View3D, CopyAndPictureExportGiveTheViewThroughTheOutputCommands) {
    OpenOnScreen();
    ASSERT_TRUE(WaitForContext(d->DeviceContext));
    const QImage view = d->CaptureView3D();
    ASSERT_FALSE(view.isNull());
    const ClipboardTurn turn(d);
    d->CopierClick();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), view.size());
    for (const char* name : {"view.bmp", "view.jpg"}) {
        seam.ExpectSaveFile(platform::FromPath(folder_ + "/" + name));
        ASSERT_TRUE(platform::RunReported([&] { d->Enregistrersous1Click(); }));
        const QImage saved(platform::FromPath(folder_ + "/" + name));
        ASSERT_FALSE(saved.isNull()) << name;
        EXPECT_EQ(saved.size(), view.size()) << name;
        // The background of the view, not a blank picture.
        const QColor corner = saved.pixelColor(2, 2);
        EXPECT_NEAR(corner.blue(), 0xB3, 8) << name;
        EXPECT_NEAR(corner.red(), 0x59, 8) << name;
    }
    EXPECT_TRUE(seam.Messages().empty());
}

namespace {
// Pixels of a picture that are not of about the background colour.
int NotBackground(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += std::abs(c.red() - 89) + std::abs(c.green() - 135) + std::abs(c.blue() - 178) > 30;
        }
    return n;
}
}  // namespace

// A transparent domain shows what lies behind it (blended in its two passes,
// before and after the opaque ones) instead of its own colour; the tie-line
// mode shows the tie-lines in place of the surfaces and stays on for as long
// as the rendering menu says tie-lines; the wireframe draws edges only.
TEST_F(View3D, TransparencyTieLinesAndWireframeChangeWhatAFrameShows) {
    OpenOnScreen();
    point3D wall = ScenePoint(0.1, 0.45, 0.45);
    wall.z = 600;
    const QPoint at = Project(wall).toPoint();
    const QColor background(89, 135, 178);
    auto near = [](const QColor& a, const QColor& b, int tolerance) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
    };
    const QImage opaque = RenderView3DOffscreen(*d);
    const QColor solid = opaque.pixelColor(at);
    ASSERT_FALSE(near(solid, background, 30));

    domaine3D& prism = TheModel.Domains[0];
    prism.Transparent = true;
    prism.Alpha = 0.3;
    const QColor seeThrough = RenderView3DOffscreen(*d).pixelColor(at);
    EXPECT_FALSE(near(seeThrough, solid, 30)) << "drawn as if opaque";
    EXPECT_FALSE(near(seeThrough, background, 10)) << "not drawn";
    prism.Transparent = false;

    // Tie-lines (S) instead of the surfaces; without the frame (M), only
    // the tie-lines of the two-phase domain remain in the picture.
    Key('M');
    const int surfaces = NotBackground(RenderView3DOffscreen(*d));
    Key('S');
    EXPECT_TRUE(TheModel.TieLineMode);
    EXPECT_TRUE(d->Conodes1->Checked());
    const QImage tieLines = RenderView3DOffscreen(*d);
    EXPECT_TRUE(near(tieLines.pixelColor(at), background, 30));
    EXPECT_GT(NotBackground(tieLines), 20);
    EXPECT_LT(NotBackground(tieLines), surfaces / 4);
    // Each frame leaves the mode as the rendering menu has it.
    EXPECT_TRUE(TheModel.TieLineMode);
    d->Plein1->SetChecked(true);
    RenderView3DOffscreen(*d);
    EXPECT_FALSE(TheModel.TieLineMode);
    d->Conodes1->SetChecked(true);
    RenderView3DOffscreen(*d);
    EXPECT_TRUE(TheModel.TieLineMode);

    // Wireframe: F12 with the wireframe item checked.
    d->Filaire1->SetChecked(true);
    Key(VK_F12);
    EXPECT_TRUE(ViewGL().Wireframe);
    EXPECT_FALSE(TheModel.TieLineMode);
    // Within the box of the walls the background shows between the edges.
    QRect box;
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            if (!near(opaque.pixelColor(x, y), background, 30)) box = box.united(QRect(x, y, 1, 1));
    auto backgroundIn = [&](const QImage& img) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) n += near(img.pixelColor(x, y), background, 30);
        return n;
    };
    const QImage wires = RenderView3DOffscreen(*d);
    EXPECT_GT(backgroundIn(wires), backgroundIn(opaque) + box.width() * box.height() / 10);
    EXPECT_GT(NotBackground(wires), 20);
    d->Plein1->SetChecked(true);
    Key(VK_F12);
    EXPECT_FALSE(ViewGL().Wireframe);
    EXPECT_NEAR(NotBackground(RenderView3DOffscreen(*d)), surfaces, surfaces / 50);
}

// The redraw timer draws only while the status bar names a .t3d file (a frame
// applies and clears the pending increments), and stays on either way; a
// resize gives the view the client area's size and its proportions.
TEST_F(View3D, TheRedrawTimerFollowsTheStatusBarAndAResizeTheWindow) {
    OpenOnScreen();
    const QString shown = d->StatusBar->PanelText(0);
    ASSERT_EQ(FileKindFromName(shown), fkT3d);
    const struct {
        QString panel;
        bool draws;
    } cases[] = {{shown, true}, {QStringLiteral("/x/a.bin"), false}, {QString(), false}, {QStringLiteral("/x/B.T3D"), true}};
    for (const auto& c : cases) {
        d->StatusBar->SetPanelText(0, c.panel);
        d->CameraIncrement[3] = 0.5;
        d->Timer_DrawScene->Fire();
        EXPECT_EQ(d->CameraIncrement[3] == 0.0, c.draws) << c.panel.toStdString();
        EXPECT_TRUE(d->Timer_DrawScene->Enabled()) << c.panel.toStdString();
    }
    d->CameraIncrement[3] = 0;
    d->StatusBar->SetPanelText(0, shown);

    d->setWindowState(Qt::WindowNoState);
    for (QSize size : {QSize(900, 700), QSize(700, 500)}) {
        d->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(d->ViewportWidth, d->ClientWidth());
        EXPECT_EQ(d->ViewportHeight, d->ClientHeight() - d->CoolBar1->height());
        const ViewGLState& gl = ViewGL();
        EXPECT_EQ(gl.ViewportWidth, d->ViewportWidth);
        EXPECT_EQ(gl.ViewportHeight, d->ViewportHeight);
        // The perspective's aspect is the viewport's.
        EXPECT_NEAR(gl.Projection[5] / gl.Projection[0], static_cast<double>(d->ViewportWidth) / d->ViewportHeight,
                    1e-9);
    }
}
