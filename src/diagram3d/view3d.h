#pragma once
// What the 3D view builds from the model once a .t3d file is read.
class ternaire3D;

// Compiles the frame: prism edges, corner names, graduations.
void BuildFrameList(ternaire3D& model);
// Re-meshes every domain, labels it in the domain-display window, gives it its
// default colour and compiles the domain lists.
void BuildModel(ternaire3D& model);
