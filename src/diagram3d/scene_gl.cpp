#include "diagram3d/scene_gl.h"

#include "diagram3d/camera3d.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/exp_drawing.h"
#include "diagram3d/frame_list.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"

#include "platform/parallel.h"

#include <GL/gl.h>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

ListContextRunner& Runner() {
    static ListContextRunner runner;
    return runner;
}

float Clamped(double v) { return static_cast<float>(std::min(1.0, std::max(0.0, v))); }

void EmitTriangle(const ternaire3D& model, const Triangle& t, const ColorRGBA colors[3]) {
    for (int k = 0; k < 3; ++k) {
        const point3D& n = t.Normal[k];
        const ColorRGBA& c = colors[k];
        glNormal3f(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z));
        glColor4f(Clamped(c.r), Clamped(c.g), Clamped(c.b), Clamped(c.a));
        glVertex3d(t.Vertex[k].x, t.Vertex[k].y, model.SceneZ(t.Vertex[k].z));
    }
}

// One triangle of a domain, its vertices coloured with the domain's opacity.
void EmitDomainTriangle(const ternaire3D& model, const domaine3D& d, const Triangle& t) {
    ColorRGBA colors[3];
    ColorTriangle(model, t, d.Color, colors);
    for (ColorRGBA& c : colors) c.a = d.Alpha;
    EmitTriangle(model, t, colors);
}

// A list of many triangles is compiled in pieces, and the frame flushes after
// each piece: the software renderer rasterises only what was flushed, so its
// threads fill in one piece while the next is transformed and set up, instead
// of waiting for the whole scene. The order of the triangles, and so the
// picture, stays that of one list. Every flush costs a pass over the whole
// picture: a few pieces of at least kTrianglesAPiece triangles gain the most.
constexpr size_t kTrianglesAPiece = 32768;
constexpr size_t kMostPieces = 4;
size_t g_trianglesAPiece = kTrianglesAPiece;
// The pieces after the first of list n (the first is list n itself) are lists
// kPieceBase + n * kPiecesAList + 1 ...; names far from the scene's own.
constexpr GLuint kPieceBase = 0x100000;
constexpr GLuint kPiecesAList = 0x10000;

GLuint PieceList(int list, size_t piece) {
    return piece == 0 ? static_cast<GLuint>(list)
                      : kPieceBase + static_cast<GLuint>(list) * kPiecesAList + static_cast<GLuint>(piece);
}

// The number of pieces each domain list was last compiled in.
size_t& PieceCount(int list) {
    static size_t counts[kTieLineList + 1] = {};
    return counts[list];
}

// Where a piece of a domain list starts: its first domain and that domain's
// first triangle, and the triangles it holds.
struct PieceStart {
    size_t domain = 0, triangle = 0, count = 0;
};

struct ListPlan {
    int list = 0;
    bool transparent = false, blend = false, depthOff = false;
    std::vector<PieceStart> pieces;
};

ListPlan PlanDomainList(const ternaire3D& model, int list, bool transparent, bool blend, bool depthOff) {
    ListPlan plan{list, transparent, blend, depthOff, {}};
    size_t total = 0;
    for (const domaine3D& d : model.Domains)
        if (d.Visible && d.Transparent == transparent) total += d.Triangles.size();
    const size_t pieces = std::min(kMostPieces, std::max<size_t>(1, (total + g_trianglesAPiece - 1) / g_trianglesAPiece));
    const size_t perPiece = (total + pieces - 1) / pieces;
    plan.pieces.resize(pieces);
    // Piece k starts at the triangle k * perPiece of the list's run, counted
    // over its domains in order; a piece past the end is empty.
    size_t piece = 1, before = 0;
    for (size_t di = 0; di < model.Domains.size() && piece < pieces; ++di) {
        const domaine3D& d = model.Domains[di];
        if (!d.Visible || d.Transparent != transparent) continue;
        while (piece < pieces && piece * perPiece < before + d.Triangles.size()) {
            plan.pieces[piece].domain = di;
            plan.pieces[piece].triangle = piece * perPiece - before;
            ++piece;
        }
        before += d.Triangles.size();
    }
    for (; piece < pieces; ++piece) plan.pieces[piece].domain = model.Domains.size();
    for (size_t k = 0; k < pieces; ++k)
        plan.pieces[k].count = std::min(perPiece, total - std::min(total, k * perPiece));
    return plan;
}

// One piece, as its own list: the first also sets the list's state, the last
// puts it back.
void CompilePiece(const ternaire3D& model, const ListPlan& plan, size_t k) {
    glNewList(PieceList(plan.list, k), GL_COMPILE);
    if (k == 0) {
        if (plan.depthOff) glDisable(GL_DEPTH_TEST);
        if (plan.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_SRC_COLOR);
        }
    }
    size_t left = plan.pieces[k].count;
    size_t first = plan.pieces[k].triangle;
    for (size_t di = plan.pieces[k].domain; di < model.Domains.size() && left > 0; ++di, first = 0) {
        const domaine3D& d = model.Domains[di];
        if (!d.Visible || d.Transparent != plan.transparent) continue;
        const size_t n = std::min(left, d.Triangles.size() - first);
        if (n == 0) continue;
        glBegin(GL_TRIANGLES);
        for (size_t i = first; i < first + n; ++i) EmitDomainTriangle(model, d, d.Triangles[i]);
        glEnd();
        left -= n;
    }
    if (k + 1 == plan.pieces.size()) {
        if (plan.blend) glDisable(GL_BLEND);
        if (plan.depthOff) glEnable(GL_DEPTH_TEST);
    }
    glEndList();
}

// Compiling a list is the driver's work on one thread, most of a large
// diagram's start. Lists are shared between the contexts of one share group,
// so independent lists are compiled on a few threads, each with a context of
// its own that shares the current one's lists. Without a current context
// known to Qt, or when such a context cannot be made, they are compiled here.
constexpr size_t kMostCompilingThreads = 4;

void CompileLists(const std::vector<std::function<void()>>& work, size_t busy) {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    const size_t threads = std::min<size_t>({busy, platform::WorkerCount(), kMostCompilingThreads});
    std::vector<char> done(work.size(), 0);
    if (current && threads > 1 && QOpenGLContext::supportsThreadedOpenGL()) {
        // Surfaces are made on this thread (the windowing system's), contexts
        // on the thread that uses them.
        std::vector<std::unique_ptr<QOffscreenSurface>> surfaces;
        for (size_t i = 0; i < threads; ++i) {
            surfaces.push_back(std::make_unique<QOffscreenSurface>());
            surfaces.back()->setFormat(current->format());
            surfaces.back()->create();
        }
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (size_t i = 0; i < threads; ++i)
            pool.emplace_back([&, i] {
                QOpenGLContext context;
                context.setFormat(current->format());
                context.setShareContext(current);
                if (!context.create() || context.shareContext() != current || !context.makeCurrent(surfaces[i].get()))
                    return;
                // A list that fails here (out of memory) is compiled again
                // below, where its failure is reported.
                try {
                    for (size_t j; (j = next++) < work.size();) {
                        work[j]();
                        done[j] = 1;
                    }
                } catch (...) {
                }
                glFinish();
                context.doneCurrent();
            });
        for (std::thread& t : pool) t.join();
    }
    for (size_t j = 0; j < work.size(); ++j)
        if (!done[j]) work[j]();
}

// The tie-line list calls pieces of an even number of ends each, so that
// every tie-line's two ends fall in one piece, in order.
void PlanTieLines(const ternaire3D& model, std::vector<std::function<void()>>& work, size_t& busy) {
    size_t total = 0;
    for (const std::vector<point3D>& ends : model.TieLineEnds) total += ends.size();
    const size_t pieces = std::min(kMostPieces, std::max<size_t>(1, (total + 2 * g_trianglesAPiece - 1) / (2 * g_trianglesAPiece)));
    const size_t perPiece = ((total + pieces - 1) / pieces + 1) / 2 * 2;
    if (PieceCount(kTieLineList) > 1) glDeleteLists(PieceList(kTieLineList, 1), static_cast<GLsizei>(PieceCount(kTieLineList) - 1));
    PieceCount(kTieLineList) = pieces + 1;
    for (size_t k = 0; k < pieces; ++k) {
        const size_t from = k * perPiece, to = std::min(total, from + perPiece);
        if (to > from) ++busy;
        work.push_back([&model, k, from, to] {
            glNewList(PieceList(kTieLineList, k + 1), GL_COMPILE);
            glBegin(GL_LINES);
            size_t at = 0;
            for (const std::vector<point3D>& ends : model.TieLineEnds) {
                if (at >= to) break;
                if (at + ends.size() > from)
                    for (size_t i = from > at ? from - at : 0; i < ends.size() && at + i < to; ++i)
                        glVertex3d(ends[i].x, ends[i].y, model.SceneZ(ends[i].z));
                at += ends.size();
            }
            glEnd();
            glEndList();
        });
    }
    glNewList(kTieLineList, GL_COMPILE);
    glColor4f(1.0f, 0.0f, 0.0f, 0.0f);
    for (size_t k = 0; k < pieces; ++k) glCallList(PieceList(kTieLineList, k + 1));
    glEndList();
}

void CallDomainList(int list) {
    glCallList(static_cast<GLuint>(list));
    for (size_t piece = 1; piece < PieceCount(list); ++piece) {
        glFlush();
        glCallList(PieceList(list, piece));
    }
}

}  // namespace

void SetTrianglesAPiece(size_t triangles) { g_trianglesAPiece = triangles ? triangles : kTrianglesAPiece; }

void SetListContext(ListContextRunner runner) { Runner() = std::move(runner); }

void RunInListContext(const std::function<void()>& work) {
    if (Runner()) Runner()(work);
}

void DrawDomainTriangles(const ternaire3D& model, const domaine3D& d) {
    glBegin(GL_TRIANGLES);
    for (const Triangle& t : d.Triangles) EmitDomainTriangle(model, d, t);
    glEnd();
}

void CompileDomainListsGL(ternaire3D& model) {
    std::vector<ListPlan> plans;
    plans.push_back(PlanDomainList(model, kTransparentFirstList, true, true, true));
    plans.push_back(PlanDomainList(model, kOpaqueList, false, false, false));
    plans.push_back(PlanDomainList(model, kTransparentSecondList, true, true, false));
    std::vector<std::function<void()>> work;
    size_t busy = 0;
    for (const ListPlan& plan : plans) {
        if (PieceCount(plan.list) > 1) glDeleteLists(PieceList(plan.list, 1), static_cast<GLsizei>(PieceCount(plan.list) - 1));
        PieceCount(plan.list) = plan.pieces.size();
        for (size_t k = 0; k < plan.pieces.size(); ++k) {
            work.push_back([&model, &plan, k] { CompilePiece(model, plan, k); });
            if (plan.pieces[k].count) ++busy;
        }
    }
    PlanTieLines(model, work, busy);
    CompileLists(work, busy);
}

void CallDomainLists(const ternaire3D& model) {
    if (model.TieLineMode) {
        glCallList(kTieLineList);
        return;
    }
    CallDomainList(kTransparentFirstList);
    CallDomainList(kOpaqueList);
    CallDomainList(kTransparentSecondList);
}

void DrawIsothermTieLines(const ternaire3D& model) {
    const double t0 = model.Plane->Temperature;
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    glBegin(GL_LINES);
    for (const std::vector<point3D>& ends : model.TieLineEnds)
        for (size_t i = 0; i + 1 < ends.size(); i += 2) {
            const point3D &p = ends[i], &q = ends[i + 1];
            if (p.z != t0) continue;
            glVertex3d(p.x, p.y, model.SceneZ(p.z));
            glVertex3d(q.x, q.y, model.SceneZ(q.z));
        }
    glEnd();
}

void DrawModel(ternaire3D& model, const RenderMenu& menu, ViewGLState& view) {
    PlanCoupe3D& plane = *model.Plane;
    ComputePlaneEquation(plane);
    CopyPlane(model.Cut.Plane, plane);
    if (plane.Active) {
        // Against the plane the list was compiled for, not a snapshot of this
        // frame: a change made between frames (a side alone included) shows.
        if (PlaneChanged(plane, model.Cut.ListPlane) || model.Cut.Recompile) {
            BuildCutList(model.Cut, plane, model.DataUnit, model.DisplayUnit, model.MassA, model.MassB, model.MassC);
            CopyPlane(model.Cut.ListPlane, plane);
            model.Cut.Recompile = false;
        }
        SetClipPlanes(model.Cut, plane);
    }
    if (model.Cut.IsoLinesOn) CallIsoLineList();
    CallDomainLists(model);
    if (plane.Active) {
        ClipPlanesOff();
        if (plane.Kind == 'T' && model.TieLineMode) DrawIsothermTieLines(model);
        CallCutList();
    }
    DrawExpPoints(model);
    DrawExpLines(model);
    if (menu.Filaire) {
        view.Wireframe = true;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        model.TieLineMode = false;
    } else if (menu.Plein) {
        view.Wireframe = false;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        model.TieLineMode = false;
    } else {
        model.TieLineMode = true;
    }
}

void PaintScene(FrameInputs& in) {
    ternaire3D& model = *in.Model;
    ViewGLState& gl = *in.View;
    const float* c = in.ClearColor;
    glClearColor(c[0], c[1], c[2], c[3]);
    glPolygonMode(GL_FRONT_AND_BACK, gl.Wireframe ? GL_LINE : GL_FILL);
    if (gl.LightingOn) {
        static const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glEnable(GL_LIGHTING);
        for (int i = 0; i < 4; ++i) {
            glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, white);
            glLightfv(GL_LIGHT0 + i, GL_SPECULAR, white);
        }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The picture stays opaque whatever alpha the vertices carry (domains carry
    // their opacity even when drawn unblended): a framebuffer with partly
    // transparent pixels would show pale wherever it is composed or grabbed.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_COLOR_MATERIAL);

    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, static_cast<GLsizei>(gl.ViewportWidth * in.PixelRatio),
               static_cast<GLsizei>(gl.ViewportHeight * in.PixelRatio));
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(gl.Projection);
    if (model.Projection != 'O') glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(gl.LightMatrix);
    for (int i = 0; i < 4; ++i) {
        glDisable(GL_LIGHT0 + i);
        if (!gl.LightEnabled[i]) continue;
        glEnable(GL_LIGHT0 + i);
        glLightfv(GL_LIGHT0 + i, GL_POSITION, gl.LightPosition[i]);
    }
    glLoadMatrixd(gl.ModelView);

    if (in.AxesVisible) glCallList(kFrameList);
    DrawModel(model, in.Menu, gl);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void CompileSceneLists(ternaire3D& model) {
    CompileFrameList(model);
    CompileDomainListsGL(model);
    // The cut's lists belong to the context too: the iso-lines from the points
    // they were last compiled from, the cut at the next frame.
    CompileIsoLineList(model.Cut);
    model.Cut.Recompile = true;
}
