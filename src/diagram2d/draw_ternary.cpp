// The drawing of ternary sections. (Placeholder until the ternary drawing is
// built: a section draws nothing but the white fill of Draw.)
#include "diagram2d/TDiagramGraph.h"

#include "platform/canvas.h"

void TDiagramGraph::DrawTernary(platform::TCanvas&, int left, int top, int right, int bottom) {
    OuterRect = platform::TRect(left, top, right, bottom);
    PlotRect = OuterRect;
}

void TDiagramGraph::PrintTernary(platform::TCanvas&, const platform::TRect& rect) {
    OuterRect = rect;
    PlotRect = rect;
}
