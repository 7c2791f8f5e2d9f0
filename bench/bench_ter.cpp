// bench_ter [TIE-LINES...]: writes, in memory, ternary sections shaped like
// computed ones (sixteen two-phase domains whose data lines each give a
// tie-line, four one-phase outlines, four three-phase triangles, two authors'
// points) with the given number of tie-lines (10^4, 10^5 and 10^6 by
// default), then times, best of five each: the read (the text split into its
// lines, then the .ter reader), the drawing into a 1024 x 768 image (filled
// domains included), one corner rotation and one sub-triangle.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/ter_reader.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/isotherm_styles.h"
#include "platform/canvas.h"
#include "platform/textfile.h"
#include "platform/allocator.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

double Seconds(const std::function<void()>& f) {
    const auto a = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void Triple(std::string& out, double a, double c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.5f %.5f %.5f", a, 1 - a - c, c);
    out += buf;
}

std::string Section(long ties) {
    std::string t = "<HEAD>\nA-B-C\nGenerated section\nX K\nA 50\nB 60\nC 70\n1000\n</HEAD>\n";
    const long perDomain = std::max(1L, ties / 16);
    for (int d = 0; d < 16; ++d) {
        t += "<DOMAIN>\nBI\nP" + std::to_string(d) + "|Q" + std::to_string(d) + "\n";
        const double a0 = 0.05 + 0.055 * d;
        for (long i = 0; i < perDomain; ++i) {
            const double s = static_cast<double>(i) / perDomain;
            Triple(t, a0, 0.05 + 0.4 * s);
            t += ' ';
            Triple(t, a0 + 0.03 + 0.01 * std::sin(6 * s), 0.05 + 0.4 * s);
            t += '\n';
        }
        t += "</DOMAIN>\n";
    }
    for (int d = 0; d < 4; ++d) {
        t += "<DOMAIN>\nMONO\nM" + std::to_string(d) + "\n";
        for (int i = 0; i <= 360; ++i) {
            const double r = 0.04, a = 0.2 + 0.15 * d + r * std::sin(i * M_PI / 180);
            Triple(t, a, 0.6 + r * std::cos(i * M_PI / 180) - 0.1 * d);
            t += '\n';
        }
        t += "</DOMAIN>\n<DOMAIN>\nTRI\nX|Y|Z\n0.3 0.4 0.3\n0.4 0.3 0.3\n0.3 0.3 0.4\n</DOMAIN>\n";
    }
    t += "<BIBLIO>\nK1 One\nx\nOne 1990\nref\nK2 Two\nx\nTwo 2000\nref\n</BIBLIO>\n<PTS>\n";
    for (int i = 0; i < 2000; ++i) t += (i % 2 ? "K1 " : "K2 ") + std::to_string(0.1 + (i % 70) * 0.01) + " 0.3 0.2\n";
    t += "</PTS>\n";
    return t;
}

// The isotherm page's automatic colour preset, which every open of a section
// applies right after the read: its curve styles, filled domains and symbols,
// best of five on a section read once.
double IsothermApplySeconds(const std::string& text) {
    TDiagramGraph g(1024, 768);
    TableElementStore table;
    PointsStore store;
    double masses[3];
    TerReadOutcome outcome;
    platform::LineList lines = platform::SplitLines(text);
    ReadTerLines(lines, g, masses, table, store, outcome);
    const isotherm::Preset p = isotherm::AutomaticPreset(0);
    isotherm::PointStyle points;
    points.entry = 0;
    double best = 1e9;
    for (int run = 0; run < 5; ++run)
        best = std::min(best, Seconds([&] {
                            isotherm::ApplyDomain(g, 1, p.mono);
                            isotherm::ApplyTwoPhase(g, p.bi);
                            isotherm::ApplyDomain(g, 3, p.tri);
                            isotherm::ApplyLines(g, p.line);
                            isotherm::ApplyPoints(g, store.AuthorRecords, points);
                        }));
    return best;
}

// The floor of the read: the numbers of the section's data lines (those that
// start with a digit) parsed with std::from_chars into a list of doubles.
std::vector<double> FromCharsFloor(const std::string& text) {
    std::vector<double> values;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!eol) eol = end;
        if (*p >= '0' && *p <= '9') {
            const char* q = p;
            while (q < eol) {
                double v = 0;
                const auto r = std::from_chars(q, eol, v);
                if (r.ec != std::errc()) break;
                values.push_back(v);
                q = r.ptr;
                while (q < eol && *q == ' ') ++q;
            }
        }
        p = eol + 1;
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    for (long ties : sizes) {
        const std::string text = Section(ties);
        double read = 1e9, floor = 1e9, draw = 1e9, rotate = 1e9, sub = 1e9;
        volatile double sink = 0;
        size_t points = 0;
        for (int run = 0; run < 5; ++run) {
            TDiagramGraph g(1024, 768);
            g.ScreenScale = 1.0;
            TableElementStore table;
            PointsStore store;
            double masses[3];
            TerReadOutcome outcome;
            // The program reads a file's bytes into a buffer that the line list
            // then takes over: the copy made here stands for the file's read.
            std::string bytes = text;
            read = std::min(read, Seconds([&] {
                platform::LineList lines = platform::SplitLines(std::move(bytes));
                ReadTerLines(lines, g, masses, table, store, outcome);
            }));
            floor = std::min(floor, Seconds([&] { sink = sink + static_cast<double>(FromCharsFloor(text).size()); }));
            points = 0;
            for (const SGraph& c : g.Curves) points += c.Points.size();
            // Every two-phase domain filled, as a colour preset would.
            for (size_t i = 0; i + 1 < g.DisplayCurves.size(); ++i) {
                if (g.DisplayCurves[i].Kind != 2 || g.DisplayCurves[i].TieLine || g.DisplayCurves[i + 1].TieLine) continue;
                UneSurface s;
                s.Points = g.DisplayCurves[i].Points;
                s.Points.insert(s.Points.end(), g.DisplayCurves[i + 1].Points.rbegin(), g.DisplayCurves[i + 1].Points.rend());
                s.PointCount = static_cast<int>(s.Points.size());
                s.FillColour = 0x00FFFF;
                g.BiSurfaces.push_back(s);
                g.BiTwins.push_back(s);
                ++i;
            }
            QImage image(1024, 768, QImage::Format_RGB32);
            draw = std::min(draw, Seconds([&] {
                QPainter painter(&image);
                platform::TCanvas canvas(painter);
                g.Draw(canvas, platform::TRect(0, 0, 1024, 768));
            }));
            rotate = std::min(rotate, Seconds([&] { g.RotateRight(); }));
            g.ResetOrientation();
            SubTriangleStore corners;
            const char* v[3][3] = {{"0.6", "0.2", "0.2"}, {"0.2", "0.6", "0.2"}, {"0.2", "0.2", "0.6"}};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) corners.Values[i][j] = v[i][j];
            sub = std::min(sub, Seconds([&] { g.ApplySubTriangle(corners); }));
        }
        std::printf("%ld tie-lines, %.1f MB, %zu points: read %.0f ms (%.0f MB/s), from_chars floor %.0f ms "
                    "(%.0f MB/s), read/floor speed %.0f %%, draw %.0f ms, rotation %.1f ms, sub-triangle %.0f ms\n",
                    ties, text.size() / 1e6, points, read * 1000, text.size() / 1e6 / read, floor * 1000,
                    text.size() / 1e6 / floor, 100 * floor / read, draw * 1000, rotate * 1000, sub * 1000);
        const double apply = IsothermApplySeconds(text);
        std::printf("  isotherm page apply %.1f ms (%.1f%% of the read)\n", apply * 1000, 100 * apply / read);
    }
    return 0;
}
