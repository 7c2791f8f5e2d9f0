/*
 * Computes the model-view, projection and light values of the 3D view on the CPU, in one
 * ViewGLState shared through ViewGL(). View moves multiply onto ModelView from the right and so
 * accumulate until ApplyViewDistance starts that matrix over, whereas SetProjection rebuilds the
 * projection from the model's field of view. TurnView changes the matrix and the model's axes
 * together, because PlaceLights later uses both.
 */
#include "diagram3d/camera3d.h"

#include "diagram3d/ternaire3D.h"

#include <cmath>
#include <cstring>

namespace {

const double kPi = 3.14159265358979323846;

void Identity(double m[16]) {
    // The diagonal of a 4 x 4 matrix sits at indices 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// gluPerspective: the frustum of a vertical field of view; nothing when the
// angle, the aspect or the depth range leaves no frustum (as GLU does).
void Perspective(double m[16], double fovy, double aspect, double zNear, double zFar) {
    const double radians = fovy / 2 * kPi / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    double p[16] = {};
    p[0] = cotangent / aspect;
    p[5] = cotangent;
    // Together with p[11] and p[14] this sends depth -zNear to -1 and -zFar to +1 after the
    // division by w.
    p[10] = -(zFar + zNear) / deltaZ;
    p[11] = -1;
    p[14] = -2 * zNear * zFar / deltaZ;
    double out[16];
    MultiplyMatrices(m, p, out);
    std::memcpy(m, out, sizeof out);
}

// glOrtho; a box without width, height or depth is refused (as GL does).
void Ortho(double m[16], double l, double r, double b, double t, double n, double f) {
    if (l == r || b == t || n == f) return;
    double o[16] = {};
    o[0] = 2 / (r - l);
    o[5] = 2 / (t - b);
    o[10] = -2 / (f - n);
    o[12] = -(r + l) / (r - l);
    o[13] = -(t + b) / (t - b);
    o[14] = -(f + n) / (f - n);
    o[15] = 1;
    double out[16];
    MultiplyMatrices(m, o, out);
    std::memcpy(m, out, sizeof out);
}

}  // namespace

ViewGLState::ViewGLState() {
    Identity(ModelView);
    Identity(Projection);
    Identity(LightMatrix);
}

void ViewGLState::LoadIdentity() { Identity(ModelView); }

void ViewGLState::Translatef(double x, double y, double z) {
    const double fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
    double* m = ModelView;
    // A translation multiplied from the right changes only the fourth column, and each row reads
    // its own old value before replacing it, so no copy is needed.
    for (int row = 0; row < 4; ++row) m[12 + row] = m[row] * fx + m[4 + row] * fy + m[8 + row] * fz + m[12 + row];
}

void ViewGLState::MultMatrixd(const double m[16]) {
    double out[16];
    MultiplyMatrices(ModelView, m, out);
    std::memcpy(ModelView, out, sizeof out);
}

ViewGLState& ViewGL() {
    static ViewGLState state;
    return state;
}

// Element (row, col) lives at col * 4 + row. `out` must not be `a` or `b`, since later elements
// still read the inputs; the callers multiply into a local array and copy it back.
void MultiplyMatrices(const double a[16], const double b[16], double out[16]) {
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
            out[col * 4 + row] = s;
        }
}

// A NaN also fails the comparison and stores 0.1, while zero is kept.
void SetFovy(ternaire3D& model, double v) { model.Fovy = v >= 0 ? v : 0.1; }

double GetFovy(const ternaire3D& model) { return model.Fovy; }

void SetProjection(ternaire3D& model, double w, double h, double delta) {
    SetFovy(model, model.Fovy - delta);
    if (!(w > 0) || !(h > 0)) return;
    ViewGLState& gl = ViewGL();
    gl.ViewportWidth = static_cast<int>(w);
    gl.ViewportHeight = static_cast<int>(h);
    Identity(gl.Projection);
    const double a = w / h;
    if (model.Projection == 'O') {
        // The factor is linear in the aspect: 1.18 at an aspect of 1.45 and 1.44 at 1.76,
        // continued on the same line outside that span.
        const double k = ((a - 1.45) * 1.44 + (1.76 - a) * 1.18) / 0.31;
        // Dividing by 360 rather than 180 halves the angle, so this is half the visible width; the
        // height follows from the aspect.
        const double half = std::tan(model.Fovy * kPi / 360) * (model.Distance * k);
        Ortho(gl.Projection, -half, half, -half / a, half / a, 0.0001, 1000);
    } else {
        Perspective(gl.Projection, model.Fovy, a, 2, 1000);
    }
}

void ResetCamera(ternaire3D& model, double w, double h) {
    model.DefaultFovy = 45.0;
    model.DefaultDistance = 65.0;
    SetFovy(model, 45.0);
    SetProjection(model, w, h, -10.0);
}

void ApplyViewDistance(ternaire3D& model) {
    model.Distance = model.DefaultDistance;
    ViewGLState& gl = ViewGL();
    gl.LoadIdentity();
    const double d = model.Distance;
    const point3D& z = model.AxisZ;
    // With the axes of ResetViewAxes and a distance of 65 the scene moves by (0, 0, -65); turned
    // axes change the direction.
    gl.Translatef(static_cast<float>(-d * z.x), static_cast<float>(-d * z.y), static_cast<float>(-d * z.z));
}

void TurnView(ternaire3D& model, double angle) {
    Quaternion3D q;
    SetRotation(q, model.AxisX, angle);
    // The same rotation must reach the matrix and the axes, otherwise the lights would no longer
    // follow the screen.
    ViewGL().MultMatrixd(q.m);
    RotateViewAxes(q, model);
}

void InitLights() {
    ViewGLState& gl = ViewGL();
    gl.LightingOn = true;
    // Until the first frame places them, the four lights stand where GL starts
    // them: towards the viewer.
    for (int i = 0; i < 4; ++i) {
        gl.LightEnabled[i] = true;
        gl.LightPosition[i][0] = gl.LightPosition[i][1] = 0.0f;
        gl.LightPosition[i][2] = 1.0f;
        gl.LightPosition[i][3] = 0.0f;
    }
    Identity(gl.LightMatrix);
}

void PlaceLights(const bool lights[4], const ternaire3D& model) {
    static const double kSigns[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    ViewGLState& gl = ViewGL();
    // GL transforms a light position by the model-view matrix in force when it is given, so the
    // matrix is kept with the positions.
    std::memcpy(gl.LightMatrix, gl.ModelView, sizeof gl.LightMatrix);
    const point3D &X = model.AxisX, &Y = model.AxisY, &Z = model.AxisZ;
    for (int i = 0; i < 4; ++i) {
        gl.LightEnabled[i] = lights[i];
        if (!lights[i]) continue;
        const double sx = kSigns[i][0] * 50, sy = kSigns[i][1] * 50;
        gl.LightPosition[i][0] = static_cast<float>(sx * X.x + sy * Y.x + 100 * Z.x);
        gl.LightPosition[i][1] = static_cast<float>(sx * X.y + sy * Y.y + 100 * Z.y);
        gl.LightPosition[i][2] = static_cast<float>(sx * X.z + sy * Y.z + 100 * Z.z);
        // A w of 1 makes this a point light, where InitLights sets directions with 0. With
        // unturned axes the first light stands at (-50, 50, 100).
        gl.LightPosition[i][3] = 1.0f;
    }
}

void ResetViewAxes(ternaire3D& model) {
    model.AxisX = point3D(1, 0, 0);
    model.AxisY = point3D(0, 1, 0);
    model.AxisZ = point3D(0, 0, 1);
}
