// The 2D mouse and view commands in the main window: where the pointer goes
// when a rubber triangle would leave the section, what a drag leaves in the
// back buffer, the points command and the black-and-white switch of sections.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_select_pt_exp.h"
#include "dialogs/u_table_element.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral(MV_SOURCE_DIR "/tests/drive/zoom.ter");
const QString kBinary = QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin");

// Pixels that differ between two pictures of the same size.
int Changed(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class MouseZoom : public FormsTest {
protected:
    void Show(const QString& file) {
        ShowOnScreen();
        d->resize(1000, 800);
        QCoreApplication::processEvents();
        OpenFile(file);
        d->UpdateDrawRect();
    }
    // The client pixel of a section's composition (apex fraction a, right corner c).
    QPoint SectionPixel(double a, double c) {
        double px, py;
        d->Graph->CompositionToPixel(a, c, px, py);
        return QPoint(static_cast<int>(px), d->DrawRect.Bottom - static_cast<int>(py));
    }
};

}  // namespace

TEST_F(MouseZoom, ATriangleLeavingTheSectionKeepsTheLastAndThePointerGoesToItsCorner) {
    Show(kSection);
    const QPoint centre = SectionPixel(1.0 / 3, 1.0 / 3);
    d->FormMouseDown(mbLeft, ssLeft, centre.x(), centre.y());
    ASSERT_TRUE(d->Dragging);
    const QImage before = d->Canvas().copy();
    d->FormMouseMove(ssLeft, centre.x() + 20, centre.y() + 20);
    EXPECT_GT(Changed(d->Canvas(), before), 50);  // the triangle is in the back buffer
    const QPoint lastC = d->RubberTriangle[2];
    EXPECT_EQ(d->DragLast, centre + QPoint(20, 20));
    d->FormMouseMove(ssLeft, centre.x() + 21, centre.y() + 21);  // left out
    d->FormMouseMove(ssLeft, centre.x() + 300, centre.y() + 200);
    EXPECT_EQ(d->DragLast, centre + QPoint(20, 20));
    EXPECT_EQ(d->RubberTriangle[2], lastC);
    EXPECT_EQ(QCursor::pos(), d->Client->mapToGlobal(lastC));
    d->FormMouseUp(mbLeft, 0, centre.x() + 300, centre.y() + 200);
    EXPECT_FALSE(d->Dragging);
    EXPECT_TRUE(d->Graph->Zoomed);
}

TEST_F(MouseZoom, ABinaryDragDrawsItsBandAndTheReleaseRedraws) {
    Show(kBinary);
    const platform::TRect p = d->Graph->PlotRect;
    const QImage before = d->Canvas().copy();
    d->FormMouseDown(mbLeft, ssLeft, p.Left + 10, p.Top + 10);
    d->FormMouseMove(ssLeft, p.Left + 200, p.Top + 150);
    EXPECT_GT(Changed(d->Canvas(), before), 100);
    EXPECT_EQ(d->Client->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(d->ReadOut.empty());
    d->FormMouseUp(mbLeft, 0, p.Left + 200, p.Top + 150);
    EXPECT_TRUE(d->Graph->Zoomed);
    // What shows is a clean drawing of the zoomed diagram: no band is left.
    const QImage released = d->Canvas().copy();
    d->Redraw2D();
    EXPECT_EQ(Changed(d->Canvas(), released), 0);
    // The wheel is the 3D view's alone.
    bool handled = false;
    const double xMin = d->Graph->XMin;
    d->FormMouseWheelUp(0, QPoint(p.Left + 20, p.Top + 20), handled);
    EXPECT_EQ(d->Graph->XMin, xMin);
}

TEST_F(MouseZoom, ThePointsCommandShowsTheChosenAuthorsAndLeavesThe3DViewAlone) {
    Show(kBinary);
    ASSERT_EQ(Stores().points.AuthorRecords.size(), 2u);
    SUnAuteur& shown = *Stores().points.AuthorRecords[1];
    shown.Shown = true;
    shown.Filled = true;
    shown.Symbol = 4;
    // A check box left on by an earlier 3D file.
    DlgSelectPtExp->CheckBoxPointFilaire->setChecked(true);
    seam.ExpectModal(platform::mrOk);
    d->Pointsexprimentaux1Click();
    const TDiagramGraph& g = *d->Graph;
    ASSERT_EQ(g.Legend.size(), 1u);
    EXPECT_EQ(g.Legend[0], std::to_string(shown.Index));
    const SGraph& curve = g.Curves[shown.Index];
    EXPECT_TRUE(curve.Flags & 2);
    EXPECT_TRUE(curve.Filled);
    EXPECT_EQ(curve.Shape, 4);
    EXPECT_FALSE(d->Filaire1->Checked());
    // Cancel changes nothing.
    shown.Shown = false;
    seam.ExpectModal(platform::mrCancel);
    d->Pointsexprimentaux1Click();
    EXPECT_EQ(g.Legend.size(), 1u);
}

TEST_F(MouseZoom, TheSectionsBlackAndWhiteSwitchGoesBackAndForth) {
    Show(kSection);
    platform::TRadioGroup* style = DlgTableElement->autoCol;
    struct Step {
        int from, to;
    } steps[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const Step& s : steps) {
        style->SetItemIndex(s.from);
        d->TB_TER_NBClick();
        EXPECT_EQ(style->ItemIndex(), s.to) << s.from;
        EXPECT_EQ(d->TB_TER_NB->ImageIndex(), 15 + s.to) << s.from;
    }
}
