#pragma once
// The phase-transition reader (.pha), without windows: it turns the line list
// into a chart of one line curve per phase against a running abscissa, and
// fills the transition page's store. The main form's ReadPhaFile wraps it.
#include "platform/textfile.h"

class TDiagramGraph;
struct TableElementStore;

// Reads `lines` (the pre-pass edits it in place) into `graph` and `table`.
// False, with nothing read, when there is no header or its four lines run past
// the end of the list. A count that is not a decimal integer throws
// platform::EConvertError quoting it.
bool ReadPhaLines(platform::LineList& lines, TDiagramGraph& graph, TableElementStore& table);
