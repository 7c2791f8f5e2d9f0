#pragma once
// The ternary section reader (.ter), without windows: it turns the line list
// into a ternary 2D model with its display copy, the molar masses, the isotherm
// page's titles, unit and name lists and the author records. The main form's
// ReadTerFile wraps it and applies what it enables in the menus and tool bars.
#include "platform/textfile.h"

class TDiagramGraph;
struct TableElementStore;
struct PointsStore;

struct TerReadOutcome {
    bool HasBiblio = false;  // a bibliography was found (the points menu is enabled)
};

// Reads `lines` (the pre-pass edits it in place) into `graph`, `molarMass`
// (A, B, C), `table` and `points`. False when "<BIBLIO>" is the last line and
// when the header or its eight lines are missing. Blocks cut short by the end
// of the list keep what they hold. A molar mass that is not a number throws
// platform::EConvertError.
bool ReadTerLines(platform::LineList& lines, TDiagramGraph& graph, double molarMass[3], TableElementStore& table,
                  PointsStore& points, TerReadOutcome& outcome);
