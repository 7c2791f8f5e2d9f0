// A .ter section through the open road into the main window: what the load
// enables, what the window shows, and the ternary tool-bar commands.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_select_pt_exp.h"
#include "platform/application.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The tests that open this section share its facts as literals: the corner order Bi-Pb-Sn, 450 K,
// the third mass 118.71, two author records and four two-phase names. Editing the example file
// means updating those expectations too.
const QString kExample = QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn_450K.ter");

// Counts exact matches only, so pixels blended at an anti-aliased edge are left out and callers
// compare against a lower bound. QRect's right and bottom are inclusive, hence the `<=`; clipping
// to the image lets a rectangle reach past its edge without reading outside it.
int CountColour(const QImage& img, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (img.pixel(x, y) == colour) ++n;
    return n;
}

// Compares positions in order, curve by curve, and ignores names and flags. The tolerance of 1e-12
// absorbs the rounding that turning a section and turning it back can leave.
bool SamePoints(const std::vector<SGraph>& a, const std::vector<SGraph>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Points.size() != b[i].Points.size()) return false;
        for (size_t k = 0; k < a[i].Points.size(); ++k)
            if (std::abs(a[i].Points[k].x - b[i].Points[k].x) > 1e-12 ||
                std::abs(a[i].Points[k].y - b[i].Points[k].y) > 1e-12)
                return false;
    }
    return true;
}

}  // namespace

using OpenTer = FormsTest;

TEST_F(OpenTer, TheExampleShowsItsSectionInTheWindow) {
    // Set before ShowForm, so that the form goes through showing and layout without a window
    // appearing.
    d->setAttribute(Qt::WA_DontShowOnScreen);
    d->ShowForm();
    d->resize(1500, 950);
    // Delivers the resize before the file is opened, so the section is laid out for the large
    // window.
    QCoreApplication::processEvents();
    OpenFile(kExample);
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_EQ(d->CurrentKind, fkTer);
    for (platform::TToolButton* b : {d->TB_TER_Equi, d->TB_TER_Ortho, d->TB_TER_Droite, d->TB_TER_Gauche,
                                     d->TB_TER_Base, d->TB_TER_Sub, d->TB_TER_XW, d->TB_TER_NB})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(d->TB_BIN_Base->isEnabled());
    EXPECT_TRUE(d->PopupMenu_FicheTerAutoPopup);
    EXPECT_TRUE(d->MaskOff1->isChecked());
    EXPECT_TRUE(d->Pointsexprimentaux1->isEnabled());
    EXPECT_FALSE(d->Affichage->isEnabled());

    const TDiagramGraph& g = *d->Graph;
    EXPECT_FALSE(g.IsBinary);
    EXPECT_EQ(g.CornerText, "T = 450 K");
    EXPECT_EQ(g.Mass[2], 118.71);
    EXPECT_EQ(Stores().points.AuthorRecords.size(), 2u);
    EXPECT_EQ(Stores().table.BiNames.size(), 4u);
    // Freshly loaded, the section is in the file's own orientation, so the curves on display
    // coincide with those read.
    EXPECT_TRUE(SamePoints(g.DisplayCurves, g.Curves));

    // The triangle lies in the drawing area and is inked.
    d->UpdateDrawRect();
    const QRect area = d->DrawRect.ToQRect();
    const int bottom = d->DrawRect.Bottom;
    // PlotRect counts y upward from the bottom of the drawing area, while QRect counts downward.
    // With a DrawRect.Bottom of 900 and a PlotRect.Bottom of 800, the triangle's top is at 900 -
    // 800 = 100.
    const QRect triangle(g.PlotRect.Left, bottom - g.PlotRect.Bottom, g.PlotRect.Width(), g.PlotRect.Height());
    EXPECT_TRUE(area.contains(triangle));
    EXPECT_GT(triangle.width(), area.width() / 3);
    EXPECT_GT(CountColour(d->Canvas(), triangle, qRgb(0, 0, 0)), 2000);  // boundaries and tie-lines

    // The open's colour preset filled the domains; with every author shown
    // too (View > Points, "Tout Cocher", OK), for people to look at.
    seam.ExpectModal(platform::mrOk, [](QWidget*) {
        // Runs while the modal dialog is up and plays the user. Qt's setChecked emits no clicked
        // signal, so the click handler is called by hand after it.
        TDlgSelectPtExp& dlg = *DlgSelectPtExp;
        dlg.FormShow();
        dlg.CheckBox_All->setChecked(true);
        dlg.CheckBox_AllClick();
        dlg.BtValiderClick();
    });
    // The dialog opens inside this call, so the handler above has to be queued first.
    d->Pointsexprimentaux1Click();
    ASSERT_EQ(g.Legend.size(), 2u);
    // Lets the pending repaint happen before the canvas is read.
    QCoreApplication::processEvents();
    EXPECT_GT(CountColour(d->Canvas(), triangle, qRgb(255, 255, 0)), 10000);  // two-phase domains
    EXPECT_GT(CountColour(d->Canvas(), triangle, qRgb(255, 0, 0)), 1000);     // the three-phase triangle
    const QImage shot = d->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(MV_BINARY_DIR "/bi_pb_sn_window.png")));
}

TEST_F(OpenTer, ThreeRightTurnsComeBackToTheFileOrientation) {
    Start();
    OpenFile(kExample);
    TDiagramGraph& g = *d->Graph;
    // Each right turn moves the first corner to the end: Bi-Pb-Sn, Pb-Sn-Bi, Sn-Bi-Pb, then
    // Bi-Pb-Sn again after the third. The sub-triangle button is enabled only at the file's order.
    d->TB_TER_DroiteClick();
    EXPECT_FALSE(g.FileOrientation);
    EXPECT_FALSE(d->TB_TER_Sub->isEnabled());
    EXPECT_EQ(g.Title, "Pb-Sn-Bi");
    d->TB_TER_DroiteClick();
    d->TB_TER_DroiteClick();
    EXPECT_TRUE(g.FileOrientation);
    EXPECT_TRUE(g.CopyUnrotated);
    EXPECT_TRUE(d->TB_TER_Sub->isEnabled());
    EXPECT_TRUE(SamePoints(g.DisplayCurves, g.Curves));

    // Right-angled, the sub-triangle stays off even back in the file's order.
    d->TB_TER_OrthoClick();
    EXPECT_TRUE(g.RightAngle);
    EXPECT_FALSE(d->TB_TER_Sub->isEnabled());
    // A left and a right turn cancel out, so the orientation is the file's again; the button stays
    // off because RightAngle is still set.
    d->TB_TER_GaucheClick();
    d->TB_TER_DroiteClick();
    EXPECT_TRUE(g.FileOrientation);
    EXPECT_FALSE(d->TB_TER_Sub->isEnabled());
    // This exchanges the last two corners, Bi-Pb-Sn to Bi-Sn-Pb, a mirrored order that no number
    // of turns can reach.
    d->TB_TER_BaseClick();
    EXPECT_EQ(g.Title, "Bi-Sn-Pb");
    EXPECT_FALSE(g.FileOrientation);

    // The equilateral command puts everything back.
    d->TB_TER_EquiClick();
    EXPECT_FALSE(g.RightAngle);
    EXPECT_TRUE(g.FileOrientation);
    EXPECT_EQ(g.Title, "Bi-Pb-Sn");
    EXPECT_TRUE(d->TB_TER_Sub->isEnabled());
    EXPECT_TRUE(SamePoints(g.DisplayCurves, g.Curves));
}

TEST_F(OpenTer, TheEquilateralCommandLeavesASubTriangle) {
    // Shown, so that the section has been drawn and its triangle placed.
    d->setAttribute(Qt::WA_DontShowOnScreen);
    d->ShowForm();
    OpenFile(kExample);
    TDiagramGraph& g = *d->Graph;
    SubTriangleStore& sub = Stores().subTriangle;
    // Each row is one corner of the sub-triangle as three fractions summing to 1, for example 0.6
    // + 0.2 + 0.2. All three corners lie inside the full triangle, so some curves fall outside.
    const char* rows[3][3] = {{"0.6", "0.2", "0.2"}, {"0.2", "0.6", "0.2"}, {"0.2", "0.2", "0.6"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sub.Values[i][j] = rows[i][j];
    ASSERT_TRUE(g.ApplySubTriangle());
    // ApplySubTriangle is called directly here, so the test sets the two state flags itself before
    // the equilateral command has to undo them.
    g.SubTriangleOn = true;
    g.FileOrientation = false;
    // Only DisplayCurves is cut down; Curves keeps the whole section, which is what the command
    // restores from.
    EXPECT_LT(g.DisplayCurves.size(), g.Curves.size());
    EXPECT_EQ(g.Title, "P-Q-R");
    d->TB_TER_EquiClick();
    EXPECT_FALSE(g.SubTriangleOn);
    EXPECT_EQ(g.Title, "Bi-Pb-Sn");
    EXPECT_TRUE(SamePoints(g.DisplayCurves, g.Curves));
}

TEST_F(OpenTer, MassDisplayMaskAndPopUp) {
    Start();
    OpenFile(kExample);
    TDiagramGraph& g = *d->Graph;
    // The command toggles between mole and mass: the first click gives mass fraction (index 1),
    // the second returns to mole, now in percent (index 2) because Percent was set in between.
    d->TB_TER_XWClick();
    EXPECT_FALSE(g.MoleDisplay);
    EXPECT_EQ(g.Subtitle, "w - Mass fraction");
    EXPECT_EQ(Stores().table.UnitIndex, 1);
    EXPECT_EQ(Stores().table.AxesUnitIndex, 1);
    g.Percent = true;
    d->TB_TER_XWClick();
    EXPECT_EQ(g.Subtitle, "%x - Mole Percent");
    EXPECT_EQ(Stores().table.UnitIndex, 2);
    EXPECT_TRUE(SamePoints(g.DisplayCurves, g.Curves));  // only the mapping changes

    d->MaskOff1Click();
    EXPECT_FALSE(g.MaskOn);
    // The menu items are brought up to date when the menu pops up, so the handler is called again
    // after Zoomed changes.
    d->PopupMenu_FicheTerPopup();
    EXPECT_FALSE(d->ZoomOut1->isEnabled());
    g.Zoomed = true;
    d->PopupMenu_FicheTerPopup();
    EXPECT_TRUE(d->ZoomOut1->isEnabled());
    EXPECT_TRUE(d->MaskOff1->isEnabled());
}

TEST_F(OpenTer, TheNextLoadDropsTheFilledDomainsAndTheTernaryCommands) {
    Start();
    OpenFile(kExample);
    ASSERT_FALSE(d->Graph->BiSurfaces.empty());  // the open's colour preset
    // Set by hand so that finding it false after the next load shows a real reset.
    d->Graph->SubOutline = true;
    OpenFile(QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin"));
    const TDiagramGraph& g = *d->Graph;
    EXPECT_TRUE(g.IsBinary);
    EXPECT_TRUE(g.BiSurfaces.empty() && g.BiTwins.empty() && g.TriSurfaces.empty() && g.TriTwins.empty());
    EXPECT_FALSE(g.SubOutline);
    EXPECT_EQ(g.Background, 0xFFFFFF);
    EXPECT_FALSE(d->TB_TER_Equi->isEnabled());
    EXPECT_FALSE(d->PopupMenu_FicheTerAutoPopup);
    // The stores outlive a single load, so the ternary names must be emptied even though the new
    // file is binary.
    EXPECT_TRUE(Stores().table.BiNames.empty());
}

TEST_F(OpenTer, AFileCutShortOrWithABadMassLoadsNothing) {
    Start();
    const std::string folder = MakeTempFolder();
    // The text stops after the units line, before the masses and the closing </HEAD>.
    WriteFile(folder + "/cut.ter", "<HEAD>\r\nA-B-C\r\ncomment\r\nX K\r\n");
    OpenFile(QString::fromStdString(folder + "/cut.ter"));
    EXPECT_FALSE(d->LastReadResult);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], QString::fromStdString("Le fichier " + folder + "/cut.ter n'a pas pu être lu : "
                                                         "bloc <HEAD> incomplet."));
    // Empties the message list, so the count of one below belongs to the second file alone.
    seam.Clear();
    EXPECT_FALSE(d->TB_TER_Equi->isEnabled());

    // This header is closed, so the failure comes from converting the third mass, `x1`, and the
    // message quotes that text.
    WriteFile(folder + "/mass.ter", "<HEAD>\r\nA-B-C\r\nc\r\nX K\r\nA 1\r\nB 1\r\nC x1\r\n900\r\n</HEAD>\r\n");
    OpenFile(QString::fromStdString(folder + "/mass.ter"));
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], "'x1' is not a valid floating point value.");
}
