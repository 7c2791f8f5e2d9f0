// Re-meshing: point counts of the sides, resampling of a row, side counts of
// two-phase and triangle domains, and the vertical refinement.
#include "diagram3d/remesh.h"
#include "diagram3d/mesh_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

std::vector<point3D> Row(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<point3D> r;
    for (const auto& p : xy) r.emplace_back(p.first, p.second, 0.0);
    return r;
}

std::vector<point3D> Resample(const std::vector<point3D>& in, int m) {
    std::vector<point3D> out(static_cast<size_t>(m));
    ResampleCurve(in.data(), static_cast<int>(in.size()), out.data(), m);
    return out;
}

// A triangle section (one-phase domain) at temperature t.
coupe3D* TriSection(double t, std::vector<point3D> corners) { return MakeSection(t, std::move(corners)); }

domaine3D TriDomain(const std::vector<double>& temperatures) {
    domaine3D d;
    d.Kind = 'M';
    for (double t : temperatures) AddSection(d, TriSection(t, Row({{0, 0}, {3, 0}, {0, 4}})));
    return d;
}

}  // namespace

TEST(SidePointCount, FollowsTheCountRuleAndStaysBounded) {
    struct Case {
        double length;
        int count;
    };
    const Case cases[] = {{0.0, 1},  {0.3, 3},   {1.0, 3},
                          {1.01, 3}, {2.6, 6},   {10.0, 21},
                          {-1.0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
                          {1e300, kMaxSidePoints}, {std::numeric_limits<double>::infinity(), 1}};
    for (const Case& c : cases) EXPECT_EQ(SidePointCount(c.length, 0.5), c.count) << c.length;
}

TEST(ResampleCurve, SpreadsAStraightRowEvenlyWhateverItsSpacing) {
    const std::vector<point3D> in = Row({{0, 0}, {1, 0}, {5, 0}, {6, 0}, {10, 0}});
    const std::vector<point3D> out = Resample(in, 11);
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(out[k].x, k, 1e-9) << k;
        EXPECT_NEAR(out[k].y, 0.0, 1e-9) << k;
    }
    // Two points: the same line.
    const std::vector<point3D> two = Resample(Row({{2, 1}, {6, 5}}), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(two[k].x, 2 + k, 1e-12);
        EXPECT_NEAR(two[k].y, 1 + k, 1e-12);
    }
}

// A row that bends: each new point lies on the parabola, in the arc-length
// parameter, through the input point after which it falls and that point's
// two neighbours, or through the last three points once it falls in the last
// segment. The oracle here is Lagrange's form of the same parabola.
TEST(ResampleCurve, FollowsTheParabolaThroughThreePointsOnABentRow) {
    const std::vector<point3D> in = Row({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
    const int n = static_cast<int>(in.size()), m = 9;
    const std::vector<point3D> out = Resample(in, m);
    std::vector<double> s(in.size(), 0.0);
    for (int j = 1; j < n; ++j) s[j] = s[j - 1] + std::hypot(in[j].x - in[j - 1].x, in[j].y - in[j - 1].y);
    const double L = s[n - 1];
    auto lagrange = [&](int a, double u, double point3D::*c) {
        double v = 0;
        for (int i = a; i < a + 3; ++i) {
            double w = 1;
            for (int k = a; k < a + 3; ++k)
                if (k != i) w *= (u - s[k] / L) / (s[i] / L - s[k] / L);
            v += w * (in[i].*c);
        }
        return v;
    };
    int lastSegment = 0;
    for (int k = 0; k < m; ++k) {
        const double t = k * L / (m - 1);
        int j = 0;
        while (j < n && !(s[j] > t)) ++j;
        if (j == n) {
            EXPECT_TRUE(SamePoint(out[k], in[n - 1])) << k;
            continue;
        }
        const int a = j == n - 1 ? j - 2 : j - 1;
        lastSegment += j == n - 1;
        EXPECT_NEAR(out[k].x, lagrange(a, t / L, &point3D::x), 1e-9) << k;
        EXPECT_NEAR(out[k].y, lagrange(a, t / L, &point3D::y), 1e-9) << k;
        // Not the straight chord: the row bends there.
        if (k > 0 && k < m - 1) {
            const int lo = j - 1;
            const double f = (t - s[lo]) / (s[j] - s[lo]);
            EXPECT_GT(std::abs(out[k].y - (in[lo].y + f * (in[j].y - in[lo].y))), 1e-3) << k;
        }
        // The other triple would give another point: the choice is seen.
        if (j >= 2 && j < n - 1)
            EXPECT_GT(std::abs(lagrange(j - 1, t / L, &point3D::x) - lagrange(j - 2, t / L, &point3D::x)), 1e-6) << k;
    }
    EXPECT_GT(lastSegment, 0);
}

TEST(ResampleCurve, KeepsTheEndPointsExactlySoAClosedLoopStaysClosed) {
    std::vector<point3D> loop = Row({{0, 0}, {4, 0.3}, {4.2, 4}, {0.1, 3.7}, {0, 0}});
    for (point3D& p : loop) p.z = 750;
    for (int m : {3, 7, 9, 40}) {
        const std::vector<point3D> out = Resample(loop, m);
        EXPECT_TRUE(SamePoint(out.front(), loop.front())) << m;
        EXPECT_TRUE(SamePoint(out.back(), loop.back())) << m;
        EXPECT_TRUE(SamePoint(out.front(), out.back())) << m;
        for (const point3D& p : out) EXPECT_EQ(p.z, 750.0);
    }
}

TEST(ResampleCurve, ARowWithoutLengthRepeatsItsPoint) {
    const point3D p(3, -2, 900);
    for (const std::vector<point3D>& in : {std::vector<point3D>{p}, std::vector<point3D>{p, p},
                                           std::vector<point3D>{p, p, p, p}}) {
        for (const point3D& q : Resample(in, 4)) EXPECT_TRUE(SamePoint(q, p));
    }
    EXPECT_TRUE(SamePoint(Resample({p, point3D(9, 9, 900)}, 1)[0], p));
}

TEST(ParabolaThrough, FallsBackToTheChordWhenTheSystemIsSingular) {
    double A, B, C;
    const double u[3] = {0.0, 0.5, 1.0}, v[3] = {0.0, 1.0, 0.0};
    ParabolaThrough(u, v, A, B, C);
    EXPECT_NEAR(A, -4.0, 1e-12);
    EXPECT_NEAR(B, 4.0, 1e-12);
    EXPECT_NEAR(C, 0.0, 1e-12);
    // Parameters 0.01 apart: determinant 1e-6, below the limit: the chord of the
    // first and third point.
    const double close[3] = {0.0, 0.01, 0.02}, w[3] = {1.0, 7.0, 3.0};
    ParabolaThrough(close, w, A, B, C);
    EXPECT_EQ(A, 0.0);
    EXPECT_NEAR(B, 100.0, 1e-9);
    EXPECT_NEAR(C, 1.0, 1e-12);
}

TEST(SideCounts, TwoPhaseLoopsLoseTheirTieLineSidesUnlessTheyAreTwoPoints) {
    MeshStepScope step(0.5);
    // Closed loops: the inner square (length 4) and the outer one (length 12).
    domaine3D loops;
    loops.Kind = 'B';
    for (double t : {500.0, 510.0})
        AddSection(loops, MakeSection(t, Row({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}),
                                      Row({{-1, -1}, {2, -1}, {2, 2}, {-1, 2}, {-1, -1}})));
    ComputeSideCounts(loops);
    EXPECT_EQ(loops.SideCounts, (std::array<int, 4>{9, 0, 25, 0}));

    // Both curves two equal points: closed, but the tie-lines stay.
    domaine3D pairs;
    pairs.Kind = 'B';
    AddSection(pairs, MakeSection(500, Row({{0, 0}, {0, 0}}), Row({{3, 0}, {3, 0}})));
    ComputeSideCounts(pairs);
    EXPECT_EQ(pairs.SideCounts, (std::array<int, 4>{1, 7, 1, 7}));

    // Open curves: the longest of every side over the levels.
    domaine3D open;
    open.Kind = 'B';
    AddSection(open, MakeSection(500, Row({{0, 0}, {2, 0}}), Row({{0, 1}, {2, 1}})));
    AddSection(open, MakeSection(510, Row({{0, 0}, {4, 0}}), Row({{0, 3}, {1, 3}})));
    ComputeSideCounts(open);
    // Curve 1 at most 4 long (9), curve 2 at most 2 (5), last tie-line at most
    // 4.24 (9), first at most 3 (7).
    EXPECT_EQ(open.SideCounts, (std::array<int, 4>{9, 9, 5, 7}));
}

TEST(SideCounts, TrianglesCountTheirEdgesAndHaveNoFourthSide) {
    MeshStepScope step(0.5);
    domaine3D d = TriDomain({600, 700});
    ComputeSideCounts(d);
    EXPECT_EQ(d.SideCounts, (std::array<int, 4>{7, 11, 9, 0}));
    ResampleSides(d);
    const coupe3D& s = *d.Levels->Section;
    ASSERT_EQ(s.Side2.size(), 11u);
    EXPECT_TRUE(SamePoint(s.Side2.front(), s.Curve1[1]));
    EXPECT_TRUE(SamePoint(s.Side2.back(), s.Curve1[2]));
    EXPECT_TRUE(s.Side4.empty());
}

TEST(ResampleSides, TwoPhaseSidesGoOnceRoundTheRegion) {
    MeshStepScope step(0.5);
    domaine3D d;
    d.Kind = 'B';
    AddSection(d, MakeSection(500, Row({{0, 0}, {1, 0}, {2, 0}}), Row({{0, 2}, {1, 2}, {2, 2}})));
    ComputeSideCounts(d);
    ResampleSides(d);
    const coupe3D& s = *d.Levels->Section;
    // Side k ends where side k + 1 starts, and side 4 ends where side 1 starts.
    const std::vector<point3D>* sides[4] = {&s.Side1, &s.Side2, &s.Side3, &s.Side4};
    for (int k = 0; k < 4; ++k) {
        ASSERT_FALSE(sides[k]->empty());
        EXPECT_TRUE(SamePoint(sides[k]->back(), sides[(k + 1) % 4]->front())) << k;
    }
    EXPECT_TRUE(SamePoint(s.Side1.front(), s.Curve1[0]));
    EXPECT_TRUE(SamePoint(s.Side3.front(), s.Curve2[2]));
}

TEST(ResampleSides, ASectionWithTooFewPointsForItsKindRepeatsItsLastPoint) {
    MeshStepScope step(0.5);
    domaine3D d;
    d.Kind = 'T';
    AddSection(d, MakeSection(600, Row({{1, 1}})));
    AddSection(d, MakeSection(610, Row({{1, 1}, {2, 1}})));
    ComputeSideCounts(d);
    ResampleSides(d);
    EXPECT_EQ(d.SideCounts, (std::array<int, 4>{3, 1, 3, 0}));
    for (const SectionNode* l = d.Levels; l; l = l->NextLevel)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(static_cast<int>(l->Section->GetSide(k).size()), d.SideCounts[static_cast<size_t>(k - 1)]);
}

TEST(RefineLevels, HalvesWideGapsFromTheBottomUntilAllAreBelowTheThreshold) {
    MeshStepScope step(0.5);
    ternaire3D m;
    SetHead(m, 1000, 1600);
    m.VerticalLevel = 1;  // threshold 60 K
    domaine3D d = TriDomain({1000, 1100, 1500});
    RemeshDomain(m, d);
    std::vector<double> inserted;
    for (const coupe3D& s : d.Interpolated) inserted.push_back(s.T);
    EXPECT_EQ(inserted, (std::vector<double>{1050, 1300, 1200, 1150, 1250, 1400, 1350, 1450}));
    EXPECT_EQ(Temperatures(d),
              (std::vector<double>{1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500}));
    // Refinement sections carry only their sides, of the domain's counts.
    for (const SectionNode* l = d.Levels; l; l = l->NextLevel)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(static_cast<int>(l->Section->GetSide(k).size()), d.SideCounts[static_cast<size_t>(k - 1)]);

    // Taking them out leaves the file's levels.
    RemoveAllSections(d);
    EXPECT_EQ(Temperatures(d), (std::vector<double>{1000, 1100, 1500}));
    EXPECT_TRUE(d.Interpolated.empty());
}

TEST(RefineLevels, AGapEqualToTheThresholdIsHalvedToo) {
    domaine3D d = TriDomain({1000, 1060, 1119});
    MeshStepScope step(0.5);
    ComputeSideCounts(d);
    ResampleSides(d);
    RefineLevels(d, 60);
    EXPECT_EQ(Temperatures(d), (std::vector<double>{1000, 1030, 1060, 1119}));
}

TEST(RefineLevels, UsesStraightMidpointsAtTheBottomAndCurvedOnesWhereTheSideIsNearlyStraight) {
    // Side 1 drifts in x as 1e-8 (T - 1000)^2: straight enough for the curved
    // midpoint wherever four levels surround the gap.
    domaine3D d;
    d.Kind = 'M';
    for (double t : {1000.0, 1100.0, 1200.0, 1300.0}) {
        const double x = 1e-8 * (t - 1000) * (t - 1000);
        coupe3D* s = MakeSection(t, Row({{x, 0}, {x, 1}, {x + 1, 0}}));
        AddSection(d, s);
    }
    MeshStepScope step(0.5);
    ComputeSideCounts(d);
    ResampleSides(d);
    RefineLevels(d, 60);
    ASSERT_EQ(Temperatures(d), (std::vector<double>{1000, 1050, 1100, 1150, 1200, 1250, 1300}));
    const SectionNode* l1050 = d.Levels->NextLevel;
    const SectionNode* l1150 = l1050->NextLevel->NextLevel;
    // Between the two lowest levels: the straight midpoint, 5e-5 (the curve has 2.5e-5).
    EXPECT_NEAR(l1050->Section->Side1[0].x, 5e-5, 1e-15);
    // Higher up the quadratic fit comes near the curve's 2.25e-4 (straight: 2.5e-4).
    EXPECT_NEAR(l1150->Section->Side1[0].x, 2.25e-4, 2e-6);
    EXPECT_EQ(l1150->Section->Side1[0].z, 1150.0);
}

TEST(CurvedMidpoint, IsExactOnAParabola) {
    auto p = [](double z) { return point3D(z * z, 2 * z * z - z, z); };
    const point3D m = CurvedMidpoint(p(0), p(1), p(2), p(3));
    EXPECT_NEAR(m.x, 2.25, 1e-12);
    EXPECT_NEAR(m.y, 3.0, 1e-12);
    EXPECT_EQ(m.z, 1.5);
    const point3D l = LinearMidpoint(p(1), p(2));
    EXPECT_NEAR(l.x, 2.5, 1e-12);
}

TEST(RefineLevels, MakesNothingWithoutAUsableThreshold) {
    MeshStepScope step(0.5);
    struct Case {
        double tmin, tmax, level;
    };
    for (const Case& c : {Case{1000, 1600, 0}, Case{1600, 1000, 2}, Case{1000, 1000, 2}, Case{1000, 1600, -1}}) {
        ternaire3D m;
        SetHead(m, c.tmin, c.tmax);
        m.VerticalLevel = c.level;
        domaine3D d = TriDomain({1000, 1500});
        RemeshDomain(m, d);
        EXPECT_EQ(d.LevelCount(), 2) << c.tmin << " " << c.tmax << " " << c.level;
    }
}

TEST(RefineLevels, EndsOnLevelsFarOutsideTheRangeOrTooCloseToSplit) {
    MeshStepScope step(0.5);
    domaine3D far = TriDomain({0, 1e9});
    ComputeSideCounts(far);
    ResampleSides(far);
    RefineLevels(far, 0.025);
    EXPECT_EQ(far.LevelCount(), 2 + kMaxRefinementSections);

    const double t = 1e20;
    domaine3D close = TriDomain({t, std::nextafter(t, 2 * t)});
    ComputeSideCounts(close);
    ResampleSides(close);
    RefineLevels(close, 1e-3);
    EXPECT_EQ(close.LevelCount(), 2);
}
