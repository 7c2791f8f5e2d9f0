#pragma once
// The graph file reader (.gra), without windows: a binary phase diagram
// (equilibria at a series of temperatures) or a ternary isothermal section
// (equilibria at one temperature) into the 2D model, the molar masses and the
// dialog stores. The main form's ReadGraFile chooses the variant by the system
// name and wraps it. Lines are read as they stand (no comment pre-pass) and
// never past the last one; both variants always return true.
#include "platform/textfile.h"

class TDiagramGraph;
struct TableElementStore;

bool ReadGraBinaryLines(const platform::LineList& lines, TDiagramGraph& graph, double molarMass[3],
                        TableElementStore& table);
// The section as read: the curves sorted by kind, the file's orientation and
// its names and masses as the file-order copies; the display copy is the
// caller's.
bool ReadGraTernaryLines(const platform::LineList& lines, TDiagramGraph& graph, double molarMass[3],
                         TableElementStore& table);
