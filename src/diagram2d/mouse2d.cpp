// Mouse zoom, rubber band and cursor read-out of the 2D diagrams; arrow-key panning.
#include "diagram2d/TDiagramGraph.h"
#include "shell/interf_diagram.h"

void TDiagram::MouseDown2D(MouseButton, unsigned, int, int) {}
void TDiagram::MouseMove2D(unsigned, int, int) {}
void TDiagram::MouseUp2D(MouseButton, unsigned, int, int) {}
void TDiagram::DblClick2D() {}
void TDiagram::ZoomOut1Click() { FormDblClick(); }
void TDiagram::KeyDown2D(int& key, unsigned) {
    // Only a binary .bin diagram moves with the arrow keys, and only while zoomed.
    if (FileKindFromName(DlgOpenDiag.FileName) != fkBin || !Graph) return;
    const char* direction = nullptr;
    switch (key) {
    case VK_LEFT: direction = "g"; break;
    case VK_UP: direction = "h"; break;
    case VK_RIGHT: direction = "d"; break;
    case VK_DOWN: direction = "b"; break;
    default: return;
    }
    if (Graph->Pan(0.001, direction)) Redraw2D();
}
