// The binary drawing on an image: layout, frame, clipping of curves to the
// plot, symbols, legend and side table.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/curve_trace.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::TRect;

namespace {

// Holds a model and an image of the same size. Tests add curves, call Ranges, then Draw, and only
// then read PlotRect or pixels, because drawing is what lays out the plot.
struct Drawing {
    explicit Drawing(int w = 1000, int h = 600) : graph(w, h), image(w, h, QImage::Format_RGB32) {
        graph.ScreenScale = 1.0;
        image.fill(Qt::white);
    }
    // Axis 0 is x and axis 1 is y. The ticks are computed last because they depend on both ranges.
    void Ranges(double x0, double x1, double y0, double y1) {
        graph.SetAxis(0, false, x0, x1, 0);
        graph.SetAxis(1, false, y0, y1, 0);
        graph.ComputeTicks();
    }
    // The image is cleared first so that a second Draw in one test shows no ink from the earlier
    // layout. The painter ends on return, before pixels are read.
    void Draw() {
        image.fill(Qt::white);
        QPainter p(&image);
        platform::TCanvas canvas(p);
        graph.Draw(canvas, TRect(0, 0, image.width(), image.height()));
    }
    bool Ink(int x, int y) const { return image.pixel(x, y) != qRgb(255, 255, 255); }
    // Whether anything but white lies in the rectangle (right and bottom outside).
    bool InkIn(const TRect& r) const {
        // Clamping to the image lets callers pass rectangles that reach past its edges, and an
        // empty overlap simply counts as no ink.
        for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom); ++y)
            for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right); ++x)
                if (Ink(x, y)) return true;
        return false;
    }
    TDiagramGraph graph;
    QImage image;
};

// Measures text in the default canvas resolution, the one Draw uses, so expected margins follow
// the installed font instead of fixed pixel counts. The tiny image does not limit the measured
// width.
int Width(const char* text, int size) {
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    platform::TCanvas c(p);
    c.Font.Size = size;
    return c.TextWidth(text);
}

}  // namespace

TEST(BinaryDrawing, AModelWithoutCurvesIsAWhiteArea) {
    Drawing d(300, 200);
    // Starting from black makes the white area visible. The pixel at (5, 5) lies outside the
    // target rectangle, which begins at 10, and must stay black.
    d.image.fill(Qt::black);
    QPainter p(&d.image);
    platform::TCanvas canvas(p);
    d.graph.Draw(canvas, TRect(10, 10, 290, 190));
    p.end();
    EXPECT_EQ(d.image.pixel(150, 100), qRgb(255, 255, 255));
    EXPECT_EQ(d.image.pixel(5, 5), qRgb(0, 0, 0));
}

TEST(BinaryDrawing, NormalLayoutIsAtMostFourThirdsWideAndLeavesRoomForTheLegend) {
    Drawing d(1000, 600);
    // Without grid lines, the ink tested on the plot's edges cannot come from the grid.
    d.graph.GridOn = false;
    const int c = d.graph.AddCurve(4, false, true, "");
    d.graph.AddCurvePoint(0.2, 500, c);
    d.graph.AddCurvePoint(0.8, 900, c);
    d.Ranges(0, 1, 400, 1000);
    d.Draw();
    const TRect plain = d.graph.PlotRect;
    // Cut to 4/3 of its height before the titles and tick margins are taken off.
    EXPECT_LE(plain.Width(), 4 * 600 / 3);
    EXPECT_LT(plain.Right, 1000 - 100);
    // The frame is drawn on the plot's edges.
    EXPECT_TRUE(d.Ink(plain.Left, (plain.Top + plain.Bottom) / 2));
    EXPECT_TRUE(d.Ink((plain.Left + plain.Right) / 2, plain.Top));
    EXPECT_TRUE(d.Ink(plain.Right, (plain.Top + plain.Bottom) / 2));

    d.graph.Legend = {"0"};
    d.Draw();
    const TRect withLegend = d.graph.PlotRect;
    EXPECT_EQ(withLegend.Left, plain.Left);
    // The legend needs four digits plus twice ten digits of width at size 11, counted from the
    // image's right side. The minimum covers a plot that was already narrow enough, since a legend
    // must never widen it.
    EXPECT_LE(withLegend.Right, std::min(plain.Right, 1000 - Width("0123", 11) - 2 * Width("0123456789", 11)));
}

TEST(BinaryDrawing, SpecialLayoutIsSquareWithTheSideTableBeside) {
    Drawing d(1000, 600);
    d.graph.Layout = 1;
    const int c = d.graph.AddCurve(3, false, true, "E");
    d.graph.AddCurvePoint(0.1, 800, c);
    d.graph.AddCurvePoint(0.9, 800, c);
    d.graph.Reactions = {"THREE-PHASE REACTIONS", " 800.00   0.100   0.500   0.900  "};
    d.Ranges(0, 1, 400, 1000);
    d.Draw();
    const TRect plot = d.graph.PlotRect;
    // The square's side is the image height, 600, so the plot with its margins has to end by x =
    // 600.
    EXPECT_LE(plot.Right, 600);  // inside the square on the left
    EXPECT_TRUE(d.InkIn(TRect(plot.Right + 5, plot.Top, 1000, plot.Top + 40)));  // the table's lines
    // Two table lines fit in the top part beside the plot, so from 80 pixels down that side must
    // be blank.
    EXPECT_FALSE(d.InkIn(TRect(plot.Right + 5, plot.Top + 80, 1000, plot.Bottom)));
}

TEST(BinaryDrawing, CurvesAreClippedToThePlot) {
    Drawing d(1000, 600);
    d.graph.GridOn = false;
    // A line that leaves the plot for one point far to the right and comes back,
    // and one that crosses the whole plot with both ends outside.
    const int c = d.graph.AddCurve(4, false, true, "");
    d.graph.AddCurvePoint(0.5, 700, c);
    // A pixel position for 1e300 does not fit an int, so the segment has to be cut in floating
    // point before it is converted.
    d.graph.AddCurvePoint(1e300, 700, c);
    d.graph.AddCurvePoint(0.5, 600, c);
    // Neither end is visible here, so a test of the points alone would drop this line; the segment
    // itself must be cut at both borders.
    const int e = d.graph.AddCurve(4, false, true, "");
    d.graph.AddCurvePoint(-1, 450, e);
    d.graph.AddCurvePoint(2, 450, e);
    d.Ranges(0, 1, 400, 1000);
    d.Draw();
    const TRect plot = d.graph.PlotRect;
    QPoint p700, p450;
    d.graph.DataToPixel(0.5, 700, p700);
    d.graph.DataToPixel(0.5, 450, p450);
    // Drawn up to the right border ...
    EXPECT_TRUE(d.Ink(plot.Right - 3, p700.y()));
    EXPECT_TRUE(d.Ink(plot.Left + 3, p450.y()));
    EXPECT_TRUE(d.Ink(plot.Right - 3, p450.y()));
    // ... and nothing beside the plot.
    EXPECT_FALSE(d.InkIn(TRect(plot.Right + 2, plot.Top, 1000, plot.Bottom)));
}

TEST(BinaryDrawing, ClipSegmentTable) {
    const TRect r(100, 100, 300, 200);
    // The flags pin and qin tell the function whether each end lies inside the rectangle; a and b
    // are the expected ends of the visible part, in the order p to q.
    struct Case {
        const char* what;
        double px, py;
        bool pin;
        double qx, qy;
        bool qin;
        bool drawn;
        QPoint a, b;
    };
    // The last row has slope 200/400 = 0.5, so y is 100 at x = 100 and 200 at x = 300. The corner
    // row follows x + y = 200, which touches the rectangle only at (100, 100); that single point
    // still counts as drawn. Right and bottom edges belong to the rectangle.
    const Case cases[] = {
        {"inside", 110, 110, true, 290, 190, true, true, {110, 110}, {290, 190}},
        {"out to the right", 200, 150, true, 400, 150, false, true, {200, 150}, {300, 150}},
        {"in from the top", 150, 50, false, 150, 150, true, true, {150, 100}, {150, 150}},
        {"across", 0, 150, false, 400, 150, false, true, {100, 150}, {300, 150}},
        {"across a corner", 50, 150, false, 150, 50, false, true, {100, 100}, {100, 100}},
        {"beside", 0, 0, false, 50, 300, false, false, {}, {}},
        {"diagonal through", 0, 50, false, 400, 250, false, true, {100, 100}, {300, 200}},
    };
    for (const Case& c : cases) {
        QPoint a, b;
        const bool drawn = ClipSegment(r, c.px, c.py, c.pin, c.qx, c.qy, c.qin, a, b);
        EXPECT_EQ(drawn, c.drawn) << c.what;
        // The end points mean something only when a segment is drawn, so the "beside" row does not
        // compare them.
        if (drawn && c.drawn) {
            EXPECT_EQ(a, c.a) << c.what;
            EXPECT_EQ(b, c.b) << c.what;
        }
    }
}

TEST(BinaryDrawing, TwoPhaseCurvesAreSmoothedOtherKindsJoinTheirPoints) {
    TDiagramGraph g(10, 10);
    // Nothing is drawn here, so the plot is set by hand. A range of 2 over 1000 pixels gives 500
    // per unit, which puts the middle point (1, 1) at pixel (500, 500).
    g.PlotRect = TRect(0, 0, 1000, 1000);
    g.SetXRange(0, 2);
    g.SetYRange(0, 2);
    // Both curves get the same three points, so any difference in the traces comes from the kind:
    // curve 0 is kind 2 and curve 1 is kind 4.
    for (int kind : {2, 4}) {
        const int c = g.AddCurve(kind, false, true, "");
        g.AddCurvePoint(0, 0, c);
        g.AddCurvePoint(1, 1, c);
        g.AddCurvePoint(2, 0, c);
    }
    CurveTrace smooth, straight;
    TraceBinaryCurve(g, g.Curves[0], smooth);
    TraceBinaryCurve(g, g.Curves[1], straight);
    // The outer points lie exactly on the plot's edge and do not break the curve, so each trace is
    // one run.
    ASSERT_EQ(straight.runs.size(), 1u);
    EXPECT_EQ(straight.points.size(), 3u);
    ASSERT_EQ(smooth.runs.size(), 1u);
    EXPECT_GT(smooth.points.size(), 30u);
    // The smoothed curve still passes through the middle point.
    EXPECT_NE(std::find(smooth.points.begin(), smooth.points.end(), QPoint(500, 500)), smooth.points.end());
}

TEST(BinaryDrawing, LegendShowsCurvesByNumberAndSkipsOtherLines) {
    Drawing d(1000, 600);
    d.graph.GridOn = false;
    const int c = d.graph.AddCurve(5, false, true, "");
    d.graph.AddCurvePoint(0.5, 700, c);
    d.graph.AddCurvePoint(0.3, 500, c);
    d.graph.SetCurveLineStyle(c, false, 1, 0, 0);
    d.graph.SetCurveSymbols(c, true, true, 0, 0x0000FF, 0x00FF00, 1);
    d.graph.SetCurveLegend(c, "Martin");
    // "abc" is no number, and 7 and -1 match no curve because only curve 0 exists. Such lines must
    // neither throw nor leave ink beside the plot.
    d.graph.Legend = {"abc", "7", "-1"};
    d.Ranges(0, 1, 400, 1000);
    EXPECT_NO_THROW(d.Draw());
    TRect beside(d.graph.PlotRect.Right + 2, d.graph.PlotRect.Top - 20, 1000, d.graph.PlotRect.Bottom);
    EXPECT_FALSE(d.InkIn(beside));
    d.graph.Legend = {"0"};
    d.Draw();
    // The rectangle is built again because a new Draw with a valid legend line may move the plot's
    // right edge.
    beside = TRect(d.graph.PlotRect.Right + 2, d.graph.PlotRect.Top - 20, 1000, d.graph.PlotRect.Bottom);
    EXPECT_TRUE(d.InkIn(beside));
    // The symbols of the points themselves, every one filled green.
    QPoint p;
    // The mapping uses the layout of the last Draw, so points are converted only after it.
    d.graph.DataToPixel(0.5, 700, p);
    EXPECT_EQ(d.image.pixel(p.x(), p.y()), qRgb(0, 255, 0));
    d.graph.DataToPixel(0.3, 500, p);
    EXPECT_EQ(d.image.pixel(p.x(), p.y()), qRgb(0, 255, 0));
}

TEST(BinaryDrawing, SymbolShapes) {
    // The pixels each shape covers in a box of 10 (circles of 6 and 8 one larger).
    struct Case {
        int shape, size;
        QRect box;  // expected extent of the ink
    };
    const Case cases[] = {
        {0, 10, QRect(20, 20, 11, 11)},
        {1, 10, QRect(20, 20, 10, 10)},
        {1, 8, QRect(20, 20, 9, 9)},
        {2, 10, QRect(20, 20, 11, 11)},
        {4, 10, QRect(20, 20, 11, 11)},
        {5, 10, QRect(20, 20, 11, 11)},  // lines leave out their last pixel
        {6, 10, QRect()},
    };
    for (const Case& c : cases) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The painter's scope ends before the pixels are scanned.
            QPainter p(&img);
            platform::TCanvas canvas(p);
            canvas.Pen.Color = 0;
            canvas.Brush.Style = platform::bsSolid;
            canvas.Brush.Color = 0;
            TDiagramGraph::DrawSymbol(canvas, TRect(20, 20, 20 + c.size, 20 + c.size), c.shape);
            // Drawing a symbol leaves the brush clear, so a caller has to set the brush again
            // before each filled symbol.
            EXPECT_EQ(canvas.Brush.Style, platform::bsClear);
        }
        QRect ink;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
        // Circles to the pixel (their one-pixel growth is the point); the
        // rasteriser may leave out one corner pixel of the other outlines.
        const int slack = c.shape == 1 ? 0 : 1;
        // Emptiness is compared first because an empty box has no corners to check; shape 6 is
        // expected to draw nothing.
        EXPECT_EQ(ink.isEmpty(), c.box.isEmpty()) << "shape " << c.shape;
        if (ink.isEmpty() || c.box.isEmpty()) continue;
        // The top left corner must match exactly for every shape; only the right and bottom
        // extents get the slack.
        EXPECT_EQ(ink.topLeft(), c.box.topLeft()) << "shape " << c.shape << " size " << c.size;
        EXPECT_LE(std::abs(ink.right() - c.box.right()), slack) << "shape " << c.shape << " size " << c.size;
        EXPECT_LE(std::abs(ink.bottom() - c.box.bottom()), slack) << "shape " << c.shape << " size " << c.size;
    }
}

// The arrow moves to the label's other end and its head turns round, keeping the number of dashes:
// "<--L+S" becomes "L+S-->", and a second move restores it. A lone "<" just turns round, while
// labels without an arrow, and the empty one, stay unchanged.
TEST(BinaryDrawing, LabelArrowsMoveUnderBaseInversion) {
    EXPECT_EQ(MoveLabelArrow("<-LIQUID"), "LIQUID->");
    EXPECT_EQ(MoveLabelArrow("FCC->"), "<-FCC");
    EXPECT_EQ(MoveLabelArrow("<--L+S"), "L+S-->");
    EXPECT_EQ(MoveLabelArrow("L+S-->"), "<--L+S");
    EXPECT_EQ(MoveLabelArrow("LIQUID"), "LIQUID");
    EXPECT_EQ(MoveLabelArrow("<"), ">");
    EXPECT_EQ(MoveLabelArrow(""), "");
}
