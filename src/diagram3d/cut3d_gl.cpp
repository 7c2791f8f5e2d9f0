/*
 * Records the cut segments with the plane's face, and the iso-temperature lines, into two display
 * lists, and sets the clip planes that hide part of the model. The geometry arrives ready in scene
 * coordinates, so compiling only turns points into GL calls. The lists hold their own state
 * changes, and these take effect when a list is called, not when it is compiled.
 */
#include "diagram3d/cut3d.h"
#include "diagram3d/scene_lists.h"

#include <GL/gl.h>

namespace {

// Black lines two pixels wide: the blend keeps nothing of either colour.
void BeginBlackLines() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ZERO);
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glLineWidth(2.0f);
}

void EndBlackLines() {
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
}

void Vertices(const std::vector<point3D>& points) {
    for (const point3D& p : points) glVertex3d(p.x, p.y, p.z);
}

// Adds half of white to the whole background, so an unlit background of 0.3 becomes 0.8 and
// anything from 0.5 up saturates. Leaves blending on; EmitFace turns it off.
void TranslucentWhite(const point3D& normal) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_COLOR);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glNormal3f(static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z));
}

void EmitFace(const CutFace& face) {
    switch (face.kind) {
    case CutFace::None: return;
    case CutFace::Isotherm:
        glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
        glBegin(GL_LINE_LOOP);
        Vertices(face.corners);
        glEnd();
        TranslucentWhite(face.normal);
        glBegin(GL_TRIANGLES);
        Vertices(face.corners);
        glEnd();
        break;
    case CutFace::Vertical:
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
        glBegin(GL_LINE_LOOP);
        Vertices(face.corners);
        // The bottom runs backwards so the outline goes t0, t1, b1, b0 and does not cross itself.
        for (auto it = face.bottom.rbegin(); it != face.bottom.rend(); ++it) glVertex3d(it->x, it->y, it->z);
        glEnd();
        TranslucentWhite(face.normal);
        // The strip needs the bottom in forward order: t0, t1, b0, b1 gives two triangles that
        // fill the quad.
        glBegin(GL_TRIANGLE_STRIP);
        Vertices(face.corners);
        Vertices(face.bottom);
        glEnd();
        break;
    case CutFace::Polygon:
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
        glBegin(GL_LINE_LOOP);
        Vertices(face.corners);
        glEnd();
        TranslucentWhite(face.normal);
        glBegin(GL_POLYGON);
        Vertices(face.corners);
        glEnd();
        break;
    }
    glDisable(GL_BLEND);
}

}  // namespace

void BuildCutList(PartieCoupe3D& cut, const PlanCoupe3D& plane, char, char, double, double, double) {
    const CutGeometry g = ComputeCutGeometry(cut, plane);
    glNewList(kCutList, GL_COMPILE);
    BeginBlackLines();
    glBegin(GL_LINES);
    Vertices(g.segments);
    glEnd();
    EndBlackLines();
    // Comes after EndBlackLines, so the face's outline is drawn one pixel wide and unblended.
    EmitFace(g.face);
    glEndList();
}

void CompileIsoLineList(const PartieCoupe3D& cut) {
    glNewList(kIsoLineList, GL_COMPILE);
    BeginBlackLines();
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    Vertices(cut.IsoLineListPoints);
    glEnd();
    glDisable(GL_LINE_SMOOTH);
    EndBlackLines();
    glEndList();
}

void SetClipPlanes(const PartieCoupe3D& cut, const PlanCoupe3D& plane) {
    // An isotherm's d is in kelvin and must become a scene height to match the vertices.
    const double e = plane.Kind == 'T' ? cut.Mesh.SceneZ(plane.d) : plane.d;
    // eq0 lets a·x + b·y + c·z >= e through, eq1 a·x + b·y + c·z <= e.
    const GLdouble eq0[4] = {plane.a, plane.b, plane.c, -e};
    const GLdouble eq1[4] = {-plane.a, -plane.b, -plane.c, e};
    // With both planes on, only points on the plane itself pass: for z = 2, one keeps z >= 2 and
    // the other z <= 2.
    if (plane.Secant) {
        glClipPlane(GL_CLIP_PLANE0, eq0);
        glClipPlane(GL_CLIP_PLANE1, eq1);
        glEnable(GL_CLIP_PLANE0);
        glEnable(GL_CLIP_PLANE1);
    } else if (plane.Side) {
        glClipPlane(GL_CLIP_PLANE1, eq1);
        glEnable(GL_CLIP_PLANE1);
    } else {
        glClipPlane(GL_CLIP_PLANE0, eq0);
        glEnable(GL_CLIP_PLANE0);
    }
}

// SetClipPlanes only enables, so this must run before switching sides, or the earlier plane keeps
// clipping.
void ClipPlanesOff() {
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_CLIP_PLANE1);
}

void CallCutList() { glCallList(kCutList); }
void CallIsoLineList() { glCallList(kIsoLineList); }
