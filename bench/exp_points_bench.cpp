// The experimental data of the 3D view, drawn in immediate mode in every
// frame: the frame time at 800 x 600 of the scene of bench_view3d (about 10^4
// surface triangles, the view of a first open) with 10^2, 10^3 and 10^4 shown
// points of one author, for each of the six symbols, and with a visible
// smoothed line of as many points; beside the same scene with nothing shown
// (the same authors, points and line hidden) and with no experimental data at
// all. Needs a display (xvfb-run -a).
//   bench_exp_points [--frames N] [--triangles N] [POINTS ...]
#include "diagram3d/exp_records.h"
#include "diagram3d/mesh_settings.h"
#include "diagram3d/read_t3d.h"
#include "diagram3d/remesh.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "generated_t3d.h"
#include "view3d_scene.h"
#include "platform/allocator.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kSymbols[6] = {"cube", "sphere", "tetrahedron down", "tetrahedron up", "octahedron", "cross"};

// n points of one author spread over the triangle and the temperature range,
// and a line of n points winding through it; all hidden.
void AddData(ternaire3D& m, int n) {
    m.ClearPoints();
    m.ClearAuthors();
    SUnAuteur a;
    a.Shown = false;
    a.Filled = true;
    a.Symbol = 0;
    a.Size = 2;
    a.FillColor = 0xFF00FF;
    a.EdgeColor = 0;
    a.LegendText = a.Label = a.Reference = "BENCH";
    m.AddAuthor("BENCH", a);
    std::mt19937 random(20);
    std::uniform_real_distribution<double> unit(0, 1);
    auto* line = new ligne4D("BENCH LINE");
    line->SetColor(255);
    line->SetEpaisseur(3);
    line->SetStyle(0);
    line->SetLissage(true);
    for (int i = 0; i < n; ++i) {
        double u = unit(random), v = unit(random);
        if (u + v > 1) u = 1 - u, v = 1 - v;
        const double t = m.Tmin + (m.Tmax - m.Tmin) * unit(random);
        m.AddExpPoint("BENCH", point4D(1 - u - v, u, v, t));
        const double s = static_cast<double>(i) / std::max(1, n - 1);
        const double b = 0.2 + 0.3 * s, c = 0.3 + 0.2 * std::sin(12 * s);
        line->AddPoint(std::make_shared<point4D>(1 - b - c, b, c, m.Tmin + (m.Tmax - m.Tmin) * s));
    }
    m.ReplaceLines(std::vector<ligne4D*>{});
    m.AddLine(line);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    int frames = 20;
    long triangles = 10000;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--triangles") && i + 1 < argc) triangles = std::atol(argv[++i]);
        else counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {100, 1000, 10000};

    SetMeshStep(0.875);  // the first start's mesh
    const Sizes z = SizesFor(triangles);
    ResetModel();
    ternaire3D& m = TheModel;
    ReadT3DLines(false, Generate(z.domains, z.sections), m);
    MeshBudget unlimited(std::numeric_limits<long>::max());
    RemeshAllDomains(m, unlimited, false);
    CompileDomainLists(m);
    size_t surface = 0;
    for (const domaine3D& d : m.Domains) surface += d.Triangles.size();

    const view3d_scene::OffscreenTarget target("bench_exp_points");
    CompileSceneLists(m);
    view3d_scene::DefaultViewFrames view(m);
    std::printf("experimental data in 3D frames, %dx%d, %zu surface triangles, %d frames each, %u cores\n",
                view3d_scene::kWidth, view3d_scene::kHeight, surface, frames, std::thread::hardware_concurrency());
    m.ClearPoints();
    m.ClearAuthors();
    m.ReplaceLines(std::vector<ligne4D*>{});
    std::printf("%-22s %10.2f ms\n", "no experimental data", view.MeanFrameMs(frames));
    for (const int n : counts) {
        AddData(m, n);
        SUnAuteur& author = *m.GetAuthor(0);
        ligne4D& line = *m.GetLine(0);
        std::printf("%d points\n", n);
        std::printf("  %-20s %10.2f ms\n", "nothing shown", view.MeanFrameMs(frames));
        author.Shown = true;
        for (int s = 0; s < 6; ++s) {
            author.Symbol = s;
            std::printf("  %-20s %10.2f ms\n", kSymbols[s], view.MeanFrameMs(frames));
        }
        author.Shown = false;
        line.SetVisible(true);
        std::printf("  %-20s %10.2f ms\n", "smoothed line", view.MeanFrameMs(frames));
        line.SetVisible(false);
        std::fflush(stdout);
    }
    return 0;
}
