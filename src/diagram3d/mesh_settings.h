#pragma once
// The spacing of resampled section points: one value for the whole program.

// 0.5 at start.
double GetMeshStep();
void SetMeshStep(double step);

// The vertical refinement level of the 3D model's re-meshing.
double GetVerticalLevel();
void SetVerticalLevel(double level);

// After a change of the mesh step or level: re-meshes the domains of the 3D
// model, compiles their display lists, and rebuilds the cut when it is computed
// or the iso-lines are on.
void RemeshModelAfterSettingChange();
