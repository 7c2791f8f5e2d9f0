// The display copy of a ternary section and the transforms that rework it: the
// corner rotations, the base swap, the way back to the file's orientation and
// the restriction to a sub-triangle. The curves as read are never changed, so
// the file's section can always be drawn again.
#include "diagram2d/TDiagramGraph.h"

#include "diagram2d/dialog_stores.h"
#include "platform/numbers.h"
#include "platform/prefault.h"
#include "platform/utiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

void TitleRule(TDiagramGraph& g) { g.Title = g.Names[0] + "-" + g.Names[1] + "-" + g.Names[2]; }

// Names and masses of the corners (apex, left, right) take those of the old
// corners `order` gives.
void ReorderCorners(TDiagramGraph& g, const int (&order)[3]) {
    const std::string names[3] = {g.Names[0], g.Names[1], g.Names[2]};
    const double mass[3] = {g.Mass[0], g.Mass[1], g.Mass[2]};
    for (int i = 0; i < 3; ++i) {
        g.Names[i] = names[order[i]];
        g.Mass[i] = mass[order[i]];
    }
}

// Applies a point map to the display copy and the drawn polygons (never to the
// twins, which keep the file's orientation).
template <class Map>
void MoveCorners(TDiagramGraph& g, const int (&order)[3], Map map) {
    for (SGraph& c : g.DisplayCurves)
        for (GraphPoint& p : c.Points) p = map(p);
    for (std::vector<UneSurface>* list : {&g.MonoSurfaces, &g.BiSurfaces, &g.TriSurfaces})
        for (UneSurface& s : *list)
            for (GraphPoint& p : s.Points) p = map(p);
    ReorderCorners(g, order);
    TitleRule(g);
    g.CopyUnrotated = false;
}

// ---- the sub-triangle ----

struct Pixel {
    double x = 0, y = 0;
};

bool operator==(const Pixel& a, const Pixel& b) { return a.x == b.x && a.y == b.y; }

// (p2 - p1) x (p3 - p2): twice the signed area of the triangle p1 p2 p3.
double Cross(const Pixel& p1, const Pixel& p2, const Pixel& p3) {
    return (p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x);
}

// How far outside [0, 1] a segment parameter lies.
double OutsideUnit(double t) { return t < 0 ? -t : t > 1 ? t - 1 : 0; }

class SubTriangle {
public:
    // e the left corner, f the right one, h the apex; s* the sums of the
    // amounts entered for each.
    SubTriangle(Pixel e, Pixel f, Pixel h, double se, double sf, double sh)
        : e_(e), f_(f), h_(h), se_(se), sf_(sf), sh_(sh), area_(Cross(h, f, e)) {}

    // On a side within one unit of cross product counts as inside.
    bool Inside(const Pixel& q) const {
        const double c[3] = {std::trunc(Cross(h_, f_, q)), std::trunc(Cross(f_, e_, q)), std::trunc(Cross(e_, h_, q))};
        return (c[0] >= 0 && c[1] >= 0 && c[2] >= 0) || (c[0] <= 0 && c[1] <= 0 && c[2] <= 0);
    }

    // Both points exactly on the line of one side.
    bool OnOneSideLine(const Pixel& r, const Pixel& q) const {
        for (const auto& s : Sides())
            if (Cross(*s.first, *s.second, r) == 0 && Cross(*s.first, *s.second, q) == 0) return true;
        return false;
    }

    // Where the segment r-q crosses the sides (as segments, not their lines),
    // in the order base, left side, right side; parallel sides have none.
    int Crossings(const Pixel& r, const Pixel& q, Pixel (&out)[3]) const {
        int n = 0;
        const double dx = q.x - r.x, dy = q.y - r.y;
        for (const auto& s : Sides()) {
            const Pixel& a = *s.first;
            const Pixel& b = *s.second;
            const double sx = b.x - a.x, sy = b.y - a.y;
            const double d = dx * sy - dy * sx;
            if (d == 0 || !std::isfinite(d)) continue;
            const double ax = a.x - r.x, ay = a.y - r.y;
            const double t = (ax * sy - ay * sx) / d;  // along r-q
            const double u = (ax * dy - ay * dx) / d;  // along the side
            // A point counted inside may lie a hair outside its side.
            constexpr double kSlack = 1e-9;
            if (OutsideUnit(t) > kSlack || OutsideUnit(u) > kSlack) continue;
            out[n++] = Pixel{a.x + u * sx, a.y + u * sy};
        }
        return n;
    }

    // The entry or exit point of a segment with one end inside: the first
    // crossing that is not the reference end p (when the segment meets the
    // boundary only at p, p itself is the point and nothing is added).
    bool Boundary(const Pixel& r, const Pixel& q, const Pixel& p, Pixel& at) const {
        Pixel c[3];
        const int n = Crossings(r, q, c);
        for (int i = 0; i < n; ++i) {
            if (!(c[i] == p)) {
                at = c[i];
                return true;
            }
        }
        return false;
    }

    // The two points where a segment with both ends outside passes through, in
    // the order of travel (the one farther from q first); false when it does not.
    bool PassThrough(const Pixel& r, const Pixel& q, Pixel& first, Pixel& second) const {
        Pixel c[3];
        const int n = Crossings(r, q, c);
        // Through a corner two sides give the same point: one point, no passage.
        int k = -1;
        for (int i = 1; i < n && k < 0; ++i)
            if (std::hypot(c[i].x - c[0].x, c[i].y - c[0].y) > 1e-9) k = i;
        if (k < 0) return false;
        const double d0 = std::hypot(c[0].x - q.x, c[0].y - q.y);
        const double dk = std::hypot(c[k].x - q.x, c[k].y - q.y);
        first = d0 >= dk ? c[0] : c[k];
        second = d0 >= dk ? c[k] : c[0];
        return true;
    }

    // A pixel to the sub-triangle's fractions of its apex and right corner.
    GraphPoint Convert(const Pixel& p) const {
        double a = Cross(f_, e_, p) / area_;
        double c = Cross(e_, h_, p) / area_;
        a = std::min(1.0, std::max(0.0, a));
        c = std::min(1.0, std::max(0.0, c));
        // Fractions per unit of the amounts entered become fractions per point.
        const double d = a / sh_ + (1 - a - c) / se_ + c / sf_;
        if (d == 0 || !std::isfinite(d)) return GraphPoint{a, c};
        return GraphPoint{a / (sh_ * d), c / (sf_ * d)};
    }

private:
    std::array<std::pair<const Pixel*, const Pixel*>, 3> Sides() const {
        return {{{&e_, &f_}, {&e_, &h_}, {&h_, &f_}}};
    }
    Pixel e_, f_, h_;
    double se_, sf_, sh_;
    double area_;
};

}  // namespace

void TDiagramGraph::MakeDisplayCopy() {
    std::vector<SGraph> copy;
    copy.reserve(Curves.size());
    platform::PrefaultForWrite(copy.data(), Curves.size() * sizeof(SGraph));
    for (size_t i = 0; i < Curves.size(); ++i) copy.emplace_back(Curves[i]).SourceCurve = static_cast<int>(i);
    DisplayCurves.swap(copy);
    CopyUnrotated = true;
}

SGraph* TDiagramGraph::DisplayCurveOf(int curve) {
    if (curve < 0) return nullptr;
    const size_t n = static_cast<size_t>(curve);
    if (n < DisplayCurves.size() && (DisplayCurves[n].SourceCurve == curve || DisplayCurves[n].SourceCurve < 0))
        return &DisplayCurves[n];
    for (SGraph& d : DisplayCurves)
        if (d.SourceCurve == curve) return &d;
    return nullptr;
}

void TDiagramGraph::ResetOrientation() {
    for (int i = 0; i < 3; ++i) {
        Names[i] = FileNames[i];
        Mass[i] = FileMass[i];
    }
    TitleRule(*this);
    CopyUnrotated = true;
    // A copy that does not mirror the curves (a sub-triangle's) is made anew.
    bool mirrors = DisplayCurves.size() == Curves.size();
    for (size_t i = 0; mirrors && i < Curves.size(); ++i) mirrors = DisplayCurves[i].SourceCurve == static_cast<int>(i) ||
                                                                      DisplayCurves[i].SourceCurve < 0;
    if (!mirrors) {
        MakeDisplayCopy();
    } else {
        for (size_t i = 0; i < Curves.size(); ++i) DisplayCurves[i].Points = Curves[i].Points;
    }
    const std::pair<std::vector<UneSurface>*, const std::vector<UneSurface>*> lists[3] = {
        {&MonoSurfaces, &MonoTwins}, {&BiSurfaces, &BiTwins}, {&TriSurfaces, &TriTwins}};
    for (const auto& l : lists) {
        std::vector<UneSurface>& drawn = *l.first;
        const std::vector<UneSurface>& twins = *l.second;
        for (size_t k = 0; k < drawn.size() && k < twins.size(); ++k) {
            UneSurface& s = drawn[k];
            const size_t n = std::min({static_cast<size_t>(std::max(0, s.PointCount)), s.Points.size(),
                                       twins[k].Points.size()});
            for (size_t j = 0; j < n; ++j) s.Points[j] = twins[k].Points[j];
        }
    }
}

void TDiagramGraph::RotateRight() {
    MoveCorners(*this, {1, 2, 0}, [](const GraphPoint& p) { return GraphPoint{1 - p.x - p.y, p.x}; });
}

void TDiagramGraph::RotateLeft() {
    MoveCorners(*this, {2, 0, 1}, [](const GraphPoint& p) { return GraphPoint{p.y, 1 - p.x - p.y}; });
}

void TDiagramGraph::SwapBase() {
    MoveCorners(*this, {0, 2, 1}, [](const GraphPoint& p) { return GraphPoint{p.x, 1 - p.x - p.y}; });
}

bool TDiagramGraph::ApplySubTriangle() { return ApplySubTriangle(Stores().subTriangle); }

bool TDiagramGraph::ApplySubTriangle(const SubTriangleStore& store) {
    // The three points, each scaled to a sum of 1 (the sums are kept).
    double v[3][3], sum[3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) v[i][j] = platform::StrToFloat(TrimText(store.Values[i][j]));
    for (int i = 0; i < 3; ++i) {
        sum[i] = v[i][0] + v[i][1] + v[i][2];
        // A point of no amount at all has no composition.
        if (sum[i] == 0 || !std::isfinite(sum[i])) return false;
        for (int j = 0; j < 3; ++j) v[i][j] /= sum[i];
    }

    // Their pixels and roles: e the leftmost (the lower at equal x), f
    // the rightmost (the higher), h the apex, exchanged with f when it lies
    // below the line from e to f.
    Pixel px[3];
    for (int i = 0; i < 3; ++i) {
        CompositionToPixel(v[i][0], v[i][2], px[i].x, px[i].y);
        SubCorners[i][0] = px[i].x;
        SubCorners[i][1] = px[i].y;
    }
    int e = 0, f = 0;
    for (int i = 1; i < 3; ++i) {
        if (px[i].x < px[e].x || (px[i].x == px[e].x && px[i].y < px[e].y)) e = i;
        if (px[i].x > px[f].x || (px[i].x == px[f].x && px[i].y > px[f].y)) f = i;
    }
    if (e == f) return false;
    int h = 3 - e - f;
    double m = 0, p = 0;
    bool vertical = false;
    LineThroughPoints(m, p, vertical, px[e].x, px[e].y, px[f].x, px[f].y);
    if (!vertical && m * px[h].x + p > px[h].y) std::swap(h, f);
    // Three points on a line (to a pixel) span no triangle.
    const double area = Cross(px[h], px[f], px[e]);
    if (std::trunc(area) == 0 || !std::isfinite(area)) return false;

    Names[0] = store.PointNames[h];
    Names[1] = store.PointNames[e];
    Names[2] = store.PointNames[f];
    TitleRule(*this);
    const SubTriangle sub(px[e], px[f], px[h], sum[e], sum[f], sum[h]);

    // Each curve clipped to the sub-triangle; the curves that reach it
    // are kept, in their order, each knowing the curve it came from.
    std::vector<SGraph> shown;
    auto pixelOf = [this](const GraphPoint& gp) {
        Pixel q;
        CompositionToPixel(gp.x, gp.y, q.x, q.y);
        return q;
    };
    for (size_t ci = 0; ci < Curves.size(); ++ci) {
        const SGraph& source = Curves[ci];
        GraphPointList points;
        auto add = [&](const Pixel& at) { points.push_back(sub.Convert(at)); };
        bool previousInside = false;
        Pixel r;
        for (size_t k = 0; k < source.Points.size(); ++k) {
            const Pixel q = pixelOf(source.Points[k]);
            const bool inside = sub.Inside(q);
            Pixel at, second;
            if (inside) {
                if (k > 0 && !previousInside && sub.Boundary(r, q, q, at)) add(at);
                add(q);
            } else if (previousInside) {
                if (!sub.OnOneSideLine(r, q) && sub.Boundary(r, q, r, at)) add(at);
            } else if (k > 0) {
                if (!sub.OnOneSideLine(r, q) && sub.PassThrough(r, q, at, second)) {
                    add(at);
                    add(second);
                }
            }
            previousInside = inside;
            r = q;
        }
        if (points.empty()) continue;
        SGraph c = source;
        c.Points = std::move(points);
        c.SourceCurve = static_cast<int>(ci);
        shown.push_back(std::move(c));
    }
    DisplayCurves = std::move(shown);
    return true;
}
