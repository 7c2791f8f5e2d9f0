// The domain lists compiled in pieces, on several threads, draw the picture of
// one list compiled on one thread: the same triangles in the same order, the
// transparent passes' state around them all; the tie-line list alike.
#include "diagram3d/scene_gl.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "platform/parallel.h"

#include <GL/gl.h>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>
#include <random>

namespace {

// Overlapping triangles of four domains (two opaque, five transparent
// triangles, one hidden domain) in scene units, with normals and temperatures
// that vary.
void FillModel(ternaire3D& m) {
    m.Tmin = 0;
    m.Tmax = 1000;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(-1, 1);
    const int colours[4] = {0x00FFFF, 0x0000FF, 0xFF0000, 0x00FF00};
    for (int k = 0; k < 4; ++k) {
        domaine3D& d = m.Domains.emplace_back();
        d.Color = colours[k];
        d.Transparent = k == 1;
        d.Visible = k != 2;
        d.Alpha = 0.4;
        for (int i = 0; i < (d.Transparent ? 5 : 300); ++i) {
            Triangle t;
            for (int v = 0; v < 3; ++v) {
                t.Vertex[v] = point3D(u(random), u(random), 500 + 500 * u(random));
                t.Normal[v] = point3D(u(random), u(random), 1);
            }
            d.Triangles.push_back(t);
        }
    }
    // Tie-line ends in pairs; one run of an odd number, whose last end pairs
    // with the next run's first, as one list of lines draws them.
    for (int k = 0; k < 40; ++k) {
        std::vector<point3D>& ends = m.TieLineEnds.emplace_back();
        for (int i = 0; i < (k == 3 ? 7 : 2 * (k % 5)); ++i) ends.emplace_back(u(random), u(random), 500 + 500 * u(random));
    }
}

QImage Draw(ternaire3D& m) {
    CompileDomainListsGL(m);
    glClearColor(0.35f, 0.53f, 0.70f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.2, 1.2, -1.2, 1.2, -2000, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CallDomainLists(m);
    glFinish();
    QImage image(200, 200, QImage::Format_RGBA8888);
    glReadPixels(0, 0, 200, 200, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image;
}

}  // namespace

TEST(ScenePieces, ManyPiecesDrawThePictureOfOneList) {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create());
    ASSERT_TRUE(context.makeCurrent(&surface));
    ternaire3D m;
    FillModel(m);
    {
        QOpenGLFramebufferObject fbo(200, 200, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(fbo.bind());
        glViewport(0, 0, 200, 200);
        // The reference: one list each, compiled on this thread.
        platform::SetWorkerCount(1);
        const QImage whole = Draw(m);
        m.TieLineMode = true;
        const QImage lines = Draw(m);
        m.TieLineMode = false;
        platform::SetWorkerCount(4);
        // The 600 opaque triangles in four pieces that end inside a domain and
        // where the next one begins, then in two; the five transparent ones in
        // four pieces, the last one empty; the tie-lines' ends in pieces of
        // 14, 600 and 2. The state of the transparent passes must not leak.
        for (size_t piece : {7, 300, 1, 0}) {
            SetTrianglesAPiece(piece);
            EXPECT_TRUE(Draw(m) == whole) << piece;
            EXPECT_FALSE(glIsEnabled(GL_BLEND)) << piece;
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << piece;
            m.TieLineMode = true;
            EXPECT_TRUE(Draw(m) == lines) << piece;
            m.TieLineMode = false;
        }
        platform::SetWorkerCount(0);
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) lit += lines.pixel(x, y) != lines.pixel(0, 0);
        EXPECT_GT(lit, 200);
        // The picture shows the domains (not the clear colour alone).
        int coloured = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) coloured += whole.pixel(x, y) != whole.pixel(0, 0);
        EXPECT_GT(coloured, 5000);
        fbo.release();
    }
    context.doneCurrent();
}
