#pragma once
// The experimental points, their legend and the experimental lines, drawn over
// the surfaces in every frame (a context current). They come with the
// experimental-points drawing; until then nothing is drawn.
class ternaire3D;

void DrawExpPoints(ternaire3D& model);
void DrawExpLines(ternaire3D& model);
