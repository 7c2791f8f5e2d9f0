// Fuzz target of the .pha reader: any bytes as a line list, read into a
// chart, then its axes (the abscissa as the open road sets it) and curves
// traced as the drawing would, without a window.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/pha_reader.h"
#include "model_drive.h"
#include "platform/exceptions.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    TDiagramGraph graph(0, 0);
    TableElementStore table;
    bool ok = false;
    try {
        ok = ReadPhaLines(lines, graph, table);
    } catch (const platform::EConvertError&) {
        return 0;  // a count that is not an integer: reported to the user
    }
    if (!ok) return 0;
    const double mass[3] = {1, 1, 1};
    fuzzdrive::Binary(graph, mass, graph.LastPhaseIndex);
    return 0;
}
