// The traced polyline of a smoothed curve leaves out the samples of segments
// that stay on one pixel; the polyline itself must be the one that every
// sample gives, in every view.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/curve_trace.h"

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using platform::TRect;

namespace {

// A diagram shaped like a computed one: dense two-phase lenses (thousands of
// tie-lines on a few hundred pixels), a sparse lens whose spline overshoots,
// a jagged boundary, a flat and a vertical one, and a lens running out of the
// plot.
void Fill(TDiagramGraph& g) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-1, 1);
    auto lens = [&](int points, double x0, double x1, double thi, double tlo, double jitter) {
        const int a = g.AddCurve(2, true, true, "A+B");
        const int b = g.AddCurve(2, true, true, "A+B");
        for (int i = 0; i < points; ++i) {
            const double t = static_cast<double>(i) / (points - 1);
            const double T = thi + (tlo - thi) * t;
            const double bulge = std::sin(M_PI * t) * (x1 - x0) * 0.45;
            const double x = x0 + (x1 - x0) * t;
            g.AddCurvePoint(x - bulge * 0.3 + jitter * noise(rng), T + jitter * 100 * noise(rng), a);
            g.AddCurvePoint(x + bulge + jitter * noise(rng), T, b);
        }
    };
    lens(20000, 0.0, 0.25, 1600, 700, 0);
    lens(5000, 0.25, 0.5, 1500, 800, 0);
    lens(9, 0.5, 0.75, 1400, 900, 0);          // sparse: the spline swings between points
    lens(3000, 0.75, 1.0, 1300, 750, 0.002);   // jagged
    lens(4000, -0.3, 0.2, 2000, 1200, 0);      // partly outside the plot
    const int flat = g.AddCurve(2, true, true, "FLAT");
    const int vertical = g.AddCurve(2, true, true, "VERTICAL");
    for (int i = 0; i < 2000; ++i) {
        g.AddCurvePoint(0.1 + 0.8 * i / 1999.0, 1000 + (i % 2) * 0.001, flat);
        g.AddCurvePoint(0.6 + (i % 3) * 1e-7, 800 + 600.0 * i / 1999.0, vertical);
    }
}

struct View {
    const char* name;
    double x0, x1, y0, y1;
    int width, height;
    bool mole, inverted;
    int unit, xScale;
};

}  // namespace

TEST(CurveTrace, LeavingOutOnePixelSegmentsKeepsThePolylineInEveryView) {
    const View views[] = {
        {"full view", 0, 1, 600, 1700, 760, 560, true, false, 0, 0},
        {"zoomed on one lens", 0.05, 0.12, 1100, 1250, 760, 560, true, false, 0, 0},
        {"mass fractions, inverted base, Celsius", 0, 1, 300, 1500, 760, 560, false, true, 1, 0},
        {"Fahrenheit on a small plot", 0, 1, 500, 3000, 90, 60, true, false, 2, 0},
        {"logarithmic composition axis", -3, 0, 600, 1700, 760, 560, true, false, 0, 1},
        {"the whole diagram on a few pixels", 0, 1, 600, 1700, 4, 3, true, false, 0, 0},
    };
    TDiagramGraph g(10, 10);
    Fill(g);
    g.Mass[0] = 58.69;
    g.Mass[1] = 26.98;
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        g.PlotRect = TRect(40, 20, 40 + v.width, 20 + v.height);
        g.XMin = v.x0;
        g.XMax = v.x1;
        g.YMin = v.y0;
        g.YMax = v.y1;
        g.MoleDisplay = v.mole;
        g.BaseInverted = v.inverted;
        g.TemperatureUnit = v.unit;
        g.XScale = v.xScale;
        for (size_t c = 0; c < g.Curves.size(); ++c) {
            SCOPED_TRACE(testing::Message() << "curve " << c);
            CurveTrace fast, full;
            TraceBinaryCurve(g, g.Curves[c], fast);
            TraceBinaryCurve(g, g.Curves[c], full, true);
            ASSERT_EQ(fast.runs, full.runs);
            ASSERT_EQ(fast.points, full.points);
            ASSERT_EQ(fast.symbols, full.symbols);
        }
    }
    // Symbols are drawn at every sample: a curve showing them is traced in full.
    g.Curves[0].Flags |= 2;
    CurveTrace fast, full;
    TraceBinaryCurve(g, g.Curves[0], fast);
    TraceBinaryCurve(g, g.Curves[0], full, true);
    EXPECT_EQ(fast.symbols, full.symbols);
    EXPECT_GT(fast.symbols.size(), g.Curves[0].Points.size());
}

TEST(CurveTrace, ColumnWalksCollapsedDrawTheSamePixels) {
    // Polylines that walk up and down pixel columns (as a dense one-phase
    // outline does), with steps to neighbouring and distant columns, stretches
    // at the start and at the end, extremes first, last or in between: a
    // solid one-pixel pen must draw exactly the same pixels for the collapsed
    // vertex list.
    std::mt19937 rng(11);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto draw = [](const std::vector<QPoint>& points) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::TCanvas canvas(painter);
        canvas.Pen.Color = 0x0000FF;
        canvas.Polyline(points.data(), static_cast<int>(points.size()));
        return image;
    };
    size_t collapsed = 0;
    for (int trial = 0; trial < 30000; ++trial) {
        std::vector<QPoint> points;
        int x = 5 + pick(54);
        const int stretches = 1 + pick(4);
        for (int s = 0; s < stretches; ++s) {
            if (s > 0) x = pick(3) == 0 ? 2 + pick(60) : std::clamp(x + (pick(2) ? 1 : -1), 0, 63);
            // Short and long stretches, over most of the column or a few pixels.
            const int n = 1 + pick(pick(2) ? 12 : 40);
            const int span = 2 + pick(59), base = 2 + pick(61 - span);
            for (int k = 0; k < n; ++k) {
                const QPoint p(x, base + pick(span));
                if (points.empty() || points.back() != p) points.push_back(p);
            }
        }
        if (points.size() < 2) continue;
        std::vector<QPoint> out;
        CollapseColumnWalks(points.data(), points.size(), out);
        collapsed += points.size() - out.size();
        ASSERT_TRUE(draw(out) == draw(points)) << "trial " << trial;
    }
    // The polylines did lose vertices.
    EXPECT_GT(collapsed, 3000u);
}
