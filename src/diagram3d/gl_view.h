#pragma once
// The OpenGL view of the main window. Its context exists only once the widget
// has been shown: GL work goes into OnInitialize (run again whenever the context
// is recreated, so display lists are rebuilt), OnPaint, or code that first calls
// makeCurrent() on a view that has a context.
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <functional>

// How a start of OpenGL with the view's pixel format went: no context of that
// format could be made (the platform's ChoosePixelFormat failing), or one was
// made but cannot draw (SetPixelFormat failing).
enum class GLStart { Ok, ChooseFailed, SetFailed };

// Tries the view's pixel format on the display: a context is made, checked and
// made current on a surface of its own. Tests replace the probe (an empty
// function puts the real one back) to make the start fail.
GLStart ProbePixelFormat();
void SetPixelFormatProbe(std::function<GLStart()> probe);

class TGLView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TGLView(QWidget* parent);

    // The pixel format of the view: RGBA, double buffer, depth and stencil, a
    // compatibility profile for the fixed-function pipeline.
    static QSurfaceFormat PixelFormat();

    bool HasContext() const { return context() != nullptr && context()->isValid(); }

    // The colour the view is cleared with before anything else draws.
    void SetClearColor(float r, float g, float b, float a);
    const float* ClearColor() const { return clear_; }

    // Runs GL work with the view's context current, then makes current again
    // whatever context was before; inside a paint it just runs. False (and
    // nothing run) while the view has no context.
    bool RunInContext(const std::function<void()>& work);

    // Asks for a new frame: the next paint draws the scene again. A paint the
    // window system asks for on its own (the window exposed again, the first
    // showing right after the frame drawn at the first size) shows the frame
    // already drawn, which nothing has changed since.
    void RequestFrame();
    // The frames drawn (tests count them).
    int FramesDrawn() const { return frames_; }

    std::function<void()> OnInitialize;
    std::function<void()> OnPaint;
    std::function<void(int w, int h)> OnResize;

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QSize DeviceSize() const { return size() * devicePixelRatio(); }

    float clear_[4] = {0.83f, 0.82f, 0.78f, 1.0f};
    bool painting_ = false;
    bool stale_ = true;
    QSize drawnSize_;
    int frames_ = 0;
};
