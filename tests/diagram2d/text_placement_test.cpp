// Where the 2D drawing puts its texts, read from a metafile recording of the
// drawing (each text with its start on its base line): the binary labels and
// component names, and the tick labels and label words of a ternary section,
// with the rules that decide whether they are drawn at all.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/picture_checks.h"
#include "diagram2d/small_diagrams.h"
#include "diagram2d/wmf_device.h"
#include "platform/canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using platform::TRect;

namespace {

const int kW = 1000, kH = 700;

// The texts a drawing writes, in order. Output 1 draws as the print command
// does; any other output through Draw.
std::vector<WmfText> TextsOf(TDiagramGraph& g, int output = 0) {
    const std::string wmf = RecordMetafile(kW, kH, [&](QPainter& p) {
        platform::TCanvas canvas(p);
        g.Output = output;
        const TRect area(0, 0, kW, kH);
        if (output == 1 && g.IsBinary) g.DrawBinary(canvas, 0, 0, kW, kH);
        else if (output == 1) g.PrintTernary(canvas, area);
        else g.Draw(canvas, area);
        g.Output = 0;
    });
    const WmfFile file = ParseWmf(wmf);
    EXPECT_TRUE(file.ok) << file.error;
    return file.Texts();
}

const WmfText* Find(const std::vector<WmfText>& texts, const std::string& text) {
    for (const WmfText& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

int Width(const WmfText& t) {
    int w = 0;
    for (int a : t.advances) w += a;
    return w;
}

void Binary(TDiagramGraph& g) {
    g.ScreenScale = 1.0;
    AgCuBinary(g);
}

}  // namespace

// A label word sits right of its anchor for side g or G, left of it for any
// other side; under base inversion the sides swap, the word's arrow moves to
// its other end, and the component names swap ends of the axis.
TEST(TextPlacement, BinaryLabelsAndNamesFollowTheirSideAndTheBase) {
    const struct {
        const char* line;
        double x, t;
        const char* word;
        const char* inverted;  // the word under base inversion
        bool right;            // right of the anchor with the base as read
    } labels[] = {
        {"g 600 0.3 <-GLEFT", 0.3, 600, "<-GLEFT", "GLEFT->", true},
        {"G 700 0.5 UPPER", 0.5, 700, "UPPER", "UPPER", true},
        {"d 800 0.7 DROIT->", 0.7, 800, "DROIT->", "<-DROIT", false},
        {"x 900 0.4 OTHER", 0.4, 900, "OTHER", "OTHER", false},
    };
    for (bool inverted : {false, true}) {
        TDiagramGraph g(kW, kH);
        Binary(g);
        for (const auto& l : labels) g.Labels.push_back(l.line);
        g.BaseInverted = inverted;
        const std::vector<WmfText> texts = TextsOf(g);
        for (const auto& l : labels) {
            const std::string word = inverted ? l.inverted : l.word;
            const WmfText* t = Find(texts, word);
            ASSERT_NE(t, nullptr) << word;
            QPoint anchor;
            ASSERT_TRUE(g.DataToPixel(g.DisplayTransform(l.x, g.XScale, 0), g.DisplayTransform(l.t, g.YScale, 1), anchor));
            const bool right = l.right != inverted;
            if (right) EXPECT_NEAR(t->x, anchor.x(), 1) << word << (inverted ? " inverted" : "");
            else EXPECT_NEAR(t->x + Width(*t), anchor.x(), 2) << word << (inverted ? " inverted" : "");
        }
        // Names centred under the ends of the X axis: A at the left, B at the
        // right, the other way round under inversion.
        const WmfText* a = Find(texts, "Ag");
        const WmfText* b = Find(texts, "Cu");
        ASSERT_TRUE(a && b);
        const int left = g.PlotRect.Left, right = g.PlotRect.Right;
        EXPECT_NEAR(a->x + Width(*a) / 2, inverted ? right : left, 2);
        EXPECT_NEAR(b->x + Width(*b) / 2, inverted ? left : right, 2);
    }
}

namespace {

void Ternary(TDiagramGraph& g) {
    g.ScreenScale = 1.0;
    g.IsBinary = false;
    g.SetXRange(0, 1);
    g.SetYRange(0, 1);
    g.Names[0] = "A";
    g.Names[1] = "B";
    g.Names[2] = "C";
    g.GridOn = false;
    const int c = g.AddCurve(4, false, true, "");
    g.AddCurvePoint(0.2, 0.3, c);
    g.AddCurvePoint(0.4, 0.3, c);
    g.MakeDisplayCopy();
}

// The tick labels of one side, in the order they are drawn (i = 0 .. 10).
struct Side {
    std::vector<const WmfText*> texts;
};

}  // namespace

// The base reads the fraction of B, from 1.0 at its left corner down to 0.0 at
// the right; the left side the fraction of A, from 0.0 at B up to 1.0 at the
// apex; the right side that of C, from 1.0 at its corner up to 0.0 at the apex.
// In percent the base runs from 100.0 down to 0.0 in steps of 10.0.
TEST(TextPlacement, EachSideOfTheTriangleReadsItsOwnFraction) {
    for (bool percent : {false, true}) {
        TDiagramGraph g(kW, kH);
        Ternary(g);
        g.Percent = percent;
        const std::vector<WmfText> texts = TextsOf(g);
        QPoint p0, p1, p2;
        // The corners, from the geometry the drawing left (y up from the bottom).
        const TRect& r = g.PlotRect;
        p0 = QPoint(r.Left, r.Top);
        p1 = QPoint(r.Right, r.Top);
        p2 = QPoint(r.Left + (r.Right - r.Left) / 2, r.Bottom);
        auto value = [&](int k) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%0.1f", percent ? 10.0 * k : k / 10.0);
            return std::string(buf);
        };
        // Ticks written on the page, y down: the base's labels lie below the
        // base line, the sides' beside them. Collect each value's positions.
        for (int k = 0; k <= 10; ++k) {
            std::vector<const WmfText*> at;
            for (const WmfText& t : texts)
                if (t.text == value(k)) at.push_back(&t);
            ASSERT_EQ(at.size(), 3u) << value(k);  // once on each side
        }
        const int baseY = kH - p0.y();  // the base line on the page
        auto onBase = [&](const WmfText& t) { return t.y > baseY; };
        // Base: B's fraction 10 - i at x = P0 + i tenths of the base.
        for (int i = 0; i <= 10; ++i) {
            const int x = static_cast<int>(p0.x() + i * (p1.x() - p0.x()) * 0.1);
            bool found = false;
            for (const WmfText& t : texts)
                if (t.text == value(10 - i) && onBase(t) && std::abs(t.x + Width(t) / 2 - x) <= 2) found = true;
            EXPECT_TRUE(found) << "base tick " << i << " reads " << value(10 - i);
        }
        // Left side: A's fraction i, written left of the side; right side: C's
        // fraction 10 - i, right of it, at the same heights.
        for (int i = 0; i <= 10; ++i) {
            const int y = kH - static_cast<int>(p0.y() + i * (p2.y() - p0.y()) * 0.1);
            const int xl = static_cast<int>(p0.x() + i * (p2.x() - p0.x()) * 0.1);
            const int xr = static_cast<int>(p1.x() - i * (p1.x() - p2.x()) * 0.1);
            bool left = false, right = false;
            for (const WmfText& t : texts) {
                if (onBase(t) || std::abs(t.y - y) > 30) continue;
                if (t.text == value(i) && t.x + Width(t) <= xl) left = true;
                if (t.text == value(10 - i) && t.x >= xr) right = true;
            }
            EXPECT_TRUE(left) << "left tick " << i << " reads " << value(i);
            EXPECT_TRUE(right) << "right tick " << i << " reads " << value(10 - i);
        }
    }
}

// The label words of a section are drawn on screen only for the section in
// its file's orientation, equilateral, by mole and unzoomed, with labels on;
// printed, labels on or off makes no difference.
TEST(TextPlacement, TernaryLabelsShowOnlyInTheFilesOwnView) {
    struct Case {
        const char* what;
        void (*change)(TDiagramGraph&);
        bool screen, printed;
    };
    const Case cases[] = {
        {"as read", [](TDiagramGraph&) {}, true, true},
        {"labels off", [](TDiagramGraph& g) { g.LabelsOn = false; }, false, true},
        {"turned", [](TDiagramGraph& g) { g.FileOrientation = false; }, false, false},
        {"right-angled", [](TDiagramGraph& g) { g.RightAngle = true; }, false, false},
        {"by mass", [](TDiagramGraph& g) { g.MoleDisplay = false; }, false, false},
        {"zoomed", [](TDiagramGraph& g) { g.Zoomed = true; }, false, false},
        {"no label lines", [](TDiagramGraph& g) { g.Labels.clear(); }, false, false},
    };
    for (const Case& c : cases)
        for (int output : {0, 1}) {
            TDiagramGraph g(kW, kH);
            Ternary(g);
            g.Labels = {"g 0.3 0.4 RIGHTWORD", "d 0.6 0.2 LEFTWORD"};
            g.LabelsOn = true;
            g.FileOrientation = true;
            g.MoleDisplay = true;
            c.change(g);
            const std::vector<WmfText> texts = TextsOf(g, output);
            const bool want = output == 0 ? c.screen : c.printed;
            EXPECT_EQ(Find(texts, "RIGHTWORD") != nullptr, want) << c.what << (output ? " printed" : " on screen");
            EXPECT_EQ(Find(texts, "LEFTWORD") != nullptr, want) << c.what << (output ? " printed" : " on screen");
            if (!want || output != 0) continue;
            // On screen: side g to the right of its anchor, any other to its left.
            const WmfText* r = Find(texts, "RIGHTWORD");
            const WmfText* l = Find(texts, "LEFTWORD");
            const TRect& p = g.PlotRect;
            const int xr = static_cast<int>(p.Left + p.Width() * 0.3), xl = static_cast<int>(p.Left + p.Width() * 0.6);
            EXPECT_NEAR(r->x, xr, 1);
            EXPECT_NEAR(l->x + Width(*l), xl, 2);
        }
}

// Grid lines of a binary diagram: one at every X tick but the first and the
// last, one at every Y tick inside the range but none at YMax.
TEST(TextPlacement, TheBinaryGridLeavesTheFrameToItself) {
    TDiagramGraph g(kW, kH);
    Binary(g);
    g.GridOn = true;
    g.GridColour = 0x00FF00;  // green
    g.GridWidth = 1;
    g.GridStyle = 0;
    // A range whose tick step reaches YMax before the last tick.
    g.SetAxis(1, false, 0, 1000, 0);
    g.ComputeTicks();
    g.YStep = 250;
    g.YTicks = 5;
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        platform::TCanvas canvas(p);
        g.Draw(canvas, TRect(0, 0, kW, kH));
    }
    const TRect& r = g.PlotRect;
    auto green = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80;
    };
    auto greenColumn = [&](int x) {
        int n = 0;
        for (int y = r.Top + 3; y < r.Bottom - 3; ++y) n += green(x, y);
        return n;
    };
    auto greenRow = [&](int y) {
        int n = 0;
        for (int x = r.Left + 3; x < r.Right - 3; ++x) n += green(x, y);
        return n;
    };
    QPoint at;
    for (int i = 0; i <= g.XTicks; ++i) {
        ASSERT_TRUE(g.DataToPixel(i * g.XStep + g.XMin, g.YMin, at));
        int n = 0;
        for (int dx = -1; dx <= 1; ++dx)
            if (at.x() + dx >= 0 && at.x() + dx < kW) n += greenColumn(at.x() + dx);
        // (The lines across cross a frame edge in a pixel each.)
        if (i == 0 || i == g.XTicks) EXPECT_LT(n, 3 * 12) << "X tick " << i;
        else EXPECT_GT(n, r.Height() / 2) << "X tick " << i;
    }
    for (int j = 0; j <= g.YTicks; ++j) {
        const double v = j * g.YStep + g.YMin;
        if (!g.DataToPixel(g.XMin, v, at)) continue;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) n += greenRow(at.y() + dy);
        if (j == 0 || v == g.YMax) EXPECT_LT(n, 3 * 12) << "Y tick " << j;
        else EXPECT_GT(n, r.Width() / 2) << "Y tick " << j;
    }
}
