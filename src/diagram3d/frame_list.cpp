/*
 * Draws black bitmap texts at scene positions and compiles the diagram's frame into a display
 * list. The text calls turn their string into glyph steps and pass them to DrawSteps, which places
 * the start and lets each glyph's move carry the next. CompileFrameList joins these texts with the
 * edges of two cached rings and needs a current context; BuildFrameList hands it to
 * RunInListContext. The list holds the names and temperatures of that moment, so a change in the
 * model shows only after compiling again.
 */
#include "diagram3d/frame_list.h"

#include "diagram3d/bitmap_font.h"
#include "diagram3d/scene_gl.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"

#include <GL/gl.h>
#include <vector>

namespace {

// The corners A, B, C, A of the bottom (z = -H) or top (z = +H) ring.
struct Ring {
    point3D p[4];
};

Ring MakeRing(double z) {
    Ring r;
    r.p[0] = ScenePoint(1, 0, 0);
    r.p[1] = ScenePoint(0, 1, 0);
    r.p[2] = ScenePoint(0, 0, 1);
    // The repeated corner lets the third edge run from p[2] to p[3] without wrapping the index.
    r.p[3] = r.p[0];
    for (point3D& q : r.p) q.z = z;
    return r;
}

const Ring& Bottom() {
    static const Ring r = MakeRing(-SceneHalfHeight);
    return r;
}

const Ring& Top() {
    static const Ring r = MakeRing(SceneHalfHeight);
    return r;
}

// Black text: black colour and no normal, so lighting adds nothing to it.
void DrawSteps(double x, double y, double z, const std::vector<GlyphStep>& steps) {
    // GL carries out this call at once even while a list is being compiled, so glBitmap reads the
    // glyph rows without padding to the default 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glColor3f(0.0f, 0.0f, 0.0f);
    glNormal3f(0.0f, 0.0f, 0.0f);
    // The raster position captures the current colour, so colour and normal must come first; if
    // the point is clipped, GL draws none of the text.
    glRasterPos3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    for (const GlyphStep& s : steps)
        glBitmap(kGlyphWidth, kGlyphHeight, 0.0f, 0.0f, s.xMove, s.yMove, GlyphBits(s.glyph));
}

void Vertex(const point3D& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

void DrawCenteredText(double x, double y, double z, const char* text) {
    DrawSteps(x, y, z, CenteredTextSteps(text ? text : "", z >= 0));
}

void DrawGraduationText(double x, double y, double z, const char* text, char unit) {
    DrawSteps(x, y, z, GraduationTextSteps(text ? text : "", unit));
}

void DrawLegendText(double x, double y, double z, const std::string& text) {
    DrawSteps(x, y, z, LegendTextSteps(text, z >= 0));
}

void DrawLabel(double x, double y, double z, const std::string& text) { DrawCenteredText(x, y, z, text.c_str()); }

void DrawGraduation(double x, double y, double z, double value, char unit) {
    DrawGraduationText(x, y, z, GraduationLabel(value).c_str(), unit);
}

void CompileFrameList(const ternaire3D& model) {
    const Ring& bottom = Bottom();
    const Ring& top = Top();
    glNewList(kFrameList, GL_COMPILE);
    // The frame is white and its texts black in any light: lighting would turn
    // lines without a normal to the dim ambient grey.
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    for (const Ring* ring : {&bottom, &top}) {
        DrawLabel(ring->p[0].x, ring->p[0].y, ring->p[0].z, model.NameA);
        DrawLabel(ring->p[1].x, ring->p[1].y, ring->p[1].z, model.NameB);
        DrawLabel(ring->p[2].x, ring->p[2].y, ring->p[2].z, model.NameC);
    }
    const double dT = model.Tmax - model.Tmin;
    // Entry g here belongs to entry g of heights: for 300 to 1300 the values are 1300, 300, 800,
    // 550 and 1050, the last halfway between middle and top.
    const double values[5] = {model.Tmax, model.Tmin, model.Tmin + dT / 2, model.Tmin + dT / 4,
                              model.Tmin + 3 * dT / 4};
    const double heights[5] = {SceneHalfHeight, -SceneHalfHeight, 0.0, -SceneHalfHeight / 2, SceneHalfHeight / 2};
    for (int g = 0; g < 5; ++g)
        for (int j = 0; j < 3; ++j)
            DrawGraduation(bottom.p[j].x, bottom.p[j].y, heights[g], values[g], model.TemperatureUnit);
    glBegin(GL_LINES);
    for (int j = 0; j < 3; ++j) {
        glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
        Vertex(bottom.p[j]), Vertex(bottom.p[j + 1]);
        Vertex(bottom.p[j]), Vertex(top.p[j]);
        Vertex(top.p[j]), Vertex(top.p[j + 1]);
        Vertex(bottom.p[j + 1]), Vertex(top.p[j + 1]);
    }
    glEnd();
    glPopAttrib();
    glEndList();
}

void BuildFrameList(ternaire3D& model) {
    RunInListContext([&model] { CompileFrameList(model); });
}
