// The first rewrite of a marked file, the curve functions every step shares and
// the key temperatures.
#include "diagram2d/stability_rewrite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numbers.h"
#include "platform/utiles.h"

using platform::LineList;

TStabilityRewrite::TStabilityRewrite(LineList& fileLines, TDiagramGraph& graph) : lines_(fileLines), graph_(graph) {}

const GraphPointList& TStabilityRewrite::Points(int curve) const {
    static const GraphPointList none;
    if (curve < 0 || curve >= static_cast<int>(graph_.Curves.size())) return none;
    return graph_.Curves[static_cast<size_t>(curve)].Points;
}

// ---- the first rewrite ----

LineList TStabilityRewrite::RewriteStableBin(const LineList& lines) {
    ForgetSmoothedCurves();
    // The pairs are the two curves of each BI block; the curves of other blocks
    // are not written, so they must not shift the pairs.
    std::vector<int> monotone, turning;
    const int n = static_cast<int>(graph_.Curves.size());
    for (int k = 0; k + 1 < n;) {
        if (graph_.Curves[static_cast<size_t>(k)].Kind == ckTwoPhase &&
            graph_.Curves[static_cast<size_t>(k + 1)].Kind == ckTwoPhase) {
            const int cls = ClassifyCurveTrend(Points(k));
            (cls <= 1 ? monotone : turning).push_back(k);
            k += 2;
        } else {
            ++k;
        }
    }
    LineList out;
    out.push_back("STABLE");
    CopyHeader(lines, out);
    // Points [from, to) of pair k as one BI block.
    auto block = [&](int k, size_t from, size_t to) {
        const GraphPointList& a = Points(k);
        const GraphPointList& b = Points(k + 1);
        out.push_back("<DOMAIN>");
        out.push_back("BI");
        out.push_back(graph_.Curves[static_cast<size_t>(k)].Name);
        for (size_t j = from; j < to && j < a.size() && j < b.size(); ++j) FormatTieLine(out, a[j].y, a[j].x, b[j].x);
        out.push_back("</DOMAIN>");
    };
    for (int k : monotone) block(k, 0, Points(k).size());
    for (int k : turning) {
        const std::vector<int> c = FindTurningPoints(Points(k));
        // Consecutive pieces share the turning point.
        block(k, 0, static_cast<size_t>(c[0]));
        for (size_t g = 0; g + 1 < c.size(); ++g) block(k, static_cast<size_t>(c[g] - 1), static_cast<size_t>(c[g + 1]));
    }
    return out;
}

void TStabilityRewrite::CopyHeaderLines(LineList& destination) const { CopyHeader(lines_, destination); }

void TStabilityRewrite::CopyHeader(const LineList& lines, LineList& destination) {
    // From the first line holding "<HEAD>", wherever the header stands. The
    // reader reads the five lines after it; the seventh is the end tag, written
    // as such when the file has none there, so that the header stays seven
    // lines long and nothing of a following block is taken into it.
    size_t head = 0;
    while (head < lines.size() && lines[head].find("<HEAD>") == std::string::npos) ++head;
    if (head >= lines.size()) return;
    auto trimmedRight = [](std::string_view s) {
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
        return s;
    };
    for (size_t i = head; i < head + 6 && i < lines.size(); ++i) destination.push_back(trimmedRight(lines[i]));
    const size_t end = head + 6;
    if (end < lines.size() && UpperText(lines[end]).find("/HEAD") != std::string::npos)
        destination.push_back(trimmedRight(lines[end]));
    else
        destination.push_back("</HEAD>");
}

void TStabilityRewrite::FormatTieLine(LineList& destination, double T, double x1, double x2) {
    destination.push_back(platform::FloatToStr(T) + " " + platform::FloatToStr(x1) + " " + platform::FloatToStr(x2));
}

// ---- curve functions ----

int TStabilityRewrite::ClassifyCurveTrend(const GraphPointList& p) {
    const size_t n = p.size();
    if (n == 1) return 0;
    if (n == 0) return 1;
    const bool rising = p[0].y < p[1].y;
    for (size_t i = 1; i + 1 < n; ++i) {
        if (rising && p[i].y > p[i + 1].y) return 2;
        if (!rising && p[i].y < p[i + 1].y) return 3;
    }
    return rising ? 0 : 1;
}

std::vector<int> TStabilityRewrite::FindTurningPoints(const GraphPointList& p) {
    std::vector<int> out;
    const size_t n = p.size();
    if (n >= 2) {
        bool direction = p[1].y > p[0].y;
        for (size_t s = 1; s + 1 < n; ++s) {
            const bool d = p[s + 1].y > p[s].y;
            if (d != direction) {
                out.push_back(static_cast<int>(s + 1));
                direction = d;
            }
        }
    }
    out.push_back(static_cast<int>(n));
    return out;
}

TStabilityRewrite::TempRange TStabilityRewrite::CurveTempRange(const GraphPointList& points) {
    TempRange r;
    for (const GraphPoint& p : points) {
        if (p.y > r.Tmax) r.Tmax = p.y;
        if (p.y < r.Tmin) r.Tmin = p.y;
    }
    return r;
}

TStabilityRewrite::TempRange TStabilityRewrite::PairsTempRange() const {
    TempRange r;
    for (size_t k = 0; k < graph_.Curves.size(); k += 2) {
        const TempRange c = CurveTempRange(graph_.Curves[k].Points);
        if (c.Tmax > r.Tmax) r.Tmax = c.Tmax;
        if (c.Tmin < r.Tmin) r.Tmin = c.Tmin;
    }
    return r;
}

TStabilityRewrite::CompositionRange TStabilityRewrite::CurveCompositionRange(const GraphPointList& p) {
    CompositionRange r;
    if (p.empty()) return r;
    r.xmax = r.xmin = p[0].x;
    for (size_t i = 1; i < p.size(); ++i) {
        if (p[i].x > r.xmax) {
            r.xmax = p[i].x;
            r.imax = static_cast<int>(i);
        }
        if (p[i].x < r.xmin) {
            r.xmin = p[i].x;
            r.imin = static_cast<int>(i);
        }
    }
    return r;
}

bool TStabilityRewrite::IsVerticalCurve(const GraphPointList& p) { return !p.empty() && p.front().x == p.back().x; }

bool TStabilityRewrite::IsNearVerticalCurve(const GraphPointList& p) {
    if (p.empty()) return false;
    const CompositionRange r = CurveCompositionRange(p);
    return r.xmax - r.xmin < 0.001;
}

const TStabilityRewrite::Smoothed& TStabilityRewrite::SmoothedCurve(int curve) {
    if (smoothed_.size() != graph_.Curves.size()) {
        smoothed_.clear();
        smoothed_.resize(graph_.Curves.size());
    }
    Smoothed& s = smoothed_[static_cast<size_t>(curve)];
    if (s.ready) return s;
    s.ready = true;
    s.L = TDiagramGraph::SmoothCurve(Points(curve), 20);
    const GraphPointList& L = s.L;
    // The first index at or beyond T is the first where the running maximum
    // (rising) or minimum (falling) reaches it, found by halving.
    s.riseAt.resize(L.size());
    s.fallAt.resize(L.size());
    double hi = -std::numeric_limits<double>::infinity(), lo = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < L.size(); ++i) {
        if (L[i].y > hi) hi = L[i].y;
        if (L[i].y < lo) lo = L[i].y;
        s.riseAt[i] = hi;
        s.fallAt[i] = lo;
    }
    s.rising = true;
    for (size_t i = 1; i < L.size(); ++i)
        if (L[i].y != L[0].y) {
            s.rising = !(L[0].y > L[i].y);
            break;
        }
    return s;
}

double TStabilityRewrite::CompositionAtTemperature(int curve, double T) {
    if (curve < 0 || curve >= static_cast<int>(graph_.Curves.size())) return -1;
    const Smoothed& s = SmoothedCurve(curve);
    const GraphPointList& L = s.L;
    if (L.empty()) return -1;
    if (L.front().x == L.back().x) return L.front().x;
    size_t q;
    if (s.rising)
        q = static_cast<size_t>(std::partition_point(s.riseAt.begin(), s.riseAt.end(), [T](double v) { return !(v >= T); }) -
                                s.riseAt.begin());
    else
        q = static_cast<size_t>(std::partition_point(s.fallAt.begin(), s.fallAt.end(), [T](double v) { return !(v <= T); }) -
                                s.fallAt.begin());
    if (q == 0 || q >= L.size()) return -1;
    // The segment that reaches T, from q-1 to q in both directions, so that a
    // crossing in the last segment (and on a curve of two points) is found.
    double m = 0, p = 0;
    bool vertical = false;
    LineThroughPoints(m, p, vertical, L[q - 1].x, L[q - 1].y, L[q].x, L[q].y);
    if (vertical) return m;
    if (m == 0) return -1;
    return (T - p) / m;
}

std::vector<double> TStabilityRewrite::CompositionsAtTemperature(int n, double T) {
    std::vector<double> c{0.0};
    for (int i = 0; i < n && i < static_cast<int>(graph_.Curves.size()); ++i) {
        const double x = CompositionAtTemperature(i, T);
        if (x != -1 && !std::isnan(x)) c.push_back(x);
    }
    c.push_back(1.0);
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    return c;
}

bool TStabilityRewrite::SegmentBoxesOverlap(double a1, double a2, double b1, double b2) {
    const double loA = std::min(a1, a2), hiA = std::max(a1, a2);
    const double loB = std::min(b1, b2), hiB = std::max(b1, b2);
    return loA <= hiB && loB <= hiA;
}

namespace {

// 1 when the temperatures never fall, -1 when they never rise, 0 otherwise.
int TemperatureOrder(const GraphPointList& p) {
    bool up = true, down = true;
    for (size_t i = 1; i < p.size(); ++i) {
        if (!(p[i].y >= p[i - 1].y)) up = false;
        if (!(p[i].y <= p[i - 1].y)) down = false;
    }
    return up ? 1 : down ? -1 : 0;
}

// The segments [from, to) of a curve whose temperature extent may meet [lo, hi]:
// a contiguous run when the curve is monotone in temperature, all otherwise.
void SegmentRange(const GraphPointList& p, int order, double lo, double hi, size_t& from, size_t& to) {
    const size_t segs = p.size() < 2 ? 0 : p.size() - 1;
    from = 0;
    to = segs;
    if (order == 0 || segs == 0) return;
    auto at = [&p](size_t i) { return p[i].y; };
    size_t a = 0, b = segs;
    if (order > 0) {
        // Segment s spans [T(s), T(s+1)]: it meets [lo, hi] when T(s+1) >= lo and T(s) <= hi.
        while (a < b) {
            const size_t m = (a + b) / 2;
            if (at(m + 1) < lo) a = m + 1; else b = m;
        }
        from = a;
        a = from, b = segs;
        while (a < b) {
            const size_t m = (a + b) / 2;
            if (at(m) <= hi) a = m + 1; else b = m;
        }
        to = a;
    } else {
        while (a < b) {
            const size_t m = (a + b) / 2;
            if (at(m + 1) > hi) a = m + 1; else b = m;
        }
        from = a;
        a = from, b = segs;
        while (a < b) {
            const size_t m = (a + b) / 2;
            if (at(m) >= lo) a = m + 1; else b = m;
        }
        to = a;
    }
}

}  // namespace

// What the crossings of two curves need to know of each, worked out once a
// curve when all pairs of curves are met.
struct TStabilityRewrite::CurveStats {
    explicit CurveStats(const GraphPointList& p)
        : range(CurveCompositionRange(p)), temps(CurveTempRange(p)), vertical(IsVerticalCurve(p)), order(TemperatureOrder(p)) {}
    CompositionRange range;
    TempRange temps;
    bool vertical;
    int order;
};

KeyPointList TStabilityRewrite::CurveIntersections(int i, int l) const {
    return Intersections(Points(i), Points(l), CurveStats(Points(i)), CurveStats(Points(l)));
}

KeyPointList TStabilityRewrite::Intersections(const GraphPointList& P, const GraphPointList& Q, const CurveStats& si,
                                              const CurveStats& sl) {
    KeyPointList out;
    if (P.empty() || Q.empty()) return out;
    const CompositionRange &ri = si.range, &rl = sl.range;
    if (ri.xmax < rl.xmin || rl.xmax < ri.xmin) return out;
    const bool vi = si.vertical, vl = sl.vertical;
    if (vi && vl) return out;
    if (vi || vl) {
        const GraphPointList& V = vi ? P : Q;
        const GraphPointList& S = vi ? Q : P;
        const double xv = V[0].x;
        if (!(0.002 < xv && xv < 0.998)) return out;
        for (size_t s = 0; s + 1 < S.size(); ++s) {
            if (!(std::min(S[s].x, S[s + 1].x) <= xv && xv <= std::max(S[s].x, S[s + 1].x))) continue;
            double m = 0, p = 0;
            bool vertical = false;
            LineThroughPoints(m, p, vertical, S[s].x, S[s].y, S[s + 1].x, S[s + 1].y);
            // A segment on the vertical line itself meets it along its length, at no one point.
            if (vertical) continue;
            out.push_back({xv, m * xv + p});
        }
        return out;
    }
    // No two segments meet in temperature when the curves do not.
    if (si.temps.Tmax < sl.temps.Tmin || sl.temps.Tmax < si.temps.Tmin) return out;
    const int orderL = sl.order;
    for (size_t q = 0; q + 1 < P.size(); ++q) {
        const GraphPoint& a1 = P[q];
        const GraphPoint& a2 = P[q + 1];
        size_t from = 0, to = 0;
        SegmentRange(Q, orderL, std::min(a1.y, a2.y), std::max(a1.y, a2.y), from, to);
        for (size_t s = from; s < to; ++s) {
            const GraphPoint& b1 = Q[s];
            const GraphPoint& b2 = Q[s + 1];
            if (!SegmentBoxesOverlap(a1.x, a2.x, b1.x, b2.x) || !SegmentBoxesOverlap(a1.y, a2.y, b1.y, b2.y)) continue;
            double m1 = 0, p1 = 0, m2 = 0, p2 = 0;
            bool v1 = false, v2 = false;
            LineThroughPoints(m1, p1, v1, a1.x, a1.y, a2.x, a2.y);
            LineThroughPoints(m2, p2, v2, b1.x, b1.y, b2.x, b2.y);
            const double h = m1 == m2 ? 0 : (p2 - p1) / (m1 - m2);
            const double lo = std::max(std::min(a1.x, a2.x), std::min(b1.x, b2.x));
            const double hi = std::min(std::max(a1.x, a2.x), std::max(b1.x, b2.x));
            if (h > lo && h < hi && 0.002 < h && h < 0.998) out.push_back({h, m1 * h + p1});
        }
    }
    return out;
}

KeyPointList TStabilityRewrite::BandMidpoints(const KeyPointList& keys) const {
    std::vector<TempRange> ranges;
    for (size_t k = 0; k < graph_.Curves.size(); k += 2) ranges.push_back(CurveTempRange(graph_.Curves[k].Points));
    KeyPointList out;
    for (size_t i = 1; i < keys.size(); ++i) {
        const double Tp = keys[i - 1].y, Tc = keys[i].y;
        for (const TempRange& r : ranges)
            if (r.Tmin >= Tp && r.Tmax <= Tc) out.push_back({0, r.Tmax});
    }
    return out;
}

std::string TStabilityRewrite::LabelHalf(int curve) const {
    if (curve < 0 || curve >= static_cast<int>(graph_.Curves.size())) return "";
    const std::string& name = graph_.Curves[static_cast<size_t>(curve)].Name;
    const size_t bar = name.find('|');
    if (curve % 2 == 0) return bar == std::string::npos ? std::string() : name.substr(0, bar);
    return bar == std::string::npos ? name : name.substr(bar + 1);
}

// ---- key temperatures ----

namespace {

void SortByTemperature(KeyPointList& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const UnPoint_2d& a, const UnPoint_2d& b) { return a.y < b.y; });
}

}  // namespace

KeyPointList TStabilityRewrite::FindKeyPoints() {
    ForgetSmoothedCurves();
    KeyPointList keys;
    const int n = static_cast<int>(graph_.Curves.size());
    std::vector<CurveStats> stats;
    for (int i = 0; i < n; ++i) stats.emplace_back(Points(i));
    for (int i = 0; i < n; ++i)
        for (int l = i + 1; l < n; ++l) {
            const KeyPointList c = Intersections(Points(i), Points(l), stats[static_cast<size_t>(i)], stats[static_cast<size_t>(l)]);
            keys.insert(keys.end(), c.begin(), c.end());
        }
    // The pure-component ends of the two-phase domains.
    for (int k = 0; k + 1 < n; k += 2) {
        const GraphPointList& a = Points(k);
        const GraphPointList& b = Points(k + 1);
        for (size_t j = 0; j < a.size() && j < b.size(); ++j) {
            if (a[j].x == 0 && b[j].x == 0) keys.push_back({0, a[j].y});
            if (a[j].x == 1 && b[j].x == 1) keys.push_back({1, a[j].y});
        }
    }
    // A point that is not a number cannot be ordered: it is no key.
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const UnPoint_2d& k) { return !std::isfinite(k.x) || !std::isfinite(k.y); }),
               keys.end());
    SortByTemperature(keys);
    KeyPointList unique;
    for (size_t i = 0; i < keys.size(); ++i) {
        bool seen = false;
        // Equal temperatures stand together once sorted.
        for (size_t j = unique.size(); j-- > 0 && unique[j].y == keys[i].y;)
            if (unique[j].x == keys[i].x) {
                seen = true;
                break;
            }
        if (!seen) unique.push_back(keys[i]);
    }
    keys.swap(unique);
    const TempRange r = PairsTempRange();
    keys.push_back({0, r.Tmin});
    keys.push_back({0, r.Tmax + 1000});  // the sentinel above every curve
    SortByTemperature(keys);
    const KeyPointList mids = BandMidpoints(keys);
    keys.insert(keys.end(), mids.begin(), mids.end());
    SortByTemperature(keys);
    return keys;
}
