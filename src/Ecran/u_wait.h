#pragma once
// The wait box shown around long work on the user-interface thread: a
// borderless, half-transparent panel with the caller's message, an animation
// and the elapsed time. It is shown without a modal loop, so the caller keeps
// running, and every other window of the program is disabled meanwhile.
//
// Protocol: set Label1's caption, ShowWait, work, HideWait - or, so that the
// windows come back even when the work throws, a WaitScope around the work.
#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/vcl.h"

// A picture control: its canvas painted as it stands.
class TWaitPicture : public QWidget {
    Q_OBJECT
public:
    TWaitPicture(const QString& name, QWidget* parent);
    QImage Canvas;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TDlg_wait : public platform::TForm {
    Q_OBJECT
public:
    TDlg_wait();

    platform::TPanel* Panel1;
    platform::TLabel* Label1;  // the caller's message
    TWaitPicture* Image1;      // the animation
    platform::TLabel* Label2;  // the elapsed time while shown
    std::vector<QImage> ImageList1;  // the animation frames, 80 x 48
    platform::TTimer* Timer1;

    // The windows that ShowWait disabled, and the window active before it.
    std::vector<QPointer<QWidget>> DisabledWindows;
    QPointer<QWidget> PreviousActiveWindow;
    int FrameShown = 0;
    int FrameCounter = 0;
    QDateTime StartTime;

    // Shows the box and returns at once; the other windows accept no input
    // until the matching HideWait. A ShowWait while the box is already up only
    // counts: the box stays until the outermost HideWait.
    void ShowWait();
    // Hides the box and gives the other windows back their input. Without a
    // ShowWait before it, it throws EAssertionFailed and changes nothing.
    void HideWait();
    // Between a ShowWait and its HideWait.
    bool Waiting() const { return modal_; }

    void FormShow();
    void FormHide();
    void Timer1Timer();
    void DrawFrame(int n);

private:
    bool modal_ = false;
    int depth_ = 0;
};

extern TDlg_wait* Dlg_wait;

// Shows the wait box with `message` for the life of the scope: HideWait runs on
// every way out, exceptions included. Does nothing when there is no wait box.
class WaitScope {
public:
    explicit WaitScope(const QString& message);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    bool shown_ = false;
};
