#pragma once
// A test's turn at the clipboard.
//
// The window tests run several processes at once on one X display, and its
// clipboard is one for all of them. Two things can lose a test's copy there:
// - another test process copying between this one's copy and its reading
//   back;
// - the time stamp of the copy. The X server gives a selection only to a
//   request at least as recent as the one that made its present owner, and
//   the toolkit stamps that request with the time of the last event its
//   process received. A user's copy follows their click or key and carries a
//   fresh time; a test that runs the command directly carries its process's
//   last event time, which may be older than another process's copy.
// A ClipboardTurn holds a lock that every such test of the build takes, for
// as long as it lives, and then has this process receive an event (from a
// change of the window's title), so that its copies carry the present time.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class ClipboardTurn {
public:
    explicit ClipboardTurn(QWidget* window)
        : fd_(::open(MV_BINARY_DIR "/clipboard.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0) {
            }
        FreshenEventTime(window);
    }
    ~ClipboardTurn() {
        if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
    }
    ClipboardTurn(const ClipboardTurn&) = delete;
    ClipboardTurn& operator=(const ClipboardTurn&) = delete;

private:
    static void FreshenEventTime(QWidget* window) {
        struct Seen : QAbstractNativeEventFilter {
            bool seen = false;
            bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
                // The PropertyNotify (event 28) of the title's WM_NAME (atom 39),
                // not one of an earlier change still queued.
                if (type != "xcb_generic_event_t") return false;
                const auto* e = static_cast<const unsigned char*>(message);
                std::uint32_t atom;
                std::memcpy(&atom, e + 8, sizeof atom);
                if ((e[0] & 0x7f) == 28 && atom == 39) seen = true;
                return false;
            }
        } title;
        QCoreApplication::instance()->installNativeEventFilter(&title);
        window->winId();
        const QString text = window->windowTitle();
        window->setWindowTitle(text + QLatin1Char(' '));
        window->setWindowTitle(text);
        QElapsedTimer clock;
        clock.start();
        // The toolkit takes the event's time as it handles the event the filter saw.
        while (!title.seen && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::instance()->removeNativeEventFilter(&title);
    }

    int fd_;
};
