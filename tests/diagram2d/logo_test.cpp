// The logo of printed and exported diagrams: drawn for the printer and for
// pictures only, at its offset from the corner of each kind of diagram, and
// clear of the titles at every size a picture is drawn.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/small_diagrams.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using platform::TRect;

// The logo is compiled into the window library; these tests run without it.
static void InitLogo() { Q_INIT_RESOURCE(logo); }

namespace {

const char* const kSubtitle = "Eutectic system, computed boundaries with measured liquidus points";

void Binary(TDiagramGraph& g) {
    g.Title = "Ag-Cu";
    g.Subtitle = kSubtitle;
    AgCuBinary(g);
}

void Ternary(TDiagramGraph& g) {
    g.IsBinary = false;
    g.SetXRange(0, 1);
    g.SetYRange(0, 1);
    g.Title = "Bi-Pb-Sn";
    g.Subtitle = kSubtitle;
    g.Names[0] = "Bi";
    g.Names[1] = "Pb";
    g.Names[2] = "Sn";
    const int c = g.AddCurve(4, false, true, "");
    g.AddCurvePoint(0.2, 0.3, c);
    g.AddCurvePoint(0.4, 0.3, c);
    g.MakeDisplayCopy();
}

// The diagram drawn as an output draws it: 0 screen and 2 picture through
// Draw, 1 printer through the printing entries.
QImage Drawn(const std::function<void(TDiagramGraph&)>& make, int w, int h, double scale, int output,
             const std::function<void(TDiagramGraph&)>& change = {}) {
    InitLogo();
    TDiagramGraph g(w, h);
    g.ScreenScale = scale;
    make(g);
    if (change) change(g);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    platform::TCanvas canvas(p);
    g.Output = output;
    const TRect area(20, 20, w - 40, h - 40);
    if (output == 1 && g.IsBinary) g.DrawBinary(canvas, area.Left, area.Top, area.Right, area.Bottom);
    else if (output == 1) g.PrintTernary(canvas, area);
    else g.Draw(canvas, area);
    return image;
}

// The pixels where two drawings differ.
QRect Differences(const QImage& a, const QImage& b, std::vector<QPoint>* points = nullptr) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box = box.united(QRect(x, y, 1, 1));
                if (points) points->emplace_back(x, y);
            }
    return box;
}

// Where the logo's blue and red lie in a drawing whose own lines are black.
QRect LogoInk(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - c.blue()) > 60) box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

}  // namespace

TEST(Logo, OnlyPrintedAndExportedDiagramsCarryItAtTheirOffsets) {
    const struct {
        const char* kind;
        std::function<void(TDiagramGraph&)> make;
    } kinds[] = {{"binary", Binary}, {"ternary", Ternary}};
    const double scale = 1.25;
    for (const auto& k : kinds) {
        EXPECT_TRUE(LogoInk(Drawn(k.make, 1000, 700, scale, 0)).isEmpty()) << k.kind << " on screen";
        const QRect picture = LogoInk(Drawn(k.make, 1000, 700, scale, 2));
        const QRect printed = LogoInk(Drawn(k.make, 1000, 700, scale, 1));
        ASSERT_FALSE(picture.isEmpty()) << k.kind;
        ASSERT_FALSE(printed.isEmpty()) << k.kind;
        // Printed pages carry it 150 (scaled) pixels from its corner, pictures 50.
        const int shift = static_cast<int>(150 * scale) - static_cast<int>(50 * scale);
        EXPECT_NEAR(printed.left() - picture.left(), shift, 1) << k.kind;
        EXPECT_NEAR(printed.top() - picture.top(), shift, 1) << k.kind;
        EXPECT_EQ(printed.size(), picture.size()) << k.kind;
        // It is as wide as four W of the 10-point font (the blue and red of the
        // sketch fill most of that width).
        QImage probe(10, 10, QImage::Format_RGB32);
        QPainter p(&probe);
        platform::TCanvas c(p);
        c.Font.Size = static_cast<int>(10 * scale);
        const int w = 4 * c.TextWidth("W");
        EXPECT_LE(picture.width(), w) << k.kind;
        EXPECT_GE(picture.width(), w * 3 / 4) << k.kind;
    }
    // Its corner: the area's left edge in a binary diagram, the triangle's left
    // corner in a ternary section, each plus the picture offset.
    const QRect binary = LogoInk(Drawn(Binary, 1000, 700, scale, 2));
    EXPECT_GE(binary.left(), 20 + static_cast<int>(50 * scale));
    EXPECT_LE(binary.left(), 20 + static_cast<int>(50 * scale) + 8);
    const QRect ternary = LogoInk(Drawn(Ternary, 1000, 700, scale, 2));
    EXPECT_GT(ternary.left(), binary.left() + 100);  // the triangle is centred, not at the area's edge
}

// Whatever the size of the picture and of the screen it scales with, the logo
// hides no pixel of the title or the subtitle.
TEST(Logo, LeavesTheTitlesClearAtEverySize) {
    const struct {
        const char* kind;
        std::function<void(TDiagramGraph&)> make;
    } kinds[] = {{"binary", Binary}, {"ternary", Ternary}};
    const struct {
        int w, h;
        double scale;
    } sizes[] = {{800, 600, 1.0}, {800, 600, 1.5625}, {800, 600, 1.875}, {1200, 900, 1.5625}, {640, 480, 1.25}};
    const std::function<void(TDiagramGraph&)> withoutTitle = [](TDiagramGraph& g) { g.Title.clear(); };
    const std::function<void(TDiagramGraph&)> withoutSubtitle = [](TDiagramGraph& g) { g.Subtitle.clear(); };
    for (const auto& k : kinds)
        for (const auto& s : sizes)
            for (const auto* drop : {&withoutTitle, &withoutSubtitle}) {
                const QImage screen = Drawn(k.make, s.w, s.h, s.scale, 0);
                const QImage picture = Drawn(k.make, s.w, s.h, s.scale, 2);
                std::vector<QPoint> text;
                Differences(screen, Drawn(k.make, s.w, s.h, s.scale, 0, *drop), &text);
                ASSERT_FALSE(text.empty());
                int hidden = 0;
                for (const QPoint& p : text) hidden += picture.pixel(p) != screen.pixel(p);
                EXPECT_EQ(hidden, 0) << k.kind << " " << s.w << "x" << s.h << " at " << s.scale
                                     << (drop == &withoutTitle ? ": title" : ": subtitle");
            }
}
