#pragma once
// What the fuzz targets do with a model once a reader has filled it: what the
// drawing and the mouse would compute, without a window.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/curve_trace.h"
#include "diagram2d/dialog_stores.h"

#include <QPoint>
#include <vector>

namespace fuzzdrive {

// A binary diagram or transition chart: the axes set and ticked, each scale in
// turn on the temperature axis, and every curve traced. xMax is the end of
// the composition axis as the open road sets it.
inline void Binary(TDiagramGraph& graph, const double mass[3], double xMax) {
    for (int i = 0; i < 3; ++i) graph.Mass[i] = mass[i];
    graph.PlotRect = platform::TRect(60, 40, 600, 440);
    for (int scale = 0; scale <= 4; ++scale) {
        graph.SetAxis(0, false, 0, xMax, 0);
        graph.SetAxis(1, true, 0, 0, scale);
        graph.ComputeTicks();
        std::vector<CurveTrace> traces;
        TraceBinaryCurves(graph, traces);
        for (int i = 0; i <= graph.YTicks; ++i) (void)graph.YTickLabel(i * graph.YStep + graph.YMin);
    }
}

inline void MapEverything(const TDiagramGraph& g) {
    QPoint at;
    for (const SGraph& c : g.DisplayCurves)
        for (const GraphPoint& p : c.Points) (void)g.TernaryPointToPixel(p.y, p.x, at);
    double a, b, c;
    for (int px = 0; px <= 640; px += 160)
        for (int py = 0; py <= 480; py += 120) (void)g.PixelToComposition(px, py, a, b, c);
}

// A ternary section with its display copy: every transform of the copy, the
// sub-triangle and the mapping between compositions and pixels.
inline void Ternary(TDiagramGraph& graph, const double mass[3]) {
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
}

}  // namespace fuzzdrive
