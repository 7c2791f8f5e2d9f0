// Fuzz target of the .luk reader: any bytes as a line list, read as a
// two-component file whatever its system name, then its axes and curves
// traced as the drawing would, without a window.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/luk_reader.h"
#include "model_drive.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    (void)results::SystemDashCount(lines);
    TDiagramGraph graph(0, 0);
    TableElementStore table;
    double mass[3] = {1, 1, 1};
    if (!ReadLukBinaryLines(lines, graph, mass, table)) return 0;
    fuzzdrive::Binary(graph, mass, 1);
    return 0;
}
