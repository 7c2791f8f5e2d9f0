#pragma once
// The cutting plane and the cut part of the 3D model: the plane's equation, the
// rebuild of the prism mesh from the compiled surface triangles, the cut of a
// triangle by a plane, the geometry of the cut lines and of the plane's face
// (what list 19 draws), and the iso-temperature lines (list 18). Everything
// here is computed without GL; the cut3d_gl side emits it.
#include "diagram3d/cut_records.h"

#include <string>
#include <vector>

class ternaire3D;

// a, b, c, d from the kind and the points; other kinds leave them unchanged.
void ComputePlaneEquation(PlanCoupe3D& plane);
// True when the equation, kind, temperature, active, side or secant flags differ.
bool PlaneChanged(const PlanCoupe3D& plane, const PlanCoupe3D& snapshot);
void CopyPlane(PlanCoupe3D& target, const PlanCoupe3D& source);

// Stores the values and a copy of the plane, empties the mesh's levels and
// gives the mesh the range and half height.
void SetupCutPart(PartieCoupe3D& cut, double tmin, double tmax, char dataUnit, char displayUnit, double massA,
                  double massB, double massC, double h, const PlanCoupe3D& plane);
// The temperature of the first section of every level of the domain, as levels.
void AddDomainLevels(PartieCoupe3D& cut, const domaine3D& domain);

// The point where the plane meets the line through P and Q, when the system
// has a solution; with `boxed` only inside the edge's box widened by 0.1.
bool EdgeCutPoint(const point3D& P, const point3D& Q, double a, double b, double c, double d, bool boxed,
                  point3D& out);
// Appends to `out` the points where the plane meets the triangle v (z in the
// plane's units): the crossed edges' points, then a side lying on the plane.
void CutVertices(const point3D v[3], double a, double b, double c, double d, std::vector<point3D>& out);
// The same into the triangle's CutPoints.
void CutTriangle(Triangle& t, double a, double b, double c, double d);

// Recomputes the cut part when it is not computed yet or `force` is set; the
// animation is paused and the wait box shown meanwhile. The cut list is
// compiled by the next frame.
void RebuildCut(ternaire3D& model, bool force);

// The plane's face inside the frame.
struct CutFace {
    enum Kind { None, Isotherm, Vertical, Polygon } kind = None;
    // Isotherm and Polygon: the corners in order around the face. Vertical: the
    // cut points of the frame's top triangle, in order.
    std::vector<point3D> corners;
    std::vector<point3D> bottom;  // Vertical: those of the bottom triangle, in order
    point3D normal;               // the face's normal, by the plane's side
    std::size_t CornerCount() const { return corners.size() + bottom.size(); }
};
// What list 19 draws for a plane: the cut segments (consecutive pairs, scene
// coordinates) and the face.
struct CutGeometry {
    std::vector<point3D> segments;
    CutFace face;
    std::size_t SegmentCount() const { return segments.size() / 2; }
};
// For the plane's equation as it stands (d in kelvin for an isotherm).
CutGeometry ComputeCutGeometry(const PartieCoupe3D& cut, const PlanCoupe3D& plane);

// ---- iso-temperature lines ----

// The temperatures Tmax - k·step, k = 0, 1, ..., down to Tmin, that a layer of
// the mesh holds. False (and nothing) for a step that is refused: not above 0,
// above Tmax - Tmin, or giving more than kMaxIsoLineCount temperatures.
bool IsoLineTemperatures(const PartieCoupe3D& cut, double step, std::vector<double>& temperatures);
constexpr double kMaxIsoLineCount = 100000;
// The cut points of every triangle of the prism by the plane, z in kelvin: one
// list per triangle, empty or not.
void CollectPrismCut(const PartieCoupe3D& cut, const Prisme& prism, double a, double b, double c, double d,
                     std::vector<std::vector<point3D>>& segments);
// Empties the segments and computes them for the step; then the iso-line list
// is compiled from them. A refused step shows its message and leaves the list
// as it was. False when refused.
bool BuildIsoLines(PartieCoupe3D& cut, double step);
// The message of a refused step (CP1252).
std::string IsoLineStepMessage(const PartieCoupe3D& cut);

// ---- GL (a context current) ----

// List 19 compiled from the cut part for the plane.
void BuildCutList(PartieCoupe3D& cut, const PlanCoupe3D& plane, char dataUnit, char displayUnit, double massA,
                  double massB, double massC);
// List 18 from the points it was last compiled from.
void CompileIsoLineList(const PartieCoupe3D& cut);
void SetClipPlanes(const PartieCoupe3D& cut, const PlanCoupe3D& plane);
void ClipPlanesOff();
void CallCutList();
void CallIsoLineList();
