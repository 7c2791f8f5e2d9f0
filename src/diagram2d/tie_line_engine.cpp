// The default equilibrium engine: the stable tie-line at (x, T) read from the
// tie-lines a marked file lists.
#include "diagram2d/stability_rewrite.h"

#include <algorithm>
#include <cmath>
#include <map>

TieLineEngine::TieLineEngine(const TDiagramGraph& graph) {
    const std::vector<SGraph>& curves = graph.Curves;
    // Curves are taken two by two: a step of two after a pair, a step of one when either of the
    // two is not two-phase, so a curve of another kind only shifts the pairing.
    for (size_t k = 0; k + 1 < curves.size();) {
        if (curves[k].Kind != ckTwoPhase || curves[k + 1].Kind != ckTwoPhase) {
            ++k;
            continue;
        }
        Pair p;
        const std::string& name = curves[k].Name;
        // A name "A|B" gives A to the first curve and B to the second. Without a bar the left name
        // is empty and the whole name goes to the right.
        const size_t bar = name.find('|');
        p.left = bar == std::string::npos ? std::string() : name.substr(0, bar);
        p.right = bar == std::string::npos ? name : name.substr(bar + 1);
        const GraphPointList& a = curves[k].Points;
        const GraphPointList& b = curves[k + 1].Points;
        // Points pair by index up to the shorter curve, and the temperature comes from the first
        // curve alone.
        for (size_t j = 0; j < a.size() && j < b.size(); ++j) {
            p.t.push_back(a[j].y);
            p.xa.push_back(a[j].x);
            p.xb.push_back(b[j].x);
        }
        // The tests are negated so that a NaN temperature clears both flags and leaves order 0,
        // which is searched linearly. Equal temperatures throughout leave both flags set and count
        // as rising.
        bool up = true, down = true;
        for (size_t j = 1; j < p.t.size(); ++j) {
            if (!(p.t[j] >= p.t[j - 1])) up = false;
            if (!(p.t[j] <= p.t[j - 1])) down = false;
        }
        p.order = up ? 1 : down ? -1 : 0;
        pairs_.push_back(std::move(p));
        k += 2;
    }
}

namespace {

// The first segment whose temperatures enclose T (ends included), or npos.
size_t EnclosingSegment(const std::vector<double>& t, int order, double T) {
    // Fewer than two points make no segment; the test also keeps the unsigned subtraction from
    // wrapping on an empty list.
    const size_t segs = t.size() < 2 ? 0 : t.size() - 1;
    auto encloses = [&t, T](size_t s) { return std::min(t[s], t[s + 1]) <= T && T <= std::max(t[s], t[s + 1]); };
    if (order == 0) {
        for (size_t s = 0; s < segs; ++s)
            if (encloses(s)) return s;
        return std::string::npos;
    }
    // Monotone: the first segment whose far end reaches T is the only candidate
    // for the first that encloses it.
    size_t a = 0, b = segs;
    // With t = 300, 400, 500 and T = 400, both ends at 400 qualify: b goes from 2 to 1 to 0, and
    // segment 0 is returned, as the linear scan would do.
    while (a < b) {
        const size_t m = (a + b) / 2;
        const bool reached = order > 0 ? t[m + 1] >= T : t[m + 1] <= T;
        if (reached) b = m; else a = m + 1;
    }
    // a equals segs when T lies past the last point; the enclosing test turns down a T that lies
    // before the first one.
    return a < segs && encloses(a) ? a : std::string::npos;
}

}  // namespace

std::vector<TieLineEngine::TieLine> TieLineEngine::Candidates(double T) const {
    std::vector<TieLine> out;
    for (const Pair& p : pairs_) {
        const size_t s = EnclosingSegment(p.t, p.order, T);
        if (s == std::string::npos) continue;
        double xa = p.xa[s], xb = p.xb[s];
        // A segment of constant temperature keeps the compositions of its first point, as the
        // division would be by zero. Otherwise, from 300 to 400 with T = 325, u is 0.25 and xa
        // going from 0.2 to 0.4 becomes 0.25.
        if (p.t[s + 1] != p.t[s]) {
            const double u = (T - p.t[s]) / (p.t[s + 1] - p.t[s]);
            xa += u * (p.xa[s + 1] - p.xa[s]);
            xb += u * (p.xb[s + 1] - p.xb[s]);
        }
        if (!(xa != xb) || std::isnan(xa) || std::isnan(xb)) continue;  // no width: no tie-line
        if (xa < xb)
            out.push_back({p.left, p.right, xa, xb});
        else
            out.push_back({p.right, p.left, xb, xa});
    }
    return out;
}

// Keeps the candidates whose two ends are the extreme ones of their phases, then drops those that
// span another. The result for the last temperature is cached, as repeated lookups at one T need
// the same list; a NaN never equals the cached value and is worked out anew.
std::vector<TieLineEngine::TieLine> TieLineEngine::StableTieLines(double T) const {
    if (cached_ && cachedT_ == T) return cachedStable_;
    const std::vector<TieLine> all = Candidates(T);
    // r(P): the lowest composition of P where it is on the left; l(P): the
    // highest where it is on the right.
    std::map<std::string, double> r, l;
    for (const TieLine& c : all) {
        auto ri = r.find(c.left);
        if (ri == r.end() || c.xl < ri->second) r[c.left] = c.xl;
        auto li = l.find(c.right);
        if (li == l.end() || c.xr > li->second) l[c.right] = c.xr;
    }
    // A phase has no field of its own when its highest right-hand end lies above its lowest
    // left-hand end, for example 0.6 against 0.4. A phase seen on one side only is never absent.
    auto absent = [&](const std::string& P) {
        auto ri = r.find(P), li = l.find(P);
        return ri != r.end() && li != l.end() && li->second > ri->second;
    };
    std::vector<TieLine> stable;
    // Both maps hold an entry for each candidate's phases, so the lookups by [] add nothing here.
    // The tolerance absorbs the rounding of the interpolation.
    for (const TieLine& c : all)
        if (std::fabs(c.xl - r[c.left]) <= 1e-9 && std::fabs(c.xr - l[c.right]) <= 1e-9 && !absent(c.left) &&
            !absent(c.right))
            stable.push_back(c);
    // A hull segment holds no other one.
    std::vector<TieLine> kept;
    for (size_t i = 0; i < stable.size(); ++i) {
        bool holds = false;
        // A tie-line from 0.1 to 0.9 goes when one from 0.1 to 0.4 is also stable. Two with
        // identical ends do not remove each other.
        for (size_t j = 0; j < stable.size() && !holds; ++j)
            holds = j != i && stable[i].xl <= stable[j].xl && stable[j].xr <= stable[i].xr &&
                    (stable[j].xl != stable[i].xl || stable[j].xr != stable[i].xr);
        if (!holds) kept.push_back(stable[i]);
    }
    cached_ = true;
    cachedT_ = T;
    cachedStable_ = kept;
    return kept;
}

NomEquilibre TieLineEngine::FindEquilibrium(double x, double T) const {
    NomEquilibre e;
    const TieLine* best = nullptr;
    const std::vector<TieLine> stable = StableTieLines(T);
    // x must lie strictly between the ends, so a point on a boundary has no equilibrium. The
    // narrowest tie-line wins, and the earlier one on equal widths. best points into the local
    // list, which has to live until the result is filled.
    for (const TieLine& c : stable)
        if (c.xl < x && x < c.xr && (!best || c.xr - c.xl < best->xr - best->xl)) best = &c;
    if (!best) return e;
    if (best->xl == 0) {
        // The pure first component is reported second, at 0.
        e.phase1 = best->right;
        e.x1 = best->xr;
        e.phase2 = best->left;
        e.x2 = 0;
    } else {
        e.phase1 = best->left;
        e.x1 = best->xl;
        e.phase2 = best->right;
        e.x2 = best->xr;
    }
    return e;
}
