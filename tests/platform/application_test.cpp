// An exception that escapes a handler is reported and the program goes on.
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/vcl.h"
#include "support/seam_recorder.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::Request;

TEST(ExceptionReport, AnEscapingExceptionIsShownAndTheLoopGoesOn) {
    SeamRecorder seam;
    QObject target;
    int after = 0;
    QMetaObject::invokeMethod(&target, [] { throw platform::EConvertError("'x' is not a valid floating point value"); },
                              Qt::QueuedConnection);
    QMetaObject::invokeMethod(&target, [] { throw std::runtime_error("Stopped."); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&target, [&] { ++after; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.Count(Request::ExceptionReport), 2);
    // The report ends the message with a point, as the library's report does.
    EXPECT_EQ(seam.Messages()[0], "'x' is not a valid floating point value.");
    EXPECT_EQ(seam.Messages()[1], "Stopped.");
    EXPECT_EQ(seam.Seen()[0].caption, "Morvanel");
    EXPECT_EQ(after, 1);
}

TEST(ExceptionReport, TimerHandlersAreCoveredToo) {
    SeamRecorder seam;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] { throw platform::EFOpenError("Cannot open file \"a\""); });
    timer.start(0);
    for (int i = 0; i < 50 && seam.Count(Request::ExceptionReport) == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_EQ(seam.Count(Request::ExceptionReport), 1);
    // A message ending in a character that sorts before '.' gets no point.
    EXPECT_EQ(seam.Messages()[0], "Cannot open file \"a\"");
}

// A handler that a user's click, choice or menu command runs reports its
// exception at its own edge: the signal that ran it returns normally, so no
// exception unwinds through the control's or the action's own code.
TEST(ExceptionReport, AUsersActionReportsItsHandlersExceptionWithoutUnwindingThroughTheControl) {
    SeamRecorder seam;
    platform::TForm form("F");
    platform::TButton button("B", "B", &form);
    platform::TToolButton tool("T", &form);
    platform::TMenuItem item("M", "M", &form);
    platform::TAction action("A", "A", &form);
    auto thrower = [] { throw platform::EFOpenError("Cannot open file \"gone.bin\". No such file or directory."); };
    button.OnClick = thrower;
    tool.OnClick = thrower;
    item.OnClick = thrower;
    action.OnExecute = thrower;
    bool escaped = false;
    try {
        button.click();
        tool.click();
        item.trigger();
        action.trigger();
    } catch (...) {
        escaped = true;
    }
    EXPECT_FALSE(escaped);
    ASSERT_EQ(seam.Count(Request::ExceptionReport), 4);
    EXPECT_EQ(seam.Messages()[3], "Cannot open file \"gone.bin\". No such file or directory.");
}

// A form made hidden is not polished by the event loop (its style, fonts and
// sizes wait): it is polished, with every control, when first shown, and its
// own polish still runs first, so that its controls inherit what it sets.
TEST(HiddenForms, ArePolishedWhenFirstShownNotByTheEventLoop) {
    class SmallFontForm : public platform::TForm {
    public:
        using platform::TForm::TForm;
        int polishes = 0;

    protected:
        bool event(QEvent* e) override {
            if (e->type() == QEvent::Polish && polishes++ == 0) {
                QFont f = font();
                f.setPixelSize(11);
                setFont(f);
            }
            return platform::TForm::event(e);
        }
    };
    SmallFontForm form("F");
    auto* label = new platform::TLabel("L", "Text", &form);
    platform::TForm visible("V");
    auto* shown = new platform::TLabel("S", "Text", &visible);
    visible.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown->testAttribute(Qt::WA_WState_Polished));  // a shown window's controls are polished
    EXPECT_FALSE(form.testAttribute(Qt::WA_WState_Polished));
    EXPECT_FALSE(label->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(form.polishes, 0);

    form.show();
    EXPECT_TRUE(form.testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(label->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(form.polishes, 1);
    EXPECT_EQ(label->font().pixelSize(), 11);
    form.hide();
    visible.hide();
}
