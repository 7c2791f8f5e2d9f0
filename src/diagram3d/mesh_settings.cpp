#include "diagram3d/mesh_settings.h"

namespace {
double g_meshStep = 0.5;
}

double GetMeshStep() { return g_meshStep; }

void SetMeshStep(double step) { g_meshStep = step; }

namespace {
double g_verticalLevel = 0.0;
}

double GetVerticalLevel() { return g_verticalLevel; }

void SetVerticalLevel(double level) { g_verticalLevel = level; }

void RemeshModelAfterSettingChange() {}
