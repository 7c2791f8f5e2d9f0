// Surface building: the strip and fans between two levels, the vertex normals,
// and the triangle counts of re-meshed one-, two- and three-phase domains.
#include "diagram3d/remesh.h"
#include "diagram3d/surface.h"
#include "diagram3d/mesh_fixtures.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

std::vector<point3D> Row(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<point3D> r;
    for (const auto& p : xy) r.emplace_back(p.first, p.second, 0.0);
    return r;
}

std::vector<Triangle> Surface(const ternaire3D& m, domaine3D& d) {
    d.Triangles.clear();
    BuildDomainSurface(m, d);
    return d.Triangles;
}

bool Same(const point3D& p, double x, double y) { return p.x == x && p.y == y; }

void ExpectFiniteNormals(const std::vector<Triangle>& ts) {
    for (const Triangle& t : ts)
        for (const point3D& n : t.Normal)
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
}

// The surface of a re-meshed domain read from a .t3d text (mesh step 0.5).
std::vector<size_t> TriangleCounts(const std::string& text, double verticalLevel = 0) {
    MeshStepScope step(0.5);
    ternaire3D m;
    ReadText(m, text);
    m.VerticalLevel = verticalLevel;
    std::vector<size_t> counts;
    for (domaine3D& d : m.Domains) {
        RemeshDomain(m, d);
        counts.push_back(Surface(m, d).size());
        ExpectFiniteNormals(d.Triangles);
    }
    return counts;
}

// The example diagram at the first start's mesh step, built once by hand and
// kept: a change here is a change of every surface the program draws.
const size_t kExampleTriangles = 1666;
const std::uint64_t kExampleHash = 17152719507669573358ull;

const char* const kHead = "<HEAD>\nA-B-C\ntest\nX K\nA 10\nB 20\nC 30\n500 700\n";

}  // namespace

TEST(BuildDomainSurface, JoinsRowsStraightAboveEachOtherIntoAStripWithOutwardNormals) {
    ternaire3D m;
    SetHead(m, 500, 600);
    const std::vector<point3D> row = Row({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    domaine3D d = SideDomain({{500, row}, {600, row}});
    const std::vector<Triangle> ts = Surface(m, d);
    ASSERT_EQ(ts.size(), 6u);  // 2 (n - 1)
    for (int i = 0; i < 3; ++i) {
        const Triangle& b = ts[static_cast<size_t>(2 * i)];
        const Triangle& run = ts[static_cast<size_t>(2 * i + 1)];
        // (L[i], U[i], L[i+1]) then (L[i+1], U[i], U[i+1]).
        EXPECT_TRUE(Same(b.Vertex[0], i, 0) && b.Vertex[0].z == 500);
        EXPECT_TRUE(Same(b.Vertex[1], i, 0) && b.Vertex[1].z == 600);
        EXPECT_TRUE(Same(b.Vertex[2], i + 1, 0) && b.Vertex[2].z == 500);
        EXPECT_TRUE(Same(run.Vertex[0], i + 1, 0) && run.Vertex[0].z == 500);
        EXPECT_TRUE(Same(run.Vertex[1], i, 0) && run.Vertex[1].z == 600);
        EXPECT_TRUE(Same(run.Vertex[2], i + 1, 0) && run.Vertex[2].z == 600);
    }
    // A flat wall in the plane y = 0: every normal is the unit -y.
    for (const Triangle& t : ts)
        for (const point3D& n : t.Normal) {
            EXPECT_NEAR(n.x, 0.0, 1e-12);
            EXPECT_NEAR(n.y, -1.0, 1e-12);
            EXPECT_NEAR(n.z, 0.0, 1e-12);
        }
}

TEST(BuildDomainSurface, ABulgingStartFanIsDroppedAndAStraightOneBuilt) {
    ternaire3D m;
    SetHead(m, 500, 501);
    const std::vector<point3D> lower = Row({{0, 0}, {0.5, 1}, {1, 2}, {1.5, 3}, {2, 4}, {2.5, 5}});
    // The point of the upper row nearest to L[0] is U[4]; U[2] bulges away.
    std::vector<point3D> bulge = Row({{2, 0}, {3, 0}, {4, 0}, {2, 0.5}, {1, 0}, {3, 5}});
    domaine3D d = SideDomain({{500, lower}, {501, bulge}});
    std::vector<Triangle> ts = Surface(m, d);
    ASSERT_FALSE(ts.empty());
    // No fan: the surface starts with the strip's (L[0], U[4], L[1]).
    EXPECT_TRUE(Same(ts[0].Vertex[0], 0, 0) && Same(ts[0].Vertex[1], 1, 0) && Same(ts[0].Vertex[2], 0.5, 1));

    // U[2] nearer to L[0] than U[0]: the fan (L[0], U[i], U[i+1]) for i = 0 .. 3.
    bulge[2] = point3D(1.5, 0, 0);
    d = SideDomain({{500, lower}, {501, bulge}});
    ts = Surface(m, d);
    ASSERT_GE(ts.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Same(ts[static_cast<size_t>(i)].Vertex[0], 0, 0)) << i;
        EXPECT_TRUE(Same(ts[static_cast<size_t>(i)].Vertex[1], bulge[static_cast<size_t>(i)].x,
                         bulge[static_cast<size_t>(i)].y))
            << i;
        EXPECT_TRUE(Same(ts[static_cast<size_t>(i)].Vertex[2], bulge[static_cast<size_t>(i + 1)].x,
                         bulge[static_cast<size_t>(i + 1)].y))
            << i;
    }
    EXPECT_TRUE(Same(ts[4].Vertex[1], 1, 0));  // then the strip from U[4]
}

TEST(BuildDomainSurface, NoEndFanOntoAPointThatCoincidesWithTheLastAndNoRunBackwardsOnAnOpenRow) {
    ternaire3D m;
    SetHead(m, 500, 501);
    // L[0] and L[2] are nearest to U[0]; L[1] to U[1]. Segment 0 gives its
    // triangle and the run (L[1], U[0], U[1]); segment 1 runs backwards
    // (j1 = 1, j2 = 0) on an open lower row: its first triangle only.
    const std::vector<point3D> lower = Row({{0, -1}, {0, 3}, {0, 0}});
    std::vector<point3D> upper = Row({{0.1, 0}, {0.1, 3}, {0.1 + 5e-9, 0}});
    domaine3D d = SideDomain({{500, lower}, {501, upper}});
    std::vector<Triangle> ts = Surface(m, d);
    // U[0] lies within 1e-8 of U[2]: no end fan from L[2].
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_TRUE(Same(ts[2].Vertex[0], 0, 3) && Same(ts[2].Vertex[1], 0.1, 3) && Same(ts[2].Vertex[2], 0, 0));

    // Moved 1e-3 away, U[2] makes the end fan (L[2], U[0], U[1]), (L[2], U[1], U[2]).
    upper[2] = point3D(0.1, 1e-3, 0);
    d = SideDomain({{500, lower}, {501, upper}});
    ts = Surface(m, d);
    ASSERT_EQ(ts.size(), 5u);
    EXPECT_TRUE(Same(ts[3].Vertex[0], 0, 0) && Same(ts[3].Vertex[1], 0.1, 0) && Same(ts[3].Vertex[2], 0.1, 3));
    EXPECT_TRUE(Same(ts[4].Vertex[2], 0.1, 1e-3));
}

TEST(BuildDomainSurface, AddsNothingForOneLevelOrSidesOfNoOrOnePoint) {
    ternaire3D m;
    SetHead(m, 500, 600);
    domaine3D one = SideDomain({{500, Row({{0, 0}, {1, 0}, {2, 0}})}});
    EXPECT_TRUE(Surface(m, one).empty());
    domaine3D single = SideDomain({{500, Row({{0, 0}})}, {600, Row({{0, 0}})}});
    EXPECT_TRUE(Surface(m, single).empty());
    domaine3D none = SideDomain({{500, {}}, {600, {}}});
    EXPECT_TRUE(Surface(m, none).empty());
}

TEST(BuildDomainSurface, DegenerateRowsGiveNoNaNNormals) {
    ternaire3D m;
    SetHead(m, 500, 600);
    // Every point the same: zero-length sides, every normal without a direction.
    const std::vector<point3D> dot = Row({{1, 1}, {1, 1}, {1, 1}});
    domaine3D d = SideDomain({{500, dot}, {600, dot}});
    std::vector<Triangle> ts = Surface(m, d);
    EXPECT_FALSE(ts.empty());
    ExpectFiniteNormals(ts);

    // Points that are not numbers (a broken file) give none either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<point3D> broken = Row({{0, 0}, {nan, 1}, {2, 0}});
    d = SideDomain({{500, broken}, {600, Row({{0, 0}, {1, 1}, {2, 0}})}});
    ts = Surface(m, d);
    ExpectFiniteNormals(ts);
}

TEST(VertexNormal, KeepsThePreviousNormalWhenTheNeighboursGiveNoDirection) {
    ternaire3D m;
    SetHead(m, 500, 600);
    const point3D p(0, 0, 550);
    point3D out(0.25, 0.5, 0.75);
    VertexNormal(m, p, p, p, p, p, out);
    EXPECT_TRUE(SamePoint(out, point3D(0.25, 0.5, 0.75)));
    // Lower neighbour 40 scene units below (500 K), next 1 to the right:
    // (Lo - Up) x (Nx - Pr) = (0, 0, -40) x (1, 0, 0), of unit length.
    VertexNormal(m, point3D(0, 0, 600), point3D(0, 0, 600), point3D(0, 0, 500), point3D(0, 0, 600),
                 point3D(1, 0, 600), out);
    EXPECT_NEAR(out.x, 0.0, 1e-12);
    EXPECT_NEAR(out.y, -1.0, 1e-12);
    EXPECT_NEAR(out.z, 0.0, 1e-12);
    // Shorter than 1e-5: used as it is (4e-5 x 1e-4).
    VertexNormal(m, point3D(0, 0, 600), point3D(0, 0, 600), point3D(0, 0, 600 - 1e-4), point3D(0, 0, 600),
                 point3D(1e-4, 0, 600), out);
    EXPECT_NEAR(out.y, -4e-9, 1e-15);
}

TEST(DomainSurfaces, CountTheTrianglesOfOneTwoAndThreePhaseDomains) {
    // One-phase: the same triangle at two levels; three-phase: the same at
    // three levels; two-phase: four tie-lines at two levels. A side straight
    // above itself gives 2 (n - 1) triangles a pair of levels.
    const std::string text = std::string(kHead) +
                             "<DOMAIN>\nMONOPHASE\nFCC_A1\n"
                             "550\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
                             "600\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
                             "</DOMAIN>\n"
                             "<DOMAIN>\nBIPHASE\nLIQUID|FCC_A1\n"
                             "550\n0.6 0.2 0.2 0.7 0.1 0.2\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
                             "0.3 0.5 0.2 0.4 0.4 0.2\n"
                             "600\n0.6 0.2 0.2 0.7 0.1 0.2\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
                             "0.3 0.5 0.2 0.4 0.4 0.2\n"
                             "</DOMAIN>\n"
                             "<DOMAIN>\nTRIPHASE\nLIQUID|FCC_A1|HCP_A3\n"
                             "520\n0.5 0.3 0.2 0 0 0\n0.3 0.5 0.2 0 0 0\n0.3 0.3 0.4 0 0 0\n"
                             "530\n0.5 0.3 0.2 0 0 0\n0.3 0.5 0.2 0 0 0\n0.3 0.3 0.4 0 0 0\n"
                             "540\n0.5 0.3 0.2 0 0 0\n0.3 0.5 0.2 0 0 0\n0.3 0.3 0.4 0 0 0\n"
                             "</DOMAIN>\n";
    MeshStepScope step(0.5);
    ternaire3D m;
    ReadText(m, text);
    ASSERT_EQ(m.Domains.size(), 3u);
    std::vector<size_t> expected;
    for (domaine3D& d : m.Domains) {
        ComputeSideCounts(d);
        size_t per = 0;
        for (int n : d.SideCounts)
            if (n > 1) per += 2 * static_cast<size_t>(n - 1);
        expected.push_back(per * static_cast<size_t>(d.LevelCount() - 1));
    }
    // The triangle's edges are 0.7 of the composition triangle's (25 √3): 30.3
    // scene units, 61 points at step 0.5.
    EXPECT_EQ(m.Domains[0].SideCounts, (std::array<int, 4>{61, 61, 61, 0}));
    EXPECT_EQ(TriangleCounts(text), expected);
    EXPECT_EQ(expected[0], 3u * 120u);
    EXPECT_EQ(expected[2], 2u * 3u * 2u * static_cast<size_t>(m.Domains[2].SideCounts[0] - 1));
}

TEST(DomainSurfaces, ClosedLoopsJoinAcrossTheirSeamWithoutFans) {
    // A two-phase island: both curves closed squares, the same at both levels.
    const std::string loop = "0.5 0.25 0.25 0.6 0.2 0.2\n0.4 0.35 0.25 0.3 0.5 0.2\n0.4 0.25 0.35 0.3 0.2 0.5\n"
                             "0.5 0.25 0.25 0.6 0.2 0.2\n";
    const std::string text =
        std::string(kHead) + "<DOMAIN>\nBIPHASE\nL1|L2\n550\n" + loop + "600\n" + loop + "</DOMAIN>\n";
    MeshStepScope step(0.5);
    ternaire3D m;
    ReadText(m, text);
    ASSERT_EQ(m.Domains.size(), 1u);
    domaine3D& d = m.Domains[0];
    RemeshDomain(m, d);
    EXPECT_EQ(d.SideCounts[1], 0);
    EXPECT_EQ(d.SideCounts[3], 0);
    const coupe3D& s = *d.Levels->Section;
    EXPECT_TRUE(SamePoint(s.Side1.front(), s.Side1.back()));
    EXPECT_TRUE(SamePoint(s.Side3.front(), s.Side3.back()));
    const std::vector<Triangle> ts = Surface(m, d);
    EXPECT_EQ(ts.size(), 2u * (d.SideCounts[0] - 1) + 2u * (d.SideCounts[2] - 1));
    ExpectFiniteNormals(ts);
}

// Two closed loops whose start point moves between the levels: where the
// lower row's next point is nearest to an upper point past the seam, the run
// of the strip goes on to the end of the upper row and then on from its start.
TEST(BuildDomainSurface, ASeamThatMovesBetweenLevelsIsCrossedByAWrappedRun) {
    ternaire3D m;
    SetHead(m, 500, 501);
    auto loop = [](std::initializer_list<double> degrees) {
        std::vector<point3D> r;
        for (double a : degrees) r.emplace_back(5 * std::cos(a * M_PI / 180), 5 * std::sin(a * M_PI / 180), 0.0);
        r.back() = r.front();  // closed: the same point exactly
        return r;
    };
    // The lower row jumps from 45 to 150 degrees; the upper one starts at 100.
    const std::vector<point3D> lower = loop({0, 45, 150, 190, 235, 270, 315, 340, 360});
    const std::vector<point3D> upper = loop({100, 145, 190, 235, 280, 325, 370, 415, 460});
    domaine3D d = SideDomain({{500, lower}, {501, upper}});
    const std::vector<Triangle> ts = Surface(m, d);
    auto is = [](const point3D& v, const point3D& p) { return v.x == p.x && v.y == p.y; };
    auto expect = [&](size_t i, const point3D& a, const point3D& b, const point3D& c, const char* what) {
        ASSERT_LT(i, ts.size()) << what;
        EXPECT_TRUE(is(ts[i].Vertex[0], a) && is(ts[i].Vertex[1], b) && is(ts[i].Vertex[2], c)) << what;
    };
    // No fan on a closed upper row. Segment 0: L0 -> U6, L1 -> U7.
    expect(0, lower[0], upper[6], lower[1], "segment 0");
    expect(1, lower[1], upper[6], upper[7], "segment 0 run");
    // Segment 1: L1 -> U7, L2 -> U1, past the seam: U7 to U8, then U0 to U1.
    expect(2, lower[1], upper[7], lower[2], "segment 1");
    expect(3, lower[2], upper[7], upper[8], "segment 1 run to the end");
    expect(4, lower[2], upper[0], upper[1], "segment 1 run from the start");
    expect(5, lower[2], upper[1], lower[3], "segment 2");
    ExpectFiniteNormals(ts);
}

TEST(DomainSurfaces, MassDisplayMovesTheVerticesButNotTheirTemperatures) {
    MeshStepScope step(0.5);
    ternaire3D m;
    ReadText(m, std::string(kHead) +
                    "<DOMAIN>\nMONOPHASE\nFCC_A1\n"
                    "550\n0.6 0.2 0.2 0 0 0\n0.2 0.6 0.2 0 0 0\n0.2 0.2 0.6 0 0 0\n"
                    "600\n0.6 0.2 0.2 0 0 0\n0.2 0.6 0.2 0 0 0\n0.2 0.2 0.6 0 0 0\n</DOMAIN>\n");
    domaine3D& d = m.Domains[0];
    RemeshDomain(m, d);
    const std::vector<Triangle> mole = Surface(m, d);
    m.DisplayUnit = 'W';
    const std::vector<Triangle> mass = Surface(m, d);
    ASSERT_EQ(mole.size(), mass.size());
    int moved = 0;
    for (size_t i = 0; i < mole.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(mole[i].Vertex[k].z, mass[i].Vertex[k].z);
            if (!SamePoint(mole[i].Vertex[k], mass[i].Vertex[k])) ++moved;
        }
    EXPECT_GT(moved, 0);
}

TEST(DomainSurfaces, VerticalRefinementAddsPairsOfLevels) {
    const std::string text = std::string(kHead) +
                             "<DOMAIN>\nMONOPHASE\nFCC_A1\n"
                             "500\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
                             "700\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
                             "</DOMAIN>\n";
    // Level 2 on a range of 200 K: threshold 10 K, so 32 gaps of 6.25 K.
    EXPECT_EQ(TriangleCounts(text, 2), (std::vector<size_t>{32u * 360u}));
    EXPECT_EQ(TriangleCounts(text, 0), (std::vector<size_t>{360u}));
}

TEST(DomainSurfaces, AreTheSameOnEveryRun) {
    // The example diagram's triangles and normals, bit for bit: the build uses
    // no contraction of multiply-adds and nothing that depends on the machine.
    MeshStepScope step(0.875);
    ternaire3D m;
    ReadT3D(false, std::string(MV_SOURCE_DIR) + "/examples/bi_pb_sn.t3d", m);
    std::uint64_t hash = 1469598103934665603ull;
    size_t count = 0;
    for (domaine3D& d : m.Domains) {
        RemeshDomain(m, d);
        for (const Triangle& t : Surface(m, d)) {
            ++count;
            for (int k = 0; k < 3; ++k)
                for (double v : {t.Vertex[k].x, t.Vertex[k].y, t.Vertex[k].z, t.Normal[k].x, t.Normal[k].y,
                                 t.Normal[k].z}) {
                    std::uint64_t bits;
                    std::memcpy(&bits, &v, sizeof bits);
                    hash = (hash ^ bits) * 1099511628211ull;
                }
        }
    }
    EXPECT_EQ(count, kExampleTriangles);
    EXPECT_EQ(hash, kExampleHash);
}

// What every surface of the example must be, whatever its exact numbers: each
// triangle joins two consecutive levels of its domain (vertex 0 on the lower,
// vertex 1 on the upper, vertex 2 on either), lies over the composition
// triangle within the file's temperature range, and carries normals of unit
// length; every domain of more than one level gets a surface.
TEST(DomainSurfaces, OfTheExampleJoinConsecutiveLevelsOverTheTriangle) {
    MeshStepScope step(0.875);
    ternaire3D m;
    ReadT3D(false, std::string(MV_SOURCE_DIR) + "/examples/bi_pb_sn.t3d", m);
    const double s3 = std::sqrt(3.0) / 2;
    for (domaine3D& d : m.Domains) {
        RemeshDomain(m, d);
        std::vector<double> levels;
        for (const SectionNode* n = d.Levels; n; n = n->NextLevel) levels.push_back(n->Section->T);
        const std::vector<Triangle> ts = Surface(m, d);
        if (levels.size() > 1) EXPECT_FALSE(ts.empty());
        auto level = [&](double z) {
            for (size_t i = 0; i < levels.size(); ++i)
                if (levels[i] == z) return static_cast<int>(i);
            return -1;
        };
        for (const Triangle& t : ts) {
            const int lo = level(t.Vertex[0].z), up = level(t.Vertex[1].z), third = level(t.Vertex[2].z);
            ASSERT_GE(lo, 0);
            EXPECT_EQ(up, lo + 1);
            EXPECT_TRUE(third == lo || third == up);
            for (int k = 0; k < 3; ++k) {
                const point3D& v = t.Vertex[k];
                EXPECT_GE(v.z, m.Tmin);
                EXPECT_LE(v.z, m.Tmax);
                // Over the triangle A (0, 25), B and C (-/+25 sqrt(3)/2, -12.5), a little margin allowed.
                EXPECT_GE(v.y, -12.5 - 0.5);
                EXPECT_LE(v.y, 25 + 0.5);
                EXPECT_LE(std::abs(v.x), (25 - v.y) / 1.5 * s3 + 0.5);
                const point3D& n = t.Normal[k];
                const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                EXPECT_TRUE(std::abs(length - 1) < 1e-9 || length < 1e-5) << length;
            }
        }
    }
}

TEST(RowSearch, FindsWhatAScanOfTheRowFinds) {
    // Long rows (searched through the tree) of curves, clusters, repeated points
    // and points that are not numbers, queried from near and far.
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int shape = 0; shape < 5; ++shape) {
        std::vector<point3D> row;
        for (int i = 0; i < 300; ++i) {
            const double t = i / 299.0;
            switch (shape) {
            case 0: row.emplace_back(20 * std::cos(6 * t), 20 * std::sin(6 * t), 500); break;
            case 1: row.emplace_back(std::floor(next() * 4), std::floor(next() * 4), 500); break;  // many ties
            case 2: row.emplace_back(t * 40 - 20, 3.0, 500); break;                               // a flat line
            case 3: row.emplace_back(i % 7 == 0 ? nan : next() * 50, next() * 1e-6, 500); break;
            default: row.emplace_back(next() * 1e6, next() * 1e6, 500); break;
            }
        }
        const RowSearch search(row);
        for (int k = 0; k < 400; ++k) {
            const double scale = k % 4 == 0 ? 1e4 : 30;
            const point3D q(next() * 2 * scale - scale, next() * 2 * scale - scale, 400 + next() * 200);
            ASSERT_EQ(search.Nearest(q), RowSearch::Scan(row, q)) << shape << " " << k;
        }
        for (const point3D& p : row) ASSERT_EQ(search.Nearest(p), RowSearch::Scan(row, p)) << shape;
        EXPECT_EQ(search.Nearest(point3D(nan, 0, 500)), 0);
    }
}
