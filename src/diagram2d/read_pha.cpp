// The phase-transition reader (.pha) of the main form: the headless reader on
// the line list.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/pha_reader.h"
#include "shell/interf_diagram.h"

bool TDiagram::ReadPhaFile() {
    // The drawing is cleared before the read, as the model is emptied.
    Graph->Reset();
    Redraw2D();
    return ReadPhaLines(*FileLines, *Graph, Stores().table);
}
