// The experimental points, legend and lines, read back through GL feedback on
// a small hand-built model.
#include "diagram3d/exp_drawing.h"

#include "diagram3d/exp_records.h"
#include "diagram3d/ternaire3D.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct V {
    double x, y, z;
};

// A context whose viewport is 400 x 400 pixels over scene units -kRange..kRange
// in every axis, so that window coordinates read back as scene units.
constexpr double kRange = 64;
class Feedback : public ::testing::Test {
protected:
    void SetUp() override {
        surface.create();
        ASSERT_TRUE(context.create());
        ASSERT_TRUE(context.makeCurrent(&surface));
        glViewport(0, 0, 400, 400);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kRange, kRange, -kRange, kRange, -kRange, kRange);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m.DataUnit = 'X';
        m.DisplayUnit = 'X';
        m.Tmin = 0;
        m.Tmax = 1000;
    }
    // The vertices drawn by f, in scene units (lines and polygons alike).
    std::vector<V> Vertices(const std::function<void()>& f) {
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        f();
        const int n = glRenderMode(GL_RENDER);
        std::vector<V> out;
        auto vertex = [&](int& i) {
            out.push_back({buffer[i] / 200.0 * kRange - kRange, buffer[i + 1] / 200.0 * kRange - kRange,
                           -(2 * buffer[i + 2] - 1) * kRange});
            i += 3;
        };
        for (int i = 0; i < n;) {
            const auto token = static_cast<GLenum>(buffer[i++]);
            if (token == GL_POLYGON_TOKEN) {
                const int count = static_cast<int>(buffer[i++]);
                for (int k = 0; k < count; ++k) vertex(i);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                vertex(i);
                vertex(i);
            } else if (token == GL_POINT_TOKEN) {
                vertex(i);
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
            } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
                i += 3;
            } else {
                ADD_FAILURE() << "token " << token;
                break;
            }
        }
        return out;
    }
    QOffscreenSurface surface;
    QOpenGLContext context;
    ternaire3D m;
};

SUnAuteur Author(int symbol, bool shown = true) {
    SUnAuteur a;
    a.Shown = shown;
    a.Symbol = symbol;
    a.Size = 2;
    a.FillColor = 0x00FF00;
    a.LegendText = "X";
    return a;
}

}  // namespace

TEST_F(Feedback, EachSymbolAtSizeTwoSpansItsShape) {
    struct Case {
        int symbol;
        double lo[3], hi[3];
        double tolerance;
    };
    // The point (A) sits at its scene place; every box is relative to it.
    point4D centre(1, 0, 0, 500);
    centre.Project(0, 1000);
    for (const Case& c : {Case{0, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0.01},
                          Case{2, {-0.7698, -0.6667, -0.8165}, {0.3849, 0.6667, 0.2722}, 0.01},
                          Case{3, {-0.7698, -0.6667, -0.2722}, {0.3849, 0.6667, 0.8165}, 0.01},
                          Case{4, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0.01},
                          Case{1, {-0.667, -0.667, -0.667}, {0.667, 0.667, 0.667}, 0.04},
                          Case{5, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 0.01}}) {
        m.ClearAuthors();
        m.GetExpPoints().clear();
        m.AddAuthor("A", Author(c.symbol));
        m.AddExpPoint("A", point4D(1, 0, 0, 500));
        // The points without the legend: its overlay is drawn in pixels.
        m.GetAuthors().begin()->second.LegendText.clear();
        // Window depth holds the outline pass's offset: z is read as window x
        // of the view turned a quarter about y.
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        for (const bool turned : {false, true}) {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            if (turned) glRotated(90, 0, 1, 0);
            glTranslated(-centre.X, -centre.Y, -centre.Z);
            std::vector<V> vs = Vertices([&] { DrawExpPoints(m); });
            // Drop the legend's sample, drawn in pixels far off the symbol.
            vs.erase(std::remove_if(vs.begin(), vs.end(),
                                    [](const V& v) { return std::abs(v.x) > 1.5 || std::abs(v.y) > 1.5; }),
                     vs.end());
            ASSERT_FALSE(vs.empty()) << c.symbol;
            for (const V& v : vs)
                for (const int k : turned ? std::vector<int>{2} : std::vector<int>{0, 1}) {
                    const double d = k == 2 ? v.x : k == 0 ? v.x : v.y;
                    lo[k] = std::min(lo[k], d);
                    hi[k] = std::max(hi[k], d);
                }
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.lo[k], c.tolerance) << "symbol " << c.symbol << " axis " << k;
            EXPECT_NEAR(hi[k], c.hi[k], c.tolerance) << "symbol " << c.symbol << " axis " << k;
        }
    }
}

TEST_F(Feedback, LinesOfNoPointAndSmoothedLinesOfOnePointDrawNothing) {
    auto* empty = new ligne4D("empty");
    empty->Visible = true;
    empty->Lissage = true;
    m.AddLine(empty);
    auto* one = new ligne4D("one");
    one->Visible = true;
    one->Lissage = true;
    one->AddPoint(std::make_shared<point4D>(0, 1, 0, 500));
    m.AddLine(one);
    EXPECT_TRUE(Vertices([&] { DrawExpLines(m); }).empty());
    one->Lissage = false;
    empty->Lissage = false;
    // Straight, the one point is a strip of one vertex: no segment either.
    EXPECT_TRUE(Vertices([&] { DrawExpLines(m); }).empty());
}

// A line that draws nothing still leaves the state any line leaves, whatever
// the caller had set.
TEST_F(Feedback, ALineThatDrawsNothingLeavesTheLineState) {
    ligne4D empty("empty"), one("one");
    one.AddPoint(std::make_shared<point4D>(0, 1, 0, 500));
    one.Lissage = true;
    empty.Epaisseur = one.Epaisseur = 4;
    for (ligne4D* line : {&empty, &one}) {
        for (const bool smooth : {false, true}) {
            if (line == &empty) line->Lissage = smooth;
            glDisable(GL_LIGHTING);
            glEnable(GL_LINE_STIPPLE);
            glLineWidth(6);
            DrawExpLine(m, *line);
            GLfloat width = 0;
            glGetFloatv(GL_LINE_WIDTH, &width);
            EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << line->Name << smooth;
            EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << line->Name << smooth;
            EXPECT_EQ(width, 1.0f) << line->Name << smooth;
        }
    }
}

TEST_F(Feedback, ASmoothedLinePassesThroughEveryPointAndAgreesWithTheStraightOne) {
    auto* line = new ligne4D("L");
    line->Visible = true;
    for (const double b : {1.0, 0.5, 0.0}) line->AddPoint(std::make_shared<point4D>(0, b, 1 - b, 500));
    m.AddLine(line);
    for (const char unit : {'X', 'W'}) {
        m.DisplayUnit = unit;
        m.MassA = 10;
        m.MassB = 20;
        m.MassC = 60;
        line->Lissage = false;
        const std::vector<V> straight = Vertices([&] { DrawExpLines(m); });
        ASSERT_EQ(straight.size(), 4u);  // two segments
        line->Lissage = true;
        const std::vector<V> smooth = Vertices([&] { DrawExpLines(m); });
        // 15 vertices per segment, in one strip: 29 pieces for 30 vertices.
        ASSERT_EQ(smooth.size(), 2u * 29);
        auto same = [](const V& a, const V& b) {
            return std::abs(a.x - b.x) < 0.02 && std::abs(a.y - b.y) < 0.02 && std::abs(a.z - b.z) < 0.02;
        };
        EXPECT_TRUE(same(smooth.front(), straight.front())) << unit;
        EXPECT_TRUE(same(smooth[2 * 13 + 1], straight[1])) << unit;  // vertex 14
        EXPECT_TRUE(same(smooth[2 * 14 + 1], straight[1])) << unit;  // vertex 15, the same point
        EXPECT_TRUE(same(smooth.back(), straight.back())) << unit;
    }
}

// Three points along the B-C edge, B, the middle and C, in mole display: the
// vertices of the cardinal spline where the curve is known in closed form.
TEST_F(Feedback, TheSmoothedLineOnTheEdgeHasTheSplinesVertices) {
    auto* line = new ligne4D("L");
    line->Visible = true;
    line->Lissage = true;
    for (const double b : {1.0, 0.5, 0.0}) line->AddPoint(std::make_shared<point4D>(0, b, 1 - b, 500));
    m.AddLine(line);
    const std::vector<V> strip = Vertices([&] { DrawExpLines(m); });
    // 15 per segment: 30 vertices, one strip of 29 pieces of two vertices.
    ASSERT_EQ(strip.size(), 2u * 29);
    auto vertex = [&](size_t k) { return k == 0 ? strip[0] : strip[2 * (k - 1) + 1]; };
    const double corner = std::sqrt(3.0) / 2 * 25;
    const struct {
        size_t index;
        double x;
    } cases[] = {
        {0, -corner},       // B
        {7, -12.855065},    // halfway along the first segment, its window B, B, middle, C
        {14, 0},            // the middle, ending the first segment
        {15, 0},            // and starting the second
        {22, 12.855065},    // halfway along the second, its window B, middle, C, C
        {29, corner},       // C
    };
    for (const auto& c : cases) {
        const V v = vertex(c.index);
        EXPECT_NEAR(v.x, c.x, 1e-4) << "vertex " << c.index;
        EXPECT_NEAR(v.y, -12.5, 1e-4) << "vertex " << c.index;
        EXPECT_NEAR(v.z, 0, 1e-4) << "vertex " << c.index;
    }
}

TEST_F(Feedback, TheLegendStacksShownAuthorsThenVisibleLinesFromTheBottomRight) {
    glViewport(0, 0, 400, 400);
    m.AddAuthor("A", Author(0));
    m.AddAuthor("B", Author(2, false));
    m.AddAuthor("C", Author(3));
    m.AddAuthor("D", Author(4));
    auto* shown = new ligne4D("shown");
    shown->Visible = true;
    m.AddLine(shown);
    m.AddLine(new ligne4D("hidden"));
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    DrawExpLegend(m);
    const int n = glRenderMode(GL_RENDER);
    // Rows from the top: the samples' centres (window y counts upwards).
    std::vector<double> rows;
    for (int i = 0; i < n;) {
        const auto token = static_cast<GLenum>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int count = static_cast<int>(buffer[i++]);
            double lo = 1e9, hi = -1e9;
            for (int k = 0; k < count; ++k, i += 2) {
                lo = std::min<double>(lo, buffer[i + 1]);
                hi = std::max<double>(hi, buffer[i + 1]);
            }
            rows.push_back(400 - (lo + hi) / 2);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            rows.push_back(400 - buffer[i + 1]);
            i += 4;
        } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN ||
                   token == GL_POINT_TOKEN) {
            i += 2;
        } else {
            ++i;
        }
    }
    // A sample's pieces (the driver may split a shape) lie within its row's
    // half height.
    std::vector<int> distinct;
    for (const double r : rows) {
        const int row = static_cast<int>(std::lround(r));
        if (std::none_of(distinct.begin(), distinct.end(), [&](int d) { return std::abs(d - row) <= 6; }))
            distinct.push_back(row);
    }
    const std::vector<int> expected{350, 325, 300, 275};
    ASSERT_EQ(distinct.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(distinct[i], expected[i], 3) << i;
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}
