/*
 * Hosts the scene in an OpenGL widget and can test beforehand whether its pixel format works on
 * this display. The widget draws nothing itself beyond a clear: it hands set-up, painting and
 * resizing to callbacks. A frame is redrawn only when stale_ is set or the device size differs
 * from the last drawn one; RequestFrame, hiding and a new context set stale_, and paintGL resets
 * it. GL work outside a paint goes through RunInContext, which uses painting_ to tell the two
 * situations apart.
 */
#include "diagram3d/gl_view.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <GL/gl.h>

namespace {

// A local static is built at first use, so a replacement can be set at any time; an empty function
// means the real probe runs.
std::function<GLStart()>& Probe() {
    static std::function<GLStart()> probe;
    return probe;
}

GLStart ProbeDisplay() {
    QOpenGLContext context;
    context.setFormat(TGLView::PixelFormat());
    // A context of the fixed-function kind the scene is drawn with, not an ES one.
    if (!context.create() || !context.isValid() || context.isOpenGLES()) return GLStart::ChooseFailed;
    const QSurfaceFormat got = context.format();
    // The platform may grant less than the 24 depth bits asked for; 16 are still accepted.
    if (got.depthBufferSize() < 16) return GLStart::SetFailed;
    QOffscreenSurface surface;
    surface.setFormat(got);
    surface.create();
    // Making the probe's context current displaces the caller's, so that one is remembered and put
    // back.
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    const bool current = surface.isValid() && context.makeCurrent(&surface);
    if (current) context.doneCurrent();
    if (previous && previousSurface) previous->makeCurrent(previousSurface);
    return current ? GLStart::Ok : GLStart::SetFailed;
}

}  // namespace

GLStart ProbePixelFormat() { return Probe() ? Probe()() : ProbeDisplay(); }

void SetPixelFormatProbe(std::function<GLStart()> probe) { Probe() = std::move(probe); }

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
    stale_ = true;
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    if (OnInitialize) OnInitialize();
}

bool TGLView::RunInContext(const std::function<void()>& work) {
    if (!HasContext()) return false;
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    // Inside a paint the context is already current, and doneCurrent() here would take it away
    // from the rest of that paint.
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

void TGLView::RequestFrame() {
    stale_ = true;
    update();
}

void TGLView::paintEvent(QPaintEvent* e) {
    if (!stale_ && drawnSize_ == DeviceSize()) return;
    QOpenGLWidget::paintEvent(e);
}

void TGLView::hideEvent(QHideEvent* e) {
    // Whatever changed while hidden is drawn at the next showing.
    stale_ = true;
    QOpenGLWidget::hideEvent(e);
}

void TGLView::showEvent(QShowEvent* e) {
    QOpenGLWidget::showEvent(e);
    if (stale_) update();
}

void TGLView::paintGL() {
    // Reset before OnPaint, so that a RequestFrame made while drawing still leads to another
    // frame.
    stale_ = false;
    drawnSize_ = DeviceSize();
    ++frames_;
    if (OnPaint) {
        // The destructor clears the flag even when OnPaint throws; a flag left set would mislead
        // RunInContext later.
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
