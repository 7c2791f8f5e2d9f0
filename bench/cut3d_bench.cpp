// The cut of large generated 3D diagrams (about 10^4, 10^5 and 10^6 surface
// triangles): the rebuild of the prism mesh and the memory its prisms hold,
// the cut list (lines and face) of an isotherm, a vertical and an inclined
// plane, the iso-lines at a twentieth of the range, and the frame at 800 x 600
// with the plane moving one offset step a frame (the cut list compiled every
// frame) beside the same scene with the plane still.
// Needs a display (xvfb-run -a) for the OpenGL context.
//   bench_cut3d [--frames N] [TRIANGLES ...]
#include "diagram3d/camera3d.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/mesh_settings.h"
#include "diagram3d/read_t3d.h"
#include "diagram3d/remesh.h"
#include "diagram3d/scene_gl.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "generated_t3d.h"
#include "view3d_scene.h"
#include "platform/allocator.h"

#include <QGuiApplication>
#include <GL/gl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using view3d_scene::Ms;

// Best of five.
template <class F>
double Best(F f) {
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        f();
        glFinish();
        best = std::min(best, Ms(t0));
    }
    return best;
}

// The planes measured, at offset step `s` of 50 (0 the top, 50 the bottom).
void SetPlane(PlanCoupe3D& p, char kind, int s) {
    const double f = (50 - s) / 50.0;  // 1 at the top
    p.Kind = kind;
    p.Active = true;
    p.Side = true;
    if (kind == 'T') {
        p.Temperature = TheModel.Tmin + (TheModel.Tmax - TheModel.Tmin) * f;
    } else if (kind == 'P') {  // vertical, moving across the triangle
        const double x = -20 + 40 * f;
        p.P1 = point3D(x, -30, 0), p.P2 = point3D(x, 30, 0), p.P4 = point3D(x + 1, 0, 0);
    } else {  // inclined, moving down
        const double z = -20 + 40 * f;
        p.P1 = point3D(0, -30, z), p.P2 = point3D(0, 30, z), p.P4 = point3D(0.3, 0, z + 1);
    }
}

void Run(long target, int frames) {
    const Sizes z = SizesFor(target);
    ResetModel();
    ternaire3D& m = TheModel;
    ReadT3DLines(false, Generate(z.domains, z.sections), m);
    for (domaine3D& d : m.Domains) RemeshDomain(m, d);
    CompileDomainLists(m);
    size_t triangles = m.CutTriangles.size();

    {
        const view3d_scene::OffscreenTarget target("bench_cut3d");
        Hooks3D().CompileIsoLines = [](const PartieCoupe3D& cut) { CompileIsoLineList(cut); };
        CompileSceneLists(m);

        const double rebuild = Best([&] { RebuildCut(m, true); });
        const PartieCoupe3D& cut = m.Cut;
        size_t lists = 0;
        for (const auto& layer : cut.Mesh.layers)
            for (const Prisme& p : layer) lists += p.triangles.capacity();
        const double prismMb = (lists * sizeof(std::uint32_t)) / 1e6;
        const double copyMb = (cut.Filed.capacity() * sizeof(Triangle)) / 1e6;

        double cutMs[3];
        size_t segments[3];
        const char kinds[3] = {'T', 'P', 'Q'};
        for (int k = 0; k < 3; ++k) {
            SetPlane(*m.Plane, kinds[k], 25);
            ComputePlaneEquation(*m.Plane);
            segments[k] = ComputeCutGeometry(cut, *m.Plane).SegmentCount();
            cutMs[k] = Best([&] {
                BuildCutList(m.Cut, *m.Plane, m.DataUnit, m.DisplayUnit, m.MassA, m.MassB, m.MassC);
            });
        }
        const double isoMs = Best([&] { BuildIsoLines(m.Cut, (m.Tmax - m.Tmin) / 20); });

        view3d_scene::DefaultViewFrames view(m, false);
        double still[2], moving[2];
        const char frameKinds[2] = {'T', 'Q'};
        for (int k = 0; k < 2; ++k) {
            SetPlane(*m.Plane, frameKinds[k], 25);
            still[k] = view.MeanFrameMs(frames);
            const auto t0 = Clock::now();
            for (int f = 0; f < frames; ++f) {
                SetPlane(*m.Plane, frameKinds[k], f % 51);
                view.Frame();
                glFinish();
            }
            moving[k] = Ms(t0) / frames;
        }

        std::printf("%9zu triangles | rebuild %8.1f ms  filed %9zu  prisms %6.1f MB  copy %7.1f MB | "
                    "cut list T %6.2f ms (%zu)  P %6.2f ms (%zu)  Q %6.2f ms (%zu) | iso-lines %7.2f ms (%zu lists) | "
                    "frame T still %6.2f  moving %6.2f ms | Q still %6.2f  moving %6.2f ms\n",
                    triangles, rebuild, cut.FiledCount(), prismMb, copyMb, cutMs[0], segments[0], cutMs[1],
                    segments[1], cutMs[2], segments[2], isoMs, cut.IsoLineSegments.size(), still[0], moving[0],
                    still[1], moving[1]);
        std::fflush(stdout);
        Hooks3D().CompileIsoLines = nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    int frames = 20;
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else sizes.push_back(std::atol(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    SetMeshStep(0.875);  // the first start's mesh
    for (long n : sizes) Run(n, frames);
    return 0;
}
