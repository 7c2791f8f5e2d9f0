#pragma once
// The pieces of the 2D mouse zoom that need no window: the corners of the
// rubber triangle, the rubber band and triangle drawn with the not-xor pen
// (drawing one twice leaves the picture as it was), and the texts of the
// cursor read-out.
#include <QPoint>
#include <string>

#include "platform/canvas.h"

class TDiagramGraph;

// The corners A, B, C of the rubber triangle for a drag from `start` to
// `cursor` (client pixels, rounded to whole pixels). Right-angled: the right
// angle at B, the lower left, legs along the axes. Equilateral: centred on
// `start`, its apex as far above it as the cursor is from it.
void RubberTriangleCorners(const QPoint& start, const QPoint& cursor, bool rightAngle, QPoint corners[3]);

// The rectangle from `from` to `to` in blue dash-dot, not-xor, with a clear
// brush; the pen's style, mode and width are put back, its colour stays blue.
// A band without width or height draws nothing.
void DrawRubberRectangle(platform::TCanvas& canvas, const QPoint& from, const QPoint& to);

// The closed outline through the three corners, with the same pen.
void DrawRubberOutline(platform::TCanvas& canvas, const QPoint corners[3]);

// The read-out of a binary diagram at a client pixel: "XTitle : x  YTitle : y"
// in display units (x times 100 in percent display, four significant digits
// and four decimals; y six and two). False, with `text` empty, outside the plot.
bool BinaryReadout(const TDiagramGraph& graph, int px, int py, std::string& text);

// The read-out of a ternary section at a pixel counted down from the top of
// the drawing area: "A : a  B : b  C : c" with the corner names, each
// fraction (times 100 in percent display) with four significant digits and
// four decimals. False, with `text` empty, outside the triangle.
bool TernaryReadout(const TDiagramGraph& graph, int px, int py, std::string& text);
