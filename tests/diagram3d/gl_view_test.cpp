// The OpenGL view gets its context once shown, and draws into its framebuffer.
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
#include <QTimer>
#include <gtest/gtest.h>

using GLView = FormsTest;

TEST_F(GLView, HasAContextOnceShownAndClearsToItsColour) {
    EXPECT_FALSE(d->DeviceContext->HasContext());
    ShowOnScreen();
    d->Show3DView(true);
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

// A failed OpenGL start is reported in the platform's words, and the main
// window closes before it is shown, which ends the program; the settings of a
// start that never showed the window stay as they were.
class FailedGLStart : public FormsTest {
protected:
    void TearDown() override {
        SetPixelFormatProbe(nullptr);
        FormsTest::TearDown();
    }
};

TEST_F(FailedGLStart, IsReportedAndClosesTheWindow) {
    const struct {
        GLStart start;
        const char* text;
    } cases[] = {{GLStart::ChooseFailed, "ChoosePixelFormat failed"}, {GLStart::SetFailed, "SetPixelFormat failed"}};
    EXPECT_FALSE(d->IsClosed());
    for (const auto& c : cases) {
        SetPixelFormatProbe([&c] { return c.start; });
        seam.Clear();
        Rebuild();
        ASSERT_EQ(seam.Seen().size(), 1u) << c.text;
        EXPECT_EQ(seam.Seen()[0].kind, platform::Request::MessageBox);
        EXPECT_EQ(seam.Seen()[0].text, c.text);
        EXPECT_EQ(seam.Seen()[0].caption, "Error");
        EXPECT_EQ(seam.Seen()[0].flags, unsigned(platform::MB_OK));
        EXPECT_TRUE(d->IsClosed()) << c.text;
        EXPECT_FALSE(d->isVisible());
    }
    DestroyFormsNow();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(SettingsFile())) &&
                 ReadFile(SettingsFile()).find("[Form]") != std::string::npos);
}

TEST_F(FailedGLStart, EndsTheProgramBeforeTheSplashAndTheLoop) {
    DestroyFormsNow();
    SetPixelFormatProbe([] { return GLStart::ChooseFailed; });
    bool loopRan = false;
    QTimer::singleShot(0, [&] {
        // Reached only when the splash or the loop runs: both are ended here.
        loopRan = true;
        if (Splash_dlg) Splash_dlg->SplashFinished = true;
        QCoreApplication::quit();
    });
    EXPECT_EQ(RunEntryRoutine({}), 0);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(Diagram, nullptr);
    EXPECT_EQ(seam.Count(platform::Request::MessageBox), 1);
    // The timer set above must not fire into a later test.
    QCoreApplication::processEvents();
}
