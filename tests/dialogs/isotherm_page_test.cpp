// The isotherm page through the main window: what OK writes with a
// sub-triangle shown, the width conventions, the name lists loading a name's
// style, a typed name that matches nothing, the symbol pictures, and the
// colours the window shows after an open and after a manual change.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/picture_checks.h"
#include "dialogs/properties_fixture.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "shell/interf_diagram.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each test starts from the same ternary section, which SetUp loads in the main window. Tests of
// OK queue their edits with NextShow and then call Trac1Click, so the edits run after the dialog's
// show and before OK is pressed; the queueing has to come first. The other tests call the dialog's
// show, a list's change handler or its item drawing directly. Results are read from the graph
// model, the point store, the dialog's controls or the window's canvas.
const QString kSection = QStringLiteral(MV_SOURCE_DIR "/tests/drive/small_section.ter");

class IsothermPage : public PropertiesTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // section that was read and on mode 4, in which the dialog shows TabSheet4.
    void SetUp() override {
        PropertiesTest::SetUp();
        OpenFile(kSection);
        ASSERT_TRUE(d->LastReadResult);
        ASSERT_EQ(dlg->PropertiesMode, 4);
    }
    // The user picks entry `index` of a list with a change handler.
    static void Pick(TComboBox* box, int index) {
        // The index is set before the handler runs: the handler takes no argument, so it can learn
        // the chosen entry only from the list.
        box->setCurrentIndex(index);
        if (box->OnChange) box->OnChange();
    }
    TDiagramGraph& G() { return *d->Graph; }
};

// A snapshot by value of what OK may restyle, so one taken before a show can be compared with one
// taken after it. Curves and BiSurfaces are kept with their styles, TriSurfaces only as a count.
// The comparison follows the order of the lists, so a reordered list counts as changed.
struct Look {
    explicit Look(const TDiagramGraph& g) {
        for (const SGraph& c : g.Curves) curves.push_back({c.LineStyle, c.LineWidth, c.LineColour, c.FillColour});
        for (const UneSurface& u : g.BiSurfaces) bi.push_back({u.LineStyle, u.LineWidth, u.LineColour, u.FillColour});
        tri = g.TriSurfaces.size();
    }
    struct Style {
        int style, width, colour, fill;
        bool operator==(const Style& o) const {
            return style == o.style && width == o.width && colour == o.colour && fill == o.fill;
        }
    };
    bool operator==(const Look& o) const { return curves == o.curves && bi == o.bi && tri == o.tri; }
    std::vector<Style> curves, bi;
    size_t tri = 0;
};

int CountColour(const QImage& img, QRgb colour) { return CountColourNear(img, colour, 0); }

}  // namespace

TEST_F(IsothermPage, WithASubTriangleOkChangesTheFrameButNoCurveDomainOrSymbol) {
    SubTriangleStore& sub = Stores().subTriangle;
    // Each row sums to 1, as the fractions of a ternary point do. A corner has 0.8 of one
    // component and 0.1 of the two others, so the sub-triangle lies inside the full one.
    const char* rows[3][3] = {{"0.8", "0.1", "0.1"}, {"0.1", "0.8", "0.1"}, {"0.1", "0.1", "0.8"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sub.Values[i][j] = rows[i][j];
    ASSERT_TRUE(G().ApplySubTriangle());
    G().SubTriangleOn = true;
    // Taken once the sub-triangle is applied, so only the dialog can make the later comparison
    // differ.
    const Look before(G());
    const int fill = Stores().points.AuthorRecords[0]->FillColor;
    // The title, background, grid and axis settings must get through. The domain fills, the line
    // width and the symbol fill are set too, to values that would show in the model if OK wrote
    // them.
    NextShow(true, [this] {
        dlg->autoCol->SetItemIndex(2);
        dlg->Title1->SetText("Zoomed part");
        dlg->BackColor->SetSelected(clSilver);
        dlg->gridVisible->SetItemIndex(1);
        dlg->axesColor->SetSelected(clRed);
        dlg->biFColor->SetSelected(clLime);
        dlg->triFColor->SetSelected(clWhite);
        dlg->monoLThick->SetItemIndex(5);
        dlg->ptCFill->SetSelected(clNavy);
    });
    d->Trac1Click();
    EXPECT_EQ(G().Title, "Zoomed part");
    EXPECT_EQ(G().Background, clSilver);
    EXPECT_FALSE(G().GridOn);
    EXPECT_EQ(G().AxisColour, clRed);
    EXPECT_TRUE(Look(G()) == before);
    EXPECT_EQ(Stores().points.AuthorRecords[0]->FillColor, fill);

    // Back on the whole triangle the same settings reach the curves.
    G().SubTriangleOn = false;
    G().MakeDisplayCopy();
    NextShow(true, [this] {
        dlg->autoCol->SetItemIndex(2);
        dlg->triFColor->SetSelected(clWhite);
    });
    d->Trac1Click();
    // White as the fill means no domain: OK removes the surface from the list instead of painting
    // it white.
    EXPECT_TRUE(G().TriSurfaces.empty());
    // The second show does not set the width. The 5 chosen in the first show is still in the
    // control, and OK now writes it.
    EXPECT_EQ(G().Curves[0].LineWidth, 5);
}

TEST_F(IsothermPage, CurveWidthsAreTheEntrysIndexAxesAndGridWidthsItsNumber) {
    struct Case {
        int entry;
        int curve, frame;
    };
    // Curves take the index itself and the frame takes index + 1: entry 6 gives curves width 6 but
    // grid and axes width 7, and entry 0 gives 0 and 1.
    for (const Case c : {Case{0, 0, 1}, Case{6, 6, 7}}) {
        SCOPED_TRACE(c.entry);
        NextShow(true, [this, c] {
            dlg->autoCol->SetItemIndex(2);
            // The name lists stay on their first entry, which stands for all names, so a width
            // reaches its whole group of curves.
            for (TComboBox* b : {dlg->monoLThick, dlg->biLThick, dlg->biTThick, dlg->triLThick, dlg->lineThick,
                                 dlg->gridThick, dlg->axesThick})
                b->SetItemIndex(c.entry);
            // A fill other than white keeps the domain in the list; with white, OK would remove it
            // and leave no surface whose width could be checked.
            dlg->triFColor->SetSelected(clRed);
        });
        d->Trac1Click();
        for (const SGraph& curve : G().DisplayCurves)
            if (curve.Kind < 5) EXPECT_EQ(curve.LineWidth, c.curve) << curve.Name;
        ASSERT_EQ(G().TriSurfaces.size(), 1u);
        EXPECT_EQ(G().TriSurfaces[0].LineWidth, c.curve);
        EXPECT_EQ(G().GridWidth, c.frame);
        EXPECT_EQ(G().AxisWidth, c.frame);
    }
}

// The styles are written to both Curves and DisplayCurves, so the result does not depend on which
// list the handlers read. Each pick then has to overwrite what the previous one left in the
// controls.
TEST_F(IsothermPage, PickingANameLoadsItsStyleAndAllResetsTheTab) {
    dlg->FormShow();
    dlg->autoCol->SetItemIndex(2);
    // A hidden, dashed tie-line and a red, wide, hidden line.
    for (std::vector<SGraph>* list : {&G().Curves, &G().DisplayCurves}) {
        (*list)[3].Visible = false;
        (*list)[3].LineStyle = 1;
        (*list)[6].Visible = false;
        (*list)[6].LineWidth = 4;
        (*list)[6].LineColour = clRed;
    }
    Pick(dlg->biName, 1);  // ALPHA|BETA: its polygon's yellow, its tie-line's style
    EXPECT_EQ(dlg->biFColor->Selected(), clYellow);
    // Entry 1 of a visibility list is "False", so a hidden curve reads as 1.
    EXPECT_EQ(dlg->biTVisible->ItemIndex(), 1);
    EXPECT_EQ(dlg->biTStyle->ItemIndex(), 1);
    Pick(dlg->triName, 1);
    // The test has not touched this surface: red and width 2 are what the load gave it.
    EXPECT_EQ(dlg->triFColor->Selected(), clRed);
    EXPECT_EQ(dlg->triLThick->ItemIndex(), 2);
    Pick(dlg->lineName, 1);
    EXPECT_EQ(dlg->lineVisible->ItemIndex(), 1);
    // The reverse of what OK does for a curve: width 4 selects entry 4, with no offset.
    EXPECT_EQ(dlg->lineThick->ItemIndex(), 4);
    EXPECT_EQ(dlg->lineColor->Selected(), clRed);

    // "Tout" names nothing: the tab goes back to the first style, black, white.
    Pick(dlg->triName, 0);
    EXPECT_EQ(dlg->triFColor->Selected(), clWhite);
    EXPECT_EQ(dlg->triLThick->ItemIndex(), 0);
    Pick(dlg->biName, 0);
    EXPECT_EQ(dlg->biFColor->Selected(), clWhite);
    EXPECT_EQ(dlg->biTVisible->ItemIndex(), 1);  // no tie-line found: its visibility stays
    EXPECT_EQ(dlg->biTStyle->ItemIndex(), 0);
    Pick(dlg->lineName, 0);
    // Unlike the tie-line's visibility above, this one is reset, to entry 0, "True".
    EXPECT_EQ(dlg->lineVisible->ItemIndex(), 0);
    EXPECT_EQ(dlg->lineColor->Selected(), clBlack);
    // Ends the show begun by the direct FormShow call. Cancel is used so that the reset controls
    // are not written into the graph.
    dlg->AnnulerSpeedButtonClick();
}

TEST_F(IsothermPage, ATypedNameThatMatchesNoEntryChangesNothing) {
    NextShow(true, [this] {
        dlg->autoCol->SetItemIndex(2);
        // In Qt, setEditText changes the text and leaves the current index alone, so the lists
        // still point at an entry while showing a name that is not there. OK has to go by the
        // text.
        for (TComboBox* b : {dlg->monoName, dlg->biName, dlg->triName, dlg->lineName, dlg->ptName})
            b->setEditText(QStringLiteral("nothing"));
        dlg->biFColor->SetSelected(clWhite);
        dlg->triFColor->SetSelected(clWhite);
        dlg->lineVisible->SetItemIndex(1);
        dlg->ptCEdge->SetSelected(clRed);
    });
    d->Trac1Click();
    // Had the unknown text been taken for all names, white would have emptied both surface lists,
    // the line would be hidden and the symbol's edge red.
    EXPECT_EQ(G().BiSurfaces.size(), 1u);
    EXPECT_EQ(G().TriSurfaces.size(), 1u);
    EXPECT_TRUE(G().Curves[6].Visible);
    EXPECT_EQ(Stores().points.AuthorRecords[0]->EdgeColor, clBlack);
    // The same text typed back to an entry's name chooses that entry.
    NextShow(true, [this] {
        dlg->autoCol->SetItemIndex(2);
        dlg->biName->setEditText(QStringLiteral("ALPHA|BETA"));
        dlg->biFColor->SetSelected(clWhite);
    });
    d->Trac1Click();
    // The only surface was the one named, so the list is now empty.
    EXPECT_TRUE(G().BiSurfaces.empty());
}

TEST_F(IsothermPage, TheSymbolListsDrawSixShapes) {
    ASSERT_TRUE(dlg->ptSType->OwnerDrawn());
    ASSERT_TRUE(dlg->ComboBoxFormePointT3D->OwnerDrawn());
    auto picture = [this](int index) {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        TCanvas canvas(p);
        canvas.Brush.Color = clWhite;
        dlg->ptSType->DrawItem(canvas, index, TRect(0, 0, 40, 20), false);
        // The painter must release the image before it is returned and read.
        p.end();
        return img;
    };
    // Ink in the top and bottom rows of the shape's square.
    auto rows = [](const QImage& img, int& top, int& bottom) {
        // Both stay at -1 when the image has no black pixel.
        top = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(0, 0, 0)) {
                    if (top < 0) top = y;
                    bottom = y;
                }
    };
    std::vector<QImage> shapes;
    for (int i = 0; i < 6; ++i) shapes.push_back(picture(i));
    for (int i = 0; i < 6; ++i) {
        EXPECT_GT(CountColour(shapes[i], qRgb(0, 0, 0)), 10) << i;
        // Each pair is compared once, 15 pairs for six shapes, so no two entries may look alike.
        for (int j = 0; j < i; ++j) EXPECT_NE(shapes[i], shapes[j]) << i << " " << j;
    }
    EXPECT_EQ(picture(9), shapes[0]);  // any other index: a square
    // Entry 2 has its base on the top edge, entry 3 on the bottom edge.
    auto width = [](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(0, 0, 0);
        return n;
    };
    int top = 0, bottom = 0;
    rows(shapes[2], top, bottom);
    EXPECT_GT(width(shapes[2], top), width(shapes[2], bottom));
    rows(shapes[3], top, bottom);
    EXPECT_LT(width(shapes[3], top), width(shapes[3], bottom));
}

TEST_F(IsothermPage, TheWindowShowsThePresetAndThenTheManualColours) {
    // With this attribute Qt lays the window out and paints it without putting it on the screen.
    d->setAttribute(Qt::WA_DontShowOnScreen);
    d->ShowForm();
    d->resize(1200, 900);
    // The resize has to be handled before the section is opened again and drawn, so that the
    // canvas has its new size.
    QCoreApplication::processEvents();
    OpenFile(kSection);
    d->Redraw2D();
    QCoreApplication::processEvents();
    const QRgb aqua = qRgb(0, 255, 255), yellow = qRgb(255, 255, 0), red = qRgb(255, 0, 0);
    const QRgb lime = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    // The limits are loose lower bounds: 10000 pixels are under one percent of a 1200 by 900
    // window. They tell a filled area from a few stray pixels without fixing the layout.
    EXPECT_GT(CountColour(d->Canvas(), aqua), 10000);
    EXPECT_GT(CountColour(d->Canvas(), yellow), 1000);
    EXPECT_GT(CountColour(d->Canvas(), red), 1000);
    NextShow(true, [this] {
        dlg->autoCol->SetItemIndex(2);
        dlg->BackColor->SetSelected(clWhite);
        dlg->biFColor->SetSelected(clLime);
        dlg->triFColor->SetSelected(clBlue);
    });
    d->Trac1Click();
    QCoreApplication::processEvents();
    // White has replaced the background and lime the BiSurfaces fill, so not one pixel of either
    // old colour may remain.
    EXPECT_EQ(CountColour(d->Canvas(), aqua), 0);
    EXPECT_EQ(CountColour(d->Canvas(), yellow), 0);
    EXPECT_GT(CountColour(d->Canvas(), lime), 1000);
    EXPECT_GT(CountColour(d->Canvas(), blue), 1000);
    const QImage shot = d->Canvas();
    EXPECT_TRUE(shot.save(QStringLiteral(MV_BINARY_DIR "/isotherm_manual_colours.png")));
}
