#pragma once
// The domains of the 3D model as the view draws them: the build after a file
// is read, the re-meshing after a preference change, the surfaces rebuilt on
// demand, and the colour of every vertex. What this side computes (surfaces,
// the cut's input triangles, the tie-line ends) needs no window; the display
// lists themselves are compiled by the view, through SceneHooks.
//
// Display lists by number: 1 the frame; 11 and 13 the transparent visible
// domains in two passes (depth test off, then on, blended both times), 12 the
// opaque visible domains, 14 the tie-lines of every two-phase domain; 18 the
// iso-lines, 19 the cut.
#include "diagram3d/geometry3d.h"

#include <functional>
#include <string>

class ternaire3D;
class MeshBudget;
struct PartieCoupe3D;

enum : int {
    kFrameList = 1,
    kTransparentFirstList = 11,
    kOpaqueList = 12,
    kTransparentSecondList = 13,
    kTieLineList = 14,
    kIsoLineList = 18,
    kCutList = 19,
};

// What the model's rebuilds need of the windows; unset, nothing happens
// (headless use). The view sets them.
struct SceneHooks {
    // The wait box with its text ("Chargement"), and its hiding; every show is
    // followed by one hide, also when the work fails.
    std::function<void(const std::string& text)> ShowWait;
    std::function<void()> HideWait;
    // Stops the main window's animation timer; true when it was running.
    std::function<bool()> StopAnimation;
    std::function<void()> StartAnimation;
    // Adds a domain label to the domain-display window.
    std::function<void(const std::string& label)> AddDomainLabel;
    // Compiles lists 11 to 14 from the model (its surfaces built, its tie-line
    // ends gathered) where a context can be made current.
    std::function<void(ternaire3D& model)> CompileLists;
    // A plain message box (CP1252 text).
    std::function<void(const std::string& text)> ShowMessage;
    // Compiles the iso-line list of the cut part where a context can be made
    // current.
    std::function<void(const PartieCoupe3D& cut)> CompileIsoLines;
    // The GL state a rebuild of the cut leaves: colour material on, current
    // colour green.
    std::function<void()> CutRebuildState;
    // The model would pass the triangle budget (ModelTriangleBudget): its
    // domains are gone and the empty lists compiled; the view tells the user
    // and shows the empty model. Called last, once per refused build.
    std::function<void(ternaire3D& model)> OverBudget;
};
SceneHooks& Hooks3D();

// The wait box ("Chargement") around a rebuild, hidden again however the
// rebuild ends.
class WaitBoxScope {
public:
    WaitBoxScope();
    ~WaitBoxScope();
    WaitBoxScope(const WaitBoxScope&) = delete;
    WaitBoxScope& operator=(const WaitBoxScope&) = delete;
};

// The animation stopped while lists are compiled, so that no step draws a
// half-compiled scene; it runs again afterwards when it ran before.
class AnimationPauseScope {
public:
    AnimationPauseScope();
    ~AnimationPauseScope();
    AnimationPauseScope(const AnimationPauseScope&) = delete;
    AnimationPauseScope& operator=(const AnimationPauseScope&) = delete;

private:
    bool wasRunning_;
};

// After a .t3d file was read: re-meshes every domain, labels it in the
// domain-display window, gives it its default colour (yellow two-phase, red
// otherwise), then CompileDomainLists. False when the model passed the budget:
// it is left without domains (see SceneHooks::OverBudget).
bool BuildModel(ternaire3D& model);
// Every surface must be built again (a change of unit or of the domains).
void InvalidateSurfaces(ternaire3D& model);
// Re-meshing from the file's sections (the refinement sections taken out and
// made again) after a change of mesh step or vertical level. False, as
// BuildModel, past the budget.
bool RemeshDomains(ternaire3D& model);
// The re-meshing both run, every domain on the machine's cores, the points of
// all charged to `points` before they are made; `again` first takes out each
// domain's surface and refinement sections. False once the budget stopped it
// (the model is then left part-made, for the caller to refuse).
bool RemeshAllDomains(ternaire3D& model, MeshBudget& points, bool again);
// Builds the missing surfaces, gathers the cut's input (CutTriangles) and the
// tie-line ends, and compiles lists 11 to 14; the animation is paused meanwhile.
// The missing surfaces are counted first: when all the surfaces together would
// pass the budget, none is built and false is returned, as BuildModel.
bool CompileDomainLists(ternaire3D& model);

// The label of a domain in the domain-display window: its three phase names
// joined by two blanks.
std::string DomainLabel(const domaine3D& d);

// Vertex colour by the model's ColorMode from the temperature T and the
// domain's colour (0x00BBGGRR); alpha 1. Components may leave 0..1 (the colour
// gradient's reds have a negative green); drawing clamps them.
void ColorVertex(const ternaire3D& model, ColorRGBA& out, double T, int color);
// The three vertex colours of a triangle; in the altigraph mode all three
// white as soon as one is.
void ColorTriangle(const ternaire3D& model, const Triangle& t, int color, ColorRGBA out[3]);
// Hue in degrees (360 counts as 0), saturation and value in 0..1.
void HsvToRgb(double h, double s, double v, ColorRGBA& out);
// Half-width of the altigraph's white bands, a fraction of Tmax - Tmin: a
// quarter of the gap between two of its 21 levels.
constexpr double kAltigraphHalfWidth = 1.0 / 80.0;
