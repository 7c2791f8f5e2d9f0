#pragma once
// Small hand-built diagrams that several drawing tests lay out and read back.
#include "diagram2d/TDiagramGraph.h"

// The Ag-Cu binary: one curve from (0.2, 500) to (0.8, 900), x from 0 to 1, T
// from 400 to 1000, ticks computed; titles are left to the caller.
inline void AgCuBinary(TDiagramGraph& g) {
    g.IsBinary = true;
    g.Names[0] = "Ag";
    g.Names[1] = "Cu";
    const int c = g.AddCurve(4, false, true, "");
    g.AddCurvePoint(0.2, 500, c);
    g.AddCurvePoint(0.8, 900, c);
    g.SetAxis(0, false, 0, 1, 0);
    g.SetAxis(1, false, 400, 1000, 0);
    g.ComputeTicks();
}
