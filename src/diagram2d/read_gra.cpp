// The graph file reader (.gra) of the main form: a binary diagram or a
// ternary section, by the system name.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/gra_reader.h"
#include "shell/interf_diagram.h"

bool TDiagram::ReadGraFile() {
    switch (results::SystemDashCount(*FileLines)) {
    case 1:
        return ReadGraBinary();
    case 2:
        return ReadGraTernary();
    default:
        return false;
    }
}

bool TDiagram::ReadGraBinary() {
    Graph->Reset();
    Redraw2D();
    return ReadGraBinaryLines(*FileLines, *Graph, MolarMass, Stores().table);
}

bool TDiagram::ReadGraTernary() {
    Graph->Reset();
    Redraw2D();
    const bool ok = ReadGraTernaryLines(*FileLines, *Graph, MolarMass, Stores().table);
    for (platform::TToolButton* b : {TB_TER_Equi, TB_TER_Droite, TB_TER_Gauche, TB_TER_Base, TB_TER_Ortho, TB_TER_Sub,
                                     TB_TER_XW, TB_TER_NB})
        b->setEnabled(true);
    return ok;
}
