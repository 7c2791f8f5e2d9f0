#pragma once
// The cutting plane of the 3D model and its cut part, as records: the values
// the cutting-plane window writes and the cut reads.
#include "diagram3d/geometry3d.h"

#include <vector>

// The cutting-plane record. The plane is a·x + b·y + c·z = d in scene
// coordinates; for an isotherm it is (0, 0, 1) and d holds the temperature in
// kelvin.
struct PlanCoupe3D {
    // 'T' isotherm, 'P' assisted vertical, 'Q' assisted inclined, 'K' isopleth,
    // 'L' free, 'X' invalid.
    char Kind = 'X';
    double Temperature = 0;  // kelvin, the isotherm's
    // 'K' and 'L': compositions (a, b, c) in x, y, z; 'P' and 'Q': scene points.
    point3D P1, P2, P3;
    double z1 = 0, z2 = 0, z3 = 0;  // scene heights of P1, P2, P3 for 'L'
    bool Active = false;            // the cut is shown
    bool Side = false;              // which half stays and which way the face's normal points
    bool Secant = false;            // both halves are clipped away
    double a = 0, b = 0, c = 0, d = 0;
    point3D P4;  // a scene point off the plane giving the normal of 'P' and 'Q'
};

// The cut part of the model: what the cut was set up with, a copy of the plane,
// and the iso-temperature lines.
struct PartieCoupe3D {
    char DataUnit = 0, DisplayUnit = 0;  // 'X' or 'W'
    double MassA = 0, MassB = 0, MassC = 0;
    double Tmin = 0, Tmax = 0;  // kelvin
    double H = SceneHalfHeight;
    PlanCoupe3D Plane;
    bool Recompile = false;  // the cut list must be compiled again at the next frame
    bool IsoLinesOn = false;
    double IsoLineStep = 0;  // kelvin
    // One list per triangle examined; consecutive pairs are segments (x, y scene,
    // z kelvin).
    std::vector<std::vector<point3D>> IsoLineSegments;
};
