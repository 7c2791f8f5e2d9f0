#pragma once
// The frame around the 3D diagram (display list 1): the composition triangle at
// the lowest and the highest temperature, the component names at its corners
// and temperature graduations on its three vertical edges; and the three text
// routines that draw with the built-in bitmap font. Texts are raster bitmaps
// placed through the matrices current when they are drawn (or their list is
// called), so they follow the camera and keep their size.
#include <string>

class ternaire3D;

// Compiles list 1 in the view's context (or leaves it to the context's first
// initialisation when there is none yet).
void BuildFrameList(ternaire3D& model);
// The same with a context current.
void CompileFrameList(const ternaire3D& model);

// With a context current (or inside a list being compiled):
void DrawLabel(double x, double y, double z, const std::string& text);
// The value truncated toward zero, then its unit letter, centred below the point.
void DrawGraduation(double x, double y, double z, double value, char unit);
void DrawCenteredText(double x, double y, double z, const char* text);
void DrawGraduationText(double x, double y, double z, const char* text, char unit);
void DrawLegendText(double x, double y, double z, const std::string& text);
