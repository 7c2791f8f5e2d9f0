#include "diagram3d/exp_drawing.h"

#include "diagram3d/exp_records.h"
#include "diagram3d/frame_list.h"
#include "diagram3d/ternaire3D.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QtGlobal>
#include <cmath>
#include <dlfcn.h>
#include <vector>

namespace {

// GLU draws only the spheres of experimental points: the library is loaded
// the first time one is drawn, so that a start, and every 2D diagram, goes
// without it. Null when it cannot be loaded (the spheres are then left out).
struct GluCalls {
    GLUquadric* (*NewQuadric)() = nullptr;
    void (*DeleteQuadric)(GLUquadric*) = nullptr;
    void (*Sphere)(GLUquadric*, GLdouble, GLint, GLint) = nullptr;
};

const GluCalls* Glu() {
    static const GluCalls* const calls = []() -> const GluCalls* {
        void* library = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qWarning("libGLU.so.1 could not be loaded (%s): spheres are not drawn", dlerror());
            return nullptr;
        }
        static GluCalls c;
        c.NewQuadric = reinterpret_cast<GLUquadric* (*)()>(dlsym(library, "gluNewQuadric"));
        c.DeleteQuadric = reinterpret_cast<void (*)(GLUquadric*)>(dlsym(library, "gluDeleteQuadric"));
        c.Sphere = reinterpret_cast<void (*)(GLUquadric*, GLdouble, GLint, GLint)>(dlsym(library, "gluSphere"));
        if (!c.NewQuadric || !c.DeleteQuadric || !c.Sphere) {
            qWarning("libGLU.so.1 lacks the quadric calls: spheres are not drawn");
            return nullptr;
        }
        return &c;
    }();
    return calls;
}

void Color(int c) { glColor3d((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0); }

// The display position of a stored point, in scene units.
void Place(const ternaire3D& model, point4D& p) {
    p.Project(model.GetTmin(), model.GetTmax());
    if (model.GetDisplayUnit() == 'X')
        model.ToMoleDisplay(p, p);
    else
        model.ToMassDisplay(p, p);
}

// The symbols' vertices, inside a begin/end of the caller's: one per author's
// run of points, so that a thousand points are not a thousand primitives.
void Cube(double x, double y, double z, double h) {
    static const signed char kFaces[6][4][3] = {
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
        {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}, {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}},
        {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
    };
    for (const auto& face : kFaces)
        for (const auto& c : face) glVertex3d(x + c[0] * h, y + c[1] * h, z + c[2] * h);
}

// A regular tetrahedron of edge a, its apex down (dir -1) or up (+1).
void Tetrahedron(double x, double y, double z, double a, int dir) {
    const double zb = -dir * a * std::sqrt(6.0) / 12;
    const double b1[3] = {a * std::sqrt(3.0) / 6, -a / 2, zb};
    const double b2[3] = {a * std::sqrt(3.0) / 6, a / 2, zb};
    const double b3[3] = {-a * std::sqrt(3.0) / 3, 0, zb};
    const double apex[3] = {0, 0, dir * a * std::sqrt(6.0) / 4};
    const double* const tris[4][3] = {{b1, b2, b3}, {b1, b2, apex}, {b2, b3, apex}, {b3, b1, apex}};
    for (const auto& t : tris)
        for (const double* v : t) glVertex3d(x + v[0], y + v[1], z + v[2]);
}

void Octahedron(double x, double y, double z, double h) {
    const double ring[4][3] = {{-h, 0, 0}, {0, h, 0}, {h, 0, 0}, {0, -h, 0}};
    for (const double tip : {h, -h})
        for (int i = 0; i < 4; ++i) {
            const double* a = ring[i];
            const double* b = ring[(i + 1) % 4];
            glVertex3d(x + a[0], y + a[1], z);
            glVertex3d(x + b[0], y + b[1], z);
            glVertex3d(x, y, z + tip);
        }
}

void Cross(double x, double y, double z, double h) {
    static const signed char kEnds[6][2][3] = {
        {{-1, 1, 0}, {1, -1, 0}}, {{-1, 0, 1}, {1, 0, -1}}, {{0, 1, -1}, {0, -1, 1}},
        {{-1, -1, 0}, {1, 1, 0}}, {{1, 0, 1}, {-1, 0, -1}}, {{0, -1, -1}, {0, 1, 1}},
    };
    for (const auto& seg : kEnds)
        for (const auto& c : seg) glVertex3d(x + c[0] * h, y + c[1] * h, z + c[2] * h);
}

void Solid(int symbol, const point4D& p, double size) {
    const double h = size / 4, a = 2 * size / 3;
    switch (symbol) {
    case 0: Cube(p.X, p.Y, p.Z, h); break;
    case 2: Tetrahedron(p.X, p.Y, p.Z, a, -1); break;
    case 3: Tetrahedron(p.X, p.Y, p.Z, a, 1); break;
    case 4: Octahedron(p.X, p.Y, p.Z, h); break;
    default: break;
    }
}

// One author's symbols at its points' positions. Solids are filled, then
// outlined with the lines drawn a little in front of the faces; all the fills
// come before all the outlines, which under the depth test gives the picture
// of each symbol filled then outlined in turn. Spheres are lit, everything
// else is not.
void Symbols(const SUnAuteur& author, const std::vector<point4D>& at, GLUquadric* quadric) {
    const double size = author.Size;
    switch (author.Symbol) {
    case 0:
    case 2:
    case 3:
    case 4: {
        const GLenum mode = author.Symbol == 0 ? GL_QUADS : GL_TRIANGLES;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        Color(author.FillColor);
        glBegin(mode);
        for (const point4D& p : at) Solid(author.Symbol, p, size);
        glEnd();
        glEnable(GL_POLYGON_OFFSET_LINE);
        glPolygonOffset(1, -1);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        Color(author.EdgeColor);
        glBegin(mode);
        for (const point4D& p : at) Solid(author.Symbol, p, size);
        glEnd();
        glDisable(GL_POLYGON_OFFSET_LINE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        break;
    }
    case 1:
        if (!quadric) break;
        Color(author.FillColor);
        glEnable(GL_LIGHTING);
        glMatrixMode(GL_MODELVIEW);
        for (const point4D& p : at) {
            glPushMatrix();
            glTranslated(p.X, p.Y, p.Z);
            Glu()->Sphere(quadric, size / 3, 10, 10);
            glPopMatrix();
        }
        glDisable(GL_LIGHTING);
        break;
    case 5:
        Color(author.FillColor);
        glBegin(GL_LINES);
        for (const point4D& p : at) Cross(p.X, p.Y, p.Z, size / 4);
        glEnd();
        break;
    default: break;
    }
}

// The legend's sample of a symbol on row y: an outer shape in the edge
// colour, the inner one a pixel smaller in the fill colour.
void Sample(const SUnAuteur& a, double y) {
    struct Shape {
        GLenum mode;
        int count;
        double outer[8][2], inner[8][2];
    };
    static const Shape kShapes[5] = {
        {GL_QUADS, 4, {{175, -5}, {185, -5}, {185, 5}, {175, 5}}, {{176, -4}, {184, -4}, {184, 4}, {176, 4}}},
        {GL_POLYGON,
         8,
         {{180, -6}, {175, -5}, {174, 0}, {175, 5}, {180, 6}, {185, 5}, {186, 0}, {185, -5}},
         {{180, -5}, {176, -4}, {175, 0}, {176, 4}, {180, 5}, {184, 4}, {185, 0}, {184, -4}}},
        {GL_TRIANGLES, 3, {{174, -6}, {186, -6}, {180, 6}}, {{175, -5}, {185, -5}, {180, 5}}},
        {GL_TRIANGLES, 3, {{174, 6}, {186, 6}, {180, -6}}, {{175, 5}, {185, 5}, {180, -5}}},
        {GL_QUADS, 4, {{180, 6}, {174, 0}, {180, -6}, {186, 0}}, {{180, 5}, {175, 0}, {180, -5}, {185, 0}}},
    };
    if (a.Symbol == 5) {
        Color(a.FillColor);
        glBegin(GL_LINES);
        glVertex2d(185, y + 5);
        glVertex2d(175, y - 5);
        glVertex2d(185, y - 5);
        glVertex2d(175, y + 5);
        glEnd();
        return;
    }
    if (a.Symbol < 0 || a.Symbol > 4) return;
    const Shape& s = kShapes[a.Symbol];
    for (int pass = 0; pass < 2; ++pass) {
        Color(pass == 0 ? a.EdgeColor : a.FillColor);
        glBegin(s.mode);
        for (int i = 0; i < s.count; ++i) {
            const double* v = pass == 0 ? s.outer[i] : s.inner[i];
            glVertex2d(v[0], y + v[1]);
        }
        glEnd();
    }
}

}  // namespace

void DrawExpPoints(ternaire3D& model) {
    glDisable(GL_LIGHTING);
    const ExpPointMap& points = model.GetExpPoints();
    GLUquadric* quadric = nullptr;
    std::vector<point4D> at;
    for (const auto& entry : model.GetAuthors()) {
        const SUnAuteur& author = entry.second;
        if (!author.Shown) continue;
        at.clear();
        const auto range = points.equal_range(entry.first);
        for (auto it = range.first; it != range.second; ++it) {
            at.push_back(it->second);
            Place(model, at.back());
        }
        if (author.Symbol == 1 && !quadric && !at.empty() && Glu()) quadric = Glu()->NewQuadric();
        Symbols(author, at, quadric);
    }
    if (quadric) Glu()->DeleteQuadric(quadric);
    glEnable(GL_LIGHTING);
    DrawExpLegend(model);
}

void DrawExpLegend(ternaire3D& model) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // The viewport being drawn, in device pixels.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // x counts pixels leftwards from the right edge, y downwards from the top.
    glOrtho(viewport[2], 0, viewport[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    double y = viewport[3] - 25;
    for (const auto& entry : model.GetAuthors()) {
        const SUnAuteur& a = entry.second;
        if (!a.Shown) continue;
        y -= 25;
        Sample(a, y);
        DrawLegendText(150, y + 16, 0, a.LegendText);
    }
    glEnable(GL_LINE_STIPPLE);
    for (const auto& line : model.GetExpLines()) {
        if (!line->Visible) continue;
        y -= 25;
        glLineWidth(static_cast<GLfloat>(line->Epaisseur));
        glLineStipple(line->Epaisseur, static_cast<GLushort>(line->Style));
        Color(line->Color);
        glBegin(GL_LINES);
        glVertex2d(195, y);
        glVertex2d(165, y);
        glEnd();
        glLineWidth(1);
        DrawLegendText(150, y + 16, 0, line->Name);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_LINE_STIPPLE);
}

void DrawExpLines(ternaire3D& model) {
    for (const auto& line : model.GetExpLines())
        if (line->Visible) DrawExpLine(model, *line);
}

void DrawExpLine(ternaire3D& model, ligne4D& line) {
    const int n = line.GetPointCount();
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<GLfloat>(line.Epaisseur));
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(line.Epaisseur, static_cast<GLushort>(line.Style));
    Color(line.Color);
    glBegin(GL_LINE_STRIP);
    // A line of no point has no vertex to read, and a smoothed one needs two;
    // such a line draws nothing but leaves the state as any other does.
    const bool drawn = n > 0 && (!line.Lissage || n >= 2);
    auto position = [&](int i) {
        point4D* p = line.GetPoint(i);
        Place(model, *p);
        return p;
    };
    if (drawn && !line.Lissage) {
        for (int i = 0; i < n; ++i) {
            const point4D* p = position(i);
            glVertex3d(p->X, p->Y, p->Z);
        }
    } else if (drawn) {
        // A cardinal spline of tension 0.75 through every point.
        const double s = 0.75;
        const double m[4][4] = {{0, 1, 0, 0}, {-s, 0, s, 0}, {2 * s, s - 3, 3 - 2 * s, -s}, {-s, 2 - s, s - 2, s}};
        double c[4][3];
        for (int k = 0; k < 4; ++k) {
            const point4D* p = position(k - 1);
            c[k][0] = p->X;
            c[k][1] = p->Y;
            c[k][2] = p->Z;
        }
        for (int k = 0; k <= n - 2; ++k) {
            for (int j = 0; j <= 14; ++j) {
                const double t = j / 14.0;
                const double powers[4] = {1, t, t * t, t * t * t};
                double v[3] = {0, 0, 0};
                for (int col = 0; col < 4; ++col) {
                    double w = 0;
                    for (int row = 0; row < 4; ++row) w += powers[row] * m[row][col];
                    for (int d = 0; d < 3; ++d) v[d] += w * c[col][d];
                }
                glVertex3d(v[0], v[1], v[2]);
            }
            for (int k2 = 0; k2 < 3; ++k2)
                for (int d = 0; d < 3; ++d) c[k2][d] = c[k2 + 1][d];
            const point4D* p = position(k + 3);
            c[3][0] = p->X;
            c[3][1] = p->Y;
            c[3][2] = p->Z;
        }
    }
    glEnd();
    glLineWidth(1);
    glEnable(GL_LIGHTING);
    glDisable(GL_LINE_STIPPLE);
}
