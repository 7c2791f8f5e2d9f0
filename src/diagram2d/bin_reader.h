#pragma once
// The binary diagram reader (.bin), without windows: it turns the line list
// into the 2D model, the molar masses and the dialog stores. The main form's
// ReadBinFile wraps it and applies what it enables in the menus.
#include "platform/textfile.h"

class TDiagramGraph;
struct TableElementStore;
struct PointsStore;

struct BinReadOutcome {
    bool StableMarked = false;  // line 0 holds "STABLE"
    bool HasLines = false;      // a line block was read (the line menu is enabled)
    bool HasBiblio = false;     // a bibliography was found (the points menu is enabled)
};

// Reads `lines` (the pre-pass edits it in place) into `graph`, `molarMass`
// (A and B), `table` and `points`. False when "<BIBLIO>" is the last line and
// when the file is cut short: no header, a header without its five lines, or a
// domain, line or bibliography entry missing the lines that open it. A molar
// mass that is not a number throws platform::EConvertError.
bool ReadBinLines(platform::LineList& lines, TDiagramGraph& graph, double molarMass[3], TableElementStore& table,
                  PointsStore& points, BinReadOutcome& outcome);
