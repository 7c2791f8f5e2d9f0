// The cut in the main window: the 3D tool bar's commands, the cutting-plane
// window's pages, the iso-line window and mode switch, and what the view draws
// with a plane or iso-lines on.
#include "diagram3d/UnitCourbeIso.h"
#include "diagram3d/UnitEclairage3D.h"
#include "diagram3d/UnitPlanCoupe3D.h"
#include "diagram3d/camera3d.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/ternaire3D.h"
#include "diagram3d/view3d.h"
#include "platform/encoding.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Request;

// Three vertical walls from 500 to 1000 K: a one-phase prism over most of the
// composition triangle.
const char* const kWalls =
    "<HEAD>\nA-B-C\nwalls\nX K\nAL 10\nCU 20\nZN 30\n500 1000\n"
    "<DOMAIN>\nMONOPHASE\nFCC_A1\n"
    "500\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
    "1000\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
    "</DOMAIN>\n";

// A one-phase domain narrowing upwards: its walls lean, so that the top view
// sees them.
const char* const kCone =
    "<HEAD>\nA-B-C\ncone\nX K\nAL 10\nCU 20\nZN 30\n500 1000\n"
    "<DOMAIN>\nMONOPHASE\nFCC_A1\n"
    "500\n0.9 0.05 0.05 0 0 0\n0.05 0.9 0.05 0 0 0\n0.05 0.05 0.9 0 0 0\n"
    "1000\n0.4 0.3 0.3 0 0 0\n0.3 0.4 0.3 0 0 0\n0.3 0.3 0.4 0 0 0\n"
    "</DOMAIN>\n";

// Fixture for the cut and iso-line tests. Each test starts with OpenOnScreen, then works the forms
// through their handlers and widgets and reads the outcome back from the global TheModel, from the
// widgets or from a rendered image. The plane, the cut part and the windows are shared state, so
// the steps inside a test build on each other and their order matters.
class CutView : public FormsTest {
protected:
    // The main window must be up and on screen before the file is opened, because the tests that
    // draw need a view that can make a frame.
    void OpenOnScreen(const char* text = kWalls) {
        Start();
        ShowOnScreen();
        Open(text);
        // An interval this long keeps the animation from turning the camera while a test runs;
        // matrices and pixels are compared between steps, so the view must stay still.
        d->Timer_Animation->SetInterval(1000000000);
        // With the drawing timer off, no timed frame slips in between a change and its check. The
        // tests ask for their frames with repaint, grabFramebuffer or RenderView3DOffscreen.
        d->Timer_DrawScene->SetEnabled(false);
    }
    void Open(const char* text) {
        // The folder is made on the first call and kept, so a second Open in the same test
        // overwrites cut.t3d and opens the same path again.
        if (folder_.empty()) folder_ = MakeTempFolder();
        WriteFile(folder_ + "/cut.t3d", text);
        OpenFile(platform::FromPath(folder_ + "/cut.t3d"));
    }
    TFormPlanCoupe3D& Window() { return *FormPlanCoupe3D; }
    PlanCoupe3D& Plane() { return *TheModel.Plane; }
    // The cutting-plane window shown by its menu item, on a page.
    void ShowCutWindow(int page = 0) {
        // The menu item comes first because showing the window can prepare the cut and set a first
        // plane; the page is then chosen on the window that is already open.
        d->MenuItem_PlanCoupeClick();
        Window().PageControl_planCoupe->SetActivePageIndex(page);
    }
    // Edits and texts are paired by index, so texts must hold at least as many entries as edits.
    void Fill(std::vector<platform::TEdit*> edits, std::vector<const char*> texts) {
        for (size_t i = 0; i < edits.size(); ++i) edits[i]->SetText(QString::fromLatin1(texts[i]));
    }
    // Gives the pixel where a point lands, with p.z as a temperature that SceneZ turns into scene
    // height. It reads the matrices and viewport in ViewGL at the time of the call, so it must
    // follow the rendering of the image it is used with.
    QPointF Project(const point3D& p) const {
        const ViewGLState& gl = ViewGL();
        double v[4] = {p.x, p.y, TheModel.SceneZ(p.z), 1.0}, e[4], clip[4];
        // OpenGL stores matrices by columns: the element at row r and column c is at index 4 * c +
        // r, hence the steps of 4.
        for (int r = 0; r < 4; ++r)
            e[r] = gl.ModelView[r] * v[0] + gl.ModelView[4 + r] * v[1] + gl.ModelView[8 + r] * v[2] +
                   gl.ModelView[12 + r] * v[3];
        for (int r = 0; r < 4; ++r)
            clip[r] = gl.Projection[r] * e[0] + gl.Projection[4 + r] * e[1] + gl.Projection[8 + r] * e[2] +
                      gl.Projection[12 + r] * e[3];
        // After division by w, coordinates run from -1 to 1. An x of 0 falls at half the width; y
        // is flipped because image rows count downwards, so a y of 1 is row 0.
        return QPointF((clip[0] / clip[3] + 1) / 2 * gl.ViewportWidth,
                       (1 - (clip[1] / clip[3] + 1) / 2) * gl.ViewportHeight);
    }
    // True when the domain's red shows at the scene point of composition
    // (a, b, c) and temperature t.
    bool RedAt(const QImage& img, double a, double b, double c, double t) {
        // ScenePoint gives the position in the triangle; the height is then replaced by the
        // temperature, which Project expects in z.
        point3D p = ScenePoint(a, b, c);
        p.z = t;
        const QPointF at = Project(p);
        const QColor col = img.pixelColor(static_cast<int>(at.x()), static_cast<int>(at.y()));
        // Lighting darkens the red, so the test is on proportion and not on an exact colour: (120,
        // 50, 50) passes, while (120, 70, 50), any grey and black fail.
        return col.red() > 60 && col.red() > 2 * col.blue() && col.red() > 2 * col.green();
    }
    std::string folder_;
};

// ---- cutting-plane window ----

TEST_F(CutView, TheFirstShowSetsAnIsothermAtTheTopAndNamesTheComponents) {
    OpenOnScreen();
    // Opening a file does not prepare the cut part. That waits for the first command that needs
    // it, here the showing of the window.
    EXPECT_FALSE(TheModel.CutComputed);
    ShowCutWindow();
    TFormPlanCoupe3D& w = Window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(TheModel.CutComputed);
    EXPECT_TRUE(w.RadioButton_AlignZ->Checked());
    // 1000 is the upper limit in the header of kWalls, so the first isotherm lies at the very top
    // of the diagram.
    EXPECT_EQ(w.EditDecalage->Text(), "1000");
    EXPECT_EQ(w.EditRot1->Text(), "0");
    EXPECT_EQ(Plane().Kind, 'T');
    EXPECT_EQ(Plane().Temperature, 1000);
    EXPECT_TRUE(Plane().Active);
    EXPECT_TRUE(Plane().Side);
    // The header lists AL, CU and ZN in that order, so B is CU and C is ZN.
    EXPECT_EQ(w.RadioButton_AlignB->Caption(), "CU");
    EXPECT_EQ(w.Label3D_CompoClib->Caption(), "ZN:");
    const Qt::WindowFlags f = w.windowFlags();
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    // The window stays above the others without being modal, so the main window can still be used
    // while a plane is adjusted.
    EXPECT_FALSE(w.isModal());
    // The assisted page's tag gives the title in English.
    EXPECT_EQ(platform::Tag(&w), 2645);
}

TEST_F(CutView, TheAssistedPageTurnsSlidersAndAlignmentsIntoPlanes) {
    OpenOnScreen();
    ShowCutWindow();
    TFormPlanCoupe3D& w = Window();
    // The slider counts down from the top of the range in 50 steps. For 500 to 1000 K a step is 10
    // K, so position 25 gives 1000 - 250 = 750.
    w.TrackBar_Decalage->SetPosition(25);
    EXPECT_EQ(w.EditDecalage->Text(), "750");
    EXPECT_EQ(Plane().Kind, 'T');
    EXPECT_DOUBLE_EQ(Plane().Temperature, 750);
    EXPECT_TRUE(w.EditDecalage->isEnabled());

    // The kind follows from the plane's final attitude, not from the alignment chosen: 'T' is
    // horizontal, 'P' vertical and 'Q' leaning. The second tilt at 20 is a quarter turn, which
    // stands an isotherm upright and lays an A alignment flat. The first tilt leaves the B and C
    // alignments upright.
    struct Case {
        const char* name;
        platform::TRadioButton* align;
        int slider, tilt1, tilt2;
        char kind;
    } cases[] = {
        {"T tilted once", w.RadioButton_AlignZ, 25, 1, 0, 'Q'},
        {"T upright", w.RadioButton_AlignZ, 25, 0, 20, 'P'},
        {"A upright", w.RadioButton_AlignA, 0, 0, 0, 'P'},
        {"A leaning", w.RadioButton_AlignA, 10, 0, 5, 'Q'},
        {"B upright", w.RadioButton_AlignB, 10, 3, 0, 'P'},
        {"C upright", w.RadioButton_AlignC, 10, -3, 0, 'P'},
        {"A lying", w.RadioButton_AlignA, 10, 0, 20, 'T'},
    };
    for (const Case& c : cases) {
        // The window keeps its settings from one case to the next, so the alignment and all three
        // sliders are set every time. The plane is checked once the last slider has been moved.
        c.align->SetChecked(true);
        w.TrackBar_Decalage->SetPosition(c.slider);
        w.TrackBar_Rotation->SetPosition(c.tilt1);
        w.TrackBar_Rotation2->SetPosition(c.tilt2);
        EXPECT_EQ(Plane().Kind, c.kind) << c.name;
        EXPECT_TRUE(Plane().Active) << c.name;
    }
    // These are the values left by the last case: 20 steps of the second tilt read as 90 degrees,
    // or 4.5 degrees a step.
    EXPECT_EQ(w.EditRot1->Text(), "0");
    EXPECT_EQ(w.EditRot2->Text(), "90");
    // Lying flat from an alignment: the mid-range isotherm, the offset left as it was.
    EXPECT_NEAR(Plane().Temperature, 750, 1e-9);
    // A plane laid flat from an alignment is put at (500 + 1000) / 2 = 750 K whatever the offset,
    // so the offset field is disabled.
    EXPECT_FALSE(w.EditDecalage->isEnabled());

    // Alignment A at the slider's ends: below side B-C by 0.75, or through corner A.
    w.TrackBar_Rotation2->SetPosition(0);
    // With both tilts at 0 the plane is vertical again. Side B-C lies at y = -12.5 and corner A at
    // y = 25, so the slider sweeps from just outside the triangle to its far corner.
    w.TrackBar_Decalage->SetPosition(0);
    EXPECT_DOUBLE_EQ(Plane().P1.y, -12.5 - 0.75);
    w.TrackBar_Decalage->SetPosition(50);
    EXPECT_DOUBLE_EQ(Plane().P1.y, 25);
    // Equal y at both points means that the plane's trace stays parallel to side B-C.
    EXPECT_DOUBLE_EQ(Plane().P2.y, 25);

    w.CheckBox_Inverser->SetChecked(true);
    EXPECT_FALSE(Plane().Side);
    // A secant plane hides what lies on both sides, so there is no side left to invert and that
    // box is disabled.
    w.CheckBox_PlanSecant->SetChecked(true);
    EXPECT_TRUE(Plane().Secant);
    EXPECT_FALSE(w.CheckBox_Inverser->isEnabled());
}

TEST_F(CutView, AFileOpenedWhileTheWindowStaysOpenIsCutAtItsOwnTemperatures) {
    OpenOnScreen();
    ShowCutWindow();
    Open(kCone);
    // Opening a file drops the prepared cut, but the window is already visible and its first-show
    // setup does not run again. Moving the slider must therefore prepare the cut for the new file.
    ASSERT_FALSE(TheModel.CutComputed);
    ASSERT_TRUE(Window().isVisible());
    Window().TrackBar_Decalage->SetPosition(40);  // 600 K
    EXPECT_TRUE(TheModel.CutComputed);
    EXPECT_EQ(Plane().Kind, 'T');
    EXPECT_NEAR(Plane().Temperature, 600, 1e-9);
    // The equation is worked out on a copy, so that the check leaves the model's own plane as the
    // window wrote it.
    PlanCoupe3D plane = Plane();
    ComputePlaneEquation(plane);
    // At least one segment shows that the new file's domain was filed in the cut part and that the
    // plane at 600 K really crosses it.
    EXPECT_GT(ComputeCutGeometry(TheModel.Cut, plane).SegmentCount(), 0u);
}

TEST_F(CutView, TheIsoplethAndFreePagesRefuseSidesAndAlignedPoints) {
    OpenOnScreen();
    ShowCutWindow(1);
    TFormPlanCoupe3D& w = Window();
    const std::vector<platform::TEdit*> isop = {w.Edit3D_P1B1isop, w.Edit3D_P1B2isop, w.Edit3D_P1B3isop,
                                                w.Edit3D_P2B1isop, w.Edit3D_P2B2isop, w.Edit3D_P2B3isop};
    const QString onSide = QString::fromUtf8("Coupe impossible : plan de coupe sur un binaire");
    const QString aligned = QString::fromUtf8("Coupe impossible : points alignés");
    struct IsoCase {
        std::vector<const char*> texts;
        bool accepted;
    } isoCases[] = {
        {{"1", "0", "0", "0", "1", "0"}, false},
        {{"", "", "", "", "", ""}, false},
        {{"20", "30", "50", "50", "30", "20"}, true},
    };
    // The first case has no C at either point, so it lies on side A-B; empty fields get the same
    // refusal. The third keeps B at 30 % with both ends inside the triangle and is accepted.
    for (const IsoCase& c : isoCases) {
        Fill(isop, c.texts);
        // Messages from earlier cases, or from filling the fields, are dropped so that the
        // comparison sees what this apply reported.
        seam.Clear();
        EXPECT_EQ(w.ApplyCutPlane(), c.accepted);
        // A refusal marks the plane with kind 'X' and makes it inactive, so the previous accepted
        // plane does not stay in force.
        EXPECT_EQ(Plane().Kind, c.accepted ? 'K' : 'X');
        EXPECT_EQ(Plane().Active, c.accepted);
        EXPECT_EQ(seam.Messages(), c.accepted ? std::vector<QString>{} : std::vector<QString>{onSide});
    }
    // The three parts are divided by their sum: 20 / (20 + 30 + 50) = 0.2 and 50 / 100 = 0.5.
    EXPECT_DOUBLE_EQ(Plane().P1.x, 0.2);
    EXPECT_DOUBLE_EQ(Plane().P1.z, 0.5);

    w.PageControl_planCoupe->SetActivePageIndex(2);
    const std::vector<platform::TEdit*> free = {
        w.Edit3D_P1B1lib, w.Edit3D_P1B2lib, w.Edit3D_P1B3lib, w.Edit3D_Z1lib, w.Edit3D_P2B1lib, w.Edit3D_P2B2lib,
        w.Edit3D_P2B3lib, w.Edit3D_Z2lib, w.Edit3D_P3B1lib, w.Edit3D_P3B2lib, w.Edit3D_P3B3lib, w.Edit3D_Z3lib};
    // Each point is three parts and a temperature; a null message means that the cut is accepted.
    // In the second case 2, 1, 1 normalises to 0.5, 0.25, 0.25, off the vertical line through the
    // other two points. In the last, the first two points coincide and none has C, which pins down
    // that the alignment message wins over the side message.
    struct FreeCase {
        std::vector<const char*> texts;
        const QString* message;
    } freeCases[] = {
        // Two points on one vertical line: a third on it is aligned, one off it is not.
        {{"1", "1", "1", "500", "1", "1", "1", "600", "1", "1", "1", "700"}, &aligned},
        {{"1", "1", "1", "500", "1", "1", "1", "600", "2", "1", "1", "700"}, nullptr},
        {{"1", "1", "0", "500", "0", "1", "0", "600", "1", "0", "0", "700"}, &onSide},  // none has C
        {{"1", "1", "0", "500", "1", "1", "0", "500", "1", "0", "0", "700"}, &aligned},  // both apply
    };
    for (const FreeCase& c : freeCases) {
        Fill(free, c.texts);
        seam.Clear();
        EXPECT_EQ(w.ApplyCutPlane(), c.message == nullptr);
        EXPECT_EQ(Plane().Kind, c.message ? 'X' : 'L');
        EXPECT_EQ(seam.Messages(), c.message ? std::vector<QString>{*c.message} : std::vector<QString>{});
    }

    // Valider on a refused cut shows the window again with its points emptied.
    Fill(free, freeCases[0].texts);
    w.BitBtnValider->Click();
    EXPECT_EQ(Plane().Kind, 'X');
    EXPECT_TRUE(w.isVisible());
    for (platform::TEdit* e : w.PointEdits()) EXPECT_TRUE(e->Text().isEmpty());

    // Annuler deactivates an isopleth; an assisted cut stays as it was applied.
    w.PageControl_planCoupe->SetActivePageIndex(1);
    Fill(isop, isoCases[2].texts);
    w.BitBtnAppliquer->Click();
    EXPECT_TRUE(Plane().Active);
    w.BitBtnAnnuler->Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(Plane().Active);
    ShowCutWindow(0);
    // Valider has already applied the plane and hidden the window, so the Annuler click that
    // follows must leave that plane active.
    w.BitBtnValider->Click();
    EXPECT_FALSE(w.isVisible());
    w.BitBtnAnnuler->Click();
    EXPECT_TRUE(Plane().Active);
}

TEST_F(CutView, PointEditsTakeDigitsAndTurnACommaIntoAPoint) {
    OpenOnScreen();
    ShowCutWindow(1);
    platform::TEdit* e = Window().Edit3D_P1B1isop;
    e->setFocus();
    // Typed keys go through the edit's filter one by one: the comma becomes a point, digits, the
    // percent sign and the apostrophe pass, and the letters, the space and the minus sign are
    // dropped. Backspace must still get through to delete.
    QTest::keyClicks(e, "1,5a%' x-2");
    EXPECT_EQ(e->Text(), "1.5%'2");
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->Text(), "1.5%'");
    // The offset edit has no filter.
    QTest::keyClicks(Window().EditDecalage, "x");
    EXPECT_TRUE(Window().EditDecalage->Text().endsWith('x'));
}

TEST_F(CutView, ANumberThatIsNotOneIsReportedAndStopsTheApply) {
    OpenOnScreen();
    ShowCutWindow(1);
    TFormPlanCoupe3D& w = Window();
    Fill({w.Edit3D_P1B1isop, w.Edit3D_P1B2isop, w.Edit3D_P1B3isop}, {"1", "1", "2"});
    // The malformed text is put in through the Qt base class, so it does not pass through TEdit's
    // own SetText or the key filter.
    w.Edit3D_P2B1isop->QLineEdit::setText(QStringLiteral("1..2"));
    EXPECT_ANY_THROW(w.ApplyCutPlane());
    // The first point was complete, with 2 / (1 + 1 + 2) = 0.5. The exception leaves before the
    // kind is changed, so the isotherm's 'T' remains beside the new coordinates.
    EXPECT_DOUBLE_EQ(Plane().P1.z, 0.5);  // written before the bad field
    EXPECT_EQ(Plane().Kind, 'T');
}

// ---- tool bar ----

TEST_F(CutView, TheCutButtonTogglesAnAssistedCutAndOpensTheWindowForAnyOther) {
    OpenOnScreen();
    // Image 20 is the button without an active cut and 30 the button with one.
    EXPECT_EQ(d->ToolButton3D_PlanCoupe->ImageIndex(), 20);
    d->ToolButton3D_PlanCoupeClick();  // no plane yet: the window
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(TheModel.CutComputed);
    ASSERT_EQ(Plane().Kind, 'T');
    // Once an assisted plane exists, the button flips Active and leaves the kind alone, so the
    // same plane comes back on the next click.
    d->ToolButton3D_PlanCoupeClick();
    EXPECT_FALSE(Plane().Active);
    EXPECT_EQ(d->ToolButton3D_PlanCoupe->ImageIndex(), 20);
    d->ToolButton3D_PlanCoupeClick();
    EXPECT_TRUE(Plane().Active);
    EXPECT_EQ(d->ToolButton3D_PlanCoupe->ImageIndex(), 30);

    Window().close();
    // The kind is written directly, which gives an isopleth without filling its page. For such a
    // plane the button opens the window instead of toggling, and the cut stays on.
    Plane().Kind = 'K';
    d->ToolButton3D_PlanCoupeClick();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(d->ToolButton3D_PlanCoupe->ImageIndex(), 30);
}

TEST_F(CutView, TheRenderingAndColouringButtonsCycleThroughTheirMenus) {
    OpenOnScreen();
    std::vector<std::string> rendering;
    for (int i = 0; i < 3; ++i) {
        d->ToolButton3D_RenduClick();
        // A repaint draws at once, so each rendering mode goes through a real frame before the
        // next click.
        d->DeviceContext->repaint();
        rendering.push_back(d->Filaire1->Checked() ? "wire" : d->Conodes1->Checked() ? "tie-lines" : "filled");
        // The checked flags add up as 0 or 1, so a sum of 1 means that exactly one item is
        // checked.
        EXPECT_EQ(d->Plein1->Checked() + d->Filaire1->Checked() + d->Conodes1->Checked(), 1);
    }
    EXPECT_EQ(rendering, (std::vector<std::string>{"wire", "tie-lines", "filled"}));
    EXPECT_FALSE(TheModel.TieLineMode);

    // Each click appends the new mode's letter, so the string records the order; the fourth click
    // is back at 'M'.
    std::string modes;
    for (int i = 0; i < 4; ++i) {
        d->ToolButton3D_ColorationClick();
        modes += TheModel.ColorMode;
    }
    EXPECT_EQ(modes, "CDGM");
    EXPECT_TRUE(d->MenuItemColMonochr->Checked());
}

TEST_F(CutView, ViewItemsAreTheirKeysAndTheDefaultViewResetsTheCamera) {
    OpenOnScreen();
    const auto matrix = [] {
        std::vector<double> m(ViewGL().ModelView, ViewGL().ModelView + 16);
        return m;
    };
    TDiagram* form = d;
    const std::pair<std::function<void()>, int> items[] = {{[form] { form->MenuItem_3DVueAClick(); }, 'A'},
                                                           {[form] { form->MenuItem_3DVueBClick(); }, 'B'},
                                                           {[form] { form->MenuItem_3DVueCClick(); }, 'C'},
                                                           {[form] { form->MenuItem_3DVueDClick(); }, 'D'}};
    for (const auto& item : items) {
        item.first();
        const std::vector<double> byItem = matrix();
        // X is sent before the view's key so that the key has to set the view itself, instead of
        // finding the camera where the menu item left it.
        SendKey(*d, 'X');
        SendKey(*d, item.second);
        const std::vector<double> byKey = matrix();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(byItem[i], byKey[i], 1e-12) << char(item.second);
    }
    // The flag is cleared first, so finding it true afterwards proves that the button set it.
    d->CameraReset = false;
    SendKey(*d, 'X');
    d->ToolButton3D_VueDefautClick();
    EXPECT_TRUE(d->CameraReset);
    d->MenuItem_3DVueAClick();
    // View A reached from the reset camera is the reference, and the default view must bring back
    // exactly this matrix, without a tolerance.
    const std::vector<double> home = matrix();
    SendKey(*d, 'X');
    d->ToolButton3D_VueDefautClick();
    EXPECT_EQ(matrix(), home);
}

TEST_F(CutView, BaseInversionExchangesBAndCAndKeepsTheUnitAndTheCut) {
    OpenOnScreen();
    // The unit is moved to 'W' before the inversion, so that a reload falling back to another unit
    // would be noticed.
    d->ToolButton3D_MoleMassFractionClick();
    ASSERT_EQ(TheModel.DisplayUnit, 'W');
    ShowCutWindow();
    const size_t filed = TheModel.Cut.FiledCount();
    d->ToolButtonInvBaseClick();
    EXPECT_TRUE(TheModel.BaseInverted);
    EXPECT_EQ(TheModel.NameB, "ZN");
    EXPECT_EQ(TheModel.NameC, "CU");
    EXPECT_EQ(TheModel.DisplayUnit, 'W');
    EXPECT_TRUE(TheModel.CutComputed);
    // The exchange moves every composition, so the cut part has to be filled again from the
    // inverted model, and Recompile asks for its display list to be rebuilt at the next draw.
    EXPECT_GT(TheModel.Cut.FiledCount(), 0u);
    EXPECT_TRUE(TheModel.Cut.Recompile);
    (void)filed;
    d->ToolButtonInvBaseClick();
    EXPECT_FALSE(TheModel.BaseInverted);
    EXPECT_EQ(TheModel.NameB, "CU");
}

TEST_F(CutView, TheBackgroundColourIsTheViewsClearColourUntilTheNextOpen) {
    OpenOnScreen();
    seam.Expect(Request::Color, [](Request& r) {
        // The dialog's colour has red in its lowest byte and blue in its highest, so 0x0000FF is
        // pure red.
        r.color->Color = 0x0000FF;  // red
        return 1;
    });
    d->SpeedButton3D_CouleurClick();
    const float* c = d->DeviceContext->ClearColor();
    EXPECT_EQ((std::vector<float>{c[0], c[1], c[2]}), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(d->SpeedButton3D_Couleur->FontColor(), 0x0000FF);
    const QImage img = RenderView3DOffscreen(*d);
    ASSERT_FALSE(img.isNull());
    // A pixel near the corner lies outside the diagram and shows the bare clear colour.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(255, 0, 0));
    // A cancelled dialog changes nothing.
    d->SpeedButton3D_CouleurClick();
    EXPECT_EQ(d->DeviceContext->ClearColor()[0], 1.0f);
    Open(kWalls);
    // Opening a file restores the default background. Its red of 0.35 is 0.35 * 255 = 89, or 0x59,
    // the low byte of the button's colour.
    EXPECT_NEAR(d->DeviceContext->ClearColor()[0], 0.35f, 1e-6);
    EXPECT_EQ(d->SpeedButton3D_Couleur->FontColor(), 0xB38859);
}

// ---- iso-lines ----

TEST_F(CutView, TheIsoLineModeGivesTheTopViewWithAllLightsAndSwitchesBack) {
    OpenOnScreen();
    // One click does the whole switch: it opens the window, computes the lines at the window's
    // step, and changes the projection, the colouring and the lights.
    d->ToolButton3D_CourbeNiveauClick();
    TFormCourbeNiveau& w = *FormCourbeNiveau;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.EditPas->Text(), "50");
    EXPECT_TRUE(w.CheckBoxActiver->Checked());
    EXPECT_TRUE(TheModel.Cut.IsoLinesOn);
    EXPECT_EQ(TheModel.Cut.IsoLineStep, 50);
    EXPECT_FALSE(TheModel.Cut.IsoLineSegments.empty());
    EXPECT_EQ(TheModel.Projection, 'O');
    EXPECT_EQ(TheModel.ColorMode, 'C');
    for (int i = 0; i < 4; ++i) {
        // The light flags and the buttons of the lighting window are separate state, so both are
        // checked to be in step.
        EXPECT_TRUE(d->Lumiere3D[i]) << i;
        EXPECT_TRUE(FormEclairage3D->LightButton(i)->Down()) << i;
    }
    // The top view: scene z towards the viewer.
    EXPECT_NEAR(TheModel.AxisZ.z, 1, 1e-9);

    // The second click restores the colouring and leaves just the first light on, but the step
    // stays in its field for the next time.
    d->ToolButton3D_CourbeNiveauClick();
    EXPECT_FALSE(TheModel.Cut.IsoLinesOn);
    EXPECT_FALSE(w.CheckBoxActiver->Checked());
    EXPECT_EQ(w.EditPas->Text(), "50");
    EXPECT_EQ(TheModel.ColorMode, 'M');
    const bool lights[4] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->Lumiere3D[i], lights[i]) << i;
        EXPECT_EQ(FormEclairage3D->LightButton(i)->Down(), lights[i]) << i;
    }
}

TEST_F(CutView, TheIsoLineWindowReportsAStepOutOfRangeAndStillSwitchesOn) {
    OpenOnScreen();
    d->Courbesdeniveau1Click();
    TFormCourbeNiveau& w = *FormCourbeNiveau;
    EXPECT_TRUE(w.isVisible());
    // 501 is just past the upper limit. The step is refused with a message, yet the mode still
    // goes on, with no segments to draw.
    w.EditPas->SetText(QStringLiteral("501"));
    w.CheckBoxActiver->SetChecked(true);
    EXPECT_EQ(seam.Messages(), std::vector<QString>{QString::fromUtf8(
                                   "erreur : le pas doit être compris entre 0 et 500")});
    EXPECT_TRUE(TheModel.Cut.IsoLinesOn);
    EXPECT_TRUE(TheModel.Cut.IsoLineSegments.empty());

    // A file opened while the window stays open: the cut part gets its range
    // before the step is applied.
    Open(kWalls);
    ASSERT_FALSE(TheModel.CutComputed);
    seam.Clear();
    w.EditPas->SetText(QStringLiteral("100"));
    w.ButtonAppliquer->Click();
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_TRUE(TheModel.CutComputed);
    EXPECT_FALSE(TheModel.Cut.IsoLineSegments.empty());
    // Closing the window only hides it; the iso-lines stay on until the box or the tool button
    // switches them off.
    w.ButtonFermer->Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(TheModel.Cut.IsoLinesOn);
}

// ---- what the view draws ----

TEST_F(CutView, AnIsothermHidesOneSideOrBoth) {
    OpenOnScreen();
    ShowCutWindow();
    TFormPlanCoupe3D& w = Window();
    w.TrackBar_Decalage->SetPosition(25);  // 750 K
    ASSERT_EQ(Plane().Temperature, 750);
    // With the plane at 750 K, the wall is probed at 950 and 550 K. The normal side hides what is
    // above, the inverted one what is below, and a secant plane hides both.
    struct Case {
        bool inverted, secant, above, below;
    } cases[] = {
        {false, false, false, true},
        {true, false, true, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        w.CheckBox_Inverser->SetChecked(c.inverted);
        w.CheckBox_PlanSecant->SetChecked(c.secant);
        const QImage img = RenderView3DOffscreen(*d);
        ASSERT_FALSE(img.isNull());
        // The front wall, between corners B and C.
        EXPECT_EQ(RedAt(img, 0.1, 0.45, 0.45, 950), c.above) << c.inverted << c.secant;
        // The composition is midway between the wall's edges at B = 0.8 and C = 0.8, so both
        // probes stay well clear of the outline.
        EXPECT_EQ(RedAt(img, 0.1, 0.45, 0.45, 550), c.below) << c.inverted << c.secant;
    }
    // Switched off by its button: the whole wall again.
    d->ToolButton3D_PlanCoupeClick();
    const QImage whole = RenderView3DOffscreen(*d);
    EXPECT_TRUE(RedAt(whole, 0.1, 0.45, 0.45, 950));
    EXPECT_TRUE(RedAt(whole, 0.1, 0.45, 0.45, 550));
}

TEST_F(CutView, TheCutListFollowsAChangeOfSideAlone) {
    OpenOnScreen();
    ShowCutWindow();
    // This draws in the widget's own context, which compiles the cut list and clears Recompile.
    // The two assertions then establish that nothing else is pending.
    d->DeviceContext->grabFramebuffer();  // a frame of the view's own
    ASSERT_FALSE(TheModel.Cut.Recompile);
    ASSERT_TRUE(TheModel.Cut.ListPlane.Side);
    // Recompile is not raised here, so the list can follow only if drawing compares the current
    // plane with ListPlane, the one the list was compiled for.
    Plane().Side = false;  // as "Inverser" writes it, between two frames
    d->DeviceContext->grabFramebuffer();
    EXPECT_FALSE(TheModel.Cut.ListPlane.Side);
}

// Counts nearly black pixels: the three channels must add up to less than 60 out of 765, so a
// fully lit red of 255 does not count. A null image gives 0.
int DarkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() + c.green() + c.blue() < 60;
        }
    return n;
}

TEST_F(CutView, IsoLinesShowOnTheLeaningWallsInTheTopView) {
    OpenOnScreen(kCone);
    // This has to come before the monochrome item, because switching the iso-lines on sets its own
    // colouring and would undo the red walls.
    d->ToolButton3D_CourbeNiveauClick();
    ASSERT_TRUE(TheModel.Cut.IsoLinesOn);
    d->MenuItemColMonochrClick();  // red walls, so that only the lines are black
    const QImage on = RenderView3DOffscreen(*d);
    FormCourbeNiveau->CheckBoxActiver->SetChecked(false);
    const QImage off = RenderView3DOffscreen(*d);
    ASSERT_FALSE(on.isNull());
    // Other dark parts of the picture appear in both images, so the lines are measured as the
    // difference, with a margin of 500 pixels against small variations.
    EXPECT_GT(DarkPixels(on), DarkPixels(off) + 500);
    // A context made again draws the same lines: the list is compiled from
    // the points it was last compiled from, also after a refused step.
    FormCourbeNiveau->EditPas->SetText(QStringLiteral("0"));
    FormCourbeNiveau->CheckBoxActiver->SetChecked(true);
    EXPECT_TRUE(TheModel.Cut.IsoLineSegments.empty());
    const QImage again = RenderView3DOffscreen(*d);
    // The refused step empties the segments but not the points kept for the list, so the count
    // must equal that of the first image exactly.
    EXPECT_EQ(DarkPixels(again), DarkPixels(on));
}

}  // namespace
