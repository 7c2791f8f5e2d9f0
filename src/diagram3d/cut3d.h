#pragma once
// The cutting plane and the cut part of the 3D model, as far as the scene
// drawing calls them. (The cut itself, the prism mesh and the iso-lines come
// with the cutting-plane window; until then the plane stays inactive and these
// do the least the drawing needs.)
#include "diagram3d/cut_records.h"

class ternaire3D;

// a, b, c, d from the kind and the points; other kinds leave them unchanged.
void ComputePlaneEquation(PlanCoupe3D& plane);
// True when the equation, kind, temperature, active, side or secant flags differ.
bool PlaneChanged(const PlanCoupe3D& plane, const PlanCoupe3D& snapshot);
void CopyPlane(PlanCoupe3D& target, const PlanCoupe3D& source);
// Recomputes the cut part when it is not computed yet or `force` is set.
void RebuildCut(ternaire3D& model, bool force);

// The GL side (a context current): list 19 compiled from the cut part, the
// two clip planes on and off, and the calls of lists 19 and 18.
void BuildCutList(PartieCoupe3D& cut, const PlanCoupe3D& plane, char dataUnit, char displayUnit, double massA,
                  double massB, double massC);
void SetClipPlanes(const PlanCoupe3D& plane);
void ClipPlanesOff();
void CallCutList();
void CallIsoLineList();
