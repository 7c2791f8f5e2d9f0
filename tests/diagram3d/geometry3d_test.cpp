// Scene mappings, the level index of a domain and the quaternion turns.
#include "diagram3d/geometry3d.h"
#include "diagram3d/ternaire3D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

const double kPi = std::acos(-1.0);

// The section has a single point, used for both curves. Its x serves as a tag, so that two
// sections at one temperature can be told apart after they are filed in the index.
coupe3D* Section(double t, double x = 0) {
    const point3D p(x, 0, t);
    return new coupe3D(t, 1, &p, &p);
}

// Temperatures of the levels (first section of each) and the size of each level.
std::vector<double> LevelTemperatures(const domaine3D& d) {
    std::vector<double> ts;
    // The walk follows NextLevel only and reads the first section of each level, so siblings at an
    // equal temperature add no entry: two sections at 1000 give one 1000.
    for (const SectionNode* l = d.Levels; l; l = l->NextLevel) ts.push_back(l->Section->T);
    return ts;
}

}  // namespace

TEST(ScenePoint, PlacesCornersAndCentre) {
    // The corners lie on a circle of radius 25 about the origin: A at the top, B and C at y =
    // -12.5 and x = -/+21.65, which is 25 * sqrt(3) / 2.
    const double x = 25.0 * std::sqrt(3.0) / 2.0;
    const struct {
        double a, b, c, x, y;
    } cases[] = {
        {1, 0, 0, 0, 25}, {0, 1, 0, -x, -12.5}, {0, 0, 1, x, -12.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0},
    };
    for (const auto& c : cases) {
        const point3D p = ScenePoint(c.a, c.b, c.c);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.a << " " << c.b << " " << c.c;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(p.z, 0.0);
    }
    // Here the point's x, y, z carry the fractions of A, B and C. The call overwrites them in
    // place with scene coordinates, so pure C moves to the right corner and its z goes from 1 to
    // 0.
    point3D q(0, 0, 1);
    ProjectComposition(q);
    EXPECT_NEAR(q.x, x, 1e-12);
    EXPECT_EQ(q.z, 0.0);
}

TEST(SceneZ, MapsTheRangeAndGuardsAnEmptyOne) {
    // The range fills a height of 40 centred on zero: 650 is 350 of 700 degrees up, half way,
    // hence 0.
    EXPECT_DOUBLE_EQ(SceneZ(300, 300, 1000), -20.0);
    EXPECT_DOUBLE_EQ(SceneZ(1000, 300, 1000), 20.0);
    EXPECT_DOUBLE_EQ(SceneZ(650, 300, 1000), 0.0);
    // No usable range: flat at mid-height rather than a division by zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN limit needs its own case because every ordered comparison with NaN is false: a guard
    // that only asked whether the maximum is at or below the minimum would let it through.
    for (const auto& range : {std::pair<double, double>{500, 500}, {800, 300}, {0, 0}, {nan, 1000}}) {
        EXPECT_EQ(SceneZ(700, range.first, range.second), 0.0) << range.first << " " << range.second;
        EXPECT_FALSE(HasTemperatureRange(range.first, range.second));
    }
}

TEST(SamePoint, IsExact) {
    EXPECT_TRUE(SamePoint(point3D(0, 0, 1), point3D(0, 0, 1)));
    EXPECT_FALSE(SamePoint(point3D(0, 0, 1), point3D(0, 0, 1.0000000001)));
}

TEST(Sections, CopyKeepsCurvesButNotSides) {
    const point3D c1[2] = {{1, 2, 900}, {3, 4, 900}};
    const point3D c2[2] = {{5, 6, 900}, {7, 8, 900}};
    coupe3D s(900, 2, c1, c2);
    // Construction does not derive the centre from the curves; it stays at zero until it is
    // assigned or ComputeSectionCentre runs.
    EXPECT_EQ(s.Centre.x, 0.0);
    s.Side1 = {point3D(1, 1, 900)};
    s.Centre = point3D(9, 9, 900);
    const coupe3D copy(s);
    EXPECT_EQ(copy.Count, 2);
    EXPECT_EQ(copy.Curve2[1].y, 8.0);
    EXPECT_EQ(copy.Centre.x, 9.0);
    EXPECT_TRUE(copy.Side1.empty());
}

TEST(Sections, CentreByKind) {
    const point3D c1[3] = {{0, 0, 700}, {3, 0, 700}, {0, 6, 700}};
    const point3D c2[3] = {{2, 2, 700}, {9, 9, 700}, {4, 4, 700}};
    coupe3D s(700, 3, c1, c2);
    // For 'T' the centre is the mean of the three points of Curve1: x = (0 + 3 + 0) / 3 = 1, y =
    // (0 + 0 + 6) / 3 = 2. Curve2 has other values here and must not count.
    ComputeSectionCentre(s, 'T');
    EXPECT_DOUBLE_EQ(s.Centre.x, 1.0);
    EXPECT_DOUBLE_EQ(s.Centre.y, 2.0);
    EXPECT_EQ(s.Centre.z, 700.0);
    // Two-phase: the mean of the first and last tie-lines.
    ComputeSectionCentre(s, 'B');
    // Only the end pairs enter, giving (1.5, 3); the middle pair, (3, 0) and (9, 9), would shift
    // the result if it were averaged in.
    EXPECT_DOUBLE_EQ(s.Centre.x, (0 + 2 + 0 + 4) / 4.0);
    EXPECT_DOUBLE_EQ(s.Centre.y, (0 + 2 + 6 + 4) / 4.0);
}

TEST(LevelIndex, OrdersLevelsAndChainsEqualTemperatures) {
    domaine3D d;
    AddSection(d, Section(1000, 1));
    AddSection(d, Section(1200));
    AddSection(d, Section(1000, 2));  // same level: a sibling of the first
    AddSection(d, Section(800));      // colder than all: the new head
    AddSection(d, Section(1500));     // hotter than all: on top
    AddSection(d, Section(1100));     // between two levels
    EXPECT_EQ(LevelTemperatures(d), (std::vector<double>{800, 1000, 1100, 1200, 1500}));
    const SectionNode* level1000 = d.Levels->NextLevel;
    // The count includes the node it starts from, and siblings keep the order in which they were
    // added.
    ASSERT_EQ(CountSiblings(level1000), 2);
    EXPECT_EQ(level1000->Section->Curve1[0].x, 1.0);
    EXPECT_EQ(level1000->Sibling->Section->Curve1[0].x, 2.0);
    EXPECT_EQ(CountSiblings(nullptr), 0);

    // A deep copy is independent of the original.
    domaine3D copy(d);
    // Removal goes by temperature alone: this probe has no points, yet it takes out the whole
    // level at 1000, both siblings included.
    RemoveSection(d, coupe3D(1000, 0, nullptr, nullptr));
    EXPECT_EQ(LevelTemperatures(d), (std::vector<double>{800, 1100, 1200, 1500}));
    EXPECT_EQ(LevelTemperatures(copy), (std::vector<double>{800, 1000, 1100, 1200, 1500}));
    EXPECT_EQ(CountSiblings(copy.Levels->NextLevel), 2);

    RemoveSection(d, coupe3D(999, 0, nullptr, nullptr));  // no such level
    EXPECT_EQ(d.LevelCount(), 4);
    // The argument is a reference into the very node being taken out, so RemoveSection must not
    // read it after freeing that node.
    RemoveSection(d, *d.Levels->Section);  // the head, by its own section
    EXPECT_EQ(LevelTemperatures(d), (std::vector<double>{1100, 1200, 1500}));
}

TEST(LevelIndex, RemoveAllSectionsTakesOutTheInterpolatedLevels) {
    domaine3D d;
    for (double t : {1000.0, 1050.0, 1100.0, 1150.0}) AddSection(d, Section(t));
    // Entries of Interpolated act as a list of temperatures to remove. Despite its name,
    // RemoveAllSections leaves the levels not listed there, 1000 and 1100, and then empties the
    // list.
    d.Interpolated.push_back(coupe3D(1050, 0, nullptr, nullptr));
    d.Interpolated.push_back(coupe3D(1150, 0, nullptr, nullptr));
    RemoveAllSections(d);
    EXPECT_EQ(LevelTemperatures(d), (std::vector<double>{1000, 1100}));
    EXPECT_TRUE(d.Interpolated.empty());
}

TEST(Quaternion, MatrixLayoutAndHalfTurn) {
    Quaternion3D q;
    // A quaternion holds half the angle: for a half turn z = sin(pi / 2) = 1 and w = cos(pi / 2),
    // zero up to rounding.
    SetRotation(q, point3D(0, 0, 1), kPi);
    EXPECT_NEAR(q.x, 0, 1e-15);
    EXPECT_NEAR(q.y, 0, 1e-15);
    EXPECT_NEAR(q.z, 1, 1e-15);
    EXPECT_NEAR(q.w, 0, 1e-15);
    ternaire3D model;
    model.AxisX = point3D(1, 0, 0);
    model.AxisY = point3D(0, 1, 0);
    RotateViewAxes(q, model);
    EXPECT_NEAR(model.AxisX.x, -1, 1e-12);
    EXPECT_NEAR(model.AxisX.y, 0, 1e-12);
    EXPECT_NEAR(model.AxisY.y, -1, 1e-12);

    // A quarter turn about z: the rows of m are R, so m1 = 2(xy - zw) = -1 and
    // m4 = +1; the matrix is handed to OpenGL as laid out, not transposed.
    SetRotation(q, point3D(0, 0, 1), kPi / 2);
    EXPECT_NEAR(q.m[1], -1, 1e-12);
    EXPECT_NEAR(q.m[4], 1, 1e-12);
    EXPECT_NEAR(q.m[0], 0, 1e-12);
    EXPECT_EQ(q.m[15], 1.0);
    // The half turn above left this axis at -x, so it is reset first. The quarter turn then takes
    // +x to +y, which fixes the sense of positive angles.
    model.AxisX = point3D(1, 0, 0);
    RotateViewAxes(q, model);
    EXPECT_NEAR(model.AxisX.x, 0, 1e-12);
    EXPECT_NEAR(model.AxisX.y, 1, 1e-12);
}

TEST(Quaternion, ComposeTurnsLeavesOutZeroAngles) {
    const point3D ax(1, 0, 0), ay(0, 1, 0), az(0, 0, 1);
    auto expectSame = [](const Quaternion3D& a, const Quaternion3D& b, const char* what) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-14) << what << " m" << i;
        EXPECT_NEAR(a.w, b.w, 1e-14) << what;
    };
    Quaternion3D got, q1, q2, q3, want;
    SetRotation(q1, ax, 0.1);
    SetRotation(q2, ay, 0.2);
    SetRotation(q3, az, 0.3);

    ComposeTurns(got, ax, 0.1, ay, 0, az, 0);
    expectSame(got, q1, "one turn");
    ComposeTurns(got, ax, 0.1, ay, 0.2, az, 0);
    // The expected product keeps the argument order, first turn on the left. Turns about different
    // axes do not commute, so swapping the factors would give another matrix.
    Multiply(want, q1, q2);
    expectSame(got, want, "two turns");
    ComposeTurns(got, ax, 0, ay, 0.2, az, 0.3);
    Multiply(want, q2, q3);
    expectSame(got, want, "second and third");
    ComposeTurns(got, ax, 0.1, ay, 0.2, az, 0.3);
    Multiply(want, q1, q2);
    // The result is also the left operand here, so Multiply has to finish reading its inputs
    // before it overwrites them.
    Multiply(want, want, q3);
    expectSame(got, want, "three turns");

    // With every angle zero there is nothing to multiply, but the result must still be written:
    // got holds the three-turn product from the previous call. Indices 0, 5, 10 and 15 are the
    // diagonal.
    ComposeTurns(got, ax, 0, ay, 0, az, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got.m[i], (i % 5 == 0) ? 1.0 : 0.0) << "identity m" << i;
}
