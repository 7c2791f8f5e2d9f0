// The pieces of the 2D mouse zoom that need no window: the rubber triangle's
// corners, the not-xor rubber band, and the read-out texts.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/mouse_zoom.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::TCanvas;
using platform::TRect;

namespace {

QImage White(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Pixels by colour: blue, white and any other.
struct Colours {
    int blue = 0, white = 0, other = 0;
};

Colours Count(const QImage& img) {
    Colours c;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            if (p == 0x0000FF) ++c.blue;
            else if (p == 0xFFFFFF) ++c.white;
            else ++c.other;
        }
    return c;
}

}  // namespace

TEST(RubberTriangle, CornersForAStartAndACursor) {
    struct Case {
        QPoint start, cursor;
        bool rightAngle;
        QPoint a, b, c;
    } cases[] = {
        // Equilateral, centred on the start, its apex 40 above it.
        {{100, 100}, {100, 140}, false, {100, 60}, {65, 120}, {135, 120}},
        // The distance alone counts, not the direction.
        {{100, 100}, {76, 68}, false, {100, 60}, {65, 120}, {135, 120}},
        // Right-angled: the right angle at the lower left, legs 2 * 35.36.
        {{100, 100}, {130, 140}, true, {65, 65}, {65, 135}, {135, 135}},
        // No movement: every corner on the start.
        {{50, 70}, {50, 70}, false, {50, 70}, {50, 70}, {50, 70}},
    };
    for (const Case& k : cases) {
        QPoint corners[3];
        RubberTriangleCorners(k.start, k.cursor, k.rightAngle, corners);
        EXPECT_EQ(corners[0], k.a) << k.cursor.x() << "," << k.cursor.y();
        EXPECT_EQ(corners[1], k.b) << k.cursor.x() << "," << k.cursor.y();
        EXPECT_EQ(corners[2], k.c) << k.cursor.x() << "," << k.cursor.y();
    }
}

TEST(RubberBand, BlueOnWhiteAndGoneWhenDrawnAgain) {
    QImage img = White(100, 80);
    QPainter painter(&img);
    TCanvas canvas(painter);
    canvas.Pen.Color = 0x00FF00;
    canvas.Pen.Width = 3;
    canvas.Pen.Style = platform::psDot;

    // Dragged towards the upper left: the same band.
    DrawRubberRectangle(canvas, QPoint(70, 60), QPoint(10, 10));
    const Colours drawn = Count(img);
    EXPECT_GT(drawn.blue, 60);  // dash-dot: a good part of the 220-pixel outline
    EXPECT_EQ(drawn.other, 0);
    EXPECT_EQ(drawn.blue, Count(img.copy(10, 10, 60, 50)).blue);  // the band's own place
    EXPECT_EQ(Count(img.copy(11, 11, 58, 48)).blue, 0);           // a clear brush
    // The pen's style, mode and width come back; its colour stays blue.
    EXPECT_EQ(canvas.Pen.Style, platform::psDot);
    EXPECT_EQ(canvas.Pen.Width, 3);
    EXPECT_EQ(canvas.Pen.Mode, platform::pmCopy);
    EXPECT_EQ(canvas.Pen.Color, 0xFF0000);

    DrawRubberRectangle(canvas, QPoint(70, 60), QPoint(10, 10));
    EXPECT_EQ(Count(img).white, 100 * 80);

    // A band without height draws nothing; the triangle's outline, drawn
    // twice, leaves the picture as it was too.
    DrawRubberRectangle(canvas, QPoint(10, 30), QPoint(70, 30));
    EXPECT_EQ(Count(img).white, 100 * 80);
    const QPoint corners[3] = {{50, 10}, {15, 70}, {85, 70}};
    DrawRubberOutline(canvas, corners);
    EXPECT_GT(Count(img).blue, 50);
    DrawRubberOutline(canvas, corners);
    EXPECT_EQ(Count(img).white, 100 * 80);
}

TEST(Readout, BinaryInDisplayUnits) {
    TDiagramGraph g(800, 600);
    g.PlotRect = TRect(0, 0, 300, 300);
    g.SetXRange(0, 1);
    g.SetYRange(500, 800);
    g.XTitle = "x";
    g.YTitle = "T";
    std::string text;
    ASSERT_TRUE(BinaryReadout(g, 75, 150, text));
    EXPECT_EQ(text, "x : 0.2500  T : 650.00");
    // Percent: four significant digits, padded to four decimals.
    g.Percent = true;
    ASSERT_TRUE(BinaryReadout(g, 75, 150, text));
    EXPECT_EQ(text, "x : 25.0000  T : 650.00");
    ASSERT_TRUE(BinaryReadout(g, 100, 0, text));
    EXPECT_EQ(text, "x : 33.3300  T : 800.00");
    // Edges count as inside; a pixel beyond them reads nothing.
    EXPECT_TRUE(BinaryReadout(g, 300, 300, text));
    EXPECT_FALSE(BinaryReadout(g, 301, 150, text));
    EXPECT_EQ(text, "");
}

TEST(Readout, TernaryWithTheCornerNames) {
    TDiagramGraph g(900, 600);
    g.IsBinary = false;
    g.SetXRange(0, 1);
    g.SetYRange(0, 1);
    g.PlotRect = TRect(100, 40, 700, 560);
    g.OuterRect = TRect(0, 0, 900, 600);
    g.Names[0] = "Fe";
    g.Names[1] = "Cr";
    g.Names[2] = "Ni";
    std::string text;
    // The apex, counted down from the top of the drawing area.
    ASSERT_TRUE(TernaryReadout(g, 400, 40, text));
    EXPECT_EQ(text, "Fe : 1.0000  Cr : 0.0000  Ni : 0.0000");
    // The middle of the base, in percent.
    g.Percent = true;
    ASSERT_TRUE(TernaryReadout(g, 400, 560, text));
    EXPECT_EQ(text, "Fe : 0.0000  Cr : 50.0000  Ni : 50.0000");
    // Right-angled: the share along the base is the right corner's.
    g.Percent = false;
    g.RightAngle = true;
    ASSERT_TRUE(TernaryReadout(g, 100 + 130, 560, text));
    EXPECT_EQ(text, "Fe : 0.0000  Cr : 0.7500  Ni : 0.2500");
    EXPECT_FALSE(TernaryReadout(g, 90, 300, text));
    EXPECT_EQ(text, "");
}
