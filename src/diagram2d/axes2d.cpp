// Axis ranges, nice tick steps, rounding of automatic ranges, tick labels, zoom
// and pan of the 2D model. Everything here is in display units.
#include "diagram2d/TDiagramGraph.h"

#include "diagram2d/plot_math.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

// Past this many steps a bound is rounded by multiplication: repeated addition
// would take forever (or never arrive, once the step is below the bound's
// precision). Ordinary ranges stay far below it and keep the added-up values.
constexpr double kMaxAddedSteps = 1e6;
// A drawing never gets more tick intervals than this.
constexpr double kMaxTicks = 1000;

void OrderAndWiden(double& min, double& max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        min = 0;
        max = 1;
    }
    if (min > max) std::swap(min, max);
    if (min == max) {
        min = min - 0.1;
        max = max + 0.1;
        if (min == max) {
            // So large that 0.1 vanishes in it: widen by a part of the value.
            const double d = std::fabs(min) * 1e-9;
            min -= d;
            max += d;
        }
    }
}

int TickCount(double min, double max, double step) {
    const double n = std::trunc((max - min) / step + 0.5);
    if (!(n >= 0)) return 0;
    return n > kMaxTicks ? static_cast<int>(kMaxTicks) : static_cast<int>(n);
}

}  // namespace

void TDiagramGraph::SetAxis(int axis, bool automatic, double min, double max, int scale) {
    if (axis == 0) XScale = scale;
    else YScale = scale;
    if (automatic) {
        if (axis == 0) AutoscaleX();
        else AutoscaleY();
    } else {
        if (axis == 0) SetXRange(min, max);
        else SetYRange(min, max);
    }
}

void TDiagramGraph::SetRange(int axis, double min, double max) {
    OrderAndWiden(min, max);
    if (axis == 0) {
        XMin = min;
        XMax = max;
        SavedRange[0] = min;
        SavedRange[1] = max;
    } else {
        YMin = min;
        YMax = max;
        SavedRange[2] = min;
        SavedRange[3] = max;
    }
}

void TDiagramGraph::SetXRange(double min, double max) {
    SetRange(0, min, max);
    XAuto = false;
}

void TDiagramGraph::SetYRange(double min, double max) {
    SetRange(1, min, max);
    YAuto = false;
}

void TDiagramGraph::Autoscale(int axis) {
    auto coord = [axis](const GraphPoint& p) { return axis == 0 ? p.x : p.y; };
    double lo = 0, hi = 1;
    if (!Curves.empty() && !Curves[0].Points.empty() && std::isfinite(coord(Curves[0].Points[0])))
        lo = hi = coord(Curves[0].Points[0]);
    for (const SGraph& g : Curves) {
        for (const GraphPoint& p : g.Points) {
            const double v = coord(p);
            // A value that is not a number (or infinite) cannot give a range.
            if (!std::isfinite(v)) continue;
            if (v < lo) lo = v;
            if (v > hi) hi = v;
        }
    }
    const int scale = axis == 0 ? XScale : YScale;
    SetRange(axis, DisplayTransform(lo, scale, axis), DisplayTransform(hi, scale, axis));
    if (axis == 0) XAuto = true;
    else YAuto = true;
}

void TDiagramGraph::AutoscaleX() { Autoscale(0); }
void TDiagramGraph::AutoscaleY() { Autoscale(1); }

void TDiagramGraph::ZoomTo(double x1, double x2, double y1, double y2) {
    OrderAndWiden(x1, x2);
    OrderAndWiden(y1, y2);
    XMin = x1;
    XMax = x2;
    YMin = y1;
    YMax = y2;
    Zoomed = true;
}

void TDiagramGraph::Unzoom() {
    XMin = SavedRange[0];
    XMax = SavedRange[1];
    YMin = SavedRange[2];
    YMax = SavedRange[3];
    Zoomed = false;
}

void TDiagramGraph::NiceStep(double min, double max, int& divisions, double& step) {
    const double c = (max - min) / divisions;
    const double a = std::fabs(c);
    if (!std::isfinite(c) || c == 0) {
        // No step can be made of it; ComputeTicks puts a usable one in its place.
        step = 0;
        divisions = 0;
        return;
    }
    double d = std::floor(std::log10(a));
    if (d == 0) d = 1;
    const double h = std::pow(10.0, d);
    step = h;
    for (int i = 0; i <= 11; ++i) {
        if (h * (i + 1) < a && a <= h * (i + 2)) {
            step = h * (i + 2);
            if (c > 0.5) step = std::ceil(step);
            break;
        }
    }
    const double n = std::trunc((max - min) / step + 0.5);
    divisions = n >= 0 && n <= 1e9 ? static_cast<int>(n) : 0;
}

void TDiagramGraph::RoundRangeToStep(double& min, double& max, double step) {
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max)) return;
    // The smallest multiple at or above max.
    if (std::fabs(max) / step > kMaxAddedSteps) {
        max = std::ceil(max / step) * step;
    } else if (max >= 0) {
        double k = 0;
        while (k < max) k += step;
        max = k;
    } else {
        double k = 0;
        while (k - step >= max) k -= step;
        max = k;
    }
    // The largest multiple at or below min.
    if (std::fabs(min) / step > kMaxAddedSteps) {
        min = std::floor(min / step) * step;
    } else if (min >= 0) {
        double k = 0;
        while (k + step <= min) k += step;
        min = k;
    } else {
        double k = 0;
        while (k > min) k -= step;
        min = k;
    }
}

void TDiagramGraph::RoundAxis(int axis, double& min, double& max, double& step) {
    int n = 10;
    NiceStep(min, max, n, step);
    if (n < 3) {
        n = 20;
        NiceStep(min, max, n, step);
    }
    const bool automatic = axis == 0 ? XAuto : YAuto;
    if (IsBinary && !Zoomed && automatic) RoundRangeToStep(min, max, step);
    if (step == 0 || !std::isfinite(step)) step = 1;
}

void TDiagramGraph::ComputeTicks() {
    RoundAxis(1, YMin, YMax, YStep);
    RoundAxis(0, XMin, XMax, XStep);
    XTicks = TickCount(XMin, XMax, XStep);
    YTicks = TickCount(YMin, YMax, YStep);
}

int TDiagramGraph::TickLabelClass(double s) {
    if (s >= 5000) return 1;
    if (s >= 1) return 2;
    if (s >= 0.1) return 3;
    if (s >= 0.01) return 4;
    return 5;
}

std::string TDiagramGraph::XTickLabel(double v) const {
    using platform::Format;
    // Held in the int range: a far zoom must not make the rounding overflow.
    if (Percent) return Format("%d", ClampToInt(std::round(v * 100)));
    switch (TickLabelClass(XStep)) {
    case 1: return Format("%.2E", v);
    case 2: return Format("%.0f", v);
    case 3: return Format("%.1f", v);
    case 4: return Format("%.3f", v);
    default: return Format("%.3E", v);
    }
}

std::string TDiagramGraph::YTickLabel(double v) const {
    using platform::Format;
    switch (TickLabelClass(YStep)) {
    case 1: return Format("%.2E", v);
    case 2: return Format("%.0f", v);
    case 3: return Format("%.2f", v);
    case 4: return Format("%.3f", v);
    default: return Format("%.3E", v);
    }
}

bool TDiagramGraph::Pan(double s, const std::string& direction) {
    if (!Zoomed) return false;
    if (direction == "d") {
        if (XMin - s >= 0) {
            XMin -= 2 * s;
            XMax -= 2 * s;
        }
    } else if (direction == "g") {
        if (!(XMax - s > 1)) {
            XMin += 2 * s;
            XMax += 2 * s;
        }
    } else if (direction == "h" || direction == "b") {
        // Up and down move the window by the same share of its height as left and
        // right move it of its width, and stop at the edges of the full view.
        const double dy = 2 * s * (YMax - YMin) / (XMax - XMin);
        if (std::isfinite(dy)) {
            if (direction == "h" && YMin > SavedRange[2]) {
                YMin -= dy;
                YMax -= dy;
            } else if (direction == "b" && YMax < SavedRange[3]) {
                YMin += dy;
                YMax += dy;
            }
        }
    }
    return true;
}
