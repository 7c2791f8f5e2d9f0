#include "diagram3d/gl_view.h"

#include <QOpenGLContext>
#include <GL/gl.h>

TGLView::TGLView(QWidget* parent) : QOpenGLWidget(parent) {
    setObjectName(QStringLiteral("GLView"));
    setFormat(PixelFormat());
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

QSurfaceFormat TGLView::PixelFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(8);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

void TGLView::SetClearColor(float r, float g, float b, float a) {
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
}

void TGLView::initializeGL() {
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    if (OnInitialize) OnInitialize();
}

bool TGLView::RunInContext(const std::function<void()>& work) {
    if (!HasContext()) return false;
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    if (painting_ && previous == context()) {
        work();
        return true;
    }
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    makeCurrent();
    work();
    doneCurrent();
    if (previous && previous != context() && previousSurface) previous->makeCurrent(previousSurface);
    return true;
}

void TGLView::paintGL() {
    if (OnPaint) {
        struct Painting {
            bool& flag;
            explicit Painting(bool& f) : flag(f) { flag = true; }
            ~Painting() { flag = false; }
        } painting(painting_);
        OnPaint();
        return;
    }
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void TGLView::resizeGL(int w, int h) {
    if (OnResize) OnResize(w, h);
}
