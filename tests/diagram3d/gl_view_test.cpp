// The OpenGL view: made by the first 3D diagram only, it gets its context once
// shown and draws into its framebuffer; when OpenGL cannot start, the 3D file
// that needed it is refused and the rest of the program keeps working.
#include "diagram3d/gl_view.h"
#include "shell/client_area.h"
#include "shell/forms.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"
#include "shell/program.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn_420K.ter");
const QString kBinary = QStringLiteral(MV_SOURCE_DIR "/examples/eutectic.bin");
const QString kPrism = QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn.t3d");

int GLWidgets(TDiagram* d) { return static_cast<int>(d->findChildren<QOpenGLWidget*>().size()); }

}  // namespace

// Every test here may replace the start of OpenGL; the real one comes back.
class GLView : public FormsTest {
protected:
    void TearDown() override {
        SetPixelFormatProbe(nullptr);
        FormsTest::TearDown();
    }
    // Counts the starts of OpenGL, each one succeeding.
    void CountStarts() {
        SetPixelFormatProbe([this] {
            ++starts;
            return GLStart::Ok;
        });
    }
    int starts = 0;
};
using FailedGLStart = GLView;

TEST_F(GLView, HasAContextOnceShownAndClearsToItsColour) {
    ShowOnScreen();
    EXPECT_EQ(d->DeviceContext, nullptr);
    d->Show3DView(true);
    ASSERT_NE(d->DeviceContext, nullptr);
    QElapsedTimer t;
    t.start();
    while (!d->DeviceContext->HasContext() && t.elapsed() < 5000) QCoreApplication::processEvents();
    ASSERT_TRUE(d->DeviceContext->HasContext());
    EXPECT_TRUE(d->DeviceContext->format().profile() == QSurfaceFormat::CompatibilityProfile ||
                d->DeviceContext->format().majorVersion() < 3);
    d->DeviceContext->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    const QImage img = d->DeviceContext->grabFramebuffer();
    ASSERT_FALSE(img.isNull());
    const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
    EXPECT_EQ(c.blue(), 255);
    EXPECT_EQ(c.red(), 0);
    // It fills the client area, under the tool bars.
    EXPECT_EQ(d->DeviceContext->y(), d->CoolBar1->height());
    EXPECT_EQ(d->DeviceContext->height(), d->ClientHeight());
    EXPECT_EQ(d->DeviceContext->width(), d->ClientWidth());
}

// The display of the tests can start OpenGL with the view's pixel format.
TEST_F(GLView, ThePixelFormatStartsOnTheDisplay) { EXPECT_EQ(ProbePixelFormat(), GLStart::Ok); }

// A start without a 3D file neither makes the view nor starts OpenGL, and 2D
// files keep it so; the first 3D file makes it, once.
TEST_F(GLView, IsMadeByTheFirst3DFileOnly) {
    CountStarts();
    for (const QStringList& arguments : {QStringList{}, QStringList{kSection}, QStringList{kBinary}}) {
        const std::string name = arguments.isEmpty() ? "no file" : arguments.first().toStdString();
        Rebuild(arguments);
        ShowOnScreen();
        if (!arguments.isEmpty()) EXPECT_TRUE(d->LastReadResult) << name;
        EXPECT_EQ(d->DeviceContext, nullptr) << name;
        EXPECT_EQ(GLWidgets(d), 0) << name;
        EXPECT_EQ(starts, 0) << name;
    }
    for (const QString& file : {kSection, kBinary}) {
        OpenFile(file);
        EXPECT_TRUE(d->LastReadResult);
        EXPECT_EQ(GLWidgets(d), 0);
    }
    EXPECT_EQ(starts, 0);

    OpenFile(kPrism);
    EXPECT_TRUE(d->LastReadResult);
    ASSERT_NE(d->DeviceContext, nullptr);
    EXPECT_TRUE(d->DeviceContext->isVisible());
    EXPECT_EQ(d->DeviceContext->geometry(), d->Client->rect());
    EXPECT_EQ(starts, 1);
    TGLView* const view = d->DeviceContext;
    // Back to 2D the view is hidden, and the next 3D file shows the same one.
    OpenFile(kSection);
    EXPECT_FALSE(view->isVisible());
    OpenFile(kPrism);
    EXPECT_EQ(d->DeviceContext, view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(GLWidgets(d), 1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(seam.Messages().empty());
}

// The scene is drawn once per change: a paint the window system asks for alone
// (an exposure) shows the frame already drawn; a frame asked for, a new size
// and a showing after a hide draw one each. A frame that ends with the redraw
// timer due starts its period again, so the window shows that frame before the
// next one is drawn.
TEST_F(GLView, DrawsAFrameForEachChangeAndNoneForAPaintAlone) {
    ShowOnScreen();
    OpenFile(kPrism);
    TGLView* const view = d->DeviceContext;
    ASSERT_NE(view, nullptr);
    d->Timer_Animation->SetEnabled(false);
    d->Timer_DrawScene->SetEnabled(false);
    // Whatever the window system still has to deliver, then nothing.
    const auto settle = [] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 200) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    };
    QElapsedTimer t;
    t.start();
    while ((!view->HasContext() || view->FramesDrawn() == 0) && t.elapsed() < 5000) QCoreApplication::processEvents();
    settle();
    int frames = view->FramesDrawn();
    ASSERT_GT(frames, 0);

    view->update();
    settle();
    EXPECT_EQ(view->FramesDrawn(), frames) << "a paint alone";
    d->DrawScene();
    settle();
    EXPECT_EQ(view->FramesDrawn(), ++frames) << "a frame asked for";
    view->resize(view->width() - 8, view->height());
    settle();
    EXPECT_EQ(view->FramesDrawn(), ++frames) << "a new size";
    view->hide();
    view->show();
    settle();
    EXPECT_EQ(view->FramesDrawn(), ++frames) << "shown again";

    d->Timer_DrawScene->SetEnabled(true);
    QThread::msleep(d->Timer_DrawScene->Interval() + 20);
    ASSERT_EQ(d->Timer_DrawScene->RemainingTime(), 0);
    d->DrawScene();
    view->repaint();
    EXPECT_GT(d->Timer_DrawScene->RemainingTime(), 0) << "the redraw timer after a frame that ends with it due";
}

// What the 3D side does before any 3D file (a frame asked for, a capture, the
// redraw timer, a resize, the view switched off) runs without a view and
// makes none.
TEST_F(GLView, The3DSideRunsWithoutAViewBeforeThe3DFile) {
    CountStarts();
    ShowOnScreen();
    OpenFile(kSection);
    d->ViewportWidth = 200;
    d->ViewportHeight = 150;
    d->DrawScene();
    d->Timer_DrawSceneTimer();
    d->ReshapeScene();
    d->FormResize();
    d->Show3DView(false);
    const QImage capture = d->CaptureView3D();
    EXPECT_EQ(d->DeviceContext, nullptr);
    EXPECT_EQ(GLWidgets(d), 0);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(seam.Messages().empty());
}

// A failed start of OpenGL is reported in the platform's words when the first
// 3D file needs the view; that file is refused, 2D files still open, the
// program goes on, and a later 3D file tries OpenGL again.
TEST_F(FailedGLStart, RefusesThe3DFileAndKeeps2DFilesWorking) {
    const struct {
        GLStart start;
        const char* text;
    } cases[] = {{GLStart::ChooseFailed, "ChoosePixelFormat failed"}, {GLStart::SetFailed, "SetPixelFormat failed"}};
    for (const auto& c : cases) {
        SetPixelFormatProbe([&c] { return c.start; });
        seam.Clear();
        Rebuild();
        ShowOnScreen();
        EXPECT_TRUE(seam.Seen().empty()) << c.text;
        OpenFile(kSection);
        EXPECT_TRUE(d->LastReadResult) << c.text;
        EXPECT_TRUE(seam.Seen().empty()) << c.text;

        OpenFile(kPrism);
        ASSERT_EQ(seam.Seen().size(), 1u) << c.text;
        EXPECT_EQ(seam.Seen()[0].kind, platform::Request::MessageBox);
        EXPECT_EQ(seam.Seen()[0].text, c.text);
        EXPECT_EQ(seam.Seen()[0].caption, "Error");
        EXPECT_EQ(seam.Seen()[0].flags, unsigned(platform::MB_OK));
        EXPECT_FALSE(d->LastReadResult) << c.text;
        EXPECT_EQ(d->DeviceContext, nullptr) << c.text;
        EXPECT_EQ(GLWidgets(d), 0) << c.text;
        EXPECT_FALSE(d->IsClosed()) << c.text;
        EXPECT_TRUE(d->isVisible()) << c.text;

        OpenFile(kBinary);
        EXPECT_TRUE(d->LastReadResult) << c.text;
        EXPECT_EQ(seam.Seen().size(), 1u) << c.text;
    }
    SetPixelFormatProbe([] { return GLStart::Ok; });
    OpenFile(kPrism);
    EXPECT_TRUE(d->LastReadResult);
    ASSERT_NE(d->DeviceContext, nullptr);
    EXPECT_TRUE(d->DeviceContext->isVisible());
    EXPECT_EQ(seam.Seen().size(), 1u);
}

// OpenGL that cannot start does not stop a start with a 2D file: the window
// opens and the program runs its loop, with nothing to report.
TEST_F(FailedGLStart, LeavesAStartWith2DFileRunning) {
    DestroyFormsNow();
    SetPixelFormatProbe([] { return GLStart::ChooseFailed; });
    bool loopRan = false, shown = false, loaded = false;
    TGLView* view = nullptr;
    QTimer ender;
    ender.setInterval(0);
    QObject::connect(&ender, &QTimer::timeout, [&] {
        if (Splash_dlg) Splash_dlg->SplashFinished = true;
        // Only once the program's own loop runs.
        if (!Diagram || QThread::currentThread()->loopLevel() == 0) return;
        loopRan = true;
        shown = Diagram->isVisible();
        loaded = Diagram->LastReadResult;
        view = Diagram->DeviceContext;
        ender.stop();
        QCoreApplication::quit();
    });
    ender.start();
    EXPECT_EQ(RunEntryRoutine({kSection}), 0);
    EXPECT_TRUE(loopRan);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(seam.Count(platform::Request::MessageBox), 0);
    EXPECT_TRUE(seam.Messages().empty());
    ender.stop();
}
