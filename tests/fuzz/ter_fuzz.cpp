// Fuzz target of the .ter reader: any bytes as a line list, read into a model,
// then every transform of the display copy, the sub-triangle and the mapping
// between compositions and pixels, as the drawing and the mouse use them, all
// without a window.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/ter_reader.h"
#include "diagram2d/dialog_stores.h"
#include "platform/exceptions.h"
#include "platform/textfile.h"

#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void MapEverything(const TDiagramGraph& g) {
    QPoint at;
    for (const SGraph& c : g.DisplayCurves)
        for (const GraphPoint& p : c.Points) (void)g.TernaryPointToPixel(p.y, p.x, at);
    double a, b, c;
    for (int px = 0; px <= 640; px += 160)
        for (int py = 0; py <= 480; py += 120) (void)g.PixelToComposition(px, py, a, b, c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    TDiagramGraph graph(0, 0);  // no picture: the drawing is not fuzzed here
    TableElementStore table;
    PointsStore points;
    double mass[3] = {1, 1, 1};
    TerReadOutcome outcome;
    bool ok = false;
    try {
        ok = ReadTerLines(lines, graph, mass, table, points, outcome);
    } catch (const platform::EConvertError&) {
        return 0;  // a molar mass that is not a number: reported to the user
    }
    if (!ok) return 0;
    for (int i = 0; i < 3; ++i) graph.Mass[i] = mass[i];
    // The triangle of a drawing in a 640 x 480 area.
    graph.OuterRect = platform::TRect(0, 0, 640, 480);
    graph.PlotRect = platform::TRect(100, 60, 540, 441);
    for (bool right : {false, true}) {
        for (bool mole : {true, false}) {
            graph.RightAngle = right;
            graph.MoleDisplay = mole;
            graph.RotateRight();
            graph.SwapBase();
            graph.RotateLeft();
            MapEverything(graph);
            graph.ResetOrientation();
        }
    }
    graph.RightAngle = false;
    SubTriangleStore sub;
    const char* values[3][3] = {{"0.8", "0.1", "0.1"}, {"0.1", "0.8", "0.1"}, {"0.1", "0.1", "0.8"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sub.Values[i][j] = values[i][j];
    if (graph.ApplySubTriangle(sub)) MapEverything(graph);
    graph.ResetOrientation();
    return 0;
}
