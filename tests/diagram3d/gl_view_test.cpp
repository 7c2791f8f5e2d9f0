// The OpenGL view gets its context once shown, and draws into its framebuffer.
#include "diagram3d/gl_view.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    // It sits between the cool bar and the bottom of the client area.
    EXPECT_EQ(d->DeviceContext->y(), d->CoolBar1->height());
    EXPECT_EQ(d->DeviceContext->width(), d->ClientWidth());
}
