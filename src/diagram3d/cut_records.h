#pragma once
// The cutting plane of the 3D model, the prism mesh that indexes the surface
// triangles in space, and the cut part that holds both: the values the
// cutting-plane window writes and the cut reads.
#include "diagram3d/geometry3d.h"

#include <cstdint>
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

// One triangular prism of the mesh: two temperature levels over one of the 25
// small triangles of the composition triangle. Its triangles are the positions,
// in the cut part's filed copy, of the surface triangles filed in it (a
// triangle may be filed more than once).
struct Prisme {
    double zlow = 0, zhigh = 0;  // kelvin
    // Compositions (a, b, c) in x, y, z; counter-clockwise in the scene.
    point3D corner[3];
    point3D sceneCorner[3];  // the corners placed in the scene, z 0
    std::vector<std::uint32_t> triangles;
    int index = 0;  // position in its layer, 0 to 24
    double displayZlow = 0, displayZhigh = 0;  // scene heights of the two levels
};

// The prism mesh: sorted temperature levels and, per interval between two
// consecutive levels, one layer of 25 prisms (five subdivisions per side).
struct meshPrisme {
    double subdivisions = 0;
    std::vector<Prisme> building;              // the layer being filled while the mesh is built
    std::vector<std::vector<Prisme>> layers;  // lowest first
    std::vector<double> levels;               // kelvin, ascending, no two equal
    double Tmin = 0, Tmax = 0;                // kelvin
    double H = SceneHalfHeight;

    // Inserts T keeping the levels ascending, unless it is there already.
    void AddLevel(double T);
    // (levels strictly below T) - 1: below 0 or not below the layer count, no
    // layer holds T. A temperature equal to an inner level is in the layer
    // below it; one equal to the lowest level in none.
    int LayerIndex(double T) const;
    bool HasLayer(int k) const { return k >= 0 && k < static_cast<int>(layers.size()); }
    // Regular levels from the lowest to the highest with the largest gap as
    // step, and their layers of empty prisms.
    void BuildMesh();
    // p: scene x and y, z in kelvin.
    bool ContainsPoint(const Prisme& prism, const point3D& p) const;
    // The plane separates some of the prism's six scene corners.
    bool IsCutByPlane(const Prisme& prism, double a, double b, double c, double d) const;
    // Scene height of a temperature with the mesh's range.
    double SceneZ(double T) const;
};

// The cut part of the model: what the cut was set up with, a copy of the
// plane, the prism mesh with the triangles filed in it, and the iso-lines.
struct PartieCoupe3D {
    char DataUnit = 0, DisplayUnit = 0;  // 'X' or 'W'
    double MassA = 0, MassB = 0, MassC = 0;
    double Tmin = 0, Tmax = 0;  // kelvin
    double H = SceneHalfHeight;
    PlanCoupe3D Plane;
    meshPrisme Mesh;
    // The copy of the model's compiled triangles the prisms refer to.
    std::vector<Triangle> Filed;
    bool Recompile = false;  // the cut list must be compiled again at the next frame
    // The plane the cut list was last compiled for.
    PlanCoupe3D ListPlane;
    bool IsoLinesOn = false;
    double IsoLineStep = 0;  // kelvin
    // One list per triangle examined; consecutive pairs are segments (x, y scene,
    // z kelvin).
    std::vector<std::vector<point3D>> IsoLineSegments;
    // The segment ends the iso-line list was last compiled from, in scene
    // coordinates: a new context compiles the same lines again, also after a
    // refused step emptied the segments.
    std::vector<point3D> IsoLineListPoints;

    // The prism that holds p (scene x, y, z in kelvin), or none.
    const Prisme* FindPrism(const point3D& p) const;
    Prisme* FindPrism(const point3D& p);
    // Files each triangle into the prisms its vertices and edge samples fall in;
    // the list becomes the filed copy.
    void PlaceTriangles(std::vector<Triangle> triangles);
    // Triangle copies all the prisms hold.
    std::size_t FiledCount() const;
};
