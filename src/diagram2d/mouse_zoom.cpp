/*
 * Computes and paints the rubber shapes of a mouse zoom, and turns a cursor pixel into read-out
 * text. Corners are computed apart from any canvas, so the caller passes them on to the outline
 * drawing. Both drawing routines take their pen from one scope object, and repeating a call with
 * the same points erases the shape. The read-outs leave the pixel conversion to the graph and only
 * scale, pick and format its values.
 */
#include "diagram2d/mouse_zoom.h"

#include "diagram2d/TDiagramGraph.h"
#include "platform/colors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

using platform::TCanvas;

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The rubber pen; what it replaces comes back when the scope ends.
struct RubberPen {
    explicit RubberPen(TCanvas& c) : canvas(c), saved(c.Pen), brush(c.Brush.Style) {
        canvas.Pen.Color = platform::clBlue;
        canvas.Pen.Style = platform::psDashDot;
        canvas.Pen.Width = 1;
        canvas.Pen.Mode = platform::pmNotXor;
        canvas.Brush.Style = platform::bsClear;
    }
    ~RubberPen() {
        canvas.Pen.Style = saved.Style;
        canvas.Pen.Mode = saved.Mode;
        canvas.Pen.Width = saved.Width;
        canvas.Brush.Style = brush;
    }
    TCanvas& canvas;
    platform::TCanvasPen saved;
    int brush;
};

}  // namespace

void RubberTriangleCorners(const QPoint& start, const QPoint& cursor, bool rightAngle, QPoint corners[3]) {
    const double x0 = start.x(), y0 = start.y();
    // The drag length alone sets the size; its direction is ignored. With start (100,100) and d =
    // 100, right-angled gives k = 70.7 and corners (29,29), (29,171), (171,171), so start is the
    // middle of the hypotenuse. Equilateral gives k = 86.6, s = 50 and corners (100,0), (13,150),
    // (187,150).
    const double d = std::hypot(cursor.x() - x0, cursor.y() - y0);
    QPoint& a = corners[0];
    QPoint& b = corners[1];
    QPoint& c = corners[2];
    if (rightAngle) {
        const double k = d * std::cos(M_PI / 4);
        a = QPoint(Round(x0 - k), Round(y0 - k));
        b = QPoint(Round(x0 - k), Round(y0 + k));
        c = QPoint(Round(x0 + k), Round(y0 + k));
    } else {
        const double k = d * std::cos(M_PI / 6), s = d * std::sin(M_PI / 6);
        b = QPoint(Round(x0 - k), Round(y0 + s));
        c = QPoint(Round(x0 + k), Round(y0 + s));
        a = QPoint(Round(x0), Round(b.y() - k * std::tan(M_PI / 3)));
    }
}

void DrawRubberRectangle(TCanvas& canvas, const QPoint& from, const QPoint& to) {
    const int l = std::min(from.x(), to.x()), r = std::max(from.x(), to.x());
    const int t = std::min(from.y(), to.y()), b = std::max(from.y(), to.y());
    // Returns before the pen is built, so an empty band leaves even the pen colour untouched.
    if (l == r || t == b) return;
    RubberPen pen(canvas);
    canvas.Rectangle(l, t, r, b);
}

void DrawRubberOutline(TCanvas& canvas, const QPoint corners[3]) {
    RubberPen pen(canvas);
    // Four points give three segments; the repeated first corner closes the triangle.
    const QPoint outline[4] = {corners[0], corners[1], corners[2], corners[0]};
    canvas.Polyline(outline, 4);
}

bool BinaryReadout(const TDiagramGraph& g, int px, int py, std::string& text) {
    text.clear();
    double x = 0, y = 0;
    if (!g.PixelToData(px, py, x, y)) return false;
    if (g.Percent) x *= 100;
    text = g.XTitle + " : " + platform::FloatToStrFixed(x, 4, 4) + "  " + g.YTitle + " : " +
           platform::FloatToStrFixed(y, 6, 2);
    return true;
}

bool TernaryReadout(const TDiagramGraph& g, int px, int py, std::string& text) {
    text.clear();
    double first = 0, second = 0, third = 0;
    if (!g.PixelToComposition(px, py, first, second, third)) return false;
    const double scale = g.Percent ? 100 : 1;
    const double a = third * scale;
    // Equilateral: the right corner's fraction comes first; right-angled: the
    // fraction along the base comes second.
    const double r = (g.RightAngle ? second : first) * scale;
    // The left corner gets the remainder: with scale 100, a = 30 and r = 25 it is 45. The clamp
    // stops rounding from showing a small negative fraction.
    const double l = std::max(0.0, scale - a - r);
    auto part = [](const std::string& name, double v) { return name + " : " + platform::FloatToStrFixed(v, 4, 4); };
    text = part(g.Names[0], a) + "  " + part(g.Names[1], l) + "  " + part(g.Names[2], r);
    return true;
}
