#include "diagram3d/exp_drawing.h"

void DrawExpPoints(ternaire3D&) {}
void DrawExpLines(ternaire3D&) {}
