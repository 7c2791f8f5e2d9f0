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
// Each piece calls up to four lists of its triangles (units), compiled each on
// its own, which a piece drawn from one list would not allow: a call inside a
// list adds no flush, so the frame is that of the piece.
constexpr size_t kMostUnits = 4;
// The pieces after the first of list n (the first is list n itself) are lists
// kPieceBase + n * kPiecesAList + 1 ...; the units of piece k follow from
// kPieceBase + n * kPiecesAList + 0x100 * (k + 1); names far from the scene's own.
constexpr GLuint kPieceBase = 0x100000;
constexpr GLuint kPiecesAList = 0x10000;

GLuint PieceList(int list, size_t piece) {
    return piece == 0 ? static_cast<GLuint>(list)
                      : kPieceBase + static_cast<GLuint>(list) * kPiecesAList + static_cast<GLuint>(piece);
}

GLuint UnitList(int list, size_t piece, size_t unit) {
    return kPieceBase + static_cast<GLuint>(list) * kPiecesAList + 0x100 * static_cast<GLuint>(piece + 1) +
           static_cast<GLuint>(unit);
}

// The pieces and units each list was last compiled in.
struct ListPieces {
    size_t pieces = 0, units = 0;
};
ListPieces& Pieces(int list) {
    static ListPieces counts[kTieLineList + 1] = {};
    return counts[list];
}

void DeletePieces(int list) {
    const ListPieces was = Pieces(list);
    for (size_t k = 0; k < was.pieces; ++k) {
        if (k > 0) glDeleteLists(PieceList(list, k), 1);
        if (was.units) glDeleteLists(UnitList(list, k, 0), static_cast<GLsizei>(was.units));
    }
    Pieces(list) = ListPieces();
}

// A run of a list's triangles: from a domain's triangle on, `count` of them
// over the domains that follow.
struct Run {
    size_t domain = 0, triangle = 0, count = 0;
};

struct ListPlan {
    int list = 0;
    bool transparent = false, blend = false, depthOff = false;
    std::vector<std::vector<Run>> pieces;  // the units of each piece
};

ListPlan PlanDomainList(const ternaire3D& model, int list, bool transparent, bool blend, bool depthOff) {
    ListPlan plan{list, transparent, blend, depthOff, {}};
    // The list's domains and where each one's triangles start in its run.
    std::vector<std::pair<size_t, size_t>> starts;
    size_t total = 0;
    for (size_t di = 0; di < model.Domains.size(); ++di) {
        const domaine3D& d = model.Domains[di];
        if (!d.Visible || d.Transparent != transparent || d.Triangles.empty()) continue;
        starts.emplace_back(total, di);
        total += d.Triangles.size();
    }
    auto runAt = [&](size_t from, size_t to) {
        Run r;
        r.count = to > from ? to - from : 0;
        if (r.count == 0) return r;
        auto it = std::upper_bound(starts.begin(), starts.end(), std::make_pair(from, model.Domains.size())) - 1;
        r.domain = it->second;
        r.triangle = from - it->first;
        return r;
    };
    const size_t pieces = std::min(kMostPieces, std::max<size_t>(1, (total + g_trianglesAPiece - 1) / g_trianglesAPiece));
    const size_t perPiece = (total + pieces - 1) / pieces;
    const size_t unitSize = std::max<size_t>(1, g_trianglesAPiece / kMostUnits);
    const size_t units = std::min(kMostUnits, std::max<size_t>(1, (perPiece + unitSize - 1) / unitSize));
    const size_t perUnit = (perPiece + units - 1) / units;
    plan.pieces.resize(pieces);
    for (size_t k = 0; k < pieces; ++k) {
        const size_t pieceEnd = std::min(total, (k + 1) * perPiece);
        for (size_t u = 0; u < units; ++u) {
            const size_t from = std::min(pieceEnd, k * perPiece + u * perUnit);
            plan.pieces[k].push_back(runAt(from, std::min(pieceEnd, from + perUnit)));
        }
    }
    return plan;
}

// One unit: its triangles, a begin and end for each domain's part.
void CompileUnit(const ternaire3D& model, const ListPlan& plan, size_t k, size_t u) {
    const Run& run = plan.pieces[k][u];
    glNewList(UnitList(plan.list, k, u), GL_COMPILE);
    size_t left = run.count;
    size_t first = run.triangle;
    for (size_t di = run.domain; di < model.Domains.size() && left > 0; ++di, first = 0) {
        const domaine3D& d = model.Domains[di];
        if (!d.Visible || d.Transparent != plan.transparent) continue;
        const size_t n = std::min(left, d.Triangles.size() - first);
        if (n == 0) continue;
        glBegin(GL_TRIANGLES);
        for (size_t i = first; i < first + n; ++i) EmitDomainTriangle(model, d, d.Triangles[i]);
        glEnd();
        left -= n;
    }
    glEndList();
}

// One piece: its units called in order; the first piece also sets the list's
// state, the last puts it back.
void CompilePiece(const ListPlan& plan, size_t k) {
    glNewList(PieceList(plan.list, k), GL_COMPILE);
    if (k == 0) {
        if (plan.depthOff) glDisable(GL_DEPTH_TEST);
        if (plan.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_SRC_COLOR);
        }
    }
    for (size_t u = 0; u < plan.pieces[k].size(); ++u) glCallList(UnitList(plan.list, k, u));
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
constexpr size_t kMostCompilingThreads = 8;

// `busy` is the number of lists that hold something, `vertices` their
// vertices: a thread and its context cost about what compiling 2 *
// kTrianglesAPiece vertices costs, so a small scene is compiled here.
void CompileLists(const std::vector<std::function<void()>>& work, size_t busy, size_t vertices) {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    const size_t worth = 1 + vertices / (2 * g_trianglesAPiece);
    const size_t threads = std::min<size_t>({busy, worth, platform::WorkerCount(), kMostCompilingThreads});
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

// The tie-line list calls units of an even number of ends each, so that
// every tie-line's two ends fall in one unit, in order.
void PlanTieLines(const ternaire3D& model, std::vector<std::function<void()>>& work, size_t& busy, size_t& vertices) {
    size_t total = 0;
    for (const std::vector<point3D>& ends : model.TieLineEnds) total += ends.size();
    vertices += total;
    const size_t unitSize = std::max<size_t>(2, g_trianglesAPiece / 2);
    const size_t units = std::min(kMostPieces * kMostUnits, std::max<size_t>(1, (total + unitSize - 1) / unitSize));
    const size_t perUnit = ((total + units - 1) / units + 1) / 2 * 2;
    DeletePieces(kTieLineList);
    Pieces(kTieLineList) = ListPieces{1, units};
    for (size_t u = 0; u < units; ++u) {
        const size_t from = std::min(total, u * perUnit), to = std::min(total, from + perUnit);
        if (to > from) ++busy;
        work.push_back([&model, u, from, to] {
            glNewList(UnitList(kTieLineList, 0, u), GL_COMPILE);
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
    for (size_t u = 0; u < units; ++u) glCallList(UnitList(kTieLineList, 0, u));
    glEndList();
}

void CallDomainList(int list) {
    glCallList(static_cast<GLuint>(list));
    for (size_t piece = 1; piece < Pieces(list).pieces; ++piece) {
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
    size_t busy = 0, vertices = 0;
    for (const ListPlan& plan : plans) {
        DeletePieces(plan.list);
        Pieces(plan.list) = ListPieces{plan.pieces.size(), plan.pieces[0].size()};
        for (size_t k = 0; k < plan.pieces.size(); ++k) {
            CompilePiece(plan, k);
            for (size_t u = 0; u < plan.pieces[k].size(); ++u) {
                work.push_back([&model, &plan, k, u] { CompileUnit(model, plan, k, u); });
                if (plan.pieces[k][u].count) ++busy;
                vertices += 3 * plan.pieces[k][u].count;
            }
        }
    }
    PlanTieLines(model, work, busy, vertices);
    CompileLists(work, busy, vertices);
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
