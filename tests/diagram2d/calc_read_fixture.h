#pragma once
// A small file of the calculation product's kinds (.luk, .gra) read into a
// fresh model by one of their headless readers, and the points of a curve as
// plain pairs for comparisons.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/textfile.h"

#include <string>
#include <utility>
#include <vector>

using CalcReader = bool (*)(const platform::LineList&, TDiagramGraph&, double[3], TableElementStore&);

struct CalcRead {
    CalcRead(const std::string& text, CalcReader read) : lines(platform::SplitLines(text)), graph(800, 600) {
        ok = read(lines, graph, mass, table);
    }
    platform::LineList lines;
    TDiagramGraph graph;
    double mass[3] = {0, 0, 0};
    TableElementStore table;
    bool ok = false;
    const SGraph& Curve(int i) const { return graph.Curves.at(static_cast<size_t>(i)); }
};

using Points = std::vector<std::pair<double, double>>;

inline Points Of(const SGraph& c) {
    Points out;
    for (const GraphPoint& p : c.Points) out.emplace_back(p.x, p.y);
    return out;
}
