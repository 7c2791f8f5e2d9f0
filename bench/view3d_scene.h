#pragma once
// What the 3D frame benchmarks share: an OpenGL context drawing into an
// 800 x 600 framebuffer object, the view a first open gives (the default view,
// light 0), and one frame with the camera work of DrawScene (and a small
// turn, as the animation gives it). Needs a display (xvfb-run -a).
#include "diagram3d/camera3d.h"
#include "diagram3d/geometry3d.h"
#include "diagram3d/scene_gl.h"
#include "diagram3d/ternaire3D.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <GL/gl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace view3d_scene {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 800, kHeight = 600;

inline double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A context made current with its framebuffer object bound, for as long as it
// lives; without a display the benchmark `tool` ends with a message.
class OffscreenTarget {
public:
    explicit OffscreenTarget(const char* tool) {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        surface_.setFormat(format);
        surface_.create();
        context_.setFormat(format);
        if (!context_.create() || !context_.makeCurrent(&surface_)) {
            std::fprintf(stderr, "%s: no OpenGL context (run it under xvfb-run -a)\n", tool);
            std::exit(1);
        }
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
        fbo_->bind();
    }
    ~OffscreenTarget() {
        fbo_->release();
        fbo_.reset();
        context_.doneCurrent();
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

private:
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
};

// The frames of the view of a first open of the model (its lists compiled),
// each turned a little further when `turn` is set.
class DefaultViewFrames {
public:
    explicit DefaultViewFrames(ternaire3D& m, bool turn = true) : m_(m), turn_(turn) {
        ViewGL() = ViewGLState();
        ResetViewAxes(m);
        ResetCamera(m, kWidth, kHeight);
        ApplyViewDistance(m);
        TurnView(m, kPi / 2);
        InitLights();
        in_.Model = &m;
        in_.View = &ViewGL();
        in_.ClearColor = kClear;
    }
    // One frame, not waited for.
    void Frame() {
        SetProjection(m_, kWidth, kHeight, 0);
        if (turn_) {
            Quaternion3D q;
            SetRotation(q, point3D(0, 0, 1), -kPi / 75);
            ViewGL().MultMatrixd(q.m);
            RotateViewAxes(q, m_);
        }
        PlaceLights(kLights, m_);
        PaintScene(in_);
    }
    // The mean time of `frames` frames drawn back to back, each finished,
    // after one to warm up.
    double MeanFrameMs(int frames) {
        Frame();
        glFinish();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            Frame();
            glFinish();
        }
        return Ms(t0) / frames;
    }
    const bool* Lights() const { return kLights; }

private:
    static constexpr bool kLights[4] = {true, false, false, false};
    static constexpr float kClear[4] = {0.35f, 0.53f, 0.70f, 1.0f};
    ternaire3D& m_;
    bool turn_;
    FrameInputs in_;
};

}  // namespace view3d_scene
