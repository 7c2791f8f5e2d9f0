// bench_stability [PAIRS [TIE-LINES]]: writes, in memory, a marked .bin file of
// PAIRS two-phase equilibria (40 by default) of TIE-LINES tie-lines each (400),
// one kelvin apart, side by side across the composition axis; each field
// widens downwards until it overlaps both neighbours (metastable extensions,
// so that boundaries of neighbouring fields cross) and each is named after
// its two phases, neighbours sharing one. It then times, best of five, the
// whole stability road as the open routine runs it (the first rewrite, the
// key points, the probing with the default engine, the stable line list, the
// legend and the four reads), and prints the counts of what it made.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/stability_rewrite.h"
#include "platform/textfile.h"
#include "platform/allocator.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Marked(int pairs, int ties) {
    std::string t = "STABLE\n<HEAD>\nA-B\nGenerated marked diagram\nX K\nA 50\nB 60\n</HEAD>\n";
    char buf[96];
    const double spacing = 0.96 / pairs;
    for (int k = 0; k < pairs; ++k) {
        t += "<DOMAIN>\nBI\nP" + std::to_string(k) + "|P" + std::to_string(k + 1) + "\n";
        const double centre = 0.02 + spacing * (k + 0.5);
        const double top = 600 + 7 * k + ties;
        for (int i = 0; i < ties; ++i) {
            const double T = top - i;
            const double u = static_cast<double>(i) / ties;  // 0 at the top, 1 at the bottom
            const double half = spacing * (0.15 + 0.9 * u * u);
            std::snprintf(buf, sizeof buf, "%.2f %.8f %.8f\n", T, centre - half + 0.01 * u, centre + half + 0.01 * u);
            t += buf;
        }
        t += "</DOMAIN>\n";
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 40;
    const int ties = argc > 2 ? std::atoi(argv[2]) : 400;
    const std::string text = Marked(pairs, ties);
    double best = 1e9;
    StabilityRecord record;
    size_t lines = 0, curves = 0, labels = 0;
    for (int run = 0; run < 5; ++run) {
        platform::LineList list = platform::SplitLines(text);
        TDiagramGraph graph(0, 0);
        TableElementStore table;
        PointsStore points;
        double mass[3] = {1, 1, 1};
        BinReadOutcome outcome;
        auto read = [&] { ReadBinLines(list, graph, mass, table, points, outcome); };
        const auto a = std::chrono::steady_clock::now();
        read();
        StabilityRoad road;
        road.read = read;
        record = RunStabilityRoad(list, graph, road);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        if (s < best) best = s;
        lines = list.size();
        curves = graph.Curves.size();
        labels = graph.Labels.size();
    }
    size_t accepted = 0;
    for (const StabilityProbe& p : record.probes) accepted += p.accepted;
    std::printf("%d pairs x %d tie-lines (%zu bytes): road %.3f s (best of 5)\n", pairs, ties, text.size(), best);
    std::printf("  %zu key points, %zu probes (%zu kept), %zu lines, %zu curves, %zu legend lines\n",
                record.keys.size(), record.probes.size(), accepted, lines, curves, labels);
    return 0;
}
