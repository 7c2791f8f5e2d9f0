// The ternary section on an image: the triangle's geometry, the mapping between
// compositions and pixels in both forms and after the transforms, upright texts
// on the y-up mapping, filled domains, mask, legend and the printed form.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using platform::TRect;

namespace {

struct Drawing {
    explicit Drawing(int w = 900, int h = 600) : graph(w, h), image(w, h, QImage::Format_RGB32) {
        graph.ScreenScale = 1.0;
        graph.IsBinary = false;
        graph.SetXRange(0, 1);
        graph.SetYRange(0, 1);
        graph.Names[0] = "A";
        graph.Names[1] = "B";
        graph.Names[2] = "C";
        image.fill(Qt::white);
    }
    void Draw() {
        image.fill(Qt::white);
        QPainter p(&image);
        platform::TCanvas canvas(p);
        graph.Draw(canvas, TRect(0, 0, image.width(), image.height()));
    }
    void Print() {
        image.fill(Qt::white);
        QPainter p(&image);
        platform::TCanvas canvas(p);
        graph.PrintTernary(canvas, TRect(0, 0, image.width(), image.height()));
    }
    // A curve of the display copy through the given (A, C) points.
    int Curve(int kind, std::initializer_list<GraphPoint> points) {
        const int c = graph.AddCurve(kind, false, true, "");
        for (const GraphPoint& p : points) graph.AddCurvePoint(p.x, p.y, c);
        graph.MakeDisplayCopy();
        return c;
    }
    // The image pixel of a composition (logical y counts up from the bottom).
    QPoint Pixel(double a, double c) const {
        double px, py;
        graph.CompositionToPixel(a, c, px, py);
        return QPoint(static_cast<int>(px), image.height() - static_cast<int>(py));
    }
    QRgb At(const QPoint& p) const { return image.pixel(p); }
    bool InkIn(const QRect& r) const {
        for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    }
    bool ColourIn(const QRect& r, QRgb colour) const {
        for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
                if (image.pixel(x, y) == colour) return true;
        return false;
    }
    TDiagramGraph graph;
    QImage image;
};

// Text heights of Arial at a size, as the drawing measures them.
int Height(int size, bool bold) {
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    platform::TCanvas c(p);
    c.Font.Size = size;
    c.Font.Bold = bold;
    return c.TextHeight("W");
}

const double kSin60 = std::sin(M_PI / 3);

}  // namespace

TEST(TernaryDrawing, AWideAreaGetsATriangleOfTheHeightCentredAcross) {
    Drawing d(900, 500);
    d.Draw();
    const TRect& p = d.graph.PlotRect;
    const int margin = 2 * (Height(11, true) + Height(11, false));
    const int side = p.Width();
    EXPECT_EQ(side % 10, 0);
    EXPECT_EQ(p.Top, margin);
    // The side is the height left by the text margins over sin 60, lowered to tens.
    EXPECT_EQ(side, static_cast<int>((500 - 2 * margin) / kSin60) / 10 * 10);
    EXPECT_EQ(p.Left, (900 - side) / 2);
    EXPECT_EQ(p.Bottom, static_cast<int>(std::sqrt(0.75 * side * side) + p.Top));
    EXPECT_EQ(d.graph.OuterRect, TRect(0, 0, 900, 500));
}

TEST(TernaryDrawing, TallAndNearlySquareAreasKeepTheTriangleInside) {
    Drawing tall(500, 900);
    tall.Draw();
    const TRect& t = tall.graph.PlotRect;
    EXPECT_EQ(t.Width() % 10, 0);
    EXPECT_NEAR(t.Top, (900 - t.Width()) / 2, 5);  // centred up and down as well
    EXPECT_GE(t.Left, 0);
    EXPECT_LE(t.Right, 500);

    // Nearly square: the height alone would give a side wider than the room.
    Drawing square(760, 740);
    square.Draw();
    const TRect& s = square.graph.PlotRect;
    EXPECT_GE(s.Left, 0);
    EXPECT_LE(s.Right, 760);
    EXPECT_GT(s.Width(), 500);
}

TEST(TernaryDrawing, CompositionsMapToTheCornersOfEachFormAndFollowTheTransforms) {
    enum Op { None, Right, Left, Swap };
    struct Case {
        const char* what;
        bool rightAngle;
        Op op;
        double a, c;  // the curve point (A, C) as read
        double px, py;
    };
    // Plot 600 wide and 520 high from (100, 40).
    const Case cases[] = {
        {"apex", false, None, 1, 0, 400, 560},
        {"left corner", false, None, 0, 0, 100, 40},
        {"right corner", false, None, 0, 1, 700, 40},
        {"centre", false, None, 1.0 / 3, 1.0 / 3, 400, 40 + 520.0 / 3},
        {"right-angled apex above the left corner", true, None, 1, 0, 100, 560},
        {"right-angled right corner", true, None, 0, 1, 620, 40},
        {"right-angled centre", true, None, 1.0 / 3, 1.0 / 3, 100 + 520.0 / 3, 40 + 520.0 / 3},
        {"left corner turned right goes to the apex", false, Right, 0, 0, 400, 560},
        {"apex turned right goes to the right corner", false, Right, 1, 0, 700, 40},
        {"left corner turned left goes to the right corner", false, Left, 0, 0, 700, 40},
        {"right corner turned left goes to the apex", false, Left, 0, 1, 400, 560},
        {"base swap exchanges the base corners", false, Swap, 0, 0, 700, 40},
        {"base swap keeps the apex", false, Swap, 1, 0, 400, 560},
        {"right-angled, turned right", true, Right, 1, 0, 620, 40},
    };
    for (const Case& k : cases) {
        Drawing d;
        d.graph.PlotRect = TRect(100, 40, 700, 560);
        d.graph.RightAngle = k.rightAngle;
        d.Curve(1, {{k.a, k.c}});
        if (k.op == Right) d.graph.RotateRight();
        if (k.op == Left) d.graph.RotateLeft();
        if (k.op == Swap) d.graph.SwapBase();
        const GraphPoint& p = d.graph.DisplayCurves[0].Points[0];
        double px, py;
        d.graph.CompositionToPixel(p.x, p.y, px, py);
        EXPECT_NEAR(px, k.px, 1e-9) << k.what;
        EXPECT_NEAR(py, k.py, 1e-9) << k.what;
        QPoint at;
        EXPECT_TRUE(d.graph.TernaryPointToPixel(p.y, p.x, at)) << k.what;
        EXPECT_EQ(at, QPoint(static_cast<int>(k.px), static_cast<int>(k.py))) << k.what;
    }
}

TEST(TernaryDrawing, AZoomWindowAndAMassDisplayMoveThePixels) {
    Drawing d;
    d.graph.PlotRect = TRect(100, 40, 700, 560);
    // A zoom to C in 0.2 .. 0.6 and A in 0.1 .. 0.5: (A 0.1, C 0.2) is the new left corner.
    d.graph.ZoomTo(0.2, 0.6, 0.1, 0.5);
    double px, py;
    d.graph.CompositionToPixel(0.1, 0.2, px, py);
    EXPECT_NEAR(px, 100, 1e-9);
    EXPECT_NEAR(py, 40, 1e-9);
    d.graph.CompositionToPixel(0.5, 0.2, px, py);  // the new apex
    EXPECT_NEAR(px, 400, 1e-9);
    EXPECT_NEAR(py, 560, 1e-9);
    d.graph.Unzoom();

    // Equal masses draw as the mole display; a heavy apex moves the point up.
    double mx, my;
    d.graph.CompositionToPixel(0.5, 0.25, mx, my);
    d.graph.MoleDisplay = false;
    d.graph.CompositionToPixel(0.5, 0.25, px, py);
    EXPECT_NEAR(px, mx, 1e-9);
    EXPECT_NEAR(py, my, 1e-9);
    d.graph.Mass[0] = 10;
    d.graph.CompositionToPixel(0.5, 0.25, px, py);
    EXPECT_GT(py, my + 100);  // w(A) = 5 / 5.5
    EXPECT_NEAR(py, 40 + 520 * 5 / 5.5, 1e-9);
}

TEST(TernaryDrawing, PixelsReadBackAsCompositions) {
    Drawing d;
    d.graph.PlotRect = TRect(100, 40, 700, 560);
    d.graph.OuterRect = TRect(0, 0, 900, 600);
    double first, second, third;
    // The apex, counted down from the top of the area.
    ASSERT_TRUE(d.graph.PixelToComposition(400, 600 - 560, first, second, third));
    EXPECT_NEAR(third, 1, 1e-9);
    EXPECT_NEAR(first, 0, 1e-9);
    EXPECT_NEAR(second, 0, 1e-9);
    // The centre, within a pixel.
    ASSERT_TRUE(d.graph.PixelToComposition(400, 600 - 213, first, second, third));
    EXPECT_NEAR(first, 1.0 / 3, 0.003);
    EXPECT_NEAR(second, 1.0 / 3, 0.003);
    EXPECT_NEAR(third, 1.0 / 3, 0.003);
    // Beside the triangle: outside, and no value below 0.
    EXPECT_FALSE(d.graph.PixelToComposition(150, 600 - 500, first, second, third));
    EXPECT_GE(first, 0);
    // Right-angled: the second value is the share along the base.
    d.graph.RightAngle = true;
    ASSERT_TRUE(d.graph.PixelToComposition(100 + 260, 600 - 40, first, second, third));
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(second, 0.5, 1e-9);
    EXPECT_NEAR(third, 0, 1e-9);
    // A plot of no height reads nothing.
    d.graph.PlotRect = TRect(100, 40, 700, 40);
    EXPECT_FALSE(d.graph.PixelToComposition(400, 300, first, second, third));
}

TEST(TernaryDrawing, InsideTheTriangleMeansWithinAPixelOfItsSides) {
    struct Case {
        bool rightAngle;
        double px, py;
        bool inside;
    };
    const Case cases[] = {
        {false, 400, 300, true}, {false, 100, 40, true},  {false, 99, 40, true},   {false, 97, 40, false},
        {false, 400, 560, true}, {false, 400, 561, false}, {false, 400, 39, false}, {false, 150, 300, false},
        {true, 100, 560, true},  {true, 620, 40, true},   {true, 500, 300, false}, {true, 300, 300, true},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.graph.PlotRect = TRect(100, 40, 700, 560);
        d.graph.RightAngle = c.rightAngle;
        EXPECT_EQ(d.graph.InsideTriangle(c.px, c.py), c.inside) << c.rightAngle << " " << c.px << "," << c.py;
    }
}

TEST(TernaryDrawing, TickTextsFollowPercentAndZoom) {
    struct Case {
        bool percent, zoomed;
        int k;
        double t, base;
        const char* text;
    };
    const Case cases[] = {
        {false, false, 10, 0.1, 0, "1.0"},     {false, false, 3, 0.1, 0, "0.3"},
        {true, false, 10, 0.1, 0, "100.0"},    {true, false, 0, 0.1, 0, "0.0"},
        {false, true, 2, 0.04, 0.2, "0.280"},  {true, true, 2, 0.04, 0.2, "28.00"},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.graph.Percent = c.percent;
        d.graph.Zoomed = c.zoomed;
        EXPECT_EQ(d.graph.TernaryTickText(c.k, c.t, c.base), c.text);
    }
}

TEST(TernaryDrawing, TextsStayUprightOnTheUpwardMapping) {
    // The same word written through the y-up mapping and straight at the
    // device point it maps to gives the same pixels.
    QImage mapped(200, 100, QImage::Format_RGB32), straight(200, 100, QImage::Format_RGB32);
    mapped.fill(Qt::white);
    straight.fill(Qt::white);
    {
        QPainter p(&mapped);
        platform::TCanvas c(p);
        c.Brush.Style = platform::bsClear;
        c.SetMapMode(platform::mmAnisotropic);
        c.SetWindowExt(200, 100);
        c.SetViewportExt(200, -100);
        c.SetViewportOrg(0, 100);
        c.TextOut(20, 70, "Fig");
    }
    {
        QPainter p(&straight);
        platform::TCanvas c(p);
        c.Brush.Style = platform::bsClear;
        c.TextOut(20, 30, "Fig");
    }
    EXPECT_EQ(mapped, straight);

    // In a section the apex's name stands above the apex and the title below the base.
    Drawing d(900, 600);
    d.graph.Title = "System";
    d.Draw();
    const TRect& p = d.graph.PlotRect;
    const int apexRow = 600 - p.Bottom, baseRow = 600 - p.Top;
    const int mid = (p.Left + p.Right) / 2;
    EXPECT_TRUE(d.InkIn(QRect(mid - 4, apexRow - 24, 8, 12)));
    EXPECT_TRUE(d.InkIn(QRect(mid - 30, baseRow + 30, 60, 50)));
}

TEST(TernaryDrawing, FilledDomainsLieUnderTheCurvesUnlessASubTriangleIsShown) {
    Drawing d;
    d.Curve(1, {{0.1, 0.1}, {0.6, 0.2}});
    UneSurface s;
    s.Points = {{0.2, 0.2}, {0.6, 0.2}, {0.2, 0.6}};
    s.PointCount = 3;
    s.FillColour = 0x00FFFF;  // yellow
    s.LineColour = 0x0000FF;
    d.graph.BiSurfaces.push_back(s);
    d.graph.BiTwins.push_back(s);
    d.graph.Background = 0xFFFF00;  // aqua
    d.graph.GridOn = false;
    d.Draw();
    const QPoint centre = d.Pixel(1.0 / 3, 1.0 / 3);
    EXPECT_EQ(d.At(centre), qRgb(255, 255, 0));
    EXPECT_EQ(d.At(d.Pixel(0.1, 0.8)), qRgb(0, 255, 255));  // the background elsewhere in the triangle
    d.graph.SubTriangleOn = true;
    d.Draw();
    EXPECT_EQ(d.At(centre), qRgb(0, 255, 255));
    // Printing a zoomed section leaves the domains out as well.
    d.graph.SubTriangleOn = false;
    d.graph.Zoomed = true;
    d.Print();
    EXPECT_EQ(d.At(centre), qRgb(255, 255, 255));  // and no background fill on paper
}

TEST(TernaryDrawing, TheMaskHidesWhatLeavesTheTriangleOnScreenButNotOnPaper) {
    Drawing d;
    d.graph.GridOn = false;
    // From the centre to a point below the base (A < 0), symbols shown.
    const GraphPoint from{1.0 / 3, 1.0 / 3}, to{-0.2, 0.5};
    const int c = d.Curve(1, {from, to});
    d.graph.SetCurveSymbols(c, true, true, 0, 0x0000FF, 0x0000FF, 2);
    d.Draw();  // places the triangle
    const QPoint below = d.Pixel(from.x + 0.8 * (to.x - from.x), from.y + 0.8 * (to.y - from.y));
    const QRect onTheLine(below.x() - 1, below.y() - 1, 3, 3);
    const QPoint end = d.Pixel(to.x, to.y);
    const QRect aroundTheEnd(end.x() - 3, end.y() - 3, 7, 7);
    const QRgb red = qRgb(255, 0, 0);
    d.Draw();
    EXPECT_FALSE(d.InkIn(onTheLine));
    EXPECT_EQ(d.At(d.Pixel(from.x, from.y)), red);  // the symbol inside
    d.graph.MaskOn = false;
    d.Draw();
    EXPECT_TRUE(d.InkIn(onTheLine));
    EXPECT_FALSE(d.ColourIn(aroundTheEnd, red));  // no symbol outside
    d.graph.MaskOn = true;
    d.Print();
    EXPECT_TRUE(d.InkIn(onTheLine));
}

TEST(TernaryDrawing, ThePictureIsMaskedBelowItsDrawingAreaToo) {
    // A picture draws the section in an area with a margin under it: a curve
    // that leaves the triangle far below its base must not show there either.
    TDiagramGraph g(900, 600);
    g.ScreenScale = 1.0;
    g.IsBinary = false;
    g.SetXRange(0, 1);
    g.SetYRange(0, 1);
    g.GridOn = false;
    const int c = g.AddCurve(1, false, true, "");
    g.SetCurveLineStyle(c, true, 1, 0, 0x0000FF);
    for (const GraphPoint& p : std::initializer_list<GraphPoint>{{0.3, 0.3}, {-3.0, 0.3}, {-3.0, 2.0}})
        g.AddCurvePoint(p.x, p.y, c);
    g.MakeDisplayCopy();
    g.RenderToBitmap();
    int red = 0;
    for (int y = 0; y < g.Picture.height(); ++y)
        for (int x = 0; x < g.Picture.width(); ++x) red += g.Picture.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0);  // the part inside the triangle
    // The picture's area starts at the margin m (the width of "01234" in the
    // 8 points of a new picture): every red pixel lies on or above the base.
    QImage probe(10, 10, QImage::Format_RGB32);
    QPainter painter(&probe);
    platform::TCanvas canvas(painter);
    canvas.Font.Size = 8;
    const int m = canvas.TextWidth("01234");
    const int baseRow = m + g.OuterRect.Height() - g.PlotRect.Top;
    for (int y = baseRow + 2; y < g.Picture.height(); ++y)
        for (int x = 0; x < g.Picture.width(); ++x)
            ASSERT_NE(g.Picture.pixel(x, y), qRgb(255, 0, 0)) << "at " << x << ", " << y << " below the base row " << baseRow;
}

TEST(TernaryDrawing, LabelsFarOutsideTheTriangleAreLeftOffScreen) {
    // Label lines come from the file as they stand: any number may be there.
    Drawing d;
    d.graph.GridOn = false;
    d.Curve(1, {{0.2, 0.2}});
    d.graph.Labels = {"g 1e12 0.5 FAR", "d -1e12 0.5 FAR", "d 0.5 1e12 FAR", "g 0.5 -1e12 FAR", "d 1e300 -1e300 FAR",
                      "g 0.3 0.2 NEAR"};
    d.Draw();
    const TRect& p = d.graph.PlotRect;
    // The near label, right of its anchor at 0.3 across and 0.2 up the plot.
    const int x = p.Left + static_cast<int>(p.Width() * 0.3);
    const int y = 600 - (d.graph.OuterRect.Bottom - static_cast<int>(p.Bottom - p.Height() * 0.2) + 16);
    EXPECT_TRUE(d.InkIn(QRect(x + 1, y, 60, 30)));
    d.graph.Labels.pop_back();
    d.Draw();
    EXPECT_FALSE(d.InkIn(QRect(x + 1, y, 60, 30)));
}

TEST(TernaryDrawing, LegendShowsTheCurvesItNamesAndSkipsOtherLines) {
    Drawing d;
    const int c = d.Curve(5, {{0.3, 0.3}});
    d.graph.SetCurveLegend(c, "Smith 1990");
    d.Draw();
    const TRect p = d.graph.PlotRect;
    const QRect beside(p.Right + 55, 600 - p.Top - 60, 200, 60);
    EXPECT_FALSE(d.InkIn(beside));
    for (const char* line : {"0", "not a number", "7", "-1"}) d.graph.Legend.push_back(line);
    EXPECT_NO_THROW(d.Draw());
    EXPECT_TRUE(d.InkIn(beside));
}

TEST(TernaryDrawing, ASectionWithoutCurvesShowsItsTriangleAndTicks) {
    Drawing d;
    d.Draw();
    const TRect& p = d.graph.PlotRect;
    EXPECT_NE(d.image.pixel((p.Left + p.Right) / 2, 600 - p.Top), qRgb(255, 255, 255));  // the base
    EXPECT_TRUE(d.InkIn(QRect(p.Left - 20, 600 - p.Top + 5, 40, 20)));                  // "1.0" under B
}

TEST(TernaryDrawing, TheRightAngledFormHasNoTicksOnItsHypotenuse) {
    Drawing equi, right;
    right.graph.RightAngle = true;
    for (Drawing* d : {&equi, &right}) {
        d->graph.GridOn = false;
        d->Draw();
    }
    const TRect& p = right.graph.PlotRect;
    const QPoint mid = right.Pixel(0.5, 0.5);  // the middle of the hypotenuse
    EXPECT_EQ(mid.x(), p.Left + (p.Bottom - p.Top) / 2);
    // Just right of the side's middle, clear of the line itself.
    EXPECT_FALSE(right.InkIn(QRect(mid.x() + 12, mid.y() - 8, 40, 16)));
    const QPoint equiMid = equi.Pixel(0.5, 0.5);  // the middle of the right side
    EXPECT_TRUE(equi.InkIn(QRect(equiMid.x() + 12, equiMid.y() - 8, 40, 16)));
}

TEST(TernaryDrawing, TheSubTriangleUnderEditIsOutlinedInRedOverTheSection) {
    Drawing d;
    SubTriangleStore& store = Stores().subTriangle;
    const double corners[3][3] = {{0.6, 0.2, 0.2}, {0.2, 0.6, 0.2}, {0.2, 0.2, 0.6}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) store.Checked[i][j] = corners[i][j];
    d.Draw();
    const QPoint left = d.Pixel(0.2, 0.2), right = d.Pixel(0.2, 0.6);
    const QRect alongTheBase(left.x() + 40, left.y() - 1, right.x() - left.x() - 80, 3);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_FALSE(d.ColourIn(alongTheBase, red));
    d.graph.SubOutline = true;
    d.Draw();
    EXPECT_TRUE(d.ColourIn(alongTheBase, red));
    // The curves and their copy are not touched by the outline.
    EXPECT_TRUE(d.graph.DisplayCurves.empty());
    store = SubTriangleStore();
}
