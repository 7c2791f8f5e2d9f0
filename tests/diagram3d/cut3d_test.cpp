// The cut of the 3D model without a window: the prism mesh and the filing of
// triangles in it, the cut of a triangle, the plane's equation by kind, what
// the cut list draws for each kind of plane, the iso-temperature lines, and
// the rebuild of the cut part.
#include "diagram3d/cut3d.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const double kRoot3 = 1.7320508075688772;

// A cut ready to take triangles. The setup comes first, then the levels, then BuildMesh, which
// makes the layers out of them. The levels asked for are not always those obtained, since
// BuildMesh spaces them evenly; the callers that rely on given levels pass some that stay as they
// are.
PartieCoupe3D CutWithLevels(double tmin, double tmax, std::vector<double> levels) {
    PartieCoupe3D cut;
    SetupCutPart(cut, tmin, tmax, 'X', 'X', 1, 1, 1, SceneHalfHeight, PlanCoupe3D());
    for (double t : levels) cut.Mesh.AddLevel(t);
    cut.Mesh.BuildMesh();
    return cut;
}

// A vertical wall in the plane y = 0, from x = -10 to 10 and from 500 to 1000 K,
// filed in a mesh of levels 500, 750, 1000.
PartieCoupe3D WallCut() {
    // The two layers are equal, 500 to 750 and 750 to 1000, so BuildMesh leaves the levels as they
    // are and the wall spans both of them.
    PartieCoupe3D cut = CutWithLevels(500, 1000, {500, 750, 1000});
    std::vector<Triangle> wall = {
        Triangle(point3D(-10, 0, 500), point3D(10, 0, 500), point3D(10, 0, 1000)),
        Triangle(point3D(-10, 0, 500), point3D(10, 0, 1000), point3D(-10, 0, 1000)),
    };
    // Filing needs the built mesh: it puts each triangle into the prisms it meets, and the cut
    // tests then look at those prisms alone.
    cut.PlaceTriangles(wall);
    return cut;
}

TEST(PrismMesh, LevelsBecomeRegularWithTheLargestGapAsStep) {
    // In the first case the gaps are 100 and 400. Steps of 400 from 1000 give 1400, the following
    // 1800 would pass the top, and so 1500 closes the list with a layer of 100. The level 1100
    // that was given disappears.
    struct Case {
        std::vector<double> in, out;
        size_t layers;
    } cases[] = {
        {{1000, 1100, 1500}, {1000, 1400, 1500}, 2},
        {{1500, 1000, 1100, 1100}, {1000, 1400, 1500}, 2},  // added in any order, twice
        {{1000, 1200, 1400}, {1000, 1200, 1400}, 2},
        {{1000}, {1000}, 0},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        meshPrisme m;
        for (double t : c.in) m.AddLevel(t);
        m.BuildMesh();
        EXPECT_EQ(m.levels, c.out);
        // One layer fewer than levels, and none for a single level or an empty list, where a count
        // of levels less one has to be kept from going below zero.
        ASSERT_EQ(m.layers.size(), c.layers);
        for (const auto& layer : m.layers) EXPECT_EQ(layer.size(), 25u);
    }
}

TEST(PrismMesh, LayerIndexPutsAnInnerLevelInTheLayerBelowAndTheLowestInNone) {
    meshPrisme m;
    for (double t : {300.0, 700.0, 1000.0}) m.AddLevel(t);
    m.BuildMesh();
    ASSERT_EQ(m.levels, (std::vector<double>{300, 700, 1000}));
    // A layer leaves out its lower level and includes its upper one: 300.5 and 700 fall in layer
    // 0, 700.5 and 1000 in layer 1. At or below the lowest level the answer is -1, above the
    // highest it is the number of layers, and HasLayer refuses both.
    const std::pair<double, int> cases[] = {{299, -1}, {300, -1}, {300.5, 0}, {700, 0}, {700.5, 1}, {1000, 1},
                                            {1000.5, 2}};
    for (const auto& c : cases) EXPECT_EQ(m.LayerIndex(c.first), c.second) << c.first;
    EXPECT_FALSE(m.HasLayer(m.LayerIndex(1000.5)));
    EXPECT_FALSE(m.HasLayer(m.LayerIndex(300)));
}

TEST(PrismMesh, ALayerTilesTheTriangleCounterClockwiseAndEveryLayerAlike) {
    const PartieCoupe3D cut = CutWithLevels(500, 1000, {500, 750, 1000});
    double area = 0;
    int upward = 0;
    for (const Prisme& p : cut.Mesh.layers[0]) {
        const point3D &a = p.sceneCorner[0], &b = p.sceneCorner[1], &c = p.sceneCorner[2];
        // Twice the signed area seen from above, positive when the corners turn counter-clockwise.
        // The containment test depends on this sense, since it takes the left of each side as the
        // inside.
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << "prism " << p.index;
        area += twice / 2;
        // `corner` holds fractions that add up to 1, while `sceneCorner` holds the same corners in
        // scene coordinates.
        for (const point3D& k : p.corner) EXPECT_NEAR(k.x + k.y + k.z, 1.0, 1e-12);
        upward += p.corner[2].x > p.corner[0].x;  // pointing at A
    }
    // An equilateral triangle whose corners lie 25 from its centre has the area 3 * root 3 / 4 *
    // 25 * 25. With every prism counter-clockwise, an equal sum means that the 25 leave no gap and
    // do not overlap.
    EXPECT_NEAR(area, 0.75 * kRoot3 * 25 * 25, 1e-9);  // the whole frame triangle
    // Five rows hold 1 + 2 + 3 + 4 + 5 = 15 triangles pointing at A; the other 10 point away.
    EXPECT_EQ(upward, 15);
    for (size_t i = 0; i < 25; ++i) {
        // The same index in two layers means the same column, one prism above the other, which
        // share the level 750.
        const Prisme &low = cut.Mesh.layers[0][i], &high = cut.Mesh.layers[1][i];
        EXPECT_EQ(low.index, static_cast<int>(i));
        EXPECT_EQ(high.corner[2].y, low.corner[2].y);
        EXPECT_EQ(low.zhigh, 750);
        EXPECT_EQ(high.zlow, 750);
        // The range 500 to 1000 is spread over the scene heights -20 to 20, so the top level is
        // drawn at 20 and the bottom one at -20.
        EXPECT_DOUBLE_EQ(high.displayZhigh, 20);
        EXPECT_DOUBLE_EQ(low.displayZlow, -20);
    }
}

TEST(PrismMesh, PointsOnASharedSideGoToTheFirstPrismAndTheEdgeToleranceHolds) {
    const PartieCoupe3D cut = CutWithLevels(500, 1000, {500, 1000});
    // The side of prisms 0 and 1: from (0, 0.8, 0.2) to (0.2, 0.8, 0).
    point3D mid = ScenePoint(0.1, 0.8, 0.1);
    mid.z = 800;
    // The point belongs to prisms 0 and 1 alike. The search takes the first that contains it, so
    // such a point goes to one prism and not to two.
    const Prisme* found = cut.FindPrism(mid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 0);
    EXPECT_TRUE(cut.Mesh.ContainsPoint(cut.Mesh.layers[0][1], mid));

    // Just outside prism 0 across that side, by a cross product of -0.0005 and -0.002.
    const Prisme& p0 = cut.Mesh.layers[0][0];
    // The shared side runs from the second to the third corner of prism 0. With the corners
    // counter-clockwise the inside is on its left, so the direction (dy, -dx) leads out.
    const point3D &from = p0.sceneCorner[1], &to = p0.sceneCorner[2];
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    const point3D outward((to.y - from.y) / len, -(to.x - from.x) / len, 0);  // right of the edge
    for (const auto& c : {std::make_pair(0.0005, true), std::make_pair(0.002, false)}) {
        // The cross product is the side's length times the distance from it. Dividing by the
        // length therefore puts the point where the product is -0.0005, which is still accepted,
        // or -0.002, which is not.
        const double dist = c.first / len;
        const point3D p(mid.x + outward.x * dist, mid.y + outward.y * dist, 800);
        EXPECT_EQ(cut.Mesh.ContainsPoint(p0, p), c.second) << c.first;
    }
    // Below, at or above the levels.
    mid.z = 500;
    EXPECT_TRUE(cut.Mesh.ContainsPoint(p0, mid));
    EXPECT_EQ(cut.FindPrism(mid), nullptr);  // the lowest level belongs to no layer
    mid.z = 1000.5;
    EXPECT_EQ(cut.FindPrism(mid), nullptr);
}

TEST(PrismMesh, TrianglesAreFiledWhereTheirVerticesAndEdgeSamplesFall) {
    PartieCoupe3D cut = CutWithLevels(500, 1000, {500, 750, 1000});
    const point3D c = ScenePoint(0.1, 0.8, 0.1);  // inside prism 0 or on its side
    const point3D in0 = ScenePoint(0.05, 0.9, 0.05);
    // Filing looks at the vertices, and samples an edge when its two ends do not fall in the same
    // prism. The four triangles cover nothing found, edges alone, one prism, and an edge that
    // crosses the frame with both ends outside.
    std::vector<Triangle> list = {
        // All three at the lowest level: nowhere.
        Triangle(point3D(c.x, c.y, 500), point3D(c.x + 1, c.y, 500), point3D(c.x, c.y + 1, 500)),
        // One vertex higher: through the samples of its two rising edges.
        Triangle(point3D(0, 0, 500), point3D(1, 0, 500), point3D(0, 1, 600)),
        // Inside one prism: there only, once.
        Triangle(point3D(in0.x, in0.y, 800), point3D(in0.x + 0.1, in0.y, 800), point3D(in0.x, in0.y + 0.1, 900)),
        // Every vertex outside the frame, one edge across it: "no prism" twice
        // still differs, so that edge is sampled.
        Triangle(point3D(-40, 0, 800), point3D(40, 0, 800), point3D(-40, 1, 800)),
    };
    cut.PlaceTriangles(list);
    // Turns the filing round: for each triangle, the indices of the prisms that hold it. The layer
    // is not kept, so the same index may come up once for each layer.
    std::vector<std::vector<std::uint32_t>> where(4);
    for (const auto& layer : cut.Mesh.layers)
        for (const Prisme& p : layer)
            for (std::uint32_t t : p.triangles) where[t].push_back(static_cast<std::uint32_t>(p.index));
    EXPECT_TRUE(where[0].empty());
    EXPECT_FALSE(where[1].empty());
    ASSERT_EQ(where[2].size(), 1u);
    EXPECT_EQ(cut.FindPrism(point3D(in0.x, in0.y, 800))->index, static_cast<int>(where[2][0]));
    EXPECT_GE(where[3].size(), 4u);
    // FiledCount adds up the entries of all prisms, so a triangle counts once for each prism that
    // holds it. Filed keeps each of the four triangles a single time, even the first, which no
    // prism holds.
    EXPECT_EQ(cut.FiledCount(), where[1].size() + 1 + where[3].size());
    EXPECT_EQ(cut.Filed.size(), 4u);
}

TEST(CutTriangle, ACrossingGivesOneSegmentAndASideOnThePlaneIsAddedWhole) {
    // The plane z = 1 meets the edges V0-V1 and V0-V2 halfway, at (1, 0, 1) and (0, 1, 1). V2 and
    // V1 both lie above it, so their edge gives nothing.
    Triangle crossed(point3D(0, 0, 0), point3D(2, 0, 2), point3D(0, 2, 2));
    CutTriangle(crossed, 0, 0, 1, 1);
    ASSERT_EQ(crossed.CutPoints.size(), 2u);
    for (const point3D& p : crossed.CutPoints) EXPECT_DOUBLE_EQ(p.z, 1);
    EXPECT_DOUBLE_EQ(crossed.CutPoints[0].x, 1);  // edge V0-V1 first
    EXPECT_DOUBLE_EQ(crossed.CutPoints[1].y, 1);

    // V0 and V1 on the plane, V2 below: the two edge points, then the side.
    Triangle side(point3D(0, 0, 1), point3D(2, 0, 1), point3D(0, 2, 0));
    // Points come in pairs, two to a segment. The side that lies on the plane adds a second pair,
    // so the reader of CutPoints has to take two or four of them.
    CutTriangle(side, 0, 0, 1, 1);
    ASSERT_EQ(side.CutPoints.size(), 4u);
    EXPECT_TRUE(SamePoint(side.CutPoints[2], side.Vertex[0]));
    EXPECT_TRUE(SamePoint(side.CutPoints[3], side.Vertex[1]));

    Triangle apart(point3D(0, 0, 3), point3D(2, 0, 4), point3D(0, 2, 5));
    CutTriangle(apart, 0, 0, 1, 1);
    EXPECT_TRUE(apart.CutPoints.empty());
}

bool OnPlane(const PlanCoupe3D& pl, const point3D& s) {
    // The tolerance grows with d, so a plane at 800 is not held to the same absolute error as one
    // at 0.
    return std::fabs(pl.a * s.x + pl.b * s.y + pl.c * s.z - pl.d) < 1e-9 * (1 + std::fabs(pl.d));
}

TEST(PlaneEquation, EachKindGivesThePlaneThroughItsPoints) {
    PlanCoupe3D t;
    t.Kind = 'T', t.Temperature = 800;
    ComputePlaneEquation(t);
    EXPECT_EQ((std::vector<double>{t.a, t.b, t.c, t.d}), (std::vector<double>{0, 0, 1, 800}));

    PlanCoupe3D k;
    // Two compositions fix a vertical plane: c is 0 and the temperature has no part in the
    // equation. Both points have 0.3 as their second fraction, so this is a section at a constant
    // fraction.
    k.Kind = 'K', k.P1 = point3D(0.2, 0.3, 0.5), k.P2 = point3D(0.5, 0.3, 0.2);
    ComputePlaneEquation(k);
    EXPECT_EQ(k.c, 0);
    EXPECT_TRUE(OnPlane(k, ScenePoint(0.2, 0.3, 0.5)));
    EXPECT_TRUE(OnPlane(k, ScenePoint(0.5, 0.3, 0.2)));
    // The same composition twice keeps the previous equation.
    const PlanCoupe3D before = k;
    // Two equal points give no direction, so no plane can be computed and the coefficients must
    // stay as they were.
    k.P2 = k.P1;
    ComputePlaneEquation(k);
    EXPECT_FALSE(PlaneChanged(k, before));

    PlanCoupe3D q;
    q.Kind = 'Q', q.P1 = point3D(0, 10, 0), q.P2 = point3D(0, -10, 0), q.P4 = point3D(1, 0, 1);
    ComputePlaneEquation(q);
    // The normal (1, 0, 1) is taken over as it stands, and the point (0, 10, 0) gives d = 1 * 0 +
    // 0 * 10 + 1 * 0 = 0.
    EXPECT_EQ((std::vector<double>{q.a, q.b, q.c, q.d}), (std::vector<double>{1, 0, 1, 0}));

    // A free plane off the origin: d = 1 and the three scene points on it.
    PlanCoupe3D l;
    // The three points are the pure corners of the triangle, and the heights 5, 10 and -3 are in
    // scene units, not kelvin.
    l.Kind = 'L', l.P1 = point3D(1, 0, 0), l.P2 = point3D(0, 1, 0), l.P3 = point3D(0, 0, 1);
    l.z1 = 5, l.z2 = 10, l.z3 = -3;
    ComputePlaneEquation(l);
    EXPECT_EQ(l.d, 1);
    for (const auto& s : {std::make_pair(l.P1, l.z1), std::make_pair(l.P2, l.z2), std::make_pair(l.P3, l.z3)}) {
        // ScenePoint gives the place in the triangle; the height has to be put in afterwards.
        point3D p = ScenePoint(s.first.x, s.first.y, s.first.z);
        p.z = s.second;
        EXPECT_TRUE(OnPlane(l, p));
    }
}

TEST(PlaneEquation, AFreePlaneThroughTheOriginKeepsItsTiltAndAlignedPointsStandVertical) {
    // Horizontal at mid-range: its matrix is singular, yet the plane is the horizontal one.
    PlanCoupe3D h;
    // No equation with d = 1 can hold the origin, since 0 = 1 is false there, so this plane needs
    // d = 0. The size and sign of c are then free, and the test asks no more than that it is not
    // zero.
    h.Kind = 'L', h.P1 = point3D(1, 0, 0), h.P2 = point3D(0, 1, 0), h.P3 = point3D(0, 0, 1);
    ComputePlaneEquation(h);
    EXPECT_EQ(h.a, 0);
    EXPECT_EQ(h.b, 0);
    EXPECT_NE(h.c, 0);
    EXPECT_EQ(h.d, 0);

    // Aligned points: the vertical plane through P1 and P2.
    PlanCoupe3D a;
    // (0.5, 0.25, 0.25) is the middle of the first two points, and all three have the height 5.
    // They lie on one line and leave the tilt open, so the vertical plane is taken.
    a.Kind = 'L', a.P1 = point3D(1, 0, 0), a.P2 = point3D(0, 0.5, 0.5), a.P3 = point3D(0.5, 0.25, 0.25);
    a.z1 = 5, a.z2 = 5, a.z3 = 5;
    ComputePlaneEquation(a);
    EXPECT_EQ(a.c, 0);
    EXPECT_TRUE(OnPlane(a, ScenePoint(1, 0, 0)));
    EXPECT_TRUE(OnPlane(a, ScenePoint(0, 0.5, 0.5)));
}

TEST(CutGeometry, AnIsothermCutsOneLayerAndDrawsItsFaceAtItsHeight) {
    const PartieCoupe3D cut = WallCut();
    struct Case {
        double T;
        bool lines;
        double z;
    } cases[] = {{800, true, 4}, {750, true, 0}, {500, false, -20}};
    for (const Case& c : cases) {
        PlanCoupe3D plane;
        // Side chooses which way the face looks: its normal points up when true and down when
        // false, as the end of the loop checks.
        plane.Kind = 'T', plane.Temperature = c.T, plane.Side = true;
        ComputePlaneEquation(plane);
        const CutGeometry g = ComputeCutGeometry(cut, plane);
        EXPECT_EQ(g.SegmentCount() > 0, c.lines) << c.T;
        // Start values beyond anything in the scene, so the first point replaces both.
        double low = 1e9, high = -1e9;
        for (const point3D& p : g.segments) {
            EXPECT_NEAR(p.z, c.z, 1e-9);
            EXPECT_NEAR(p.y, 0, 1e-9);
            low = std::min(low, p.x), high = std::max(high, p.x);
        }
        if (c.lines) {
            // The wall goes from -10 to 10 and its line crosses several prisms. Reaching both ends
            // shows that no prism of the layer was left out.
            EXPECT_NEAR(low, -10, 1e-9);
            EXPECT_NEAR(high, 10, 1e-9);
        }
        ASSERT_EQ(g.face.kind, CutFace::Isotherm);
        ASSERT_EQ(g.face.CornerCount(), 3u);
        for (const point3D& p : g.face.corners) EXPECT_NEAR(p.z, c.z, 1e-9);
        EXPECT_EQ(g.face.normal.z, 1);
        plane.Side = false;
        EXPECT_EQ(ComputeCutGeometry(cut, plane).face.normal.z, -1);
    }
}

TEST(CutGeometry, AVerticalPlaneCutsItsColumnOfPrismsAndShowsAVerticalFace) {
    const PartieCoupe3D cut = WallCut();
    PlanCoupe3D plane;
    // The plane x = 0, which meets the wall y = 0 in one upright line. That line runs through both
    // layers, so its heights have to go from -20 to 20.
    plane.Kind = 'P', plane.P1 = point3D(0, -5, 0), plane.P2 = point3D(0, 5, 0), plane.P4 = point3D(1, 0, 0);
    plane.Side = true;
    ComputePlaneEquation(plane);
    const CutGeometry g = ComputeCutGeometry(cut, plane);
    ASSERT_GT(g.SegmentCount(), 0u);
    double low = 1e9, high = -1e9;
    for (const point3D& p : g.segments) {
        EXPECT_NEAR(p.x, 0, 1e-9);
        EXPECT_NEAR(p.y, 0, 1e-9);
        low = std::min(low, p.z), high = std::max(high, p.z);
    }
    EXPECT_NEAR(low, -20, 1e-9);
    EXPECT_NEAR(high, 20, 1e-9);
    ASSERT_EQ(g.face.kind, CutFace::Vertical);
    // A vertical face is kept as two rows, the top ends in `corners` and the bottom ends in
    // `bottom`. Drawn as a strip they must correspond one to one; crossed ends would twist the
    // face.
    ASSERT_EQ(g.face.corners.size(), 2u);
    ASSERT_EQ(g.face.bottom.size(), 2u);
    for (const point3D& p : g.face.corners) EXPECT_EQ(p.z, 20);
    for (const point3D& p : g.face.bottom) EXPECT_EQ(p.z, -20);
    // The strip runs top then bottom in the same order: matching ends.
    EXPECT_NEAR(g.face.corners[0].y, g.face.bottom[0].y, 1e-9);
    EXPECT_EQ(g.face.normal.x, 1);
}

// True when the corners turn the same way all around, seen along the normal.
bool ConvexInOrder(const std::vector<point3D>& c, const point3D& n) {
    // The sign of the first turn, 0 while none has been seen. A straight corner, with no turn,
    // counts as negative, so the polygon must have no three corners in a line.
    int sign = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const point3D &p = c[i], &q = c[(i + 1) % c.size()], &r = c[(i + 2) % c.size()];
        const point3D u(q.x - p.x, q.y - p.y, q.z - p.z), v(r.x - q.x, r.y - q.y, r.z - q.z);
        // The cross product of two successive sides, measured along the normal. It keeps its sign
        // all the way round exactly when the sides always bend the same way.
        const double turn = n.x * (u.y * v.z - u.z * v.y) + n.y * (u.z * v.x - u.x * v.z) + n.z * (u.x * v.y - u.y * v.x);
        const int s = turn > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST(CutGeometry, AGeneralPlaneCutsThePrismsItSeparatesAndItsFaceCornersGoRoundThePolygon) {
    const PartieCoupe3D cut = WallCut();
    struct Case {
        double a, b, c, d;
        CutFace::Kind kind;
        size_t corners;
    } cases[] = {
        {0.1, 0, 1, 0, CutFace::Polygon, 3},   // across the three vertical edges
        {1, 0, 1, 0, CutFace::Polygon, 5},     // two top, two bottom and one vertical edge
        {1, 0, 0.2, -10, CutFace::Vertical, 4},  // top and bottom edges only: drawn as a vertical face
        {0, 0, 1, 30, CutFace::None, 0},       // above the frame
    };
    for (const Case& c : cases) {
        PlanCoupe3D plane;
        // The coefficients are set directly, so ComputePlaneEquation is not called: it would work
        // them out again from the points.
        plane.Kind = 'Q', plane.Side = true;
        plane.a = c.a, plane.b = c.b, plane.c = c.c, plane.d = c.d;
        const CutGeometry g = ComputeCutGeometry(cut, plane);
        EXPECT_EQ(g.face.kind, c.kind) << c.a << " " << c.c;
        EXPECT_EQ(g.face.CornerCount(), c.corners) << c.a << " " << c.c;
        if (g.face.kind == CutFace::Polygon) {
            EXPECT_TRUE(ConvexInOrder(g.face.corners, point3D(c.a, c.b, c.c)));
            for (const point3D& p : g.face.corners) EXPECT_TRUE(OnPlane(plane, p));
        }
        for (const point3D& p : g.segments) EXPECT_NEAR(c.a * p.x + c.b * p.y + c.c * p.z, c.d, 1e-9);
        EXPECT_EQ(g.SegmentCount() > 0, c.kind != CutFace::None) << c.a << " " << c.c;
    }
}

// The hooks are shared by the whole program and these two refer to the fixture, so the former ones
// have to be restored before it is destroyed.
class IsoLines : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Hooks3D();
        Hooks3D().ShowMessage = [this](const std::string& text) { messages.push_back(text); };
        Hooks3D().CompileIsoLines = [this](const PartieCoupe3D&) { ++compiles; };
    }
    void TearDown() override { Hooks3D() = saved_; }
    std::vector<std::string> messages;
    int compiles = 0;

private:
    SceneHooks saved_;
};

TEST_F(IsoLines, StepsInsideTheRangeAreCutAndOthersRefusedWithTheRange) {
    PartieCoupe3D cut = CutWithLevels(300, 1000, {300, 700, 1000});
    // The step must be above 0 and at most the range, 1000 - 300 = 700. Temperatures go down from
    // the highest: a step of 700 gives 1000 and 300, and 300 falls away as the lowest level.
    struct Case {
        double step;
        bool accepted;
        std::vector<double> temperatures;  // those a layer holds
    } cases[] = {
        {700, true, {1000}},  // 300 is the lowest level
        {701, false, {}},
        {0, false, {}},
        {-50, false, {}},
        {1e-300, false, {}},  // more temperatures than any diagram needs: refused at once
        {100, true, {1000, 900, 800, 700, 600, 500, 400}},
    };
    for (const Case& c : cases) {
        std::vector<double> temperatures;
        EXPECT_EQ(IsoLineTemperatures(cut, c.step, temperatures), c.accepted) << c.step;
        EXPECT_EQ(temperatures, c.temperatures) << c.step;
    }
    std::vector<double> fine;
    EXPECT_TRUE(IsoLineTemperatures(cut, 0.5, fine));
    // From 1000 down to 300.5 in halves: 699.5 / 0.5 + 1 = 1400.
    EXPECT_EQ(fine.size(), 1400u);  // 1000 down to 300.5; 300 finds no layer
    EXPECT_EQ(cut.Mesh.LayerIndex(700), 0);

    messages.clear();
    EXPECT_FALSE(BuildIsoLines(cut, 701));
    ASSERT_EQ(messages.size(), 1u);
    // \xEA is the Latin-1 byte of the accented letter, so the text is not UTF-8. The escape takes
    // all the hexadecimal digits that follow it and ends here because "t" is not one.
    EXPECT_EQ(messages[0], "erreur : le pas doit \xEAtre compris entre 0 et 700");
}

TEST_F(IsoLines, SegmentsFollowTheSurfaceAndARefusedStepKeepsTheCompiledLines) {
    PartieCoupe3D cut = WallCut();
    EXPECT_TRUE(BuildIsoLines(cut, 100));  // 1000, 900, 800, 700, 600 (500: no layer)
    EXPECT_EQ(compiles, 1);
    ASSERT_FALSE(cut.IsoLineSegments.empty());
    std::vector<double> seen;
    // IsoLineSegments keeps its heights in kelvin, whereas IsoLineListPoints below holds scene
    // heights between -20 and 20. The comparison is exact, so the heights must be the step's own
    // temperatures and not interpolated values.
    for (const auto& list : cut.IsoLineSegments)
        for (const point3D& p : list) {
            EXPECT_NEAR(p.y, 0, 1e-9);
            if (std::find(seen.begin(), seen.end(), p.z) == seen.end()) seen.push_back(p.z);
        }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<double>{600, 700, 800, 900, 1000}));
    // One list per triangle examined, empty or not; the compiled points in scene heights.
    size_t filedInLayers = 0;
    // Counts again what the building has to go through: for each temperature, every triangle filed
    // in the prisms of its layer. A triangle filed in two prisms counts twice.
    for (double T : {1000.0, 900.0, 800.0, 700.0, 600.0})
        for (const Prisme& p : cut.Mesh.layers[static_cast<size_t>(cut.Mesh.LayerIndex(T))])
            filedInLayers += p.triangles.size();
    EXPECT_EQ(cut.IsoLineSegments.size(), filedInLayers);
    // Copied before the refused step, so that the points kept can be compared with those compiled
    // earlier.
    const std::vector<point3D> compiled = cut.IsoLineListPoints;
    ASSERT_FALSE(compiled.empty());
    for (const point3D& p : compiled) EXPECT_LE(std::fabs(p.z), 20 + 1e-9);

    // A refused step empties the segments but leaves the compiled points and does not compile
    // again, so the lines on screen stay those of the last accepted step.
    EXPECT_FALSE(BuildIsoLines(cut, 0));
    EXPECT_TRUE(cut.IsoLineSegments.empty());
    EXPECT_EQ(cut.IsoLineListPoints.size(), compiled.size());
    EXPECT_EQ(compiles, 1);
}

// Counts how often the wait window and the animation are called. TheModel is global like the
// hooks, so it is reset both before and after each test.
class RebuildCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Hooks3D();
        Hooks3D().ShowWait = [this](const std::string&) { ++shown; };
        Hooks3D().HideWait = [this] { ++hidden; };
        // The answer true has to be followed by StartAnimation at the end of the rebuild, which
        // the equal counts of stops and starts check.
        Hooks3D().StopAnimation = [this] {
            ++stops;
            return true;
        };
        Hooks3D().StartAnimation = [this] { ++starts; };
        ResetModel();
    }
    void TearDown() override {
        Hooks3D() = saved_;
        ResetModel();
    }
    int shown = 0, hidden = 0, stops = 0, starts = 0;

private:
    SceneHooks saved_;
};

// A domain with one small triangular section per temperature. The same three points serve for both
// curves, as the levels are what matters to the mesh.
domaine3D DomainAt(std::vector<double> temperatures, bool visible) {
    domaine3D d;
    d.Kind = 'M';
    d.Visible = visible;
    for (double t : temperatures) {
        point3D p[3] = {point3D(0, 0, t), point3D(1, 0, t), point3D(0, 1, t)};
        AddSection(d, new coupe3D(t, 3, p, p));
    }
    return d;
}

TEST_F(RebuildCutTest, TheMeshTakesTheLevelsOfVisibleDomainsAndTheCompiledTriangles) {
    ternaire3D& m = TheModel;
    m.Tmin = 500, m.Tmax = 1000;
    m.Domains.push_back(DomainAt({500, 600, 1000}, true));
    m.Domains.push_back(DomainAt({550}, false));
    m.CutTriangles = {Triangle(point3D(-10, 0, 500), point3D(10, 0, 500), point3D(10, 0, 1000))};
    // Only the kind and the temperature are given; the coefficients are left to RebuildCut, which
    // the checks on d confirm.
    m.Plane->Kind = 'T', m.Plane->Temperature = 800;
    RebuildCut(m, false);
    EXPECT_TRUE(m.CutComputed);
    EXPECT_TRUE(m.Cut.Recompile);
    EXPECT_EQ(m.Plane->d, 800);  // the equation computed first
    EXPECT_EQ(m.Cut.Plane.d, 800);
    // The visible levels 500, 600 and 1000 have 400 as their largest gap, so the mesh gets 500,
    // 900 and the closing 1000.
    EXPECT_EQ(m.Cut.Mesh.levels, (std::vector<double>{500, 900, 1000}));  // the hidden 550 is not a level
    EXPECT_GT(m.Cut.FiledCount(), 0u);
    EXPECT_EQ(std::make_tuple(shown, hidden, stops, starts), std::make_tuple(1, 1, 1, 1));

    // Once computed, a rebuild that is not forced changes nothing.
    m.Cut.Recompile = false;
    // The triangles are taken away so that a rebuild would show: the unforced call must leave the
    // filed ones in place, and the forced one must bring the count to 0.
    m.CutTriangles.clear();
    RebuildCut(m, false);
    EXPECT_FALSE(m.Cut.Recompile);
    EXPECT_GT(m.Cut.FiledCount(), 0u);
    // The wait window and the animation calls run even when nothing is rebuilt, and remain in
    // pairs.
    EXPECT_EQ(std::make_tuple(shown, hidden, stops, starts), std::make_tuple(2, 2, 2, 2));
    RebuildCut(m, true);
    EXPECT_EQ(m.Cut.FiledCount(), 0u);
    EXPECT_TRUE(m.Cut.Recompile);
}

}  // namespace
