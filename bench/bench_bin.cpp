// bench_bin FILE.bin...: reads each file as the program does (the whole file
// into a line list, then the .bin reader) and draws it into a 1024 x 768
// image; prints the read speed in MB/s and the drawing time in ms (best of
// five runs each; the first read of each file, with the process's memory
// still to be mapped, is printed too). The read time includes loading the
// file into its lines.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "platform/canvas.h"
#include "platform/textfile.h"
#include "platform/allocator.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_bin FILE.bin...\n");
        return 2;
    }
    for (int f = 1; f < argc; ++f) {
        const std::string path = argv[f];
        const double mb = std::filesystem::file_size(path) / 1e6;
        double bestRead = 1e9, bestDraw = 1e9, bestLoad = 1e9, firstRead = 0;
        size_t points = 0;
        for (int run = 0; run < 5; ++run) {
            TDiagramGraph graph(1024, 768);
            graph.ScreenScale = 1.0;
            TableElementStore table;
            PointsStore store;
            double masses[3] = {1, 1, 1};
            BinReadOutcome outcome;
            const auto t0 = std::chrono::steady_clock::now();
            platform::LineList lines = platform::LoadLines(path);
            const auto tl = std::chrono::steady_clock::now();
            bestLoad = std::min(bestLoad, Seconds(t0, tl));
            const bool ok = ReadBinLines(lines, graph, masses, table, store, outcome);
            const auto t1 = std::chrono::steady_clock::now();
            if (!ok) {
                std::fprintf(stderr, "bench_bin: %s was not read\n", path.c_str());
                return 1;
            }
            bestRead = std::min(bestRead, Seconds(t0, t1));
            if (run == 0) firstRead = Seconds(t0, t1);
            points = 0;
            for (const SGraph& c : graph.Curves) points += c.Points.size();
            for (int i = 0; i < 3; ++i) graph.Mass[i] = masses[i];
            graph.SetAxis(0, false, 0, 1, 0);
            graph.SetAxis(1, true, 0, 0, 0);
            graph.ComputeTicks();
            QImage image(1024, 768, QImage::Format_RGB32);
            const auto t2 = std::chrono::steady_clock::now();
            {
                QPainter painter(&image);
                platform::TCanvas canvas(painter);
                graph.Draw(canvas, platform::TRect(0, 0, 1024, 768));
            }
            const auto t3 = std::chrono::steady_clock::now();
            bestDraw = std::min(bestDraw, Seconds(t2, t3));
        }
        std::printf("%s: %.1f MB, %zu points: read %.0f MB/s (%.0f ms, of which %.0f ms loading the lines; "
                    "first read %.0f MB/s), draw %.0f ms\n",
                    path.c_str(), mb, points, mb / bestRead, bestRead * 1000, bestLoad * 1000, mb / firstRead,
                    bestDraw * 1000);
    }
    return 0;
}
