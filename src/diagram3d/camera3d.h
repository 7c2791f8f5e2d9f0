#pragma once
// The camera of the 3D view: projection (perspective or orthographic, whose
// field of view doubles as the zoom), the camera reset, the default view and
// the four lights that sit at fixed places relative to the screen.
//
// The OpenGL state these set is kept here, on the CPU side, and every frame
// loads it: the model-view matrix (persistent: rotations, translations and the
// animation multiply onto it frame after frame), the projection matrix (rebuilt
// by every SetProjection), the lights and the polygon mode. A new or recreated
// context therefore shows the same view without replaying anything, and the
// view's state can be read without a context.
class ternaire3D;

struct ViewGLState {
    ViewGLState();
    // Column-major, as glLoadMatrixd and glMultMatrixd read them.
    double ModelView[16];
    double Projection[16];
    int ViewportWidth = 0, ViewportHeight = 0;  // of the last SetProjection

    // InitLights has switched lighting (and the four lights, colour material) on.
    bool LightingOn = false;
    // What the last PlaceLights left: the lights switched on, their positions,
    // and the model-view matrix they were given under.
    bool LightEnabled[4] = {};
    float LightPosition[4][4] = {};
    double LightMatrix[16];

    bool Wireframe = false;  // polygon mode LINE for front and back faces, else FILL

    void LoadIdentity();
    // ModelView := ModelView · translation, the arguments taken as floats as
    // glTranslatef takes them.
    void Translatef(double x, double y, double z);
    // ModelView := ModelView · m.
    void MultMatrixd(const double m[16]);
};

// The state of the main window's view.
ViewGLState& ViewGL();

// Product a · b of two column-major matrices.
void MultiplyMatrices(const double a[16], const double b[16], double out[16]);

// The field of view: a negative value stores 0.1.
void SetFovy(ternaire3D& model, double v);
double GetFovy(const ternaire3D& model);
// Subtracts delta from the field of view, then sets the viewport and the
// projection matrix for a w x h viewport. A viewport without height (or width)
// has no aspect: the field of view still changes, the matrices stay as they are.
void SetProjection(ternaire3D& model, double w, double h, double delta);
// Defaults 45 degrees and distance 65; leaves the field of view at 55.
void ResetCamera(ternaire3D& model, double w, double h);
// Distance back to the default, model-view matrix reloaded with it.
void ApplyViewDistance(ternaire3D& model);
// Turns the view by angle radians about the view's X axis.
void TurnView(ternaire3D& model, double angle);
// Lighting on, the four lights white.
void InitLights();
// Enables and places the switched-on lights: upper left, upper right, lower
// left, lower right of the scene centre, 100 units in front of it.
void PlaceLights(const bool lights[4], const ternaire3D& model);
// The view axes back to the scene axes.
void ResetViewAxes(ternaire3D& model);
