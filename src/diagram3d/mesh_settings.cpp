#include "diagram3d/mesh_settings.h"

#include "diagram3d/cut3d.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"

namespace {
double g_meshStep = 0.5;
}

double GetMeshStep() { return g_meshStep; }

void SetMeshStep(double step) { g_meshStep = step; }

// The level lives in the model: a new file starts without refinement.
double GetVerticalLevel() { return TheModel.VerticalLevel; }

void SetVerticalLevel(double level) { TheModel.VerticalLevel = level; }

void RemeshModelAfterSettingChange() {
    // Without a 3D diagram there is nothing to mesh again: the start applies
    // the stored steps before any file is open, and no wait box flashes then.
    if (TheModel.Domains.empty()) return;
    RemeshDomains(TheModel);
    CompileDomainLists(TheModel);
    if (TheModel.CutComputed || TheModel.Cut.IsoLinesOn) RebuildCut(TheModel, true);
}
