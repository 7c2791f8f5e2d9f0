// Axis ranges, nice steps, rounding of automatic ranges, tick labels, zoom and pan.
#include "diagram2d/TDiagramGraph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A binary model with one curve holding the given temperatures at x = 0.5.
void WithTemperatures(TDiagramGraph& g, std::initializer_list<double> ts) {
    const int c = g.AddCurve(1, false, true, "");
    for (double t : ts) g.AddCurvePoint(0.5, t, c);
}

}  // namespace

TEST(AxisRanges, OrderAndWidenAndClearTheAutomaticFlag) {
    TDiagramGraph g(10, 10);
    g.SetXRange(1, 1);
    EXPECT_DOUBLE_EQ(g.XMin, 0.9);
    EXPECT_DOUBLE_EQ(g.XMax, 1.1);
    EXPECT_FALSE(g.XAuto);
    g.SetYRange(5, 2);
    EXPECT_EQ(g.YMin, 2);
    EXPECT_EQ(g.YMax, 5);
    EXPECT_FALSE(g.YAuto);
    EXPECT_EQ(g.SavedRange[0], g.XMin);
    EXPECT_EQ(g.SavedRange[3], 5);
    g.SetAxis(1, false, 3, 4, 2);
    EXPECT_EQ(g.YScale, 2);
    EXPECT_EQ(g.YMin, 3);
}

TEST(AxisRanges, AutoscaleFollowsTheDataInDisplayUnits) {
    TDiagramGraph g(10, 10);
    g.AutoscaleY();  // no curve at all
    EXPECT_EQ(g.YMin, 0);
    EXPECT_EQ(g.YMax, 1);
    EXPECT_TRUE(g.YAuto);

    // Curve 0 without points: the start values 0 and 1 stay in the range.
    g.AddCurve(1, false, true, "");
    const int c = g.AddCurve(1, false, true, "");
    g.AddCurvePoint(0.3, 500, c);
    g.AddCurvePoint(0.6, 900, c);
    g.AutoscaleY();
    EXPECT_EQ(g.YMin, 0);
    EXPECT_EQ(g.YMax, 900);

    TDiagramGraph h(10, 10);
    WithTemperatures(h, {500, 900, 700});
    h.TemperatureUnit = 1;
    h.SetAxis(1, true, 0, 0, 0);
    EXPECT_DOUBLE_EQ(h.YMin, 500 - 273.15);
    EXPECT_DOUBLE_EQ(h.YMax, 900 - 273.15);
    EXPECT_EQ(h.SavedRange[2], h.YMin);
    // A decreasing transform (base inversion) still gives an ordered range.
    h.Curves[0].Points = {{0.2, 1}, {0.7, 2}};
    h.BaseInverted = true;
    h.AutoscaleX();
    EXPECT_DOUBLE_EQ(h.XMin, 0.3);
    EXPECT_DOUBLE_EQ(h.XMax, 0.8);
    // Points that are not numbers do not spoil the range.
    h.Curves[0].Points = {{std::nan(""), 1}, {0.4, std::nan("")}, {0.6, 3}};
    h.BaseInverted = false;
    h.AutoscaleX();
    h.AutoscaleY();
    EXPECT_DOUBLE_EQ(h.XMin, 0);
    EXPECT_DOUBLE_EQ(h.XMax, 1);
    EXPECT_DOUBLE_EQ(h.YMax, 3 - 273.15);
}

TEST(AxisTicks, NiceStepsOnATableOfRanges) {
    struct Case {
        double min, max;
        int divisionsIn;
        double step;
        int divisionsOut;
    };
    const Case cases[] = {
        {400, 1200, 10, 80, 10},
        {0, 50, 10, 10, 5},    // a raw step from 1 to 10 gives 10
        {0, 1, 10, 0.1, 10},
        {0, 250, 10, 30, 8},   // 25 -> 30
        {0, 3.5, 10, 0.4, 9},  // 0.35 -> 0.4
        {0, 0.45, 10, 0.05, 9},
        {0, 7.5, 10, 1, 8},    // above 0.5 and below 1 gives 1
        {0, 1000, 10, 100, 10},
        {0, 899.9999999999999, 10, 90, 10},
        {0, 1200, 10, 200, 6},
    };
    for (const Case& c : cases) {
        int n = c.divisionsIn;
        double s = 0;
        TDiagramGraph::NiceStep(c.min, c.max, n, s);
        EXPECT_NEAR(s, c.step, 1e-12 * c.step) << c.min << " .. " << c.max;
        EXPECT_EQ(n, c.divisionsOut) << c.min << " .. " << c.max;
    }
    // The raw step just below 90 still gives 90.
    int n = 1;
    double s = 0;
    TDiagramGraph::NiceStep(0, 89.99999999999999, n, s);
    EXPECT_EQ(s, 90);
}

TEST(AxisTicks, AutomaticBinaryRangesAreRoundedToWholeSteps) {
    struct Case {
        double lo, hi;
        double min, max, step;
        int ticks;
    };
    const Case cases[] = {
        {400, 1200, 400, 1200, 80, 10},
        {300, 1100, 240, 1120, 80, 11},
        {500, 1357.77, 450, 1440, 90, 11},
    };
    for (const Case& c : cases) {
        TDiagramGraph g(10, 10);
        WithTemperatures(g, {c.lo, c.hi});
        g.SetAxis(0, false, 0, 1, 0);
        g.SetAxis(1, true, 0, 0, 0);
        g.ComputeTicks();
        EXPECT_NEAR(g.YMin, c.min, 1e-9) << c.lo;
        EXPECT_NEAR(g.YMax, c.max, 1e-9) << c.hi;
        EXPECT_EQ(g.YStep, c.step);
        EXPECT_EQ(g.YTicks, c.ticks);
        EXPECT_DOUBLE_EQ(g.XStep, 0.1);
        EXPECT_EQ(g.XTicks, 10);
        // The rounding is not saved: unzooming returns to the data's range.
        EXPECT_EQ(g.SavedRange[2], c.lo);
        EXPECT_EQ(g.SavedRange[3], c.hi);
    }
}

TEST(AxisTicks, ManualZoomedAndTernaryRangesAreNotRounded) {
    TDiagramGraph g(10, 10);
    WithTemperatures(g, {300, 1100});
    g.SetAxis(1, false, 300, 1100, 0);
    g.ComputeTicks();
    EXPECT_EQ(g.YMin, 300);
    EXPECT_EQ(g.YMax, 1100);
    EXPECT_EQ(g.YTicks, 10);

    g.SetAxis(1, true, 0, 0, 0);
    g.ZoomTo(0.1, 0.3, 350, 700);
    g.ComputeTicks();
    EXPECT_EQ(g.YMin, 350);
    EXPECT_EQ(g.YMax, 700);

    TDiagramGraph t(10, 10);
    t.IsBinary = false;
    WithTemperatures(t, {300, 1100});
    t.SetAxis(1, true, 0, 0, 0);
    t.ComputeTicks();
    EXPECT_EQ(t.YMin, 300);
}

TEST(AxisTicks, RoundRangeToStep) {
    double lo = -0.25, hi = 0.87;
    TDiagramGraph::RoundRangeToStep(lo, hi, 0.1);
    EXPECT_NEAR(lo, -0.3, 1e-12);
    EXPECT_NEAR(hi, 0.9, 1e-12);
    lo = -870;
    hi = -250;
    TDiagramGraph::RoundRangeToStep(lo, hi, 100);
    EXPECT_EQ(lo, -900);
    EXPECT_EQ(hi, -200);
    lo = 200;
    hi = 800;  // already on multiples: unchanged
    TDiagramGraph::RoundRangeToStep(lo, hi, 100);
    EXPECT_EQ(lo, 200);
    EXPECT_EQ(hi, 800);
    // A bound millions of steps from zero is rounded at once, not step by step.
    lo = 1e300;
    hi = 3e300;
    TDiagramGraph::RoundRangeToStep(lo, hi, 1e290);
    EXPECT_EQ(lo, 1e300);
    EXPECT_LE(hi - 3e300, 1e290);
}

TEST(AxisTicks, DegenerateRangesNeitherHangNorFail) {
    // Every temperature from 700 K up gives the same exp value, 1e307.
    TDiagramGraph g(10, 10);
    WithTemperatures(g, {700, 900, 1200});
    g.SetAxis(0, false, 0, 1, 0);
    g.SetAxis(1, true, 0, 0, 3);
    g.ComputeTicks();
    EXPECT_LT(g.YMin, g.YMax);
    EXPECT_NE(g.YStep, 0);
    EXPECT_TRUE(std::isfinite(g.YStep));
    EXPECT_GE(g.YTicks, 0);
    EXPECT_LE(g.YTicks, 1000);

    // Kelvin temperatures on the exp scale: a range from e^300 to 1e307.
    TDiagramGraph h(10, 10);
    WithTemperatures(h, {300, 1200});
    h.SetAxis(1, true, 0, 0, 3);
    h.ComputeTicks();
    EXPECT_LT(h.YMin, h.YMax);
    EXPECT_GT(h.YTicks, 0);
    EXPECT_LE(h.YTicks, 1000);

    // A tiny range far from zero: the step is small, the count stays bounded.
    TDiagramGraph k(10, 10);
    WithTemperatures(k, {1e9, 1e9 + 1e-6});
    k.SetAxis(1, true, 0, 0, 0);
    k.ComputeTicks();
    EXPECT_LT(k.YMin, k.YMax);
    EXPECT_LE(k.YTicks, 1000);
}

TEST(AxisLabels, FormatsByTheStepClass) {
    struct Case {
        double step;
        int cls;
        double v;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {5000, 1, 15000, "1.50E+04", "1.50E+04"},
        {4999, 2, 800, "800", "800"},
        {1, 2, 12.6, "13", "13"},
        {0.5, 3, 0.25, "0.2", "0.25"},
        {0.1, 3, 0.3, "0.3", "0.30"},
        {0.05, 4, 0.05, "0.050", "0.050"},
        {0.01, 4, 0.02, "0.020", "0.020"},
        {0.005, 5, 0.005, "5.000E-03", "5.000E-03"},
    };
    TDiagramGraph g(10, 10);
    for (const Case& c : cases) {
        EXPECT_EQ(TDiagramGraph::TickLabelClass(c.step), c.cls) << c.step;
        g.XStep = g.YStep = c.step;
        EXPECT_EQ(g.XTickLabel(c.v), c.x) << c.step;
        EXPECT_EQ(g.YTickLabel(c.v), c.y) << c.step;
    }
    // Percent labels of the X axis.
    g.Percent = true;
    g.XStep = 0.1;
    std::vector<std::string> labels;
    for (int i = 0; i <= 4; ++i) labels.push_back(g.XTickLabel(0.2 + i * 0.1));
    EXPECT_EQ(labels, (std::vector<std::string>{"20", "30", "40", "50", "60"}));
}

TEST(AxisZoom, ZoomAndUnzoomKeepTheSavedRanges) {
    TDiagramGraph g(10, 10);
    WithTemperatures(g, {300, 1100});
    g.SetAxis(0, false, 0, 1, 0);
    g.SetAxis(1, true, 0, 0, 0);
    g.ComputeTicks();  // rounds to 240 .. 1120
    g.ZoomTo(0.6, 0.2, 900, 900);
    EXPECT_TRUE(g.Zoomed);
    EXPECT_EQ(g.XMin, 0.2);
    EXPECT_EQ(g.XMax, 0.6);
    EXPECT_DOUBLE_EQ(g.YMin, 899.9);
    EXPECT_DOUBLE_EQ(g.YMax, 900.1);
    EXPECT_TRUE(g.YAuto);
    g.Unzoom();
    EXPECT_FALSE(g.Zoomed);
    EXPECT_EQ(g.XMin, 0);
    EXPECT_EQ(g.XMax, 1);
    EXPECT_EQ(g.YMin, 300);  // the range set last, not the rounded one
    EXPECT_EQ(g.YMax, 1100);
}

TEST(AxisPan, MovesOnlyAZoomedWindowWithinItsLimits) {
    TDiagramGraph g(10, 10);
    g.SetXRange(0, 1);
    g.SetYRange(400, 1200);
    EXPECT_FALSE(g.Pan(0.001, "d"));  // not zoomed: no move, no redraw

    g.ZoomTo(0.0005, 0.2005, 500, 700);
    EXPECT_TRUE(g.Pan(0.001, "d"));  // at the left edge: redrawn, not moved
    EXPECT_EQ(g.XMin, 0.0005);
    EXPECT_TRUE(g.Pan(0.001, "g"));
    EXPECT_DOUBLE_EQ(g.XMin, 0.0025);
    EXPECT_DOUBLE_EQ(g.XMax, 0.2025);
    EXPECT_TRUE(g.Pan(0.001, "d"));
    EXPECT_DOUBLE_EQ(g.XMin, 0.0005);

    g.ZoomTo(0.9, 1.0005, 500, 700);
    EXPECT_TRUE(g.Pan(0.001, "g"));  // XMax - s <= 1: moves once more
    EXPECT_DOUBLE_EQ(g.XMax, 1.0025);
    EXPECT_TRUE(g.Pan(0.001, "g"));  // then stops
    EXPECT_DOUBLE_EQ(g.XMax, 1.0025);
    EXPECT_TRUE(g.Pan(0.001, "x"));  // unknown direction: redrawn only
    EXPECT_DOUBLE_EQ(g.XMax, 1.0025);

    // Up and down move the window by the share of its height that left and
    // right move of its width, up to the full view's edges.
    g.ZoomTo(0.4, 0.6, 500, 700);
    const double dy = 2 * 0.001 * 200 / 0.2;
    EXPECT_TRUE(g.Pan(0.001, "h"));
    EXPECT_DOUBLE_EQ(g.YMin, 500 - dy);
    EXPECT_EQ(g.XMin, 0.4);
    EXPECT_TRUE(g.Pan(0.001, "b"));
    EXPECT_DOUBLE_EQ(g.YMin, 500);
    g.ZoomTo(0.4, 0.6, 400, 1200);
    EXPECT_TRUE(g.Pan(0.001, "h"));
    EXPECT_TRUE(g.Pan(0.001, "b"));
    EXPECT_EQ(g.YMin, 400);
    EXPECT_EQ(g.YMax, 1200);
}
