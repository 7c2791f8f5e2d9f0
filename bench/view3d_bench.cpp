// The 3D view on large generated diagrams: for about 10^4, 10^5 and 10^6
// surface triangles, the time to read, re-mesh and build the surfaces, the time
// to compile the display lists, and the frame time of the redraw at 800 x 600
// (frames drawn back to back, each finished), side by side with the same
// triangles drawn as one plain vertex array, the floor the renderer allows.
// Needs a display (xvfb-run -a) for the OpenGL context.
//   bench_view3d [--frames N] [--write DIR] [--parts] [TRIANGLES ...]
// --write DIR also writes each generated diagram as DIR/generated-N.t3d.
// --parts also prints where a frame's time goes: this thread's and the
// renderer's other threads' processor time, the frame with every triangle
// culled (transform alone) and with a one-pixel scissor (transform and the
// first set-up), without the domains, and the array drawn indexed over its
// distinct vertices.
#include "diagram3d/camera3d.h"
#include "diagram3d/mesh_settings.h"
#include "diagram3d/read_t3d.h"
#include "diagram3d/remesh.h"
#include "diagram3d/scene_gl.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "platform/allocator.h"
#include "platform/textfile.h"
#include "generated_t3d.h"
#include "view3d_scene.h"

#include <QGuiApplication>
#include <GL/gl.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using view3d_scene::Ms;

// The same triangles, coloured and lit alike, from one client-side array.
struct PlainArray {
    std::vector<float> vertices, normals, colors;
    std::vector<GLuint> indices;  // when drawn indexed
    PlainArray() = default;
    explicit PlainArray(const ternaire3D& m) {
        for (const domaine3D& d : m.Domains) {
            ColorRGBA c[3];
            for (const Triangle& t : d.Triangles) {
                ColorTriangle(m, t, d.Color, c);
                for (int k = 0; k < 3; ++k) {
                    vertices.insert(vertices.end(), {static_cast<float>(t.Vertex[k].x), static_cast<float>(t.Vertex[k].y),
                                                     static_cast<float>(m.SceneZ(t.Vertex[k].z))});
                    normals.insert(normals.end(), {static_cast<float>(t.Normal[k].x), static_cast<float>(t.Normal[k].y),
                                                   static_cast<float>(t.Normal[k].z)});
                    colors.insert(colors.end(), {static_cast<float>(c[k].r), static_cast<float>(c[k].g),
                                                 static_cast<float>(c[k].b), static_cast<float>(d.Alpha)});
                }
            }
        }
    }
    // The same array with each distinct vertex (position, normal, colour) once.
    PlainArray Indexed() const {
        PlainArray out;
        std::map<std::array<float, 10>, GLuint> seen;
        for (size_t v = 0; v < vertices.size() / 3; ++v) {
            std::array<float, 10> key;
            std::copy_n(&vertices[3 * v], 3, key.begin());
            std::copy_n(&normals[3 * v], 3, key.begin() + 3);
            std::copy_n(&colors[4 * v], 4, key.begin() + 6);
            const auto [it, added] = seen.emplace(key, static_cast<GLuint>(seen.size()));
            if (added) {
                out.vertices.insert(out.vertices.end(), key.begin(), key.begin() + 3);
                out.normals.insert(out.normals.end(), key.begin() + 3, key.begin() + 6);
                out.colors.insert(out.colors.end(), key.begin() + 6, key.end());
            }
            out.indices.push_back(it->second);
        }
        return out;
    }
    void Draw() const {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glNormalPointer(GL_FLOAT, 0, normals.data());
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        if (indices.empty())
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
        else
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
};

double CpuMs(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

// A frame's mean wall time and processor time, this thread's and the other
// threads' (the renderer's), over `frames` frames after one to warm up.
struct FrameTimes {
    double wall = 0, thisThread = 0, others = 0;
};
FrameTimes Measure(int frames, const std::function<void()>& frame) {
    frame();
    glFinish();
    const double thread0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), process0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        frame();
        glFinish();
    }
    FrameTimes t;
    t.wall = Ms(t0) / frames;
    t.thisThread = (CpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0) / frames;
    t.others = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0) / frames - t.thisThread;
    return t;
}

// Where the list frame's time goes (--parts).
void PrintParts(ternaire3D& m, view3d_scene::DefaultViewFrames& view, const PlainArray& array,
                const std::function<void(const PlainArray&)>& arrayFrame, int frames) {
    const FrameTimes list = Measure(frames, [&] { view.Frame(); });
    const FrameTimes culled = Measure(frames, [&] {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT_AND_BACK);
        view.Frame();
        glDisable(GL_CULL_FACE);
    });
    const FrameTimes scissored = Measure(frames, [&] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        view.Frame();
        glDisable(GL_SCISSOR_TEST);
    });
    const PlainArray indexed = array.Indexed();
    const FrameTimes plain = Measure(frames, [&] { arrayFrame(array); });
    const FrameTimes shared = Measure(frames, [&] { arrayFrame(indexed); });
    std::vector<bool> visible;
    for (domaine3D& d : m.Domains) {
        visible.push_back(d.Visible);
        d.Visible = false;
    }
    CompileSceneLists(m);
    const FrameTimes empty = Measure(frames, [&] { view.Frame(); });
    for (size_t i = 0; i < visible.size(); ++i) m.Domains[i].Visible = visible[i];
    CompileSceneLists(m);
    std::printf("    parts | frame %6.2f ms: this thread %6.2f ms, other threads %6.2f ms of processor | culled %6.2f "
                "(this thread %6.2f) | 1-pixel scissor %6.2f (%6.2f) | no domain %5.2f (%5.2f) | array %6.2f (%6.2f), "
                "indexed over %zu of %zu vertices %6.2f (%6.2f)\n",
                list.wall, list.thisThread, list.others, culled.wall, culled.thisThread, scissored.wall,
                scissored.thisThread, empty.wall, empty.thisThread, plain.wall, plain.thisThread,
                indexed.vertices.size() / 3, array.vertices.size() / 3, shared.wall, shared.thisThread);
    std::fflush(stdout);
}

void Run(long target, int frames, const std::string& writeDir, bool parts) {
    const Sizes z = SizesFor(target);
    platform::LineList file = Generate(z.domains, z.sections);
    if (!writeDir.empty()) {
        const std::string path = writeDir + "/generated-" + std::to_string(target) + ".t3d";
        std::ofstream out(path, std::ios::binary);
        for (const std::string_view l : file) out << l << "\r\n";
    }
    ResetModel();
    ternaire3D& m = TheModel;
    auto t0 = std::chrono::steady_clock::now();
    ReadT3DLines(false, std::move(file), m);
    const double readMs = Ms(t0);
    t0 = std::chrono::steady_clock::now();
    MeshBudget unlimited(std::numeric_limits<long>::max());
    RemeshAllDomains(m, unlimited, false);
    const double remeshMs = Ms(t0);
    t0 = std::chrono::steady_clock::now();
    CompileDomainLists(m);  // no context yet: the surfaces, the cut's input and the tie-line ends
    const double surfaceMs = Ms(t0);
    size_t triangles = 0;
    for (const domaine3D& d : m.Domains) triangles += d.Triangles.size();
    const int sections = z.domains * z.sections;

    {
        const view3d_scene::OffscreenTarget target("bench_view3d");
        t0 = std::chrono::steady_clock::now();
        CompileSceneLists(m);
        glFinish();
        const double compileMs = Ms(t0);

        // The view of a first open: the default view, light 0.
        view3d_scene::DefaultViewFrames view(m);
        const double listFrame = view.MeanFrameMs(frames);
        const bool* lights = view.Lights();

        // The plain array: the same frame with the domain lists replaced.
        const PlainArray array(m);
        auto arrayFrame = [&](const PlainArray& drawn) {
            SetProjection(m, view3d_scene::kWidth, view3d_scene::kHeight, 0);
            PlaceLights(lights, m);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glViewport(0, 0, view3d_scene::kWidth, view3d_scene::kHeight);
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixd(ViewGL().Projection);
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixd(ViewGL().LightMatrix);
            glEnable(GL_LIGHT0);
            glLightfv(GL_LIGHT0, GL_POSITION, ViewGL().LightPosition[0]);
            glLoadMatrixd(ViewGL().ModelView);
            glCallList(kFrameList);
            drawn.Draw();
        };
        const double arrayMs = Measure(frames, [&] { arrayFrame(array); }).wall;

        std::printf("%9zu triangles  %5d sections | read %8.1f ms  re-mesh %7.1f ms  surfaces %8.1f ms  "
                    "(%6.1f us a section) | lists %8.1f ms | frame %7.2f ms (%6.1f fps)  array %7.2f ms  ratio %.2f\n",
                    triangles, sections, readMs, remeshMs, surfaceMs,
                    1000 * (readMs + remeshMs + surfaceMs) / sections, compileMs, listFrame, 1000 / listFrame,
                    arrayMs, listFrame / arrayMs);
        std::fflush(stdout);
        if (parts) PrintParts(m, view, array, arrayFrame, frames);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    int frames = 20;
    std::string writeDir;
    bool parts = false;
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--write") && i + 1 < argc) writeDir = argv[++i];
        else if (!std::strcmp(argv[i], "--parts")) parts = true;
        else sizes.push_back(std::atol(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    SetMeshStep(0.875);  // the first start's mesh
    for (long n : sizes) Run(n, frames, writeDir, parts);
    return 0;
}
