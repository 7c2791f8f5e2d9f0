#include "diagram2d/curve_trace.h"

#include "diagram2d/plot_math.h"
#include "platform/utiles.h"

#include <atomic>
#include <thread>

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

void TraceBinaryCurve(const TDiagramGraph& g, const SGraph& curve, CurveTrace& trace) {
    trace.Clear();
    Tracer tracer(g, trace, (curve.Flags & 2) != 0);
    if (curve.Kind == ckTwoPhase && NeedsSmoothing(curve.Points)) {
        ForEachSmoothSample(curve.Points, 20, [&tracer](double x, double y) { tracer.Add(x, RoundHundredth(y)); });
    } else {
        for (const GraphPoint& p : curve.Points) tracer.Add(p.x, p.y);
    }
}

void TraceBinaryCurves(const TDiagramGraph& g, std::vector<CurveTrace>& traces) {
    const size_t n = g.Curves.size();
    traces.resize(n);
    size_t points = 0;
    for (const SGraph& c : g.Curves) points += c.Points.size();
    unsigned workers = std::thread::hardware_concurrency();
    if (workers > 8) workers = 8;
    if (points < 50000 || workers < 2 || n < 2) {
        for (size_t i = 0; i < n; ++i) TraceBinaryCurve(g, g.Curves[i], traces[i]);
        return;
    }
    // The largest curves first, so that no thread is left with a big one at the end.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&g](size_t a, size_t b) { return g.Curves[a].Points.size() > g.Curves[b].Points.size(); });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < n;) TraceBinaryCurve(g, g.Curves[order[k]], traces[order[k]]);
    };
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}
