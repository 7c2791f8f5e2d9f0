/*
 * Projects experimental points into the scene and lets lines pick, style and copy their vertices.
 * Lines filled by Assign share point objects, so a projection done through one line shows in the
 * others.
 */
#include "diagram3d/exp_records.h"

#include "diagram3d/geometry3d.h"

void point4D::Project(double tmin, double tmax) {
    const point3D p = ScenePoint(CoordA, CoordB, CoordC);
    X = p.x;
    Y = p.y;
    Z = SceneZ(Temperature, tmin, tmax);
}

void ligne4D::SetStyle(int index) {
    if (index >= 0 && index < 5) Style = kLineStipples[index];
}

// Clamping lets the spline drawing ask for neighbours past either end: with 3 points, -1 gives the
// first and 3 the last.
point4D* ligne4D::GetPoint(int i) const {
    if (Points.empty()) return nullptr;
    if (i < 1) return Points.front().get();
    if (i >= GetPointCount()) return Points.back().get();
    return Points[static_cast<size_t>(i)].get();
}

void ligne4D::Assign(const ligne4D& source) {
    Name = source.Name;
    Color = source.Color;
    Epaisseur = source.Epaisseur;
    Style = source.Style;
    Visible = source.Visible;
    Lissage = source.Lissage;
    const std::vector<std::shared_ptr<point4D>> shared = source.Points;  // the source may be this line
    Points.insert(Points.end(), shared.begin(), shared.end());
}
