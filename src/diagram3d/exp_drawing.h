#pragma once
// The experimental points, their legend and the experimental lines, drawn over
// the surfaces in every frame, in immediate mode (a context current). Each
// leaves lighting and depth testing on, stippling off and the line width 1.
class ternaire3D;
class ligne4D;

// The symbols of the shown authors, then the legend.
void DrawExpPoints(ternaire3D& model);
// The legend in the lower right corner of the viewport being drawn.
void DrawExpLegend(ternaire3D& model);
// Every visible line.
void DrawExpLines(ternaire3D& model);
// One line, visible or not.
void DrawExpLine(ternaire3D& model, ligne4D& line);
