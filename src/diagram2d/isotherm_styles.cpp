// The isotherm page's curve styles, filled domains and point symbols, written
// into the 2D model.
#include "diagram2d/isotherm_styles.h"

#include "platform/colors.h"

#include <algorithm>
#include <unordered_map>

using namespace platform;

const std::array<int, 15> AutoColorTable = {clBlue, clAqua,   clFuchsia, clLime,   clWhite,
                                            clRed,  clYellow, clGreen,   clMaroon, clNavy,
                                            clOlive, clPurple, clTeal,   clGray,   clSilver};
// ApplyPoints indexes this table modulo its size, so the colours repeat after five authors: the
// author at index 6 gets entry 1, clBlue.
const std::array<int, 5> PointColorTable = {clLime, clBlue, clAqua, clFuchsia, clGreen};

namespace isotherm {

namespace {

struct Run {
    size_t begin = 0, end = 0;
    bool exists = false;  // some curve has a kind at least the run's
};

// The curves must be sorted by kind, because the run ends at the first curve of a different kind.
// With kinds 1, 1, 2, 4, kind 2 gives begin 2 and end 3. Kind 3 gives an empty run at 3 with
// exists true, since the curve of kind 4 follows. Kind 5 gives an empty run at 4 with exists
// false.
Run FindRun(const std::vector<SGraph>& curves, int kind) {
    Run r;
    while (r.begin < curves.size() && curves[r.begin].Kind < kind) ++r.begin;
    r.exists = r.begin < curves.size();
    r.end = r.begin;
    while (r.end < curves.size() && curves[r.end].Kind == kind) ++r.end;
    return r;
}

// The curve of the curve list that display curve i was copied from.
SGraph* Source(TDiagramGraph& g, size_t i) {
    // A negative SourceCurve means no recorded origin; the curve at the same index is then taken
    // as the source.
    const int n = g.DisplayCurves[i].SourceCurve >= 0 ? g.DisplayCurves[i].SourceCurve : static_cast<int>(i);
    // Null when the curve list is too short, so callers test the result before use. The pointer
    // goes into g.Curves and holds only while that vector is not resized.
    return static_cast<size_t>(n) < g.Curves.size() ? &g.Curves[static_cast<size_t>(n)] : nullptr;
}

void SetPen(SGraph& c, const CurvePen& p) {
    c.LineStyle = static_cast<unsigned char>(p.style);
    c.LineWidth = p.width;
    c.LineColour = p.colour;
}

// Display curve i and its source.
void Restyle(TDiagramGraph& g, size_t i, const CurvePen& p) {
    SetPen(g.DisplayCurves[i], p);
    if (SGraph* s = Source(g, i)) SetPen(*s, p);
}

// Visibility is set apart from the pen because two-phase boundaries are restyled without touching
// theirs; tie-lines and lines come through here.
void RestyleShown(TDiagramGraph& g, size_t i, const CurvePen& p, bool visible) {
    Restyle(g, i, p);
    g.DisplayCurves[i].Visible = visible;
    if (SGraph* s = Source(g, i)) s->Visible = visible;
}

// Points, count and name stay as they are, so an existing polygon can be restyled without being
// rebuilt from its curves.
void StylePolygon(UneSurface& u, const CurvePen& p, int fill) {
    u.FillColour = fill;
    u.LineColour = p.colour;
    u.LineStyle = static_cast<unsigned char>(p.style);
    u.LineWidth = p.width;
}

UneSurface Polygon(std::vector<GraphPoint> points, const std::string& name, const CurvePen& p, int fill) {
    UneSurface u;
    u.Points = std::move(points);
    // Counted from the member, because the parameter has just been moved from.
    u.PointCount = static_cast<int>(u.Points.size());
    u.Name = name;
    StylePolygon(u, p, fill);
    return u;
}

// Both lists grow together, even when the twin has no points, so that index k means the same
// domain in each. RemovePair and RestylePair rely on this.
void Append(TDiagramGraph& g, int kind, UneSurface drawn, UneSurface twin) {
    Drawn(g, kind).push_back(std::move(drawn));
    Twins(g, kind).push_back(std::move(twin));
}

// The polygon of one boundary: its points in the display copy; the twin the
// same number of points of its source.
void AddCurvePolygon(TDiagramGraph& g, int kind, size_t i, const CurvePen& p, int fill) {
    const SGraph& shown = g.DisplayCurves[i];
    const SGraph* source = Source(g, i);
    std::vector<GraphPoint> twin;
    // The copy may have more points than its source, so the count is capped: 10 shown points over
    // a source of 8 give a twin of 8. Without a source the twin stays empty but is still appended.
    if (source)
        twin.assign(source->Points.begin(),
                    source->Points.begin() + static_cast<long>(std::min(shown.Points.size(), source->Points.size())));
    Append(g, kind, Polygon(shown.Points, shown.Name, p, fill), Polygon(std::move(twin), std::string(), p, fill));
}

// The outline of a two-phase domain: the first boundary, the second reversed,
// and the first point again.
std::vector<GraphPoint> Outline(const std::vector<GraphPoint>& a, const std::vector<GraphPoint>& b) {
    // Reversing the second boundary lets the outline run out along one curve and back along the
    // other. Boundaries P1 P2 P3 and Q1 Q2 give P1 P2 P3 Q2 Q1 P1, which is the 3 + 2 + 1 points
    // reserved. With an empty first boundary there is no closing point.
    std::vector<GraphPoint> out;
    out.reserve(a.size() + b.size() + 1);
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.rbegin(), b.rend());
    if (!a.empty()) out.push_back(a.front());
    return out;
}

void AddPairPolygon(TDiagramGraph& g, size_t a, size_t b, const CurvePen& p, int fill) {
    const SGraph& first = g.DisplayCurves[a];
    std::vector<GraphPoint> twin;
    const SGraph* sa = Source(g, a);
    const SGraph* sb = Source(g, b);
    // The twin needs both sources; if either is missing it stays without points, and the pair is
    // appended all the same.
    if (sa && sb) twin = Outline(sa->Points, sb->Points);
    Append(g, 2, Polygon(Outline(first.Points, g.DisplayCurves[b].Points), first.Name, p, fill),
           Polygon(std::move(twin), std::string(), p, fill));
}

void Discard(TDiagramGraph& g, int kind) {
    // Swapping with a temporary also releases the storage, which clear() would keep.
    std::vector<UneSurface>().swap(Drawn(g, kind));
    std::vector<UneSurface>().swap(Twins(g, kind));
}

int FirstPolygonIndex(TDiagramGraph& g, int kind, const std::string& name) {
    const std::vector<UneSurface>& drawn = Drawn(g, kind);
    for (size_t k = 0; k < drawn.size(); ++k)
        if (drawn[k].Name == name) return static_cast<int>(k);
    return -1;
}

// The index k must be valid in the drawn list. Erasing at the same place in both lists shifts the
// later entries equally and keeps the pairs aligned; the twin list is checked because it may be
// shorter.
void RemovePair(TDiagramGraph& g, int kind, int k) {
    std::vector<UneSurface>& drawn = Drawn(g, kind);
    std::vector<UneSurface>& twins = Twins(g, kind);
    drawn.erase(drawn.begin() + k);
    if (static_cast<size_t>(k) < twins.size()) twins.erase(twins.begin() + k);
}

void RestylePair(TDiagramGraph& g, int kind, int k, const CurvePen& p, int fill) {
    StylePolygon(Drawn(g, kind)[static_cast<size_t>(k)], p, fill);
    std::vector<UneSurface>& twins = Twins(g, kind);
    if (static_cast<size_t>(k) < twins.size()) StylePolygon(twins[static_cast<size_t>(k)], p, fill);
}

// The first display curve called `name` (of the kind, or of any kind when
// kind is 0) from `from` on; the copy's size when there is none.
size_t FirstNamed(const TDiagramGraph& g, const std::string& name, int kind, size_t from = 0) {
    for (size_t i = from; i < g.DisplayCurves.size(); ++i)
        if (g.DisplayCurves[i].Name == name && (kind == 0 || g.DisplayCurves[i].Kind == kind)) return i;
    return g.DisplayCurves.size();
}

size_t FirstBoundaryNamed(const TDiagramGraph& g, const std::string& name, size_t from) {
    for (size_t i = from; i < g.DisplayCurves.size(); ++i)
        if (g.DisplayCurves[i].Name == name && !g.DisplayCurves[i].TieLine) return i;
    return g.DisplayCurves.size();
}

// As a domain fill this value stands for "no polygon", and as a point fill it makes the symbol
// unfilled.
constexpr int kWhite = 0xFFFFFF;

// A two-phase curve of the run: tie-lines take the tie-line pen and
// visibility, boundaries the boundary pen and keep their visibility.
void RestyleTwoPhaseCurve(TDiagramGraph& g, size_t i, const TwoPhaseStyle& s) {
    if (g.DisplayCurves[i].TieLine) RestyleShown(g, i, s.tie, s.tieVisible);
    else Restyle(g, i, s.line);
}

}  // namespace

const UnitEntry* Unit(int index) {
    // Static, so the pointers handed out stay valid after the call.
    static const UnitEntry kUnits[4] = {{"x - Mole Fraction", true, false},
                                        {"w - Mass Fraction", false, false},
                                        {"%x - Mole Percent", true, true},
                                        {"%w - Mass Percent", false, true}};
    return index >= 0 && index < 4 ? &kUnits[index] : nullptr;
}

Preset AutomaticPreset(int style) {
    // Every style other than 0 yields the black and white values.
    const bool colour = style == 0;
    Preset p;
    p.background = colour ? clAqua : clWhite;
    p.gridColour = clGray;
    // Entry 0 addresses all curves of the kind, so applying the preset rebuilds the domains
    // instead of changing a single one.
    p.mono.choice.entry = 0;
    p.mono.fill = clWhite;
    p.bi.choice.entry = 0;
    p.bi.fill = colour ? clYellow : clWhite;
    p.tri.choice.entry = 0;
    p.tri.line.width = colour ? 2 : 0;
    p.tri.fill = colour ? clRed : clWhite;
    p.line.choice.entry = 0;
    p.pointColours = !colour;
    return p;
}

// Kinds other than 1 and 2 fall through to the three-phase list, so callers must pass 1, 2 or 3.
std::vector<UneSurface>& Drawn(TDiagramGraph& g, int kind) {
    return kind == 1 ? g.MonoSurfaces : kind == 2 ? g.BiSurfaces : g.TriSurfaces;
}

std::vector<UneSurface>& Twins(TDiagramGraph& g, int kind) {
    return kind == 1 ? g.MonoTwins : kind == 2 ? g.BiTwins : g.TriTwins;
}

// Picks the list itself because Drawn needs a mutable model. The returned pointer is valid only
// until that list changes.
const UneSurface* FirstPolygon(const TDiagramGraph& g, int kind, const std::string& name) {
    const std::vector<UneSurface>& drawn = kind == 1 ? g.MonoSurfaces : kind == 2 ? g.BiSurfaces : g.TriSurfaces;
    for (const UneSurface& u : drawn)
        if (u.Name == name) return &u;
    return nullptr;
}

// Entry 0 rebuilds the polygons of the whole kind from its run. A named entry changes one domain:
// its polygon is restyled, removed when the fill is white, or created when there is none yet.
void ApplyDomain(TDiagramGraph& g, int kind, const DomainStyle& s) {
    const int entry = s.choice.entry;
    if (entry < 0) return;
    const bool filled = s.fill != kWhite;
    if (entry == 0) {
        const Run run = FindRun(g.DisplayCurves, kind);
        if (!run.exists) return;
        // The old polygons go first; otherwise each further call would add a second set on top of
        // them.
        Discard(g, kind);
        for (size_t i = run.begin; i < run.end; ++i) {
            Restyle(g, i, s.line);
            if (filled) AddCurvePolygon(g, kind, i, s.line, s.fill);
        }
        return;
    }
    const std::string& name = s.choice.name;
    const int k = FirstPolygonIndex(g, kind, name);
    if (k >= 0) {
        if (filled) RestylePair(g, kind, k, s.line, s.fill);
        else RemovePair(g, kind, k);
        const size_t i = FirstNamed(g, name, kind);
        if (i < g.DisplayCurves.size()) Restyle(g, i, s.line);
        return;
    }
    const size_t i = FirstNamed(g, name, 0);
    if (i == g.DisplayCurves.size()) return;
    Restyle(g, i, s.line);
    if (filled) AddCurvePolygon(g, kind, i, s.line, s.fill);
}

// A two-phase domain lies between two boundaries of the same name, so polygons are built from
// pairs of curves. Tie-lines never take part in a pair and only receive their own pen and
// visibility.
void ApplyTwoPhase(TDiagramGraph& g, const TwoPhaseStyle& s) {
    const int entry = s.choice.entry;
    if (entry < 0) return;
    const bool filled = s.fill != kWhite;
    if (entry == 0) {
        const Run run = FindRun(g.DisplayCurves, 2);
        if (!run.exists) return;
        Discard(g, 2);
        // Each boundary's partner is the next unused boundary of its name:
        // every earlier one of that name is used by the time it is reached, so
        // the next one of the name after it is that partner. Found by name
        // from the end, once, instead of searching the run for each boundary.
        std::vector<size_t> next(run.end - run.begin, run.end);
        if (filled) {
            std::unordered_map<std::string, size_t> later;
            // Walking backwards, the map holds the nearest later boundary of each name. For A, B,
            // A, A at 5 to 8 with run.end 9, next becomes 9 for 8, 8 for 7, 9 for 6 and 7 for 5.
            // The decrement inside the test keeps the unsigned index from wrapping when the run
            // begins at 0.
            for (size_t i = run.end; i-- > run.begin;) {
                const SGraph& c = g.DisplayCurves[i];
                if (c.TieLine) continue;
                auto [at, inserted] = later.try_emplace(c.Name, i);
                if (!inserted) {
                    next[i - run.begin] = at->second;
                    at->second = i;
                }
            }
        }
        std::vector<bool> used(run.end - run.begin, false);
        for (size_t i = run.begin; i < run.end; ++i) {
            // Restyling comes before the skip, so tie-lines, used partners and boundaries without
            // a partner get their pens too.
            RestyleTwoPhaseCurve(g, i, s);
            if (!filled || g.DisplayCurves[i].TieLine || used[i - run.begin]) continue;
            used[i - run.begin] = true;
            const size_t partner = next[i - run.begin];
            // The value run.end means no partner: the boundary is styled but encloses no domain.
            // In the example above, 5 pairs with 7, and 8 is left alone.
            if (partner == run.end) continue;
            used[partner - run.begin] = true;
            AddPairPolygon(g, i, partner, s.line, s.fill);
        }
        return;
    }
    const std::string& name = s.choice.name;
    const int k = FirstPolygonIndex(g, 2, name);
    if (k >= 0) {
        if (filled) RestylePair(g, 2, k, s.line, s.fill);
        else RemovePair(g, 2, k);
    }
    // Several curves can share the name, both boundaries and tie-lines, so the loop does not stop
    // at the first match.
    for (size_t i = 0; i < g.DisplayCurves.size(); ++i)
        if (g.DisplayCurves[i].Name == name && g.DisplayCurves[i].Kind == 2) RestyleTwoPhaseCurve(g, i, s);
    // An existing polygon has been restyled or removed above, and a white fill needs none; only a
    // missing, filled domain is built below.
    if (k >= 0 || !filled) return;
    const size_t a = FirstBoundaryNamed(g, name, 0);
    if (a == g.DisplayCurves.size()) return;
    const size_t b = FirstBoundaryNamed(g, name, a + 1);
    if (b == g.DisplayCurves.size()) return;
    AddPairPolygon(g, a, b, s.line, s.fill);
}

void ApplyLines(TDiagramGraph& g, const LineStyle& s) {
    if (s.choice.entry < 0) return;
    if (s.choice.entry == 0) {
        // An empty run simply makes the loop do nothing, so exists needs no test here.
        const Run run = FindRun(g.DisplayCurves, 4);
        for (size_t i = run.begin; i < run.end; ++i) RestyleShown(g, i, s.pen, s.visible);
        return;
    }
    const size_t i = FirstNamed(g, s.choice.name, 4);
    if (i < g.DisplayCurves.size()) RestyleShown(g, i, s.pen, s.visible);
}

void ApplyPoints(TDiagramGraph& g, const std::vector<std::unique_ptr<SUnAuteur>>& authors, const PointStyle& s) {
    if (s.entry < 0) return;
    // Each of the four is set only when its control has a selection: a list
    // left without one means "as it is", not shape -1 or size 0.
    auto chosen = [&s](SUnAuteur& a) {
        if (s.symbol >= 0) a.Symbol = s.symbol;
        // The list index counts from 0 and sizes from 1: index 0 gives size 1.
        if (s.sizeIndex >= 0) a.Size = s.sizeIndex + 1;
        if (s.hasEdge) a.EdgeColor = s.edge;
        if (s.hasFill) a.FillColor = s.fill;
    };
    for (size_t i = 0; i < authors.size(); ++i) {
        SUnAuteur& a = *authors[i];
        if (s.entry > 0) {
            // Authors other than the chosen one are skipped entirely, so their curves' symbols are
            // not written again either.
            if (a.ListPosition != s.entry) continue;
            chosen(a);
        } else if (s.style == 2) {
            chosen(a);
        } else if (s.style == 1) {
            // The black and white style takes over colours only; symbol and size stay the author's
            // own.
            if (s.hasEdge) a.EdgeColor = s.edge;
            if (s.hasFill) a.FillColor = s.fill;
        } else {
            a.EdgeColor = clBlack;
            a.FillColor = PointColorTable[i % PointColorTable.size()];
        }
        // Derived anew from the resulting fill colour, whichever branch set it or left it, so that
        // the flag and the colour agree before both are passed on to the curve.
        a.Filled = a.FillColor != kWhite;
        g.SetCurveSymbols(a.Index, a.Shown, a.Filled, a.Symbol, a.EdgeColor, a.FillColor, a.Size);
    }
}

}  // namespace isotherm
