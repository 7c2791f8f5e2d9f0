#include "diagram3d/cut3d.h"
#include "diagram3d/scene_lists.h"

#include <GL/gl.h>

void BuildCutList(PartieCoupe3D&, const PlanCoupe3D&, char, char, double, double, double) {}
void SetClipPlanes(const PlanCoupe3D&) {}
void ClipPlanesOff() {}
void CallCutList() { glCallList(kCutList); }
void CallIsoLineList() { glCallList(kIsoLineList); }
