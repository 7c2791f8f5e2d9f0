// bench_export FILE.bin...: reads each file as the program does, then times the
// picture exports of a 1024 x 768 drawing area (best of five each): the picture
// made for the bitmap exports (RenderToBitmap), its 24-bit bitmap and its JPEG
// encoding, and the metafile recorded from the same drawing. Prints the times in
// ms and the sizes of the three files.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/picture_files.h"
#include "diagram2d/wmf_device.h"
#include "diagram2d/dialog_stores.h"
#include "platform/canvas.h"
#include "platform/textfile.h"
#include "platform/allocator.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Best of five runs of `fn`, in ms.
double BestMs(const std::function<void()>& fn) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_export FILE.bin...\n");
        return 2;
    }
    for (int f = 1; f < argc; ++f) {
        const std::string path = argv[f];
        TDiagramGraph graph(1024, 768);
        graph.ScreenScale = 1.0;
        TableElementStore table;
        PointsStore store;
        double masses[3] = {1, 1, 1};
        BinReadOutcome outcome;
        platform::LineList lines = platform::LoadLines(path);
        if (!ReadBinLines(lines, graph, masses, table, store, outcome)) {
            std::fprintf(stderr, "bench_export: %s was not read\n", path.c_str());
            return 1;
        }
        for (int i = 0; i < 3; ++i) graph.Mass[i] = masses[i];
        graph.SetAxis(0, false, 0, 1, 0);
        graph.SetAxis(1, true, 0, 0, 0);
        graph.ComputeTicks();

        graph.Output = 2;
        const double render = BestMs([&] { graph.RenderToBitmap(); });
        std::string bmp, jpg, wmf;
        const double bmpMs = BestMs([&] { bmp = EncodeBmp24(graph.Picture); });
        const double jpgMs = BestMs([&] { EncodeJpeg(graph.Picture, 90, jpg); });
        const double wmfMs = BestMs([&] {
            wmf = RecordMetafile(1024, 768, [&](QPainter& painter) {
                platform::TCanvas canvas(painter);
                graph.Draw(canvas, platform::TRect(40, 40, 1024 - 80, 768 - 80));
            });
        });
        graph.Output = 0;
        std::printf("%s: picture %.0f ms; bitmap %.1f ms (%zu bytes); JPEG %.1f ms (%zu bytes); "
                    "metafile %.0f ms (%zu bytes)\n",
                    path.c_str(), render, bmpMs, bmp.size(), jpgMs, jpg.size(), wmfMs, wmf.size());
    }
    return 0;
}
