/*
 * Cuts the 3D diagram by a plane and yields the segments and the outline face to draw, as well as
 * iso-temperature lines. RebuildCut prepares the data: it computes the plane equation, collects
 * the temperatures of the visible domains as mesh levels, builds layers of triangular prisms and
 * files triangle indices in them. ComputeCutGeometry and BuildIsoLines then cut only triangles
 * filed in prisms the plane can meet. Filed triangles have scene x and y but a temperature as z,
 * so z must go through SceneZ wherever a plane in scene coordinates is applied.
 */
#include "diagram3d/cut3d.h"

#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

const double kSqrt3 = 1.7320508075688772;
// Below this magnitude a 3×3 system counts as singular.
const double kSingular = 0.00001;

double Dot(const point3D& p, double a, double b, double c) { return a * p.x + b * p.y + c * p.z; }
point3D Sub(const point3D& p, const point3D& q) { return point3D(p.x - q.x, p.y - q.y, p.z - q.z); }
point3D Cross(const point3D& u, const point3D& v) {
    return point3D(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}
double Dot(const point3D& u, const point3D& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The inverse by cofactors divided by the determinant; false when singular.
bool Inverse3(const double m[3][3], double inv[3][3]) {
    const double det = Det3(m);
    // Written as a negated comparison so that a NaN determinant is refused too.
    if (!(std::fabs(det) >= kSingular)) return false;
    inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return true;
}

point3D SceneOf(const point3D& composition) { return ScenePoint(composition.x, composition.y, composition.z); }

// The vertical plane through two scene points (their x and y); false when they
// coincide in x and y.
bool VerticalThrough(const point3D& s1, const point3D& s2, PlanCoupe3D& plane) {
    // The line y = m·x + q is stored as -m·x + y = q. Through (0, 0) and (2, 1), m is 0.5 and the
    // plane is -0.5·x + y = 0.
    if (s1.x != s2.x) {
        const double m = (s1.y - s2.y) / (s1.x - s2.x);
        plane.a = -m, plane.b = 1, plane.c = 0, plane.d = s1.y - m * s1.x;
        return true;
    }
    // Here both x are equal, so k is 0 and the plane is x = s1.x. The first form would have
    // divided by zero.
    if (s1.y != s2.y) {
        const double k = (s1.x - s2.x) / (s1.y - s2.y);
        plane.a = 1, plane.b = -k, plane.c = 0, plane.d = s1.x - k * s1.y;
        return true;
    }
    return false;
}

void FreePlane(PlanCoupe3D& plane) {
    point3D s[3] = {SceneOf(plane.P1), SceneOf(plane.P2), SceneOf(plane.P3)};
    // The compositions supply only x and y; the heights of the three points come from z1, z2 and
    // z3.
    s[0].z = plane.z1, s[1].z = plane.z2, s[2].z = plane.z3;
    const double m[3][3] = {{s[0].x, s[0].y, s[0].z}, {s[1].x, s[1].y, s[1].z}, {s[2].x, s[2].y, s[2].z}};
    double inv[3][3];
    if (Inverse3(m, inv)) {
        // The equation asks that each point give a·x + b·y + c·z = 1, so (a, b, c) is the inverse
        // times (1, 1, 1), which is the sum of each row. The points (1, 0, 0), (0, 2, 0) and (0,
        // 0, 4) give 1, 0.5 and 0.25.
        plane.a = inv[0][0] + inv[0][1] + inv[0][2];
        plane.b = inv[1][0] + inv[1][1] + inv[1][2];
        plane.c = inv[2][0] + inv[2][1] + inv[2][2];
        plane.d = 1;
        return;
    }
    // The plane passes through the scene origin, where a·x + b·y + c·z = 1 has
    // no solution: its normal from two of its directions, unless the points are
    // aligned.
    const point3D d1 = Sub(s[1], s[0]), d2 = Sub(s[2], s[0]);
    const point3D n = Cross(d1, d2);
    const double scale = std::sqrt(Dot(d1, d1) * Dot(d2, d2));
    // The length of the cross product over `scale` is the sine of the angle between the
    // directions, so the test does not depend on the triangle's size. Coincident points compare 0
    // with 0 and go on to the fallback.
    if (std::sqrt(Dot(n, n)) > 1e-12 * scale) {
        plane.a = n.x, plane.b = n.y, plane.c = n.z, plane.d = Dot(n, s[0]);
        return;
    }
    // Aligned points fix no single plane, so the vertical one through the first pair that differs
    // in x or y is taken. If all three share x and y, the plane keeps its former equation.
    if (s[0].x != s[1].x || s[0].y != s[1].y) VerticalThrough(s[0], s[1], plane);
    else if (s[1].x != s[2].x || s[1].y != s[2].y) VerticalThrough(s[1], s[2], plane);
    else VerticalThrough(s[0], s[2], plane);
}

// The margin of 0.1 is absolute and serves every coordinate, including z when it is a temperature,
// as in CollectPrismCut.
bool InBox(double x, double p, double q) { return std::min(p, q) - 0.1 <= x && x <= std::max(p, q) + 0.1; }

// Scene height with a range; 0 for every temperature without a usable one.
double HeightIn(double T, double tmin, double tmax, double h) {
    if (!HasTemperatureRange(tmin, tmax)) return 0.0;
    // Tmin maps to -h and Tmax to +h. With a range of 300 to 500 and h = 10, a temperature of 350
    // lands at -5.
    return (T - tmin) * 2 * h / (tmax - tmin) - h;
}

// "No prism" differs from every prism and from itself.
bool Differs(const Prisme* p, const Prisme* q) { return !p || !q || p != q; }

// The frame's six corners: top A, B, C at +H, then the bottom ones at -H.
void FrameCorners(double h, point3D out[6]) {
    const point3D a = ScenePoint(1, 0, 0), b = ScenePoint(0, 1, 0), c = ScenePoint(0, 0, 1);
    // Each bottom corner sits three places after the top corner above it; the edge table in
    // GeneralFace depends on this order.
    out[0] = point3D(a.x, a.y, h), out[1] = point3D(b.x, b.y, h), out[2] = point3D(c.x, c.y, h);
    out[3] = point3D(a.x, a.y, -h), out[4] = point3D(b.x, b.y, -h), out[5] = point3D(c.x, c.y, -h);
}

point3D FaceNormal(const PlanCoupe3D& plane) {
    return plane.Side ? point3D(plane.a, plane.b, plane.c) : point3D(-plane.a, -plane.b, -plane.c);
}

// The cut of every triangle of the prism, in scene coordinates, appended as
// segments.
void PrismSegments(const PartieCoupe3D& cut, const Prisme& prism, double a, double b, double c, double d,
                   std::vector<point3D>& segments) {
    std::vector<point3D> points;
    for (std::uint32_t i : prism.triangles) {
        const Triangle& t = cut.Filed[i];
        point3D v[3] = {t.Vertex[0], t.Vertex[1], t.Vertex[2]};
        // Only the local copy is converted, so the filed triangle keeps its temperatures for the
        // iso-line cut.
        for (point3D& p : v) p.z = cut.Mesh.SceneZ(p.z);
        points.clear();
        CutVertices(v, a, b, c, d, points);
        // Drawn as lines, an odd last point makes no segment.
        segments.insert(segments.end(), points.begin(), points.begin() + static_cast<long>(points.size() & ~1u));
    }
}

void VerticalFace(const PartieCoupe3D& cut, const PlanCoupe3D& plane, CutFace& face) {
    point3D f[6];
    FrameCorners(cut.H, f);
    face.kind = CutFace::Vertical;
    face.corners.clear();
    face.bottom.clear();
    const point3D top[3] = {f[0], f[1], f[2]}, bottom[3] = {f[3], f[4], f[5]};
    // Top and bottom are cut by the same edge order, so with c = 0 corner i of one list stands
    // straight above corner i of the other.
    CutVertices(top, plane.a, plane.b, plane.c, plane.d, face.corners);
    CutVertices(bottom, plane.a, plane.b, plane.c, plane.d, face.bottom);
    face.normal = FaceNormal(plane);
}

void GeneralFace(const PartieCoupe3D& cut, const PlanCoupe3D& plane, CutFace& face) {
    point3D f[6];
    FrameCorners(cut.H, f);
    bool flag[6];
    for (int i = 0; i < 6; ++i) flag[i] = Dot(f[i], plane.a, plane.b, plane.c) >= plane.d;
    // Top edges, vertical edges, bottom edges.
    static const int edges[9][2] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
    int crossed = 0, vertical = 0;
    std::vector<point3D> points;
    for (int e = 0; e < 9; ++e) {
        const int p = edges[e][0], q = edges[e][1];
        // An edge is crossed only when its ends lie on different sides; a corner exactly on the
        // plane counts as being on the upper side.
        if (flag[p] == flag[q]) continue;
        ++crossed;
        if (e >= 3 && e < 6) ++vertical;
        point3D x;
        // A plane of far-off numbers gives no usable corner (nor an order around them).
        if (EdgeCutPoint(f[p], f[q], plane.a, plane.b, plane.c, plane.d, false, x) && std::isfinite(x.x) &&
            std::isfinite(x.y) && std::isfinite(x.z))
            points.push_back(x);
    }
    // No crossed vertical edge means that the top and bottom triangles are split alike, two edges
    // each. The plane then passes through both ends of the frame and is drawn as a vertical face.
    if (crossed == 4 && vertical == 0) {
        VerticalFace(cut, plane, face);
        return;
    }
    // A plane section of this frame has three to five corners here. With fewer usable points no
    // polygon can be formed, and `face` stays as the caller passed it.
    if (crossed < 3 || crossed > 5 || points.size() < 3) return;
    // In order around the polygon: by angle about its centre, in the plane.
    point3D centre;
    for (const point3D& p : points) centre.x += p.x, centre.y += p.y, centre.z += p.z;
    const double n = static_cast<double>(points.size());
    centre.x /= n, centre.y /= n, centre.z /= n;
    const point3D normal(plane.a, plane.b, plane.c);
    const point3D u = Sub(points[0], centre);
    // This is perpendicular to u within the plane. Its length also carries the length of the
    // normal, which stretches the angles below but does not change their order.
    const point3D v = Cross(normal, u);
    std::vector<std::pair<double, point3D>> around;
    for (const point3D& p : points) {
        const point3D r = Sub(p, centre);
        around.emplace_back(std::atan2(Dot(r, v), Dot(r, u)), p);
    }
    std::stable_sort(around.begin(), around.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    face.kind = CutFace::Polygon;
    face.corners.clear();
    for (const auto& e : around) face.corners.push_back(e.second);
    face.normal = FaceNormal(plane);
}

}  // namespace

// ---- plane ----

void ComputePlaneEquation(PlanCoupe3D& plane) {
    switch (plane.Kind) {
    case 'T':
        // For this kind d is a temperature and not a scene height; ComputeCutGeometry converts it
        // before cutting.
        plane.a = 0, plane.b = 0, plane.c = 1, plane.d = plane.Temperature;
        break;
    case 'K': VerticalThrough(SceneOf(plane.P1), SceneOf(plane.P2), plane); break;
    case 'P':
    case 'Q': {
        // The normal runs from the middle of P1 and P2 to P4, and the plane passes through P1.
        // With P1 (0, 0, 0), P2 (2, 0, 0) and P4 (1, 3, 0) the normal is (0, 3, 0) and d is 0.
        const point3D m((plane.P1.x + plane.P2.x) / 2, (plane.P1.y + plane.P2.y) / 2, (plane.P1.z + plane.P2.z) / 2);
        plane.a = plane.P4.x - m.x, plane.b = plane.P4.y - m.y, plane.c = plane.P4.z - m.z;
        plane.d = Dot(plane.P1, plane.a, plane.b, plane.c);
        break;
    }
    case 'L': FreePlane(plane); break;
    default: break;
    }
}

// The defining points are not compared, so moving one shows up only once ComputePlaneEquation has
// changed the coefficients. Comparisons are exact, and a NaN coefficient counts as a change.
bool PlaneChanged(const PlanCoupe3D& p, const PlanCoupe3D& s) {
    return p.a != s.a || p.b != s.b || p.c != s.c || p.d != s.d || p.Kind != s.Kind ||
           p.Temperature != s.Temperature || p.Active != s.Active || p.Side != s.Side || p.Secant != s.Secant;
}

void CopyPlane(PlanCoupe3D& target, const PlanCoupe3D& source) { target = source; }

// ---- mesh ----

void meshPrisme::AddLevel(double T) {
    auto it = levels.begin();
    while (it != levels.end() && *it < T) ++it;
    if (it != levels.end() && *it == T) return;
    levels.insert(it, T);
}

int meshPrisme::LayerIndex(double T) const {
    // A temperature equal to a level belongs to the layer below it. With levels 300, 400 and 500,
    // both 350 and 400 give 0, 300 gives -1 and 600 gives 2, one past the last layer, hence the
    // HasLayer test in the callers.
    const auto below = std::lower_bound(levels.begin(), levels.end(), T) - levels.begin();
    return static_cast<int>(below) - 1;
}

double meshPrisme::SceneZ(double T) const { return HeightIn(T, Tmin, Tmax, H); }

void meshPrisme::BuildMesh() {
    double gap = 0;
    // The widest gap becomes the common step, so the levels in between are replaced: 300, 350, 500
    // has a gap of 150 and becomes 300, 450, 500, with a thinner last layer.
    for (size_t i = 1; i < levels.size(); ++i) gap = std::max(gap, levels[i] - levels[i - 1]);
    if (levels.size() >= 2) {
        const double first = levels.front(), last = levels.back();
        std::vector<double> regular;
        for (double t = first; t < last; t += gap) {
            regular.push_back(t);
            if (!(t + gap > t)) break;  // a step below the spacing of doubles there
        }
        regular.push_back(last);
        levels = std::move(regular);
    }
    subdivisions = 5.0;
    layers.clear();
    const int n = 5;
    // Fewer than two levels leave no layer at all, and later prism searches then find nothing.
    for (size_t l = 0; l + 1 < levels.size(); ++l) {
        building.clear();
        auto add = [&](point3D c1, point3D c2, point3D c3) {
            Prisme p;
            p.zlow = levels[l], p.zhigh = levels[l + 1];
            p.corner[0] = c1, p.corner[1] = c2, p.corner[2] = c3;
            for (int k = 0; k < 3; ++k) p.sceneCorner[k] = SceneOf(p.corner[k]);
            // Prisms are added in the same order in every layer, so one index names the same
            // ground triangle at each height. ComputeCutGeometry relies on this for kind 'P'.
            p.index = static_cast<int>(building.size());
            p.displayZlow = SceneZ(p.zlow), p.displayZhigh = SceneZ(p.zhigh);
            building.push_back(std::move(p));
        };
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j) {
                const double di = i, dj = j, dn = n;
                // The three fractions of a corner sum to 1. For i = j = 0 the corners are (0, 1,
                // 0), (0, 0.8, 0.2) and (0.2, 0.8, 0).
                add(point3D(di / dn, 1 - dj / dn, (dj - di) / dn), point3D(di / dn, 1 - (dj + 1) / dn, (dj + 1 - di) / dn),
                    point3D((di + 1) / dn, 1 - (dj + 1) / dn, (dj - di) / dn));
                // The inverted triangle fills the gap beside the upright one. In the last row its
                // first corner would have a fraction of -0.2, so it is left out; a layer holds 15
                // upright and 10 inverted prisms.
                if (j <= n - 2)
                    add(point3D((di + 1) / dn, 1 - (dj + 2) / dn, (dj + 1 - di) / dn),
                        point3D((di + 1) / dn, 1 - (dj + 1) / dn, (dj - di) / dn),
                        point3D(di / dn, 1 - (dj + 1) / dn, (dj + 1 - di) / dn));
            }
        layers.push_back(building);
    }
    building.clear();
}

bool meshPrisme::ContainsPoint(const Prisme& prism, const point3D& p) const {
    // Height is compared as a temperature while x and y are scene coordinates, so `p` must mix
    // them as the filed triangles do.
    if (!(prism.zlow <= p.z && p.z <= prism.zhigh)) return false;
    for (int k = 0; k < 3; ++k) {
        const point3D& P = prism.sceneCorner[k];
        const point3D& Q = prism.sceneCorner[(k + 1) % 3];
        const double cross = (Q.x - P.x) * (p.y - P.y) - (Q.y - P.y) * (p.x - P.x);
        // A point is inside when it lies to the left of each side, with corners running
        // counter-clockwise. The small negative limit accepts points on a shared side despite
        // rounding, so neighbours can both claim one and FindPrism returns the first.
        if (!(cross >= -0.001)) return false;
    }
    return true;
}

bool meshPrisme::IsCutByPlane(const Prisme& prism, double a, double b, double c, double d) const {
    int above = 0;
    for (int k = 0; k < 3; ++k) {
        const point3D& s = prism.sceneCorner[k];
        above += a * s.x + b * s.y + c * prism.displayZhigh >= d;
        above += a * s.x + b * s.y + c * prism.displayZlow >= d;
    }
    // The comparisons add up as 0 or 1 over six corners; a sum of 0 or 6 means that the whole
    // prism lies on one side. The test uses scene heights, so d must not be a temperature.
    return above != 0 && above != 6;
}

// ---- cut part ----

const Prisme* PartieCoupe3D::FindPrism(const point3D& p) const {
    const int k = Mesh.LayerIndex(p.z);
    if (!Mesh.HasLayer(k)) return nullptr;
    for (const Prisme& prism : Mesh.layers[static_cast<size_t>(k)])
        if (Mesh.ContainsPoint(prism, p)) return &prism;
    return nullptr;
}

Prisme* PartieCoupe3D::FindPrism(const point3D& p) {
    // Dropping const is allowed here because this overload is called on an object that may be
    // changed.
    return const_cast<Prisme*>(static_cast<const PartieCoupe3D*>(this)->FindPrism(p));
}

void PartieCoupe3D::PlaceTriangles(std::vector<Triangle> triangles) {
    Filed = std::move(triangles);
    for (size_t i = 0; i < Filed.size(); ++i) {
        const Triangle& t = Filed[i];
        const auto index = static_cast<std::uint32_t>(i);
        // The samples of an edge: a prism is filed again once the walk has left
        // it, or has met no prism since.
        auto sample = [&](const point3D& u, const point3D& w, Prisme* last) {
            // Eleven samples from end to end, both ends included; a prism the edge crosses between
            // two samples is not recorded.
            for (int s = 0; s <= 10; ++s) {
                const double f = s * 0.1;
                const point3D p(u.x + (w.x - u.x) * f, u.y + (w.y - u.y) * f, u.z + (w.z - u.z) * f);
                Prisme* found = FindPrism(p);
                if (found && Differs(found, last)) found->triangles.push_back(index);
                last = found;
            }
        };
        Prisme* p0 = FindPrism(t.Vertex[0]);
        Prisme* p1 = FindPrism(t.Vertex[1]);
        Prisme* p2 = FindPrism(t.Vertex[2]);
        if (p0) p0->triangles.push_back(index);
        if (Differs(p0, p1)) sample(t.Vertex[0], t.Vertex[1], p0);
        // When the third vertex shares a prism with either of the others, its edges are not
        // walked. Otherwise both walks end in its prism, so an index can be filed there twice.
        if (Differs(p0, p2) && Differs(p2, p1)) {
            sample(t.Vertex[0], t.Vertex[2], p0);
            sample(t.Vertex[1], t.Vertex[2], p1);
        }
    }
}

std::size_t PartieCoupe3D::FiledCount() const {
    std::size_t n = 0;
    for (const auto& layer : Mesh.layers)
        for (const Prisme& p : layer) n += p.triangles.size();
    return n;
}

void SetupCutPart(PartieCoupe3D& cut, double tmin, double tmax, char dataUnit, char displayUnit, double massA,
                  double massB, double massC, double h, const PlanCoupe3D& plane) {
    cut.Tmin = tmin, cut.Tmax = tmax;
    cut.DataUnit = dataUnit, cut.DisplayUnit = displayUnit;
    cut.MassA = massA, cut.MassB = massB, cut.MassC = massC;
    cut.H = h;
    CopyPlane(cut.Plane, plane);
    // The levels must be collected again with AddDomainLevels before BuildMesh, or temperatures of
    // an earlier state would stay in the mesh.
    cut.Mesh.levels.clear();
    cut.Mesh.Tmin = tmin, cut.Mesh.Tmax = tmax, cut.Mesh.H = h;
}

void AddDomainLevels(PartieCoupe3D& cut, const domaine3D& domain) {
    for (const SectionNode* level = domain.Levels; level; level = level->NextLevel)
        if (level->Section) cut.Mesh.AddLevel(level->Section->T);
}

// ---- cut of a triangle ----

bool EdgeCutPoint(const point3D& P, const point3D& Q, double a, double b, double c, double d, bool boxed,
                  point3D& out) {
    // The line through P and Q as two equations in a coordinate where they differ.
    double m[3][3], rhs[3];
    // The first row is the plane and the other two describe the line; solving all three gives the
    // common point. For P (0, 0, 0), Q (2, 4, 10) and the plane z = 4, s is 0.4 and p is 0.2, so
    // the point is (0.8, 1.6, 4).
    m[0][0] = a, m[0][1] = b, m[0][2] = c, rhs[0] = d;
    if (P.z != Q.z) {
        const double s = (P.y - Q.y) / (P.z - Q.z), e = P.y - P.z * s;
        const double p = (P.x - Q.x) / (P.z - Q.z), f = P.x - P.z * p;
        m[1][0] = 0, m[1][1] = 1, m[1][2] = -s, rhs[1] = e;   // y - s·z = e
        m[2][0] = 1, m[2][1] = 0, m[2][2] = -p, rhs[2] = f;   // x - p·z = f
    } else if (P.y != Q.y) {
        const double s = (P.x - Q.x) / (P.y - Q.y), e = P.x - P.y * s;
        const double p = (P.z - Q.z) / (P.y - Q.y), f = P.z - P.y * p;
        m[1][0] = 1, m[1][1] = -s, m[1][2] = 0, rhs[1] = e;   // x - s·y = e
        m[2][0] = 0, m[2][1] = -p, m[2][2] = 1, rhs[2] = f;   // z - p·y = f
    } else if (P.x != Q.x) {
        const double s = (P.y - Q.y) / (P.x - Q.x), e = P.y - P.x * s;
        const double p = (P.z - Q.z) / (P.x - Q.x), f = P.z - P.x * p;
        m[1][0] = -s, m[1][1] = 1, m[1][2] = 0, rhs[1] = e;   // y - s·x = e
        m[2][0] = -p, m[2][1] = 0, m[2][2] = 1, rhs[2] = f;   // z - p·x = f
    } else {
        return false;
    }
    double inv[3][3];
    // An edge parallel to the plane has a zero determinant and yields no point; `out` is then left
    // untouched.
    if (!Inverse3(m, inv)) return false;
    const point3D x(inv[0][0] * rhs[0] + inv[0][1] * rhs[1] + inv[0][2] * rhs[2],
                    inv[1][0] * rhs[0] + inv[1][1] * rhs[1] + inv[1][2] * rhs[2],
                    inv[2][0] * rhs[0] + inv[2][1] * rhs[1] + inv[2][2] * rhs[2]);
    // The solution lies on the endless line through P and Q, so `boxed` limits it to the span of
    // the edge.
    if (boxed && !(InBox(x.z, P.z, Q.z) && InBox(x.y, P.y, Q.y) && InBox(x.x, P.x, Q.x))) return false;
    out = x;
    return true;
}

void CutVertices(const point3D v[3], double a, double b, double c, double d, std::vector<point3D>& out) {
    const double s[3] = {Dot(v[0], a, b, c), Dot(v[1], a, b, c), Dot(v[2], a, b, c)};
    const bool flag[3] = {s[0] >= d, s[1] >= d, s[2] >= d};
    static const int edges[3][2] = {{0, 1}, {0, 2}, {2, 1}};
    for (const auto& e : edges) {
        // Either no edge or two edges of a triangle have ends on different sides, so the points
        // normally come in pairs.
        if (flag[e[0]] == flag[e[1]]) continue;
        point3D x;
        if (EdgeCutPoint(v[e[0]], v[e[1]], a, b, c, d, true, x)) out.push_back(x);
    }
    const bool on[3] = {s[0] == d, s[1] == d, s[2] == d};
    // An edge lying in the plane is added by itself, since its two ends are on the same side. With
    // z = 0, 0, 5 and the plane z = 0 it is the only segment; with 0, 0, -5 the two crossings
    // already give it, and it appears twice.
    if (on[0] && on[1]) out.push_back(v[0]), out.push_back(v[1]);
    else if (on[0] && on[2]) out.push_back(v[0]), out.push_back(v[2]);
    else if (on[1] && on[2]) out.push_back(v[1]), out.push_back(v[2]);
}

void CutTriangle(Triangle& t, double a, double b, double c, double d) { CutVertices(t.Vertex, a, b, c, d, t.CutPoints); }

// ---- geometry of the cut list ----

CutGeometry ComputeCutGeometry(const PartieCoupe3D& cut, const PlanCoupe3D& plane) {
    CutGeometry g;
    const meshPrisme& mesh = cut.Mesh;
    const double a = plane.a, b = plane.b, c = plane.c, d = plane.d;
    if (plane.Kind == 'T') {
        // The layer is looked up by temperature, but PrismSegments cuts in scene coordinates and
        // needs the converted height.
        const double zs = mesh.SceneZ(d);
        const int k = mesh.LayerIndex(d);
        if (mesh.HasLayer(k))
            for (const Prisme& p : mesh.layers[static_cast<size_t>(k)])
                if (!p.triangles.empty()) PrismSegments(cut, p, a, b, c, zs, g.segments);
        if (c != 0) {
            const double z = HeightIn(d, cut.Tmin, cut.Tmax, cut.H);
            g.face.kind = CutFace::Isotherm;
            for (const point3D& s : {ScenePoint(1, 0, 0), ScenePoint(0, 1, 0), ScenePoint(0, 0, 1)})
                g.face.corners.emplace_back(s.x, s.y, z);
            g.face.normal = point3D(0, 0, plane.Side ? 1 : -1);
        }
    } else if (plane.Kind == 'P') {
        if (!mesh.layers.empty()) {
            std::vector<size_t> cutIndices;
            const std::vector<Prisme>& lowest = mesh.layers.front();
            // With c = 0 the side test does not depend on height, so the positions found in the
            // lowest layer hold for every layer above and need no new test.
            for (size_t i = 0; i < lowest.size(); ++i)
                if (mesh.IsCutByPlane(lowest[i], a, b, c, d)) cutIndices.push_back(i);
            for (const auto& layer : mesh.layers)
                for (size_t i : cutIndices)
                    if (i < layer.size() && !layer[i].triangles.empty())
                        PrismSegments(cut, layer[i], a, b, c, d, g.segments);
        }
        VerticalFace(cut, plane, g.face);
    } else {
        for (const auto& layer : mesh.layers)
            for (const Prisme& p : layer)
                if (!p.triangles.empty() && mesh.IsCutByPlane(p, a, b, c, d))
                    PrismSegments(cut, p, a, b, c, d, g.segments);
        GeneralFace(cut, plane, g.face);
    }
    return g;
}

// ---- rebuild ----

void RebuildCut(ternaire3D& model, bool force) {
    if (Hooks3D().CutRebuildState) Hooks3D().CutRebuildState();
    AnimationPauseScope pause;
    WaitBoxScope wait;
    // The hook, the pause and the wait box come before this test, so they take effect even when
    // nothing is rebuilt.
    if (model.CutComputed && !force) return;
    PartieCoupe3D& cut = model.Cut;
    // This must precede SetupCutPart, which copies the plane with its coefficients.
    ComputePlaneEquation(*model.Plane);
    SetupCutPart(cut, model.Tmin, model.Tmax, model.DataUnit, model.DisplayUnit, model.MassA, model.MassB,
                 model.MassC, SceneHalfHeight, *model.Plane);
    for (const domaine3D& d : model.Domains)
        if (d.Visible) AddDomainLevels(cut, d);
    // The mesh needs all levels first, and the triangles need the finished mesh: the filed indices
    // live inside its prisms, and building it again would drop them.
    cut.Mesh.BuildMesh();
    // The list is passed by value, so the model keeps its own triangles for the next rebuild.
    cut.PlaceTriangles(model.CutTriangles);
    model.CutComputed = true;
    if (cut.IsoLinesOn) BuildIsoLines(cut, cut.IsoLineStep);
    cut.Recompile = true;
}

// ---- iso-temperature lines ----

bool IsoLineTemperatures(const PartieCoupe3D& cut, double step, std::vector<double>& temperatures) {
    temperatures.clear();
    const double range = cut.Tmax - cut.Tmin;
    // The negated form also refuses a NaN step or range, and an empty range refuses every step.
    if (!(step > 0 && step <= range)) return false;
    // A count, not T := T - step: a step below half an ulp of T would never
    // move it.
    if (!(range / step + 1 <= kMaxIsoLineCount)) return false;
    for (long k = 0;; ++k) {
        // Multiplying by k instead of subtracting repeatedly keeps rounding errors from adding up
        // along the lines.
        const double T = cut.Tmax - static_cast<double>(k) * step;
        if (!(T >= cut.Tmin)) break;
        // BuildIsoLines indexes the layers without asking again, so this filter is what keeps its
        // index valid.
        if (cut.Mesh.HasLayer(cut.Mesh.LayerIndex(T))) temperatures.push_back(T);
    }
    return true;
}

void CollectPrismCut(const PartieCoupe3D& cut, const Prisme& prism, double a, double b, double c, double d,
                     std::vector<std::vector<point3D>>& segments) {
    for (std::uint32_t i : prism.triangles) {
        std::vector<point3D> points;
        // The vertices go in unconverted, so d is a temperature here. Each filed triangle gets its
        // own list, which stays empty when the plane misses it.
        CutVertices(cut.Filed[i].Vertex, a, b, c, d, points);
        segments.push_back(std::move(points));
    }
}

std::string IsoLineStepMessage(const PartieCoupe3D& cut) {
    return "erreur : le pas doit \xEAtre compris entre 0 et " + platform::FloatToStr(cut.Tmax - cut.Tmin);
}

bool BuildIsoLines(PartieCoupe3D& cut, double step) {
    // Emptied before the step is checked, so a refused step leaves no segments of an earlier one
    // here.
    cut.IsoLineSegments.clear();
    std::vector<double> temperatures;
    if (!IsoLineTemperatures(cut, step, temperatures)) {
        if (Hooks3D().ShowMessage) Hooks3D().ShowMessage(IsoLineStepMessage(cut));
        return false;
    }
    for (double T : temperatures)
        for (const Prisme& p : cut.Mesh.layers[static_cast<size_t>(cut.Mesh.LayerIndex(T))])
            if (!p.triangles.empty()) CollectPrismCut(cut, p, 0, 0, 1, T, cut.IsoLineSegments);
    // The segments keep temperatures as z; only the points for the drawing list are converted to
    // scene heights. They are taken in pairs, so an odd last point is skipped.
    cut.IsoLineListPoints.clear();
    for (const std::vector<point3D>& list : cut.IsoLineSegments)
        for (size_t i = 0; i + 1 < list.size(); i += 2)
            for (size_t k = i; k < i + 2; ++k)
                cut.IsoLineListPoints.emplace_back(list[k].x, list[k].y, cut.Mesh.SceneZ(list[k].z));
    if (Hooks3D().CompileIsoLines) Hooks3D().CompileIsoLines(cut);
    return true;
}
