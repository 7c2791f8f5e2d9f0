#pragma once
// The pixels of one binary curve as the drawing joins them: its points (a
// two-phase boundary smoothed) through the display transform, each segment
// clipped to the plot on its own, the drawn pieces gathered into runs of joined
// points, and the pixels of its symbols.
#include "diagram2d/TDiagramGraph.h"

#include <QPoint>
#include <vector>

struct CurveTrace {
    std::vector<QPoint> points;  // the runs, one after another
    std::vector<size_t> runs;    // where each run starts in points
    std::vector<QPoint> symbols; // pixels of the points inside the plot
    void Clear() {
        points.clear();
        runs.clear();
        symbols.clear();
    }
};

// Fills `trace` for `curve`; symbols only when the curve shows them. A smoothed
// curve leaves out the samples of segments that stay on one pixel;
// `everySample` computes them all (the same trace, slower: for tests).
void TraceBinaryCurve(const TDiagramGraph& graph, const SGraph& curve, CurveTrace& trace, bool everySample = false);

// The traces of all the curves of the model, index-aligned with Curves. Large
// models are traced on several threads (each curve on its own, so the result
// is the same).
void TraceBinaryCurves(const TDiagramGraph& graph, std::vector<CurveTrace>& traces);

// The polyline `points[0, count)` with the pixels a solid one-pixel pen
// draws for it, in `out`: a stretch of six or more vertices on one pixel
// column keeps its first two and last two vertices, and between them goes to
// the column's two extremes in the order it reached them. A dense one-phase
// outline walks up and down its column thousands of times; the union of its
// vertical segments is the same span. (The raster engine draws the end pixels
// of a segment, and the first pixel of a polyline, by rules of its own: the
// segments at a stretch's ends are kept as they are. A test draws both.)
void CollapseColumnWalks(const QPoint* points, size_t count, std::vector<QPoint>& out);

// The part of the segment between two pixels (with whether each lies in the plot)
// that is drawn: false when none. Exposed for tests.
bool ClipSegment(const platform::TRect& plot, double px, double py, bool pin, double qx, double qy, bool qin,
                 QPoint& a, QPoint& b);
