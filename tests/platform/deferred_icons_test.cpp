// The extension button's arrow is made when it is first needed, and is then
// the style's own picture.
#include "platform/deferred_icons.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::TDeferredIconStyle;

namespace {

// Gives null when the application runs under a style of another class, which is why the tests that
// call it assert on the result before using it.
const TDeferredIconStyle* AppStyle() { return qobject_cast<const TDeferredIconStyle*>(QApplication::style()); }

// Both icons of a comparison are drawn at the same fixed 16 x 16 size, so that a difference can
// only come from the picture itself.
QImage Picture(const QIcon& icon, QIcon::Mode mode) { return icon.pixmap(QSize(16, 16), mode).toImage(); }

}  // namespace

TEST(DeferredIcons, MenuAndToolBarsMadeHiddenLoadNoPicture) {
    ASSERT_NE(AppStyle(), nullptr);
    // Both counters are static and run on from earlier tests, so each check is made against a
    // value taken here, not against zero.
    const int before = TDeferredIconStyle::PicturesMade();
    const int asked = TDeferredIconStyle::PicturesDeferred();
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("File"));
        for (int i = 0; i < 5; ++i) window.addToolBar(QStringLiteral("Bar"))->addAction(QStringLiteral("Go"));
        window.resize(400, 300);
        // The window is never shown; asking for its size hint makes the layout measure the bars
        // while they are still hidden.
        EXPECT_GT(window.sizeHint().width(), 0);
    }
    // The menu bar's and each tool bar's extension button asked for one.
    EXPECT_GE(TDeferredIconStyle::PicturesDeferred(), asked + 6);
    EXPECT_EQ(TDeferredIconStyle::PicturesMade(), before);
}

TEST(DeferredIcons, APictureIsTheBaseStylesOwnInEachModeAndDirection) {
    const TDeferredIconStyle* style = AppStyle();
    ASSERT_NE(style, nullptr);
    QStyle* base = style->baseStyle();
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "picture " << which << ", direction " << direction);
            QStyleOption option;
            option.direction = direction;
            // Taken anew in each of the four rounds (two pictures by two directions), because each
            // round is expected to make one picture of its own.
            const int before = TDeferredIconStyle::PicturesMade();
            const QIcon deferred = style->standardIcon(which, &option);
            EXPECT_EQ(TDeferredIconStyle::PicturesMade(), before);
            // Asked of the base style directly, so this icon does not pass through the deferring
            // style and adds nothing to its count.
            const QIcon own = base->standardIcon(which, &option);
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QImage a = Picture(deferred, mode), b = Picture(own, mode);
                ASSERT_FALSE(b.isNull());
                // QImage's comparison also looks at the format, so both are brought to one format
                // and only the pixels decide.
                EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32));
            }
            EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
            EXPECT_FALSE(deferred.isNull());
            // Three modes, the list of sizes and the null check together cost one picture: once
            // made, it is kept for later requests.
            EXPECT_EQ(TDeferredIconStyle::PicturesMade(), before + 1);
        }
    }
    // The mirrored arrows differ, so the direction did reach the style.
    QStyleOption ltr, rtl;
    // The other option keeps its default direction, which Qt takes from the application, so the
    // comparison below counts on a left-to-right application.
    rtl.direction = Qt::RightToLeft;
    EXPECT_NE(Picture(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &ltr), QIcon::Normal),
              Picture(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl), QIcon::Normal));
}

TEST(DeferredIcons, ATooNarrowToolBarShowsItsExtensionArrow) {
    QMainWindow window;
    QToolBar* bar = window.addToolBar(QStringLiteral("Bar"));
    for (int i = 0; i < 30; ++i) bar->addAction(QStringLiteral("Action %1").arg(i));
    window.resize(200, 100);
    window.show();
    QToolButton* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(extension, nullptr);
    // At most 20 rounds of events, so a button that never appears fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 20 && !extension->isVisible(); ++i) QApplication::processEvents();
    ASSERT_TRUE(extension->isVisible());
    // Taken after the button is visible but before grab() paints it, so the one new picture is
    // charged to the painting.
    const int before = TDeferredIconStyle::PicturesMade();
    const QImage shown = extension->grab().toImage();
    EXPECT_EQ(TDeferredIconStyle::PicturesMade(), before + 1);
    // The arrow's pixels: the button is not a plain background.
    const QRgb corner = shown.pixel(0, 0);
    bool marked = false;
    // A pixel counts as part of the arrow when it is more than 60 gray levels darker than the
    // corner: with a corner of 240, anything below 180. The scan stops at the first one.
    for (int y = 0; y < shown.height() && !marked; ++y)
        for (int x = 0; x < shown.width() && !marked; ++x) marked = qGray(shown.pixel(x, y)) < qGray(corner) - 60;
    EXPECT_TRUE(marked);
}
