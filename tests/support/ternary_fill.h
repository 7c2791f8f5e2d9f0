#pragma once
// Filled domains and shown points for a ternary model, made the way the
// isotherm page and the points command make them, for tests and the picture
// tools (the program's own builders live with those dialogs).
#include "diagram2d/TDiagramGraph.h"

#include <string>
#include <vector>

namespace ternary_fill {

struct Style {
    int fill = 0xFFFFFF;
    int line = 0;
    int width = 0;  // a width index, as the isotherm page stores it
    int style = 0;
};

inline UneSurface Polygon(const std::vector<GraphPoint>& points, const std::string& name, const Style& s) {
    UneSurface u;
    u.Points = points;
    u.PointCount = static_cast<int>(points.size());
    u.Name = name;
    u.FillColour = s.fill;
    u.LineColour = s.line;
    u.LineWidth = s.width;
    u.LineStyle = static_cast<unsigned char>(s.style);
    return u;
}

// One drawn polygon from a curve of the display copy and its twin from the
// curve of the same number.
inline void AddCurvePair(TDiagramGraph& g, std::vector<UneSurface>& drawn, std::vector<UneSurface>& twins,
                         size_t curve, const Style& s) {
    const SGraph& shown = g.DisplayCurves[curve];
    drawn.push_back(Polygon(shown.Points, shown.Name, s));
    std::vector<GraphPoint> source(g.Curves[curve].Points.begin(),
                                   g.Curves[curve].Points.begin() + static_cast<long>(shown.Points.size()));
    twins.push_back(Polygon(source, "", s));
}

// The outline of a two-phase domain: the first boundary, the second reversed,
// back to the first point.
inline std::vector<GraphPoint> Outline(const SGraph& a, const SGraph& b) {
    std::vector<GraphPoint> p(a.Points);
    p.insert(p.end(), b.Points.rbegin(), b.Points.rend());
    if (!a.Points.empty()) p.push_back(a.Points.front());
    return p;
}

// Every one-phase curve, every pair of same-named two-phase boundaries and every
// three-phase triangle gets a polygon of the given fill (white: none).
inline void FillDomains(TDiagramGraph& g, int mono, int bi, int tri, int triWidth = 0) {
    std::vector<bool> used(g.DisplayCurves.size(), false);
    for (size_t i = 0; i < g.DisplayCurves.size(); ++i) {
        const SGraph& c = g.DisplayCurves[i];
        if (c.Kind == 1 && mono != 0xFFFFFF) AddCurvePair(g, g.MonoSurfaces, g.MonoTwins, i, Style{mono});
        if (c.Kind == 3 && tri != 0xFFFFFF) AddCurvePair(g, g.TriSurfaces, g.TriTwins, i, Style{tri, 0, triWidth});
        if (c.Kind != 2 || c.TieLine || used[i] || bi == 0xFFFFFF) continue;
        used[i] = true;
        for (size_t j = i + 1; j < g.DisplayCurves.size(); ++j) {
            const SGraph& d = g.DisplayCurves[j];
            if (used[j] || d.Kind != 2 || d.TieLine || d.Name != c.Name) continue;
            used[j] = true;
            g.BiSurfaces.push_back(Polygon(Outline(c, d), c.Name, Style{bi}));
            g.BiTwins.push_back(Polygon(Outline(g.Curves[i], g.Curves[j]), "", Style{bi}));
            break;
        }
    }
}

// The automatic colour preset of a freshly opened section: aqua background,
// two-phase domains yellow, three-phase triangles red (width index 2), one-phase
// domains unfilled.
inline void ColourPreset(TDiagramGraph& g) {
    g.Background = 0xFFFF00;
    FillDomains(g, 0xFFFFFF, 0x00FFFF, 0x0000FF, 2);
}

// Every author's points shown as the points command shows them after an OK
// with all authors checked, and listed in the legend.
inline void ShowAllPoints(TDiagramGraph& g) {
    static const int kFills[5] = {0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x008000};
    g.Legend.clear();
    int author = 0;
    for (int i = 0; i < g.CurveCount; ++i) {
        const SGraph& c = g.Curves[static_cast<size_t>(i)];
        if (c.Kind != 5) continue;
        g.SetCurveSymbols(i, true, true, c.Shape, 0, kFills[author++ % 5], 2);
        g.Legend.push_back(std::to_string(i));
    }
}

}  // namespace ternary_fill
