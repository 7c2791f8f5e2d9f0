// Fuzz target of the .bin reader: any bytes as a line list, read into a model
// (through the stability rewrite when the file is marked), then the axes set
// and ticked and every curve traced as the drawing would, all without a window.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/stability_rewrite.h"
#include "model_drive.h"
#include "platform/exceptions.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    TDiagramGraph graph(0, 0);  // no picture: the drawing is not fuzzed here
    TableElementStore table;
    PointsStore points;
    double mass[3] = {1, 1, 1};
    BinReadOutcome outcome;
    bool ok = false;
    try {
        ok = ReadBinLines(lines, graph, mass, table, points, outcome);
    } catch (const platform::EConvertError&) {
        return 0;  // a molar mass that is not a number: reported to the user
    }
    if (!ok) return 0;
    if (outcome.StableMarked) {
        StabilityRoad road;
        road.read = [&] { ReadBinLines(lines, graph, mass, table, points, outcome); };
        try {
            RunStabilityRoad(lines, graph, road);
        } catch (const platform::EConvertError&) {
            return 0;  // a number text that does not convert back: reported to the user
        }
    }
    fuzzdrive::Binary(graph, mass, 1);
    return 0;
}
