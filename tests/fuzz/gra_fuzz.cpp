// Fuzz target of the .gra reader: any bytes as a line list, read by the
// variant its system name chooses (a name that chooses none: by both), then
// the binary diagram's axes and curves traced, or the ternary section's
// display copy transformed and mapped, without a window.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/gra_reader.h"
#include "model_drive.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    const int dashes = results::SystemDashCount(lines);
    TableElementStore table;
    if (dashes != 2) {
        TDiagramGraph graph(0, 0);
        double mass[3] = {1, 1, 1};
        if (ReadGraBinaryLines(lines, graph, mass, table)) fuzzdrive::Binary(graph, mass, 1);
    }
    if (dashes != 1) {
        TDiagramGraph graph(0, 0);
        double mass[3] = {1, 1, 1};
        if (ReadGraTernaryLines(lines, graph, mass, table)) {
            graph.MakeDisplayCopy();
            fuzzdrive::Ternary(graph, mass);
        }
    }
    return 0;
}
