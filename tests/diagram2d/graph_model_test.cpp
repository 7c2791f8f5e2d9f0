// The 2D model: curves and their styles, the binary display transform, the
// pixel mapping and the curve smoothing.
#include "diagram2d/SUnAuteur.h"
#include "diagram2d/TDiagramGraph.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

// Checks the diagram model through its public fields and calls, with a fresh graph in each test
// that uses one and no stored reference data. Curves are addressed by the index that AddCurve
// returns, and the style setters write to the curve and, once MakeDisplayCopy has run, to the
// entry at the same index in the display list. The transform and mapping tests set ranges, units
// and scales directly on the graph and compare with values worked out by hand. The smoothing tests
// call a static function, so they depend on points alone.
TEST(GraphCurves, NewCurvesShowABlackSolidLineAndNoSymbols) {
    TDiagramGraph g(100, 100);
    EXPECT_EQ(g.AddCurve(2, true, false, "L+S"), 0);
    EXPECT_EQ(g.AddCurve(5, false, true, ""), 1);
    EXPECT_EQ(g.GetCurveCount(), 2);
    // The reference is taken after both AddCurve calls because Curves is a vector: a later
    // insertion may reallocate it and leave the reference dangling.
    const SGraph& c = g.Curves[0];
    EXPECT_EQ(c.LineColour, 0);
    EXPECT_EQ(c.LineStyle, 0);
    EXPECT_EQ(c.LineWidth, 1);
    // Bit 1 of Flags turns the line on and bit 2 the symbols, so 1 means line only. The symbol
    // fields below still hold usable defaults while their bit is off.
    EXPECT_EQ(c.Flags, 1);
    EXPECT_EQ(c.EdgeColour, 0x0000FF);
    EXPECT_EQ(c.Shape, 1);
    EXPECT_EQ(c.SymbolSize, 7);
    EXPECT_TRUE(c.TieLine);
    EXPECT_FALSE(c.Visible);
    EXPECT_EQ(c.Name, "L+S");
}

TEST(GraphCurves, SettersIgnoreUnknownCurvesAndKeepTheOtherFlag) {
    TDiagramGraph g(100, 100);
    const int c = g.AddCurve(5, false, true, "");
    g.AddCurvePoint(0.5, 800, c);
    g.AddCurvePoint(0.5, 800, 7);  // no such curve
    // Both a negative index and one past the end must leave the existing curve alone, which the
    // size and width checks below confirm.
    g.SetCurveLineStyle(-1, false, 3, 2, 0xFF);
    g.SetCurveSymbols(3, true, true, 4, 1, 2, 3);
    EXPECT_EQ(g.Curves[0].Points.size(), 1u);
    EXPECT_EQ(g.Curves[0].LineWidth, 1);

    g.SetCurveSymbols(c, true, true, 4, 0x00FF00, 0x0000FF, 2);
    // The symbol bit is added to the line bit, 1 + 2 = 3. Switching the line off next removes only
    // its own bit and leaves 2.
    EXPECT_EQ(g.Curves[0].Flags, 3);
    g.SetCurveLineStyle(c, false, 3, 2, 0xFF0000);
    EXPECT_EQ(g.Curves[0].Flags, 2);
    EXPECT_EQ(g.Curves[0].LineWidth, 3);
    EXPECT_EQ(g.Curves[0].LineColour, 0xFF0000);
    // This setter changes width, style and colour without touching Flags, so a line that was
    // switched off stays off.
    g.SetCurveLine(c, 5, 1, 0x123456);
    EXPECT_EQ(g.Curves[0].Flags, 2);
    EXPECT_EQ(g.Curves[0].LineWidth, 5);
    // Without a display copy only the curve changes; with one, its twin follows.
    EXPECT_TRUE(g.DisplayCurves.empty());
    g.MakeDisplayCopy();
    g.SetCurveSymbols(c, false, false, 2, 0x111111, 0x222222, 5);
    EXPECT_EQ(g.DisplayCurves[0].Shape, 2);
    EXPECT_EQ(g.DisplayCurves[0].EdgeColour, 0x111111);
    EXPECT_EQ(g.DisplayCurves[0].Flags, g.Curves[0].Flags);
}

TEST(GraphCurves, SortByKindKeepsTheOrderWithinAKind) {
    TDiagramGraph g(100, 100);
    g.AddCurve(4, false, true, "line");
    g.AddCurve(2, false, true, "a");
    g.AddCurve(1, false, true, "mono");
    g.AddCurve(2, false, true, "b");
    // Kinds 4, 2, 1, 2 become 1, 2, 2, 4. The sort has to be stable, otherwise "a" and "b" could
    // change places.
    g.SortCurvesByKind();
    std::vector<std::string> names;
    for (const SGraph& c : g.Curves) names.push_back(c.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"mono", "a", "b", "line"}));
}

TEST(GraphLife, ResetEmptiesTheModelButKeepsViewSettings) {
    TDiagramGraph g(100, 100);
    g.AddCurve(1, false, true, "x");
    g.Reactions.push_back("r");
    g.Labels.push_back("l");
    g.Legend.push_back("0");
    // Each field gets a value other than its default, so a reset that skipped one would show.
    g.Names[0] = "Ag";
    g.Mass[1] = 63.5;
    g.MoleDisplay = false;
    g.TemperatureUnit = 2;
    g.Zoomed = g.BaseInverted = true;
    g.XAuto = false;
    g.Percent = true;
    g.XMin = 0.2;
    g.GridColour = 0x123456;
    g.Information = "info";
    g.Reset();
    EXPECT_EQ(g.CurveCount, 0);
    EXPECT_TRUE(g.Curves.empty());
    EXPECT_TRUE(g.Reactions.empty() && g.Labels.empty() && g.Legend.empty());
    EXPECT_EQ(g.Names[0], "");
    // Masses go back to 1 rather than 0: with equal masses the mole to mass conversion leaves a
    // fraction unchanged.
    EXPECT_EQ(g.Mass[1], 1.0);
    EXPECT_TRUE(g.MoleDisplay);
    EXPECT_EQ(g.TemperatureUnit, 0);
    EXPECT_FALSE(g.Zoomed || g.BaseInverted);
    EXPECT_TRUE(g.XAuto && g.YAuto);
    // Left as they were.
    EXPECT_TRUE(g.Percent);
    EXPECT_EQ(g.XMin, 0.2);
    EXPECT_EQ(g.GridColour, 0x123456);
    EXPECT_EQ(g.Information, "info");
    // Numbering restarts at 0, so indexes obtained before the reset must not be kept.
    EXPECT_EQ(g.AddCurve(1, false, true, ""), 0);
}

TEST(GraphLife, SetTextSlotsAndResize) {
    TDiagramGraph g(10, 10);
    const char* texts[] = {"title", "sub", "x", "y", "info"};
    for (int slot = 0; slot < 5; ++slot) g.SetText(slot, texts[slot], false);
    // Slots outside 0 to 4 are ignored, and the five texts checked below stay as set.
    g.SetText(7, "nothing", false);
    g.SetText(-1, "nothing", false);
    EXPECT_EQ(g.Title, "title");
    EXPECT_EQ(g.Subtitle, "sub");
    EXPECT_EQ(g.XTitle, "x");
    EXPECT_EQ(g.YTitle, "y");
    EXPECT_EQ(g.Information, "info");

    g.Resize(800, 600);
    EXPECT_EQ(g.PlotRect, platform::TRect(0, 0, 800, 600));
    // The picture is made at the new size when it is rendered, not kept blank before.
    EXPECT_TRUE(g.Picture.isNull());
    g.RenderToBitmap();
    EXPECT_EQ(g.Picture.size(), QSize(800, 600));
    g.Layout = 1;
    g.Resize(800, 600);
    // Layout 1 makes the plot a square on the shorter side, min(800, 600) = 600. A diagram that is
    // not binary gets the same square even with layout 0, as the last check shows.
    EXPECT_EQ(g.PlotRect, platform::TRect(0, 0, 600, 600));
    g.Layout = 0;
    g.IsBinary = false;
    g.Resize(800, 600);
    EXPECT_EQ(g.PlotRect, platform::TRect(0, 0, 600, 600));
}

TEST(GraphTransform, BinaryDisplayValues) {
    TDiagramGraph g(10, 10);
    g.Mass[0] = 1;
    g.Mass[1] = 3;
    struct Case {
        bool mole, inverted;
        int unit, scale, axis;
        double v, expected;
    };
    // With masses 1 and 3, a mole fraction of 0.5 gives 0.5 * 3 / (0.5 * 3 + 0.5 * 1) = 0.75, and
    // inversion then gives 1 - 0.75 = 0.25. Unit 1 subtracts 273.15 from 300 to give 26.85; unit 2
    // goes on to 26.85 * 1.8 + 32 = 80.33. Logarithms of zero or less, and the inverse of 0, yield
    // 0 instead of an infinity or NaN.
    const Case cases[] = {
        {true, false, 0, 0, 0, 0.5, 0.5},
        {false, false, 0, 0, 0, 0.5, 0.75},  // mole fraction of B to mass fraction
        {false, true, 0, 0, 0, 0.5, 0.25},   // then the base inverted
        {true, true, 0, 0, 0, 0.2, 0.8},
        {true, false, 1, 0, 1, 300, 26.85},
        {true, false, 2, 0, 1, 300, 80.33},
        {true, false, 0, 0, 1, 300, 300},
        {true, false, 0, 1, 1, 1000, 3},      // log10
        {true, false, 0, 1, 1, -1, 0},
        {true, false, 0, 2, 1, std::exp(2.0), 2},
        {true, false, 0, 2, 1, 0, 0},
        {true, false, 0, 3, 1, 800, 1e307},   // exp, capped
        {true, false, 0, 3, 1, 1, std::exp(1.0)},
        {true, false, 0, 4, 1, 0, 0},         // inverse of 0
        {true, false, 0, 4, 1, 4, 0.25},
    };
    for (const Case& c : cases) {
        g.MoleDisplay = c.mole;
        g.BaseInverted = c.inverted;
        g.TemperatureUnit = c.unit;
        // The tolerance is absolute up to 1 and relative above it, since 1e-9 would be meaningless
        // next to the capped 1e307.
        EXPECT_NEAR(g.DisplayTransform(c.v, c.scale, c.axis), c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected)))
            << c.v << " scale " << c.scale << " axis " << c.axis;
    }
    // A zero mass denominator leaves the fraction.
    g.MoleDisplay = false;
    g.BaseInverted = false;
    g.Mass[0] = g.Mass[1] = 0;
    // Both terms of the denominator are 0 here, and dividing by it would give NaN.
    EXPECT_EQ(g.DisplayTransform(0.4, 0, 0), 0.4);
    // A ternary section takes the scale only.
    g.IsBinary = false;
    g.TemperatureUnit = 1;
    EXPECT_EQ(g.DisplayTransform(300, 0, 1), 300);
}

TEST(GraphTransform, InverseScale) {
    // Each scale is undone by its opposite: 10 to the power 2 for log10, exp for the natural
    // logarithm, the logarithm for exp, and the reciprocal for itself.
    EXPECT_DOUBLE_EQ(TDiagramGraph::InverseScale(2, 1), 100);
    EXPECT_DOUBLE_EQ(TDiagramGraph::InverseScale(1, 2), std::exp(1.0));
    EXPECT_DOUBLE_EQ(TDiagramGraph::InverseScale(std::exp(3.0), 3), 3);
    EXPECT_EQ(TDiagramGraph::InverseScale(-1, 3), 0);
    EXPECT_EQ(TDiagramGraph::InverseScale(0, 4), 0);
    // An unknown scale number gives 0, unlike scale 0, which returns the value unchanged.
    EXPECT_EQ(TDiagramGraph::InverseScale(5, 7), 0);
    EXPECT_EQ(TDiagramGraph::InverseScale(5, 0), 5);
}

TEST(GraphMapping, DataToPixelAndBack) {
    TDiagramGraph g(10, 10);
    g.PlotRect = platform::TRect(100, 50, 500, 450);
    g.XMin = 0;
    g.XMax = 1;
    g.YMin = 400;
    g.YMax = 1200;
    QPoint p;
    EXPECT_TRUE(g.DataToPixel(0, 400, p));
    // Pixel y grows downward, so YMin lies on the bottom edge, 450, and YMax on the top edge, 50.
    EXPECT_EQ(p, QPoint(100, 450));
    EXPECT_TRUE(g.DataToPixel(1, 1200, p));  // edges count as inside
    EXPECT_EQ(p, QPoint(500, 50));
    EXPECT_TRUE(g.DataToPixel(0.2585, 800, p));
    // x is 100 + 0.2585 * 400 = 203.4, cut to 203.
    EXPECT_EQ(p, QPoint(203, 250));  // truncated
    // The result only says whether the point is inside; the pixel is filled in either way, so a
    // line can still be drawn toward an outside point.
    EXPECT_FALSE(g.DataToPixel(-0.25625, 800, p));
    EXPECT_EQ(p.x(), -2);  // -2.5 truncated toward zero
    double x, y;
    EXPECT_TRUE(g.PixelToData(300, 250, x, y));
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_DOUBLE_EQ(y, 800);
    EXPECT_FALSE(g.PixelToData(99, 250, x, y));
    g.YScale = 1;
    g.YMin = 2;
    g.YMax = 4;
    EXPECT_TRUE(g.PixelToData(300, 250, x, y));
    // The middle of the range 2 to 4 is 3 in log10 units, and 10 to the power 3 is 1000. The axis
    // limits are therefore held in scaled units.
    EXPECT_DOUBLE_EQ(y, 1000);  // the scale undone
    g.PlotRect = platform::TRect(5, 5, 5, 100);
    // A plot of zero width would mean dividing by zero, so the call fails and sets both outputs to
    // -1.
    EXPECT_FALSE(g.PixelToData(5, 50, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(GraphMapping, FarPointsClampInsteadOfOverflowing) {
    TDiagramGraph g(10, 10);
    g.PlotRect = platform::TRect(0, 0, 800, 600);
    g.XMin = 0.5;
    g.XMax = 0.5 + 1e-12;  // a very deep zoom
    g.YMin = 0;
    g.YMax = 1e-300;
    QPoint p;
    EXPECT_FALSE(g.DataToPixel(1, 1, p));
    // The offset is about 0.5 / 1e-12 * 800 = 4e14 pixels, far beyond an int. Converting such a
    // double without clamping is undefined behaviour in C++.
    EXPECT_EQ(p.x(), INT_MAX);
    EXPECT_EQ(p.y(), INT_MIN);
    // A NaN coordinate must count as outside; only the x pixel is checked because y has no
    // meaningful position.
    EXPECT_FALSE(g.DataToPixel(-1e300, std::nan(""), p));
    EXPECT_EQ(p.x(), INT_MIN);
}

TEST(GraphSmoothing, ShortOrFlatListsComeBackAsNewEqualLists) {
    const GraphPointList two = {{0, 0}, {1, 1}};
    const GraphPointList flat = {{0, 0}, {0, 1}, {1, 0}};  // each later point shares x or y with the first
    for (const GraphPointList& in : {two, flat, GraphPointList{}}) {
        GraphPointList out = TDiagramGraph::SmoothCurve(in, 20);
        ASSERT_EQ(out.size(), in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            EXPECT_EQ(out[i].x, in[i].x);
            EXPECT_EQ(out[i].y, in[i].y);
        }
        // The buffers must differ so that changing the result cannot alter the input. Empty lists
        // are left out, as both may return a null data pointer.
        if (!in.empty()) EXPECT_NE(out.data(), in.data());
    }
}

TEST(GraphSmoothing, CatmullRomThroughTheGivenPoints) {
    const GraphPointList in = {{0, 0}, {1, 1}, {2, 0}};
    const GraphPointList out = TDiagramGraph::SmoothCurve(in, 20);
    ASSERT_EQ(out.size(), 39u);  // two segments of 20 samples sharing one
    EXPECT_EQ(out.front().x, 0);
    EXPECT_EQ(out.front().y, 0);
    // Index 19 is the last sample of the first segment and also the start of the second, which is
    // why the total is 2 * 20 - 1 = 39.
    EXPECT_EQ(out[19].x, 1);
    EXPECT_EQ(out[19].y, 1);
    EXPECT_EQ(out.back().x, 2);
    EXPECT_EQ(out.back().y, 0);
    // y keeps two decimals; the curve is symmetric about x = 1.
    for (const GraphPoint& p : out) EXPECT_DOUBLE_EQ(p.y, std::nearbyint(p.y * 100) / 100);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i].x + out[out.size() - 1 - i].x, 2, 1e-12);
}

TEST(GraphSmoothing, RepeatedSamplesAreDropped) {
    // Four equal points in a row make a segment of equal samples (exactly equal at
    // the origin): none is kept twice. Five segments of 20 samples share 4 ends,
    // and the flat one adds nothing.
    const GraphPointList in = {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {2, 3}};
    const GraphPointList out = TDiagramGraph::SmoothCurve(in, 20);
    // The first segment gives 20 samples and three others add 19 each, 20 + 57 = 77.
    EXPECT_EQ(out.size(), 77u);
    // Only neighbours are compared: the curve leaves the origin and comes back to it, so equal
    // samples further apart are legitimate.
    for (size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(out[i].x != out[i - 1].x || out[i].y != out[i - 1].y);
}

TEST(AuthorRecord, ACopyOwnsItsTexts) {
    SUnAuteur a;
    a.Label = "Martin";
    a.LegendText = "M";
    a.Reference = "J. 1";
    a.Symbol = 3;
    SUnAuteur b = a;
    b.Label = "Dupont";
    // Changing the copy's label must not reach the original, while the fields left alone keep the
    // copied values.
    EXPECT_EQ(a.Label, "Martin");
    EXPECT_EQ(b.Reference, "J. 1");
    EXPECT_EQ(b.Symbol, 3);
}
