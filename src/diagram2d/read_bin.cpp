// The binary diagram reader (.bin) of the main form: the headless reader on the
// line list, then what the file enables in the menus.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "shell/interf_diagram.h"

bool TDiagram::ReadBinFile() {
    // The drawing is cleared before the read, as the model is emptied.
    Graph->Reset();
    Redraw2D();
    BinReadOutcome outcome;
    const bool ok = ReadBinLines(*FileLines, *Graph, MolarMass, Stores().table, Stores().points, outcome);
    StableMarked = outcome.StableMarked;
    if (outcome.HasLines) MenuLigneT3D->setEnabled(true);
    if (outcome.HasBiblio) Pointsexprimentaux1->setEnabled(true);
    return ok;
}
