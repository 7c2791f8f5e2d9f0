// The stability rewrite's first rewrite, curve functions and key points, on
// hand-made line lists.
#include "diagram2d/stability_rewrite.h"
#include "diagram2d/stability_fixtures.h"

#include <gtest/gtest.h>

using platform::LineList;
using stabfix::Bi;
using stabfix::Head;
using stabfix::Marked;

namespace {

GraphPointList Temps(std::initializer_list<double> ts) {
    GraphPointList p;
    double x = 0.1;
    for (double t : ts) p.push_back({x += 0.01, t});
    return p;
}

// A two-phase curve of the given points; its number.
int AddCurve(TDiagramGraph& g, std::initializer_list<GraphPoint> pts) {
    const int c = g.AddCurve(2, false, true, "P|Q");
    for (const GraphPoint& p : pts) g.AddCurvePoint(p.x, p.y, c);
    return c;
}

}  // namespace

TEST(StableFirstRewrite, KeepsTheHeaderAndThePairsAndCutsTurningPairsIntoPieces) {
    // A legend before the header, header lines with trailing blanks, a TRI block
    // between two BI blocks, a line block and points: only the header and the
    // BI pairs are written, the pair that turns as two pieces sharing its maximum.
    Marked m("STABLE run\n<LEGEND>\ng 1000 0.5 LIQUID\n</LEGEND>\n<HEAD>  \nA-B \ncomment\t\nX K\nA 10\nB 20\n</HEAD>\n"
             "<DOMAIN>\nBI\nL|S\n1000 0.1 0.2\n900 0.2 0.3\n</DOMAIN>\n"
             "<DOMAIN>\nTRI\nL|S|T\n800 0.1 0.5 0.9\n</DOMAIN>\n"
             "<DOMAIN>\nBI\nS|T\n700 0.3 0.6\n750 0.35 0.65\n720 0.4 0.7\n</DOMAIN>\n"
             "<LINE>\nliq\n1000 0.5\n</LINE>\n");
    ASSERT_EQ(m.graph.CurveCount, 6);
    const LineList expected = {
        "STABLE", "<HEAD>", "A-B", "comment", "X K", "A 10", "B 20", "</HEAD>",
        "<DOMAIN>", "BI", "L|S", "1000 0.1 0.2", "900 0.2 0.3", "</DOMAIN>",
        "<DOMAIN>", "BI", "S|T", "700 0.3 0.6", "750 0.35 0.65", "</DOMAIN>",
        "<DOMAIN>", "BI", "S|T", "750 0.35 0.65", "720 0.4 0.7", "</DOMAIN>",
    };
    EXPECT_EQ(m.rewrite.RewriteStableBin(m.lines), expected);
}

TEST(StableFirstRewrite, AHeaderWithoutItsEndTagStillGetsSevenLines) {
    Marked m("STABLE\n<DOMAIN>\nBI\nL|S\n1000 0.1 0.2\n</DOMAIN>\n<HEAD>\nA-B\nc\nX K\nA 1\nB 1\n");
    const LineList out = m.rewrite.RewriteStableBin(m.lines);
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ(LineList(out.begin() + 1, out.begin() + 8), (LineList{"<HEAD>", "A-B", "c", "X K", "A 1", "B 1", "</HEAD>"}));
    EXPECT_EQ(out[8], "<DOMAIN>");
}

TEST(StableFirstRewrite, NumberTextsAreTheGeneralFormat) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{1e-5, "0.00001"}, {1e-6, "1E-6"}, {1.5e20, "1.5E20"}, {-0.129, "-0.129"},
                 {123456789012345678.0, "1.23456789012346E17"}, {700, "700"}};
    for (const auto& c : cases) {
        LineList out;
        TStabilityRewrite::FormatTieLine(out, c.v, 0.5, c.v);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], std::string(c.text) + " 0.5 " + c.text);
    }
}

TEST(StableCurves, TrendClassesAndTurningPoints) {
    const struct {
        GraphPointList points;
        int cls;
        std::vector<int> turns;
    } cases[] = {
        {{}, 1, {0}},
        {Temps({500}), 0, {1}},
        {Temps({500, 600, 700}), 0, {3}},
        {Temps({700, 600, 600, 500}), 1, {4}},
        {Temps({300, 310, 305}), 2, {2, 3}},           // a maximum
        {Temps({300, 300, 310}), 3, {2, 3}},           // flat, then rising
        {Temps({300, 310, 310, 320}), 0, {2, 3, 4}},   // a flat step counts as not rising
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TStabilityRewrite::ClassifyCurveTrend(c.points), c.cls) << c.points.size();
        EXPECT_EQ(TStabilityRewrite::FindTurningPoints(c.points), c.turns) << c.points.size();
    }
    // The pieces of 300, 300, 310: points 0 to 1, then 1 to 2.
    Marked m("STABLE\n" + Head() + Bi("P|Q", {{300, 0.1, 0.2}, {300, 0.15, 0.25}, {310, 0.2, 0.3}}));
    const LineList out = m.rewrite.RewriteStableBin(m.lines);
    EXPECT_EQ(LineList(out.begin() + 8, out.end()),
              (LineList{"<DOMAIN>", "BI", "P|Q", "300 0.1 0.2", "300 0.15 0.25", "</DOMAIN>",
                        "<DOMAIN>", "BI", "P|Q", "300 0.15 0.25", "310 0.2 0.3", "</DOMAIN>"}));
}

TEST(StableCurves, CompositionAtTemperature) {
    TDiagramGraph g(0, 0);
    LineList lines;
    auto curve = [&g](std::initializer_list<GraphPoint> pts) { return AddCurve(g, pts); };
    const int rising = curve({{0.1, 500}, {0.2, 600}, {0.3, 700}});
    const int falling = curve({{0.3, 700}, {0.2, 600}, {0.1, 500}});
    const int vertical = curve({{0.4, 500}, {0.5, 600}, {0.4, 700}});
    const int two = curve({{0.1, 500}, {0.3, 700}});
    const int empty = curve({});
    TStabilityRewrite rw(lines, g);
    const struct {
        int curve;
        double T, x;
    } cases[] = {
        {rising, 500, -1},    // at the first point
        {rising, 650, 0.25},  {rising, 700, 0.3},   // the last segment
        {rising, 450, -1},    {rising, 750, -1},
        {falling, 700, -1},   {falling, 650, 0.25}, {falling, 500, 0.1},
        {vertical, 2000, 0.4},  // first and last composition alike: that composition anywhere
        {two, 600, 0.2},        // two points are not smoothed
        {empty, 600, -1},       {99, 600, -1},
    };
    for (const auto& c : cases) EXPECT_NEAR(rw.CompositionAtTemperature(c.curve, c.T), c.x, 1e-4) << c.curve << " " << c.T;
    EXPECT_EQ(rw.CompositionsAtTemperature(5, 10000), (std::vector<double>{0, 0.4, 1}));
    EXPECT_EQ(rw.CompositionsAtTemperature(0, 600), (std::vector<double>{0, 1}));
}

TEST(StableCurves, IntersectionsInsideTheDiagramOnly) {
    TDiagramGraph g(0, 0);
    LineList lines;
    auto curve = [&g](std::initializer_list<GraphPoint> pts) { return AddCurve(g, pts); };
    // Crossings at x = 0.001, 0.999 (outside the bounds) and 0.5; a falling
    // curve of several segments meeting a rising one in its third segment; a
    // vertical curve at 0.3 against a curve that reaches it.
    const int a1 = curve({{0, 500}, {0.002, 700}}), a2 = curve({{0, 700}, {0.002, 500}});
    const int b1 = curve({{0.998, 500}, {1, 700}}), b2 = curve({{0.998, 700}, {1, 500}});
    const int c1 = curve({{0.4, 500}, {0.6, 700}}), c2 = curve({{0.4, 700}, {0.6, 500}});
    const int d1 = curve({{0.1, 900}, {0.2, 800}, {0.3, 700}, {0.4, 600}, {0.5, 500}});
    const int d2 = curve({{0.45, 400}, {0.35, 550}, {0.3, 800}});
    const int v = curve({{0.3, 100}, {0.3, 200}});
    TStabilityRewrite rw(lines, g);
    EXPECT_TRUE(rw.CurveIntersections(a1, a2).empty());
    EXPECT_TRUE(rw.CurveIntersections(b1, b2).empty());
    const KeyPointList c = rw.CurveIntersections(c1, c2);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].x, 0.5, 1e-12);
    EXPECT_NEAR(c[0].y, 600, 1e-9);
    for (const KeyPointList& d : {rw.CurveIntersections(d1, d2), rw.CurveIntersections(d2, d1)}) {
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(d[0].x, 0.325, 1e-9);  // T = 1000 (1 - x) meets T = 2300 - 5000 x
        EXPECT_NEAR(d[0].y, 675, 1e-9);
    }
    // Both segments that end at x = 0.3 reach the vertical line.
    const KeyPointList w = rw.CurveIntersections(v, d1);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0].y, 700, 1e-9);
    EXPECT_NEAR(w[1].y, 700, 1e-9);
    EXPECT_TRUE(TStabilityRewrite::SegmentBoxesOverlap(0, 1, 1, 2));
    EXPECT_FALSE(TStabilityRewrite::SegmentBoxesOverlap(0, 1, 1.5, 2));
}

TEST(StableKeys, PureEndsRangeSentinelAndATopInsideOneBand) {
    // "A|L" meets x = 0 at 1000 K on both boundaries; "S|T" lies wholly between
    // the keys 800 and 1000, so its top joins the keys (as does that of "A|L",
    // which fills that band).
    Marked m("STABLE\n" + Head() + Bi("A|L", {{1000, 0, 0}, {900, 0.1, 0.3}, {800, 0.2, 0.6}}) +
             Bi("S|T", {{850, 0.85, 0.9}, {860, 0.86, 0.95}}));
    const KeyPointList keys = m.rewrite.FindKeyPoints();
    std::vector<double> temps;
    for (const UnPoint_2d& k : keys) temps.push_back(k.y);
    EXPECT_EQ(temps, (std::vector<double>{800, 860, 1000, 1000, 2000}));
}

TEST(StableKeys, TruncateDecimals) {
    const struct {
        int n;
        double v, out;
    } cases[] = {
        {2, 123.4567, 123.45}, {2, -0.129, -0.12}, {2, 700.5, 700.5}, {2, 700, 700},
        {2, 1.5e-6, 1.5e-6},   {12, 0.1234567890129, 0.123456789012}, {2, 699.999999999987, 699.99},
    };
    for (const auto& c : cases) EXPECT_EQ(TStabilityRewrite::TruncateDecimals(c.n, c.v), c.out) << c.v;
}

TEST(StableKeys, LabelHalves) {
    Marked m(Head() + Bi("ALPHA|LIQUID", {{1, 0.1, 0.2}}) + Bi("NOBAR", {{1, 0.1, 0.2}}) + Bi("END|", {{1, 0.1, 0.2}}));
    const std::vector<std::string> halves = {"ALPHA", "LIQUID", "", "NOBAR", "END", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.rewrite.LabelHalf(i), halves[static_cast<size_t>(i)]) << i;
}
