// The 3D view on large generated diagrams: for about 10^4, 10^5 and 10^6
// surface triangles, the time to read, re-mesh and build the surfaces, the time
// to compile the display lists, and the frame time of the redraw at 800 x 600
// (frames drawn back to back, each finished), side by side with the same
// triangles drawn as one plain vertex array, the floor the renderer allows.
// Needs a display (xvfb-run -a) for the OpenGL context.
//   bench_view3d [--frames N] [--write DIR] [TRIANGLES ...]
// --write DIR also writes each generated diagram as DIR/generated-N.t3d.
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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using view3d_scene::Ms;

// The same triangles, coloured and lit alike, from one client-side array.
struct PlainArray {
    std::vector<float> vertices, normals, colors;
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
    void Draw() const {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glNormalPointer(GL_FLOAT, 0, normals.data());
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
};

void Run(long target, int frames, const std::string& writeDir) {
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
        for (int f = -1; f < frames; ++f) {
            if (f == 0) t0 = std::chrono::steady_clock::now();  // after one frame to warm up, as above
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
            array.Draw();
            glFinish();
        }
        const double arrayFrame = Ms(t0) / frames;

        std::printf("%9zu triangles  %5d sections | read %8.1f ms  re-mesh %7.1f ms  surfaces %8.1f ms  "
                    "(%6.1f us a section) | lists %8.1f ms | frame %7.2f ms (%6.1f fps)  array %7.2f ms  ratio %.2f\n",
                    triangles, sections, readMs, remeshMs, surfaceMs,
                    1000 * (readMs + remeshMs + surfaceMs) / sections, compileMs, listFrame, 1000 / listFrame,
                    arrayFrame, listFrame / arrayFrame);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    platform::KeepFreedMemoryForReuse();  // as the program's application object does
    int frames = 20;
    std::string writeDir;
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--write") && i + 1 < argc) writeDir = argv[++i];
        else sizes.push_back(std::atol(argv[i]));
    }
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    SetMeshStep(0.875);  // the first start's mesh
    for (long n : sizes) Run(n, frames, writeDir);
    return 0;
}
