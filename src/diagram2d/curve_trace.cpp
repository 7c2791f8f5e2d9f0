#include "diagram2d/curve_trace.h"

#include "diagram2d/plot_math.h"
#include "platform/parallel.h"
#include "platform/utiles.h"

#include <algorithm>
#include <cmath>

namespace {

struct Line {
    double m = 0, p = 0;
    bool vertical = false;
};

Line Through(double x1, double y1, double x2, double y2) {
    Line l;
    LineThroughPoints(l.m, l.p, l.vertical, x1, y1, x2, y2);
    return l;
}

bool Intersect(const Line& a, const Line& b, double& x, double& y) {
    if (a.vertical && b.vertical) return false;
    if (!a.vertical && !b.vertical && a.m == b.m) return false;
    if (a.vertical) {
        x = a.m;
        y = b.m * x + b.p;
        return true;
    }
    if (b.vertical) {
        x = b.m;
        y = a.m * x + a.p;
        return true;
    }
    x = (b.p - a.p) / (a.m - b.m);
    y = (a.m * b.p - b.m * a.p) / (a.m - b.m);
    return true;
}

class Tracer {
public:
    Tracer(const TDiagramGraph& g, CurveTrace& t, bool symbols) : g_(g), t_(t), symbols_(symbols) {}

    void Add(double x, double y) {
        double px, py;
        const bool in = PlotPixel(g_, g_.DisplayTransform(x, g_.XScale, 0), g_.DisplayTransform(y, g_.YScale, 1), px, py);
        if (in && symbols_) t_.symbols.emplace_back(static_cast<int>(px), static_cast<int>(py));
        if (have_) {
            if (in && pin_) {
                Emit(QPoint(static_cast<int>(ppx_), static_cast<int>(ppy_)), QPoint(static_cast<int>(px), static_cast<int>(py)));
            } else {
                QPoint a, b;
                if (ClipSegment(g_.PlotRect, ppx_, ppy_, pin_, px, py, in, a, b)) Emit(a, b);
            }
        }
        have_ = true;
        ppx_ = px;
        ppy_ = py;
        pin_ = in;
    }

private:
    // Joins the piece to the last run when it starts where that run ends.
    void Emit(const QPoint& a, const QPoint& b) {
        if (a == b) return;
        if (!t_.points.empty() && t_.points.back() == a) {
            t_.points.push_back(b);
            return;
        }
        t_.runs.push_back(t_.points.size());
        t_.points.push_back(a);
        t_.points.push_back(b);
    }

    const TDiagramGraph& g_;
    CurveTrace& t_;
    bool symbols_;
    bool have_ = false;
    double ppx_ = 0, ppy_ = 0;
    bool pin_ = false;
};

}  // namespace

bool ClipSegment(const platform::TRect& r, double px, double py, bool pin, double qx, double qy, bool qin, QPoint& a,
                 QPoint& b) {
    if (pin && qin) {
        a = QPoint(static_cast<int>(px), static_cast<int>(py));
        b = QPoint(static_cast<int>(qx), static_cast<int>(qy));
        return true;
    }
    const Line seg = Through(px, py, qx, qy);
    const Line borders[4] = {{0, static_cast<double>(r.Bottom), false},
                             {0, static_cast<double>(r.Top), false},
                             {static_cast<double>(r.Left), 0, true},
                             {static_cast<double>(r.Right), 0, true}};
    const double xlo = std::min(px, qx), xhi = std::max(px, qx);
    const double ylo = std::min(py, qy), yhi = std::max(py, qy);
    QPoint ends[2];
    int filled = 0;
    bool any = false;
    QPoint last;
    for (const Line& border : borders) {
        double x, y;
        if (!Intersect(seg, border, x, y)) continue;
        if (!(x >= xlo && x <= xhi && y >= ylo && y <= yhi)) continue;
        if (!(x >= r.Left - 1 && x <= r.Right + 1 && y >= r.Top - 1 && y <= r.Bottom + 1)) continue;
        const QPoint c(static_cast<int>(x), static_cast<int>(y));
        last = c;
        any = true;
        ends[filled % 2] = c;
        ++filled;
    }
    if (pin || qin) {
        if (!any) return false;
        a = pin ? QPoint(static_cast<int>(px), static_cast<int>(py)) : QPoint(static_cast<int>(qx), static_cast<int>(qy));
        b = last;
        if (!pin) std::swap(a, b);
        return true;
    }
    if (filled < 2) return false;
    a = ends[0];
    b = ends[1];
    return true;
}

namespace {

// Whether the display transform keeps the order of values on both axes over the
// compositions [xlo, xhi], so that the pixels of a box's corners bound the
// pixels of everything inside it.
bool MonotoneDisplay(const TDiagramGraph& g, double xlo, double xhi) {
    if (g.XScale != 0 || g.YScale != 0) return false;
    if (!g.IsBinary || g.MoleDisplay) return true;
    // The mass conversion rises wherever its denominator stays positive.
    return g.Mass[0] > 0 && g.Mass[1] > 0 && xlo >= 0 && xhi <= 1;
}

// The pixel column or row that a whole range of untruncated pixel positions
// falls in, or false when it spans more than one. The margin keeps rounding
// differences between the samples and the bound from deciding the answer.
bool OnePixel(double lo, double hi, double& pixel) {
    const double margin = 1e-6 * (1 + std::fabs(lo) + std::fabs(hi));
    const double a = std::trunc(lo - margin), b = std::trunc(hi + margin);
    if (a != b || !std::isfinite(a)) return false;
    pixel = a;
    return true;
}

// True when every smoothed sample between control points c1 and c2 (with their
// neighbours c0 and c3) lands on one pixel inside the plot: the segment then
// adds nothing to the polyline and its samples need not be computed. The
// segment lies in the hull of its Bezier control points.
bool SegmentOnOnePixel(const TDiagramGraph& g, const GraphPoint& c0, const GraphPoint& c1, const GraphPoint& c2,
                       const GraphPoint& c3) {
    const double bx[4] = {c1.x, c1.x + (c2.x - c0.x) / 6, c2.x - (c3.x - c1.x) / 6, c2.x};
    const double by[4] = {c1.y, c1.y + (c2.y - c0.y) / 6, c2.y - (c3.y - c1.y) / 6, c2.y};
    double xlo = bx[0], xhi = bx[0], ylo = by[0], yhi = by[0];
    for (int k = 1; k < 4; ++k) {
        xlo = std::min(xlo, bx[k]);
        xhi = std::max(xhi, bx[k]);
        ylo = std::min(ylo, by[k]);
        yhi = std::max(yhi, by[k]);
    }
    if (!(std::isfinite(xlo) && std::isfinite(xhi) && std::isfinite(ylo) && std::isfinite(yhi))) return false;
    if (!MonotoneDisplay(g, xlo, xhi)) return false;
    // Temperatures are drawn rounded to the hundredth.
    ylo -= 0.006;
    yhi += 0.006;
    const platform::TRect& r = g.PlotRect;
    const double w = r.Width(), h = r.Height();
    auto column = [&](double x) { return r.Left + w * (g.DisplayTransform(x, g.XScale, 0) - g.XMin) / (g.XMax - g.XMin); };
    auto row = [&](double y) { return r.Bottom - h * (g.DisplayTransform(y, g.YScale, 1) - g.YMin) / (g.YMax - g.YMin); };
    const double x0 = column(xlo), x1 = column(xhi), y0 = row(ylo), y1 = row(yhi);
    double px, py;
    if (!OnePixel(std::min(x0, x1), std::max(x0, x1), px) || !OnePixel(std::min(y0, y1), std::max(y0, y1), py))
        return false;
    return px >= r.Left && px <= r.Right && py >= r.Top && py <= r.Bottom;
}

// The smoothed two-phase curve as the tracer sees it, sampled as SmoothCurve
// samples it, but with the segments that stay on one pixel of the plot left out:
// such a segment only repeats the pixel where the previous one ended (its first
// point), so the polyline is the same. A run of samples restarts on the first
// point of its first segment, which the tracer already holds. With symbols
// every sample is a symbol: nothing is left out.
void TraceSmoothed(const TDiagramGraph& g, const GraphPointList& p, Tracer& tracer, bool everySample) {
    static const SmoothWeights weights(20);
    auto add = [&tracer](double x, double y) { tracer.Add(x, RoundHundredth(y)); };
    const size_t n = p.size();
    if (everySample) {
        ForEachSmoothSampleRange(p, 0, n, weights, add);
        return;
    }
    size_t from = 0;  // first segment not yet sampled
    for (size_t j = 0; j + 1 < n; ++j) {
        const GraphPoint& c0 = p[j == 0 ? 0 : j - 1];
        const GraphPoint& c3 = p[j + 2 < n ? j + 2 : n - 1];
        if (!SegmentOnOnePixel(g, c0, p[j], p[j + 1], c3)) continue;
        if (from < j) ForEachSmoothSampleRange(p, from, j, weights, add);
        from = j + 1;
    }
    if (from + 1 < n) ForEachSmoothSampleRange(p, from, n - 1, weights, add);
}

}  // namespace

void TraceBinaryCurve(const TDiagramGraph& g, const SGraph& curve, CurveTrace& trace, bool everySample) {
    trace.Clear();
    const bool symbols = (curve.Flags & 2) != 0;
    Tracer tracer(g, trace, symbols);
    if (curve.Kind == ckTwoPhase && NeedsSmoothing(curve.Points)) {
        TraceSmoothed(g, curve.Points, tracer, everySample || symbols);
    } else {
        for (const GraphPoint& p : curve.Points) tracer.Add(p.x, p.y);
    }
}

void CollapseColumnWalks(const QPoint* points, size_t count, std::vector<QPoint>& out) {
    out.clear();
    auto add = [&out](const QPoint& p) {
        if (out.empty() || out.back() != p) out.push_back(p);
    };
    for (size_t i = 0; i < count;) {
        size_t e = i;
        while (e + 1 < count && points[e + 1].x() == points[i].x()) ++e;
        if (e < i + 5) {
            for (size_t k = i; k <= e; ++k) add(points[k]);
        } else {
            // The segments at the stretch's ends stay as they are; in between,
            // the walk from vertex i + 1 to vertex e - 1 covers the span of its
            // extremes, as the walk through both extremes does.
            size_t lo = i + 1, hi = i + 1;
            for (size_t k = i + 2; k < e; ++k) {
                if (points[k].y() < points[lo].y()) lo = k;
                if (points[k].y() > points[hi].y()) hi = k;
            }
            for (size_t k : {i, i + 1, std::min(lo, hi), std::max(lo, hi), e - 1, e}) add(points[k]);
        }
        i = e + 1;
    }
}

void TraceBinaryCurves(const TDiagramGraph& g, std::vector<CurveTrace>& traces) {
    const size_t n = g.Curves.size();
    traces.resize(n);
    size_t points = 0;
    for (const SGraph& c : g.Curves) points += c.Points.size();
    if (points < 50000 || n < 2) {
        for (size_t i = 0; i < n; ++i) TraceBinaryCurve(g, g.Curves[i], traces[i]);
        return;
    }
    // The largest curves first, so that no thread is left with a big one at the
    // end; on the threads kept for parallel steps (threads made for each drawing
    // cost their start, and each its own allocator arena).
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&g](size_t a, size_t b) { return g.Curves[a].Points.size() > g.Curves[b].Points.size(); });
    platform::ParallelFor(n, [&](size_t k) { TraceBinaryCurve(g, g.Curves[order[k]], traces[order[k]]); });
}
