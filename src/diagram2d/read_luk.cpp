// The Lukas file reader (.luk) of the main form: two-component systems only.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/luk_reader.h"
#include "shell/interf_diagram.h"

// Sorts systems by dash count: one dash is read into the graph, two bring a message, and a refused
// count leaves the current graph as it was.
bool TDiagram::ReadLukFile() {
    switch (results::SystemDashCount(*FileLines)) {
    case 1:
        return ReadLukBinary();
    case 2:
        platform::MessageBox(QStringLiteral("Système à 3 éléments (non traité)"), QStringLiteral("INFO"),
                             platform::MB_OK);
        return false;
    default:
        return false;
    }
}

bool TDiagram::ReadLukBinary() {
    // Emptying the model before the repaint takes the old curves off the drawing even when the
    // read then fails.
    Graph->Reset();
    Redraw2D();
    return ReadLukBinaryLines(*FileLines, *Graph, MolarMass, Stores().table);
}
