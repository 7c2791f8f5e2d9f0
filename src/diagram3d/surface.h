#pragma once
// Surface building between sections: the resampled sides of consecutive
// levels are joined, side by side and pair by pair, into triangles with vertex
// normals. The pairing needs no correspondence between the indices of two rows:
// a greedy nearest-point strip with a fan at each end.
#include "diagram3d/geometry3d.h"

class ternaire3D;

// Appends the surface triangles of the domain (vertices in the display unit, z
// in kelvin; normals with z in scene units). Does not empty Triangles and does
// not set SurfaceBuilt: the caller does both.
void BuildDomainSurface(const ternaire3D& model, domaine3D& d);

// The normal at P from its upper, lower, previous and next neighbours (display
// coordinates, z in kelvin): (Lo - Up) x (Nx - Pr) with z mapped to the scene,
// of unit length unless shorter than 1e-5. Written to `out` only when it is
// not zero (nor made of anything but numbers), so a vertex without a direction
// keeps the normal computed last.
void VertexNormal(const ternaire3D& model, const point3D& P, const point3D& up, const point3D& lo,
                  const point3D& prev, const point3D& next, point3D& out);
