// An exception that escapes a handler is reported and the program goes on.
#include "platform/application.h"
#include "platform/exceptions.h"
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
