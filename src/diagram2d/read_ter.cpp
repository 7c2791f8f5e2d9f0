// The ternary section reader (.ter) of the main form: the headless reader on
// the line list, then what the section enables in the menus and tool bars.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/ter_reader.h"
#include "diagram2d/dialog_stores.h"
#include "shell/interf_diagram.h"

bool TDiagram::ReadTerFile() {
    // The drawing is cleared before the read, as the model is emptied.
    Graph->Reset();
    Redraw2D();
    TerReadOutcome outcome;
    const bool ok = ReadTerLines(*FileLines, *Graph, MolarMass, Stores().table, Stores().points, outcome);
    if (outcome.HasBiblio) Pointsexprimentaux1->setEnabled(true);
    if (!ok) return false;
    for (platform::TToolButton* b : {TB_TER_Equi, TB_TER_Droite, TB_TER_Gauche, TB_TER_Base, TB_TER_Ortho, TB_TER_Sub,
                                     TB_TER_XW, TB_TER_NB})
        b->setEnabled(true);
    return true;
}
