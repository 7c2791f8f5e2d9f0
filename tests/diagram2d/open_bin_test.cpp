// A .bin file through the open road into the main window: what the load
// enables, what the window shows, the arrow keys on a zoomed diagram.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/application.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kExample = QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin");

// How many pixels of the rectangle are not white.
int InkIn(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

}  // namespace

using OpenBin = FormsTest;

TEST_F(OpenBin, TheExampleShowsItsDiagramInTheWindow) {
    // The real window, laid out and painted as on screen but not handed to the
    // display (whose OpenGL compositing is not what this test looks at), at the
    // size of a maximised window.
    d->setAttribute(Qt::WA_DontShowOnScreen);
    d->ShowForm();
    d->resize(1500, 950);
    QCoreApplication::processEvents();
    OpenFile(kExample);
    EXPECT_TRUE(d->LastReadResult);
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_EQ(d->CurrentKind, fkBin);
    EXPECT_FALSE(d->StableMarked);
    EXPECT_TRUE(d->Pointsexprimentaux1->isEnabled());
    EXPECT_TRUE(d->MenuLigneT3D->isEnabled());
    EXPECT_TRUE(d->TB_BIN_Base->isEnabled());
    EXPECT_TRUE(d->Enregistrer1->isEnabled());
    EXPECT_EQ(Stores().table.LabelSysteme, "Ag-Cu");
    EXPECT_EQ(Stores().points.AuthorRecords.size(), 2u);
    EXPECT_EQ(d->Graph->Mass[0], 107.8682);

    // The axes were set and ticked by the open road: X 0 .. 1 by tenths, Y automatic.
    const TDiagramGraph& g = *d->Graph;
    EXPECT_EQ(g.XMin, 0);
    EXPECT_EQ(g.XMax, 1);
    EXPECT_EQ(g.XTicks, 10);
    EXPECT_TRUE(g.YAuto);
    EXPECT_LT(g.YMin, 500);
    EXPECT_GT(g.YMax, 1357.77);

    // The diagram lies in the drawing area, inked, and the area shows it.
    d->UpdateDrawRect();
    const QRect area = d->DrawRect.ToQRect();
    const QRect plot = g.PlotRect.ToQRect();
    EXPECT_TRUE(area.contains(plot)) << plot.x() << "," << plot.y() << " " << plot.width() << "x" << plot.height();
    EXPECT_GT(plot.width(), area.width() / 3);
    const QImage& canvas = d->Canvas();
    EXPECT_GT(InkIn(canvas, plot.adjusted(2, 2, -2, -2)), 1000);        // curves, labels, grid
    EXPECT_GT(InkIn(canvas, QRect(area.left(), plot.bottom() + 3, area.width(), 40)), 100);  // X ticks

    // A screenshot of the real window, for people to look at.
    const QImage shot = d->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(MV_BINARY_DIR "/eutectic_window.png")));
    EXPECT_GT(InkIn(shot, QRect(plot.topLeft() + d->Client->mapTo(d, QPoint(0, 0)), plot.size())), 1000);
}

TEST_F(OpenBin, ArrowKeysMoveOnlyAZoomedDiagram) {
    Start();
    OpenFile(kExample);
    TDiagramGraph& g = *d->Graph;
    int key = VK_RIGHT;
    d->FormKeyDown(key, 0);
    EXPECT_EQ(g.XMin, 0);  // not zoomed: nothing

    g.ZoomTo(0.3, 0.5, 900, 1100);
    g.ComputeTicks();
    key = VK_LEFT;
    d->FormKeyDown(key, 0);
    EXPECT_DOUBLE_EQ(g.XMin, 0.302);
    key = VK_RIGHT;
    d->FormKeyDown(key, 0);
    EXPECT_DOUBLE_EQ(g.XMin, 0.3);
    key = VK_DOWN;
    d->FormKeyDown(key, 0);
    EXPECT_GT(g.YMin, 900);
    key = VK_F5;  // no other key acts on a binary diagram
    d->FormKeyDown(key, 0);
    EXPECT_DOUBLE_EQ(g.XMin, 0.3);
}

TEST_F(OpenBin, AFileCutShortOrWithABadMassLoadsNothing) {
    Start();
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/cut.bin", "<HEAD>\r\nAl-Cu\r\ncomment\r\n");
    OpenFile(QString::fromStdString(folder + "/cut.bin"));
    EXPECT_FALSE(d->LastReadResult);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], QString::fromStdString("Le fichier " + folder + "/cut.bin n'a pas pu être lu : "
                                                         "bloc <HEAD> incomplet."));
    seam.Clear();
    EXPECT_EQ(d->Graph->CurveCount, 0);
    EXPECT_FALSE(d->TB_BIN_Base->isEnabled());

    WriteFile(folder + "/mass.bin", "<HEAD>\r\nAl-Cu\r\nc\r\nX K\r\nAl abc\r\nCu 1\r\n</HEAD>\r\n");
    OpenFile(QString::fromStdString(folder + "/mass.bin"));
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], "'abc' is not a valid floating point value.");
}

TEST_F(OpenBin, AStableFileIsRewrittenAndTheNextFileHasNoOldAuthors) {
    Start();
    OpenFile(kExample);
    ASSERT_EQ(Stores().points.AuthorRecords.size(), 2u);
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/stable.bin",
              "STABLE\r\n<HEAD>\r\nA-B\r\nc\r\nX K\r\nA 1\r\nB 1\r\n</HEAD>\r\n"
              "<DOMAIN>\r\nBI\r\nL+S\r\n1000 0.1 0.2\r\n900 0.2 0.3\r\n</DOMAIN>\r\n");
    OpenFile(QString::fromStdString(folder + "/stable.bin"));
    EXPECT_TRUE(d->LastReadResult);
    // The rewrite ran and left an ordinary diagram: the one equilibrium listed
    // is the stable one, kept as its two boundaries.
    EXPECT_FALSE(d->StableMarked);
    EXPECT_TRUE(d->Stability);
    EXPECT_EQ(d->Graph->CurveCount, 2);
    EXPECT_TRUE(Stores().points.AuthorRecords.empty());
    EXPECT_FALSE(d->Pointsexprimentaux1->isEnabled());
}

TEST_F(OpenBin, AnOpenAndAResizeEachDrawTheDiagramOnce) {
    d->setAttribute(Qt::WA_DontShowOnScreen);
    d->ShowForm();
    d->resize(1500, 950);
    QCoreApplication::processEvents();
    const int before = d->Graph->DrawCount;
    OpenFile(kExample);
    EXPECT_EQ(d->Graph->DrawCount - before, 1);
    // The window was resized before any file was open: the open's drawing gave
    // the model the area's size, so a resize to the same area draws nothing.
    d->FormResize();
    EXPECT_EQ(d->Graph->DrawCount - before, 1);
    const int opened = d->Graph->DrawCount;
    d->resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->Graph->DrawCount - opened, 1);
    // A resize that leaves the drawing area as it was has nothing to draw.
    d->FormResize();
    EXPECT_EQ(d->Graph->DrawCount - opened, 1);
    // The window shows the drawing of the new size.
    EXPECT_EQ(d->Canvas().size(), d->Client->size());
}

TEST_F(OpenBin, AStartWithAFileDrawsItOnceAtTheSizeItIsShownAt) {
    // The start road of the program: the forms made with the file on the
    // command line, then the main window shown. The window takes its stored
    // bounds, then its maximised state; where a window manager maximises it,
    // the maximised size comes once the window is shown.
    struct Case {
        const char* what;
        QSize managed;  // the size a window manager gives the shown window; none without one
    };
    for (const Case& c : {Case{"no window manager", QSize()}, Case{"maximised by a window manager", QSize(1500, 950)}}) {
        SCOPED_TRACE(c.what);
        Rebuild({kExample});
        d->ShowForm();
        if (c.managed.isValid()) d->resize(c.managed);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d, 10000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->LastReadResult);
        EXPECT_EQ(d->Graph->DrawCount, 1);
        // That drawing is of the area as the window shows it.
        d->UpdateDrawRect();
        EXPECT_EQ(d->Drawn2DRect, d->DrawRect);
        EXPECT_EQ(d->Graph->Width, d->DrawRect.Width());
        EXPECT_EQ(d->Graph->Height, d->DrawRect.Height());
        if (c.managed.isValid()) EXPECT_EQ(d->size(), c.managed);
        EXPECT_EQ(d->Canvas().size(), d->Client->size());
        EXPECT_GT(InkIn(d->Canvas(), d->Graph->PlotRect.ToQRect().adjusted(2, 2, -2, -2)), 1000);
        EXPECT_TRUE(seam.Messages().empty());
        // Later drawings are made at once: a resize draws before any painting.
        const int shown = d->Graph->DrawCount;
        d->resize(d->size() - QSize(100, 60));
        EXPECT_EQ(d->Graph->DrawCount - shown, 1);
        CloseAndDestroy();
        Rebuild();
    }
}
