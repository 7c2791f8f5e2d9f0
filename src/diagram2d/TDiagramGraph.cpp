#include "diagram2d/TDiagramGraph.h"

TDiagramGraph::TDiagramGraph(int width, int height) : Width(width), Height(height) {}

void TDiagramGraph::Reset() {
    Mass[0] = Mass[1] = Mass[2] = 1.0;
    CurveCount = 0;
    IsBinary = true;
}

void TDiagramGraph::Resize(int width, int height) {
    Width = width;
    Height = height;
}

void TDiagramGraph::SetAxis(int, bool, double, double, int) {}

void TDiagramGraph::ComputeTicks() {}

void TDiagramGraph::MakeDisplayCopy() {}

void TDiagramGraph::SetText(int slot, const std::string& text, bool) {
    switch (slot) {
    case 0: Title = text; break;
    case 1: Subtitle = text; break;
    case 2: XTitle = text; break;
    case 3: YTitle = text; break;
    case 4: Information = text; break;
    default: break;
    }
}
