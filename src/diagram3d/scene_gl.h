#pragma once
// The OpenGL side of the 3D scene: the display lists of the domains, the
// per-frame drawing of the model, and the whole frame as the view paints it.
// Everything here needs a current context; outside a frame, list compilation
// goes through RunInListContext.
#include <cstddef>
#include <functional>

class ternaire3D;
struct ViewGLState;
struct domaine3D;

// The three rendering items of the main window's render menu, as the frame
// reads them.
struct RenderMenu {
    bool Filaire = false;  // wire frames
    bool Plein = true;     // filled surfaces
    bool Conodes = false;  // tie-lines instead of the two-phase surfaces
};

// Everything one frame draws from.
struct FrameInputs {
    ternaire3D* Model = nullptr;
    ViewGLState* View = nullptr;
    const float* ClearColor = nullptr;  // r, g, b, a
    bool AxesVisible = true;
    RenderMenu Menu;
    double PixelRatio = 1.0;  // framebuffer pixels per viewport pixel
};

// One frame: clear, projection, lights, model-view, the frame list when the
// axes are shown, then the model. Updates the polygon mode and TieLineMode
// the render menu asks for the next frame.
void PaintScene(FrameInputs& in);

// Lists 11 to 14 from the model's built surfaces and tie-line ends.
void CompileDomainListsGL(ternaire3D& model);
// Lists 11, 12, 13 (or 14 in tie-line mode), each in the pieces it was
// compiled in, with a flush between two pieces.
void CallDomainLists(const ternaire3D& model);
// The triangles a piece of a domain list holds at least (32768; 0 gives that
// again), in at most four pieces: a test draws the same scene in pieces and in
// one.
void SetTrianglesAPiece(size_t triangles);
// The model's part of a frame: cut, iso-lines, domains, tie-lines at an
// isotherm, experimental data; then the render menu decides the next frame's
// polygon mode and tie-line mode.
void DrawModel(ternaire3D& model, const RenderMenu& menu, ViewGLState& view);
// The triangles of one domain, coloured, inside one begin/end.
void DrawDomainTriangles(const ternaire3D& model, const domaine3D& d);
// The tie-lines of the sections whose temperature is exactly the isotherm's.
void DrawIsothermTieLines(const ternaire3D& model);

// Every list of the scene compiled again from the model, for a context that
// has just been made (or made again): the frame, the domains, and the cut at
// the next frame.
void CompileSceneLists(ternaire3D& model);

// Where lists compiled outside a frame go: the view runs the work with its
// context current (and returns false when it has no context yet: its first
// initialisation compiles everything from the model).
using ListContextRunner = std::function<bool(const std::function<void()>& work)>;
void SetListContext(ListContextRunner runner);
// Runs GL work in the view's context; nothing when there is none.
void RunInListContext(const std::function<void()>& work);
