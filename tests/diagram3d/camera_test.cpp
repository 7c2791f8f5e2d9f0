// The camera of the 3D view: field of view and zoom, the two projections, the
// default view and the lights, on the view's state (no context needed).
#include "diagram3d/camera3d.h"
#include "diagram3d/ternaire3D.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const double kPi = 3.14159265358979323846;

// ViewGL() is one state shared by all callers, so it is renewed before each test; otherwise a
// matrix or a light left by one test would show in the next.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ViewGL() = ViewGLState();
        // Gives the fresh model its starting axes, which TurnView later turns.
        ResetViewAxes(model);
    }
    ternaire3D model;
};

// The model-view matrix applied to a direction (w = 0) or a point (w = 1).
point3D Apply(const double m[16], const point3D& v, double w) {
    // The matrix is stored by columns, as in OpenGL: m[0] to m[2] hold the image of the x axis and
    // m[12] to m[14] the translation. The translation counts when w is 1 and drops out when w is
    // 0.
    return point3D(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * w,
                   m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * w);
}

void ExpectNear(const point3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

}  // namespace

TEST_F(CameraTest, TheFieldOfViewIsTheZoomAndStopsAtATenthOfADegree) {
    // The field starts at 55, ten degrees above DefaultFovy, so 55 and not 45 is the starting
    // point of the zoom steps and of the matrices checked below.
    ResetCamera(model, 800, 600);
    EXPECT_EQ(model.DefaultFovy, 45.0);
    EXPECT_EQ(model.DefaultDistance, 65.0);
    EXPECT_EQ(GetFovy(model), 55.0);
    // The last argument is the zoom in steps of one degree: a positive step narrows the field and
    // so enlarges the picture, a negative one widens it.
    SetProjection(model, 800, 600, 1);
    EXPECT_EQ(GetFovy(model), 54.0);
    SetProjection(model, 800, 600, -1);
    SetProjection(model, 800, 600, -1);
    EXPECT_EQ(GetFovy(model), 56.0);

    SetFovy(model, 55);
    // Fifty-five steps land exactly on 0, and that value stands. It is the next step, which would
    // go below zero, that is put at 0.1, and the one after it stays there.
    for (int i = 0; i < 55; ++i) SetProjection(model, 800, 600, 1);
    EXPECT_EQ(GetFovy(model), 0.0);
    SetProjection(model, 800, 600, 1);
    EXPECT_EQ(GetFovy(model), 0.1);
    SetProjection(model, 800, 600, 1);
    EXPECT_EQ(GetFovy(model), 0.1);
}

TEST_F(CameraTest, PerspectiveIsTheFrustumOfTheFieldOfView) {
    ResetCamera(model, 800, 600);
    const double* p = ViewGL().Projection;
    // 55 * pi / 360 is half the field of view in radians. Its cotangent scales the height, and the
    // width is divided by the aspect 800 / 600 on top.
    const double f = 1.0 / std::tan(55.0 * kPi / 360.0);
    EXPECT_NEAR(p[5], f, 1e-12);
    EXPECT_NEAR(p[0], f / (800.0 / 600.0), 1e-12);
    // These two terms fix the near plane at 2 and the far plane at 1000: -(1000 + 2) / (1000 - 2)
    // and -2 * 1000 * 2 / (1000 - 2).
    EXPECT_NEAR(p[10], -1002.0 / 998.0, 1e-12);
    EXPECT_NEAR(p[14], -4000.0 / 998.0, 1e-12);
    EXPECT_EQ(p[11], -1.0);
    EXPECT_EQ(p[15], 0.0);
    EXPECT_EQ(ViewGL().ViewportWidth, 800);
    EXPECT_EQ(ViewGL().ViewportHeight, 600);
}

TEST_F(CameraTest, OrthographicHalfWidthFollowsTheAspect) {
    model.Projection = 'O';
    model.Distance = 65;
    struct Case {
        double w, h, k;
    };
    // The factor k runs along a straight line through aspect 1.45 with 1.18 and aspect 1.76 with
    // 1.44; 0.31 is the distance between the two. At aspect 1 the line is prolonged below 1.45 and
    // gives (-0.648 + 0.8968) / 0.31, about 0.8026.
    for (const Case& c : {Case{1450, 1000, 1.18}, Case{1760, 1000, 1.44},
                          Case{1000, 1000, ((1.0 - 1.45) * 1.44 + 0.76 * 1.18) / 0.31}}) {
        // A zoom of 0 in the next call leaves the field at 55, so the three shapes of viewport
        // differ by their factor alone.
        SetFovy(model, 55);
        SetProjection(model, c.w, c.h, 0);
        const double half = std::tan(55.0 * kPi / 360.0) * 65 * c.k;
        const double* p = ViewGL().Projection;
        EXPECT_NEAR(p[0], 1.0 / half, 1e-12) << c.w;
        // The half height is the half width divided by the aspect, so the scale for y is the one
        // for x times w / h and the picture keeps its proportions.
        EXPECT_NEAR(p[5], (c.w / c.h) / half, 1e-12) << c.w;
        EXPECT_EQ(p[11], 0.0);
        EXPECT_EQ(p[15], 1.0);
    }
    EXPECT_NEAR(((1.0 - 1.45) * 1.44 + 0.76 * 1.18) / 0.31, 0.8026, 1e-4);
}

TEST_F(CameraTest, AViewportWithoutHeightLeavesTheMatricesAsTheyAre) {
    ResetCamera(model, 800, 600);
    double before[16];
    std::memcpy(before, ViewGL().Projection, sizeof before);
    // With no height there is no aspect to divide by. The zoom of 2 is still taken, from 55 to 53,
    // while the projection and the viewport keep what the 800 by 600 call set.
    SetProjection(model, 800, 0, 2);
    EXPECT_EQ(std::memcmp(before, ViewGL().Projection, sizeof before), 0);
    EXPECT_EQ(GetFovy(model), 53.0);
    EXPECT_EQ(ViewGL().ViewportHeight, 600);
}

TEST_F(CameraTest, TheDefaultViewLooksAtTheBCFaceWithTheTemperatureUp) {
    ResetCamera(model, 800, 600);
    // The distance comes first, then the turn: the view is built up on the matrix, and the checks
    // below hold for this order. The quarter turn is what stands the temperature axis upright.
    ApplyViewDistance(model);
    TurnView(model, kPi / 2);
    ExpectNear(model.AxisX, 1, 0, 0);
    ExpectNear(model.AxisY, 0, 0, 1);
    ExpectNear(model.AxisZ, 0, -1, 0);
    EXPECT_EQ(model.Distance, 65.0);
    const double* m = ViewGL().ModelView;
    ExpectNear(Apply(m, point3D(0, 0, 1), 0), 0, 1, 0);   // temperature up the screen
    ExpectNear(Apply(m, point3D(0, 1, 0), 0), 0, 0, -1);  // corner A into the screen
    ExpectNear(Apply(m, point3D(1, 0, 0), 0), 1, 0, 0);   // C to the right of B
    // The centre of the scene lies 65 in front of the eye, which looks along negative z.
    ExpectNear(Apply(m, point3D(0, 0, 0), 1), 0, 0, -65);
}

TEST_F(CameraTest, LightsSitUpLeftUpRightDownLeftDownRightOfTheViewAxes) {
    InitLights();
    EXPECT_TRUE(ViewGL().LightingOn);
    ResetCamera(model, 800, 600);
    ApplyViewDistance(model);
    TurnView(model, kPi / 2);
    const bool onlyFirst[4] = {true, false, false, false};
    PlaceLights(onlyFirst, model);
    // A reference to the shared state, so the values set by the second PlaceLights below are seen
    // through it too.
    const ViewGLState& gl = ViewGL();
    // The flags are summed as 0 or 1: exactly one light is on.
    EXPECT_EQ(gl.LightEnabled[0] + gl.LightEnabled[1] + gl.LightEnabled[2] + gl.LightEnabled[3], 1);
    // -50 X + 50 Y + 100 Z with X = (1, 0, 0), Y = (0, 0, 1), Z = (0, -1, 0).
    EXPECT_NEAR(gl.LightPosition[0][0], -50.0f, 1e-5);
    EXPECT_NEAR(gl.LightPosition[0][1], -100.0f, 1e-5);
    EXPECT_NEAR(gl.LightPosition[0][2], 50.0f, 1e-5);
    EXPECT_EQ(gl.LightPosition[0][3], 1.0f);
    // OpenGL places a light with the matrix in force when its position is given. The lights
    // therefore have to be placed after the view is set, or they would belong to the former view.
    EXPECT_EQ(std::memcmp(gl.LightMatrix, gl.ModelView, sizeof gl.LightMatrix), 0);
    const bool all[4] = {true, true, true, true};
    PlaceLights(all, model);
    // The fourth light is 50 X - 50 Y + 100 Z, which gives (50, -100, -50) with the same axes.
    EXPECT_NEAR(gl.LightPosition[3][0], 50.0f, 1e-5);
    EXPECT_NEAR(gl.LightPosition[3][2], -50.0f, 1e-5);
}

TEST_F(CameraTest, TranslationsTakeTheirArgumentsAsFloats) {
    ViewGL().Translatef(0.1, 0, 0);
    // 0.1 has no exact binary form, so its float, widened again, differs from the double 0.1. The
    // exact comparison would fail if the argument were kept in double precision.
    EXPECT_EQ(ViewGL().ModelView[12], static_cast<double>(0.1f));
}
