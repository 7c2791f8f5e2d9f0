#pragma once
// Arithmetic shared by the model and its drawing: the pixel mapping in doubles
// (so that clipping sees the true line of a far-away point), the clamp to int,
// and the Catmull-Rom sampling that SmoothCurve and the drawing both use, so
// that drawing a two-phase curve needs no list of its samples.
#include "diagram2d/TDiagramGraph.h"

#include <array>
#include <climits>
#include <cmath>

// Truncated toward zero and held inside the int range (NaN gives INT_MIN).
inline int ClampToInt(double v) {
    if (!(v == v)) return INT_MIN;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// The pixel of display values (x, y) in PlotRect, truncated toward zero but kept
// as doubles; true when inside, edges included.
inline bool PlotPixel(const TDiagramGraph& g, double x, double y, double& px, double& py) {
    const platform::TRect& r = g.PlotRect;
    const double w = r.Width(), h = r.Height();
    px = std::trunc(r.Left + w * (x - g.XMin) / (g.XMax - g.XMin));
    py = std::trunc(r.Bottom - h * (y - g.YMin) / (g.YMax - g.YMin));
    return px >= r.Left && px <= r.Right && py >= r.Top && py <= r.Bottom;
}

// y rounded to two decimals, halves to the even hundredth.
inline double RoundHundredth(double y) { return std::nearbyint(y * 100) / 100; }

// Whether SmoothCurve resamples the list (three points or more, not all on the
// first point's vertical or horizontal).
inline bool NeedsSmoothing(const GraphPointList& p) {
    if (p.size() < 3) return false;
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i].x != p[0].x && p[i].y != p[0].y) return true;
    return false;
}

// The Catmull-Rom weights of `samples` evenly spaced samples of a segment.
struct SmoothWeights {
    explicit SmoothWeights(int samples) : w(static_cast<size_t>(samples)) {
        static const double M[4][4] = {
            {-0.5, 1.5, -1.5, 0.5}, {1, -2.5, 2, -0.5}, {-0.5, 0, 0.5, 0}, {0, 1, 0, 0}};
        for (int i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) / (samples - 1);
            const double T[4] = {t * t * t, t * t, t, 1};
            for (int k = 0; k < 4; ++k) {
                double s = 0;
                for (int r = 0; r < 4; ++r) s += T[r] * M[r][k];
                w[static_cast<size_t>(i)][static_cast<size_t>(k)] = s;
            }
        }
    }
    std::vector<std::array<double, 4>> w;
};

// Calls f(x, y) for the samples of segments [begin, end) of the smoothed list
// (segment j runs from point j to point j + 1, its neighbours clamped to the
// whole list's ends), dropping a sample equal to the one before it in the
// range. The first sample of segment j is point j itself and its last point
// j + 1, exactly.
template <class F>
void ForEachSmoothSampleRange(const GraphPointList& p, size_t begin, size_t end, const SmoothWeights& sw, F&& f) {
    const size_t n = p.size();
    bool first = true;
    double lastX = 0, lastY = 0;
    for (size_t j = begin; j < end && j + 1 < n; ++j) {
        const GraphPoint& c0 = p[j == 0 ? 0 : j - 1];
        const GraphPoint& c1 = p[j];
        const GraphPoint& c2 = p[j + 1];
        const GraphPoint& c3 = p[j + 2 < n ? j + 2 : n - 1];
        for (const std::array<double, 4>& wi : sw.w) {
            const double x = wi[0] * c0.x + wi[1] * c1.x + wi[2] * c2.x + wi[3] * c3.x;
            const double y = wi[0] * c0.y + wi[1] * c1.y + wi[2] * c2.y + wi[3] * c3.y;
            if (first || x != lastX || y != lastY) f(x, y);
            first = false;
            lastX = x;
            lastY = y;
        }
    }
}

// Calls f(x, y) for every sample that SmoothCurve keeps, in order, y not yet
// rounded. The caller has checked NeedsSmoothing.
template <class F>
void ForEachSmoothSample(const GraphPointList& p, int samples, F&& f) {
    const SmoothWeights sw(samples);
    ForEachSmoothSampleRange(p, 0, p.size(), sw, std::forward<F>(f));
}
