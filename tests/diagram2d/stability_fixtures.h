#pragma once
// Small marked files and a model read from them, for the stability rewrite's tests.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/stability_rewrite.h"
#include "platform/numbers.h"

#include <string>
#include <vector>

namespace stabfix {

struct TieRow {
    double T, x1, x2;
};

inline std::string Head() { return "<HEAD>\nA-B\nc\nX K\nA 1\nB 1\n</HEAD>\n"; }

inline std::string Bi(const std::string& name, const std::vector<TieRow>& rows) {
    std::string s = "<DOMAIN>\nBI\n" + name + "\n";
    for (const TieRow& r : rows)
        s += platform::FloatToStr(r.T) + " " + platform::FloatToStr(r.x1) + " " + platform::FloatToStr(r.x2) + "\n";
    return s + "</DOMAIN>\n";
}

// A line list read into a model, with the rewrite working on both.
struct Marked {
    explicit Marked(const std::string& text) : lines(platform::SplitLines(text)), graph(0, 0), rewrite(lines, graph) {
        Read();
    }
    bool Read() { return ReadBinLines(lines, graph, mass, table, points, outcome); }
    // The whole road, the lookup given or the default engine.
    StabilityRecord Road(const EquilibriumLookup& lookup = nullptr) {
        StabilityRoad road;
        road.read = [this] { Read(); };
        if (lookup) road.makeLookup = [lookup](const TDiagramGraph&) { return lookup; };
        return RunStabilityRoad(lines, graph, road);
    }
    const SGraph& Curve(int i) const { return graph.Curves.at(static_cast<size_t>(i)); }

    platform::LineList lines;
    TDiagramGraph graph;
    double mass[3] = {1, 1, 1};
    TableElementStore table;
    PointsStore points;
    BinReadOutcome outcome;
    TStabilityRewrite rewrite;
};

// Two pure solids A(S) and B(S) and a liquid, eutectic at 700 K and x = 0.45;
// A melts at 1000 K, B at 900 K. The liquidus of each side runs on below the
// eutectic, and the A(S) + B(S) field on above it, up to 900 K.
inline std::string PureSolids() {
    std::vector<TieRow> aLiq, liqB, ab;
    for (double T = 1000; T >= 580; T -= 70) aLiq.push_back({T, 0, 0.45 * (1000 - T) / 300});
    for (double T = 900; T >= 550; T -= 70) liqB.push_back({T, 1 - 0.55 * (900 - T) / 200, 1});
    for (double T = 300; T <= 900; T += 60) ab.push_back({T, 0, 1});
    return "STABLE\n" + Head() + Bi("A(S)|LIQUID", aLiq) + Bi("LIQUID|B(S)", liqB) + Bi("A(S)|B(S)", ab);
}

}  // namespace stabfix
