#pragma once
// The Lukas file reader (.luk), without windows: a binary calculation result
// (a header line, an optional legend, records of curve points) into the 2D
// model, the molar masses and the system name of the properties dialog. The
// main form's ReadLukFile chooses it by the system name and wraps it.
#include "platform/textfile.h"

class TDiagramGraph;
struct TableElementStore;

// Reads a two-component file; always true. Lines are read as they stand (no
// comment pre-pass) and never past the last one.
bool ReadLukBinaryLines(const platform::LineList& lines, TDiagramGraph& graph, double molarMass[3],
                        TableElementStore& table);
