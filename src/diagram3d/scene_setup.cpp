// Pixel format, projection, camera reset and lights of the 3D view, and the
// wiring of the OpenGL view to the scene.
#include "Ecran/u_wait.h"
#include "diagram3d/UnitAffichage3D.h"
#include "diagram3d/camera3d.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/scene_gl.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/ternaire3D.h"
#include "platform/encoding.h"
#include "platform/seam.h"
#include "shell/interf_diagram.h"

#include <GL/gl.h>
#include <QPointer>

bool TDiagram::SetupPixelFormat(TGLView* view) {
    // The format itself (RGBA, double buffer, depth, a compatibility profile)
    // is the view's; the view makes its context when it is first shown, so
    // the format is tried on the display now, while a failure can still be
    // reported before anything depends on the view.
    const GLStart start = view ? ProbePixelFormat() : GLStart::ChooseFailed;
    if (start != GLStart::Ok) {
        platform::MessageBox(start == GLStart::SetFailed ? QStringLiteral("SetPixelFormat failed")
                                                         : QStringLiteral("ChoosePixelFormat failed"),
                             QStringLiteral("Error"), platform::MB_OK);
        return false;
    }
    QPointer<TDiagram> form(this);
    QPointer<TGLView> glView(view);
    view->OnInitialize = [form, glView] {
        // A new context (the first, or one made again): every list is compiled
        // again from the model.
        if (form) form->RenderContext = glView->context();
        CompileSceneLists(TheModel);
    };
    view->OnPaint = [form] {
        if (form) form->PaintView3D();
    };
    SetListContext([glView](const std::function<void()>& work) { return glView && glView->RunInContext(work); });
    return true;
}

void TDiagram::SetupSceneHooks() {
    ViewGL() = ViewGLState();
    // Lists have no context until this form's view is made.
    SetListContext(nullptr);

    QPointer<TDiagram> form(this);
    SceneHooks& hooks = Hooks3D();
    hooks.ShowWait = [](const std::string& text) {
        if (!Dlg_wait) return;
        Dlg_wait->Label1->SetCaption(platform::FromCp1252(text));
        Dlg_wait->ShowWait();
    };
    hooks.HideWait = [] {
        if (Dlg_wait) Dlg_wait->HideWait();
    };
    hooks.StopAnimation = [form] {
        if (!form) return false;
        const bool running = form->Timer_Animation->Enabled();
        form->Timer_Animation->SetEnabled(false);
        return running;
    };
    hooks.StartAnimation = [form] {
        if (form) form->Timer_Animation->SetEnabled(true);
    };
    hooks.AddDomainLabel = [](const std::string& label) {
        if (FormAffichage3D) FormAffichage3D->AddDomainLabel(label);
    };
    hooks.CompileLists = [](ternaire3D& model) { RunInListContext([&model] { CompileDomainListsGL(model); }); };
    hooks.ShowMessage = [](const std::string& text) { platform::ShowMessage(platform::FromCp1252(text)); };
    hooks.CompileIsoLines = [](const PartieCoupe3D& cut) { RunInListContext([&cut] { CompileIsoLineList(cut); }); };
    hooks.CutRebuildState = [] {
        RunInListContext([] {
            glEnable(GL_COLOR_MATERIAL);
            glColor3ub(0, 255, 0);
        });
    };
    hooks.OverBudget = [form](ternaire3D& model) {
        if (form && &model == &TheModel) form->ModelOverBudget();
    };
}

void TDiagram::ReshapeScene() {
    SetProjection(TheModel, ViewportWidth, ViewportHeight, 0);
    DrawScene();
}

void TDiagram::InitView() {
    InitLights();
    ResetCamera(TheModel, ViewportWidth, ViewportHeight);
    ApplyViewDistance(TheModel);
    TurnView(3.14159265358979323846 / 2);
}

void TDiagram::TurnView(double angle) { ::TurnView(TheModel, angle); }
