#pragma once
// What the readers of the calculation results (.luk and .gra) share: the
// system word of the first line, the record headers of point records, and the
// lines of the reaction and transition tables.
#include <string>
#include <vector>

#include "platform/textfile.h"

class TDiagramGraph;

namespace results {

// The first blank-delimited word of line 0 ("" when there is none).
std::string SystemWord(const platform::LineList& lines);
// How many '-' that word holds: 1 a binary system, 2 a ternary one.
int SystemDashCount(const platform::LineList& lines);

// Names[0 .. count-1] := the fields of `system` split at '-', each only when
// it does not hold "RIEN" (a field that does not exist).
void SetComponentNames(TDiagramGraph& graph, const std::string& system, int count);

// A record header, trimmed and read as "%d %d %d %d %d": the second number is
// the count of point lines, the fourth the record type; 0 for what the line
// does not give.
struct RecordHeader {
    int count = 0;
    int type = 0;
};
RecordHeader ReadRecordHeader(const std::string& line);

// A point line, trimmed and read as "%lg%lg" into x and t; a number the line
// lacks keeps the value it held.
void ReadPointLine(const std::string& line, double& x, double& t);

// The point lines of a record from lines[i] (at most its count, never past
// the end; i moves past them): type 4 adds a transition line per point, any
// other type adds the points (x, t) to `curve` and, type 3, one reaction line.
// x and t carry the last values read from record to record.
void ReadPointRecord(const platform::LineList& lines, size_t& i, const RecordHeader& header, int curve,
                     TDiagramGraph& graph, double& x, double& t);

// A line of Reactions (after its heading "THREE-PHASE REACTIONS", added when
// the list is empty): t as "%7.2lf  " then each composition as "%6.3lf  ".
void AddReaction(TDiagramGraph& graph, double t, const std::vector<double>& compositions);
// A line of Transitions (after its heading "TRANSITIONS"): t, then x.
void AddTransition(TDiagramGraph& graph, double t, double x);

}  // namespace results
