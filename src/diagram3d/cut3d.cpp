#include "diagram3d/cut3d.h"

#include "diagram3d/ternaire3D.h"

void ComputePlaneEquation(PlanCoupe3D&) {}

bool PlaneChanged(const PlanCoupe3D& p, const PlanCoupe3D& s) {
    return p.a != s.a || p.b != s.b || p.c != s.c || p.d != s.d || p.Kind != s.Kind ||
           p.Temperature != s.Temperature || p.Active != s.Active || p.Side != s.Side || p.Secant != s.Secant;
}

void CopyPlane(PlanCoupe3D& target, const PlanCoupe3D& source) { target = source; }

void RebuildCut(ternaire3D&, bool) {}
