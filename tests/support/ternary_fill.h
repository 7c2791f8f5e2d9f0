#pragma once
// Shown points for a ternary model, made the way the points command shows
// them once every author is checked, for tests and the picture tools (the
// program's own builder lives with the experimental-points dialog). Filled
// domains need no stand-in: every open of a section applies the isotherm page.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/isotherm_styles.h"

#include <string>

namespace ternary_fill {

// Every author's points shown as the points command shows them after an OK
// with all authors checked, and listed in the legend.
inline void ShowAllPoints(TDiagramGraph& g) {
    g.Legend.clear();
    int author = 0;
    for (int i = 0; i < g.CurveCount; ++i) {
        const SGraph& c = g.Curves[static_cast<size_t>(i)];
        if (c.Kind != 5) continue;
        g.SetCurveSymbols(i, true, true, c.Shape, 0, PointColorTable[author++ % PointColorTable.size()], 2);
        g.Legend.push_back(std::to_string(i));
    }
}

}  // namespace ternary_fill
