#pragma once
// Surface building between sections: the resampled sides of consecutive
// levels are joined, side by side and pair by pair, into triangles with vertex
// normals. The pairing needs no correspondence between the indices of two rows:
// a greedy nearest-point strip with a fan at each end.
#include "diagram3d/geometry3d.h"

#include <vector>

class ternaire3D;

// Appends the surface triangles of the domain (vertices in the display unit, z
// in kelvin; normals with z in scene units). Does not empty Triangles and does
// not set SurfaceBuilt: the caller does both.
void BuildDomainSurface(const ternaire3D& model, domaine3D& d);
// The number of triangles BuildDomainSurface would append, found without making
// them (nor their normals): a model can be refused before it takes the memory.
long CountDomainSurface(const ternaire3D& model, const domaine3D& d);

// The nearest-point search of the surface builder over one row: the index of
// the point nearest to a query by 3D distance, the lowest index among equal
// distances (index 0 when no distance is a number). Long rows are searched
// through a tree of bounding boxes, with the same answers as a scan of the
// whole row, also for queries far from the row.
class RowSearch {
public:
    explicit RowSearch(const std::vector<point3D>& row);
    int Nearest(const point3D& q) const;
    // The scan of the whole row.
    static int Scan(const std::vector<point3D>& row, const point3D& q);

private:
    struct Node {
        point3D lo, hi;  // bounding box of its points
        int begin, end;         // its points: order_[begin .. end)
        int left = -1, right = -1;
    };
    int Build(int begin, int end);
    void Search(int node, const point3D& q, double& best, int& index) const;
    void Consider(int i, const point3D& q, double& best, int& index) const;

    const std::vector<point3D>& row_;
    std::vector<int> order_;  // indices of the finite points, grouped by node
    std::vector<int> loose_;  // indices of the points that are not finite
    std::vector<Node> nodes_;
};

// The normal at P from its upper, lower, previous and next neighbours (display
// coordinates, z in kelvin): (Lo - Up) x (Nx - Pr) with z mapped to the scene,
// of unit length unless shorter than 1e-5. Written to `out` only when it is
// not zero (nor made of anything but numbers), so a vertex without a direction
// keeps the normal computed last.
void VertexNormal(const ternaire3D& model, const point3D& P, const point3D& up, const point3D& lo,
                  const point3D& prev, const point3D& next, point3D& out);
