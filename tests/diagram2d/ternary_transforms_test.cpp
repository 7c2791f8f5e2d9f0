// The display copy of a ternary section and its transforms: corner rotations,
// base swap, the way back to the file's orientation and the sub-triangle. The
// curves as read must never change.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A section Fe-Cr-Ni with one curve and one filled polygon with its twin, on a
// triangle of side 1000 whose base lies at y = 0 (unzoomed, mole display).
struct Section {
    Section() : g(1000, 900) {
        g.IsBinary = false;
        const char* names[3] = {"Fe", "Cr", "Ni"};
        const double mass[3] = {55.845, 51.996, 58.693};
        for (int i = 0; i < 3; ++i) {
            g.Names[i] = g.FileNames[i] = names[i];
            g.Mass[i] = g.FileMass[i] = mass[i];
        }
        g.Title = "Fe-Cr-Ni";
        g.SetXRange(0, 1);
        g.SetYRange(0, 1);
        g.PlotRect = platform::TRect(0, 0, 1000, 866);
        g.OuterRect = platform::TRect(0, 0, 1000, 900);
        const int c = g.AddCurve(1, false, true, "FCC");
        g.AddCurvePoint(0.2, 0.3, c);
        g.AddCurvePoint(0.6, 0.1, c);
        g.MakeDisplayCopy();
        UneSurface s;
        s.Points = {{0.2, 0.3}, {0.6, 0.1}, {0.1, 0.1}};
        s.PointCount = 3;
        g.MonoSurfaces.push_back(s);
        g.MonoTwins.push_back(s);
    }
    TDiagramGraph g;
};

void ExpectPoints(const std::vector<GraphPoint>& got, const std::vector<GraphPoint>& want, const char* what,
                  double tolerance = 1e-12) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tolerance) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tolerance) << what << " point " << i;
    }
}

// A sub-triangle store of three rows of amounts (A, B, C).
SubTriangleStore Rows(std::initializer_list<std::initializer_list<const char*>> rows) {
    SubTriangleStore s;
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (const char* v : row) s.Values[i][j++] = v;
        ++i;
    }
    return s;
}

// The inner triangle P (0.6, 0.2, 0.2) apex, Q (0.2, 0.6, 0.2) left, R (0.2, 0.2, 0.6) right.
SubTriangleStore Inner() { return Rows({{"0.6", "0.2", "0.2"}, {"0.2", "0.6", "0.2"}, {"0.2", "0.2", "0.6"}}); }

}  // namespace

TEST(TernaryTransforms, RotateRightTurnsTheCopyAndThePolygonsButNotTheCurvesNorTheTwins) {
    Section s;
    s.g.RotateRight();
    ExpectPoints(s.g.DisplayCurves[0].Points, {{0.5, 0.2}, {0.3, 0.6}}, "display copy");
    ExpectPoints(s.g.MonoSurfaces[0].Points, {{0.5, 0.2}, {0.3, 0.6}, {0.8, 0.1}}, "drawn polygon");
    ExpectPoints(s.g.Curves[0].Points, {{0.2, 0.3}, {0.6, 0.1}}, "curves as read");
    ExpectPoints(s.g.MonoTwins[0].Points, {{0.2, 0.3}, {0.6, 0.1}, {0.1, 0.1}}, "twin");
    EXPECT_EQ(s.g.Names[0], "Cr");
    EXPECT_EQ(s.g.Names[1], "Ni");
    EXPECT_EQ(s.g.Names[2], "Fe");
    EXPECT_EQ(s.g.Mass[0], 51.996);
    EXPECT_EQ(s.g.Mass[2], 55.845);
    EXPECT_EQ(s.g.Title, "Cr-Ni-Fe");
    EXPECT_FALSE(s.g.CopyUnrotated);

    Section left, swap;
    left.g.RotateLeft();
    ExpectPoints(left.g.DisplayCurves[0].Points, {{0.3, 0.5}, {0.1, 0.3}}, "left");
    EXPECT_EQ(left.g.Title, "Ni-Fe-Cr");
    swap.g.SwapBase();
    ExpectPoints(swap.g.DisplayCurves[0].Points, {{0.2, 0.5}, {0.6, 0.3}}, "swap");
    EXPECT_EQ(swap.g.Title, "Fe-Ni-Cr");
    EXPECT_EQ(swap.g.Mass[1], 58.693);
}

TEST(TernaryTransforms, SequencesThatComeBackLeaveTheCopyEqualToTheCurves) {
    enum Op { R, L, S };
    const std::vector<std::vector<Op>> sequences = {{R, R, R}, {L, L, L}, {R, L}, {L, R}, {S, S}, {R, S, R, S}};
    for (const auto& seq : sequences) {
        Section s;
        for (Op op : seq) {
            if (op == R) s.g.RotateRight();
            else if (op == L) s.g.RotateLeft();
            else s.g.SwapBase();
        }
        ExpectPoints(s.g.DisplayCurves[0].Points, s.g.Curves[0].Points, "copy");
        ExpectPoints(s.g.MonoSurfaces[0].Points, s.g.MonoTwins[0].Points, "polygon");
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(s.g.Names[k], s.g.FileNames[k]) << seq.size();
            EXPECT_EQ(s.g.Mass[k], s.g.FileMass[k]) << seq.size();
        }
        EXPECT_EQ(s.g.Title, "Fe-Cr-Ni");
    }
}

TEST(TernaryTransforms, ResetOrientationRestoresTheFileExactly) {
    Section s;
    s.g.SwapBase();
    s.g.RotateRight();
    s.g.ResetOrientation();
    EXPECT_EQ(s.g.DisplayCurves[0].Points.size(), 2u);
    EXPECT_EQ(s.g.DisplayCurves[0].Points[1].x, 0.6);
    EXPECT_EQ(s.g.DisplayCurves[0].Points[1].y, 0.1);
    EXPECT_EQ(s.g.MonoSurfaces[0].Points[2].x, 0.1);
    EXPECT_EQ(s.g.Names[1], "Cr");
    EXPECT_EQ(s.g.Mass[1], 51.996);
    EXPECT_EQ(s.g.Title, "Fe-Cr-Ni");
    EXPECT_TRUE(s.g.CopyUnrotated);

    // After a sub-triangle the copy holds other curves: it is made anew.
    ASSERT_TRUE(s.g.ApplySubTriangle(Inner()));
    s.g.AddCurve(4, false, true, "far");
    s.g.ResetOrientation();
    ASSERT_EQ(s.g.DisplayCurves.size(), 2u);
    EXPECT_EQ(s.g.DisplayCurves[1].Name, "far");
    ExpectPoints(s.g.DisplayCurves[0].Points, s.g.Curves[0].Points, "made anew");
}

TEST(TernaryTransforms, TheSubTriangleOfThePureComponentsGivesTheSectionBack) {
    Section s;
    SubTriangleStore pure = Rows({{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}});
    ASSERT_TRUE(s.g.ApplySubTriangle(pure));
    ExpectPoints(s.g.DisplayCurves[0].Points, s.g.Curves[0].Points, "same points", 1e-9);
    // Named by their places: apex, left, right.
    EXPECT_EQ(s.g.Names[0], "P");
    EXPECT_EQ(s.g.Names[1], "Q");
    EXPECT_EQ(s.g.Names[2], "R");
    EXPECT_EQ(s.g.Title, "P-Q-R");
    EXPECT_EQ(s.g.Mass[0], 55.845);  // unchanged

    // The rows in another order take the roles of their pixels.
    Section t;
    SubTriangleStore turned = Rows({{"0", "0", "2"}, {"3", "0", "0"}, {" 0 ", "1", "0"}});
    turned.PointNames[0] = "Ni";
    turned.PointNames[1] = "Fe";
    turned.PointNames[2] = "Cr";
    ASSERT_TRUE(t.g.ApplySubTriangle(turned));
    EXPECT_EQ(t.g.Title, "Fe-Cr-Ni");
}

TEST(TernaryTransforms, ClippingKeepsThePartsInsideAndTheirCrossingsInTravelOrder) {
    Section s;
    s.g.Curves.clear();
    s.g.CurveCount = 0;
    // 0: wholly outside, near the apex of the section.
    int c = s.g.AddCurve(1, false, true, "outside");
    s.g.AddCurvePoint(0.9, 0.05, c);
    s.g.AddCurvePoint(0.85, 0.1, c);
    // 1: across at A = 0.3 from left of the sub-triangle to right of it.
    c = s.g.AddCurve(2, true, true, "through");
    s.g.AddCurvePoint(0.3, 0.05, c);
    s.g.AddCurvePoint(0.3, 0.65, c);
    // 2: from inside out through the right side; the segment's line crosses the
    // base line only beyond the right corner, outside the sub-triangle.
    c = s.g.AddCurve(4, false, true, "exit");
    s.g.AddCurvePoint(0.35, 0.42, c);
    s.g.AddCurvePoint(0.1, 0.85, c);
    // 3: from outside in through the base.
    c = s.g.AddCurve(4, false, true, "entry");
    s.g.AddCurvePoint(0.1, 0.4, c);
    s.g.AddCurvePoint(1.0 / 3, 1.0 / 3, c);
    s.g.MakeDisplayCopy();
    ASSERT_TRUE(s.g.ApplySubTriangle(Inner()));

    ASSERT_EQ(s.g.DisplayCurves.size(), 3u);
    EXPECT_EQ(s.g.DisplayCurves[0].Name, "through");
    EXPECT_TRUE(s.g.DisplayCurves[0].TieLine);
    EXPECT_EQ(s.g.DisplayCurves[0].SourceCurve, 1);
    // Entering by the left side (no right-corner share), leaving by the right
    // (no left-corner share), a quarter of the way up.
    ExpectPoints(s.g.DisplayCurves[0].Points, {{0.25, 0}, {0.25, 0.75}}, "through", 1e-9);

    const std::vector<GraphPoint>& exit = s.g.DisplayCurves[1].Points;
    ASSERT_EQ(exit.size(), 2u);
    EXPECT_GT(exit[1].x, 0.05);                   // on the right side, not at its corner
    EXPECT_NEAR(exit[1].x + exit[1].y, 1, 1e-9);  // no share of the left corner

    const std::vector<GraphPoint>& entry = s.g.DisplayCurves[2].Points;
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_NEAR(entry[0].x, 0, 1e-9);  // on the base
    ExpectPoints({entry[1]}, {{1.0 / 3, 1.0 / 3}}, "centre", 1e-9);
    // The curves themselves are as they were.
    EXPECT_EQ(s.g.Curves.size(), 4u);
    EXPECT_EQ(s.g.Curves[2].Points[1].y, 0.85);
}

TEST(TernaryTransforms, AmountsPerPointWeighTheCornersByTheirSums) {
    Section s;
    s.g.Curves[0].Points = {{1.0 / 3, 1.0 / 3}};
    // The apex entered with the sum 3, the other corners with the sum 1.
    ASSERT_TRUE(s.g.ApplySubTriangle(Rows({{"1.8", "0.6", "0.6"}, {"0.2", "0.6", "0.2"}, {"0.2", "0.2", "0.6"}})));
    ExpectPoints(s.g.DisplayCurves[0].Points, {{1.0 / 7, 3.0 / 7}}, "centre", 1e-9);
}

TEST(TernaryTransforms, RestylingByCurveNumberReachesTheCurveAfterASubTriangle) {
    Section s;
    s.g.Curves[0].Points = {{0.3, 0.3}, {0.4, 0.3}};
    const int far = s.g.AddCurve(5, false, true, "");  // curve 1, left out of the sub-triangle
    s.g.AddCurvePoint(0.95, 0.02, far);
    const int near = s.g.AddCurve(5, false, true, "");  // curve 2
    s.g.AddCurvePoint(0.34, 0.33, near);
    s.g.MakeDisplayCopy();
    ASSERT_TRUE(s.g.ApplySubTriangle(Inner()));
    ASSERT_EQ(s.g.DisplayCurves.size(), 2u);  // curves 0 and 2
    EXPECT_EQ(s.g.DisplayCurveOf(1), nullptr);
    ASSERT_EQ(s.g.DisplayCurveOf(2), &s.g.DisplayCurves[1]);

    s.g.SetCurveSymbols(near, true, true, 4, 0x111111, 0x222222, 3);
    EXPECT_EQ(s.g.DisplayCurves[1].Shape, 4);
    EXPECT_EQ(s.g.DisplayCurves[1].FillColour, 0x222222);
    s.g.SetCurveSymbols(far, true, true, 5, 0x333333, 0x444444, 3);
    EXPECT_EQ(s.g.DisplayCurves[0].Shape, s.g.Curves[0].Shape);  // curve 0's copy untouched
    EXPECT_EQ(s.g.Curves[1].Shape, 5);
}

TEST(TernaryTransforms, SubTrianglesWithoutATriangleAreRefusedAndChangeNothing) {
    const SubTriangleStore zero = Rows({{"0", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}});
    const SubTriangleStore line = Rows({{"1", "0", "0"}, {"0.5", "0.5", "0"}, {"0", "1", "0"}});
    for (const SubTriangleStore* store : {&zero, &line}) {
        Section s;
        EXPECT_FALSE(s.g.ApplySubTriangle(*store));
        EXPECT_EQ(s.g.Title, "Fe-Cr-Ni");
        EXPECT_EQ(s.g.Names[0], "Fe");
        ExpectPoints(s.g.DisplayCurves[0].Points, s.g.Curves[0].Points, "unchanged");
    }
    Section s;
    SubTriangleStore text = Inner();
    text.Values[2][1] = ".";
    EXPECT_THROW(s.g.ApplySubTriangle(text), platform::EConvertError);
    EXPECT_EQ(s.g.Names[0], "Fe");
    EXPECT_EQ(s.g.DisplayCurves.size(), 1u);
}
