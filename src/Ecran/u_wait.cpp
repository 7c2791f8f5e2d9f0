/*
 * Shows a small box with a turning spinner and the elapsed time while the caller's own work goes
 * on. ShowWait returns at once instead of running an event loop: it imitates a modal dialog by
 * disabling the other windows, and HideWait enables them again. Calls may nest, and only the
 * outermost pair shows and hides the box. WaitScope ties such a pair to a C++ scope. The animation
 * moves only when events are processed, since a timer tick picks the frame and updates the time.
 */
#include "Ecran/u_wait.h"

#include "platform/exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <cmath>

using namespace platform;

namespace {

const int kFrameWidth = 80;
const int kFrameHeight = 48;
// Timer1Timer wraps its counter at a literal 7, the last index for this count, so the two must
// change together.
const int kFrameCount = 8;

// Frame n of the animation: eight beads on a ring, bead n lit and the beads
// before it fading, like a spinner turning clockwise. White is the background.
QImage MakeFrame(int n) {
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double cx = kFrameWidth / 2.0, cy = kFrameHeight / 2.0, ring = 15.0;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kFrameCount; ++i) {
        // Adding the count keeps the left side of % from going negative: for n = 2, bead 1 has age
        // 1 and bead 3 has age (2 - 3 + 8) % 8 = 7.
        const int age = (n - i + kFrameCount) % kFrameCount;  // 0: the lit bead
        // Bead 0 sits at the top. As y grows downwards, a growing angle goes clockwise.
        const double angle = -pi / 2 + i * 2 * pi / kFrameCount;
        const double radius = age == 0 ? 5.0 : 4.0 - age * 0.3;
        // From age 0 to 7 the shade goes from 40 to 194, so the colour pales from (20, 60, 170) to
        // (97, 137, 208).
        const int shade = std::min(200, 40 + age * 22);
        p.setBrush(QColor(shade / 2, shade / 2 + 40, 160 + shade / 4));
        p.drawEllipse(QPointF(cx + ring * std::cos(angle), cy + ring * std::sin(angle)), radius, radius);
    }
    return image;
}

}  // namespace

TWaitPicture::TWaitPicture(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

void TWaitPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!Canvas.isNull()) p.drawImage(0, 0, Canvas);
}

TDlg_wait::TDlg_wait() : TForm(QStringLiteral("Dlg_wait")) {
    SetCaption(QStringLiteral("Dialogue"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(200 / 255.0);
    setFixedSize(402, 82);

    Panel1 = new TPanel(QStringLiteral("Panel1"), this);
    Panel1->setGeometry(0, 0, 402, 82);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);

    Label1 = new TLabel(QStringLiteral("Label1"), QString(), Panel1);
    Label1->setGeometry(22, 16, 361, 33);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold;
    // Where the designed face is missing, one of the same narrow build.
    bold.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    bold.setPixelSize(16);
    bold.setBold(true);
    Label1->setFont(bold);

    for (int i = 0; i < kFrameCount; ++i) ImageList1.push_back(MakeFrame(i));
    Image1 = new TWaitPicture(QStringLiteral("Image1"), Panel1);
    Image1->setGeometry(278, 8, kFrameWidth, kFrameHeight);

    Label2 = new TLabel(QStringLiteral("Label2"), QStringLiteral("Temps écoulé :"), Panel1);
    Label2->move(140, 48);
    Label2->resize(120, 20);
    // A long message runs under the picture's blank margin: it stays readable on top.
    Label1->raise();

    Timer1 = new TTimer(QStringLiteral("Timer1"), 100, false, this);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };

    // The designed picture is the first frame, with the form's colour for white.
    FrameShown = -1;
    // The -1 matches no frame, so this first call is not skipped as already shown.
    DrawFrame(0);
}

void TDlg_wait::ShowWait() {
    // A nested call only counts: the windows are already disabled, and listing them again would
    // lose the ones to restore.
    if (modal_) {
        ++depth_;
        return;
    }
    Timer1->SetInterval(100);

    // Whatever held the mouse or had a menu open lets go, as a cancelled mode does.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // The bound stops a popup that refuses to close from looping here forever.
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();

    modal_ = true;
    depth_ = 1;

    // Read before the box is shown, because showing it changes the active window.
    PreviousActiveWindow = QApplication::activeWindow();
    DisabledWindows.clear();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window that is already disabled is left out, so HideWait does not enable what someone
        // else had disabled.
        if (w == this || !w->isVisible() || !w->isEnabled()) continue;
        DisabledWindows.emplace_back(w);
        w->setEnabled(false);
    }

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    // Lets the box appear before the caller starts work that may not process events. Handlers run
    // from here can call ShowWait again, which then just counts, as modal_ is already set.
    QCoreApplication::processEvents();
}

void TDlg_wait::HideWait() {
    // Calling this without a matching ShowWait is an error and throws.
    if (!modal_) throw EAssertionFailed("FFormState.Contains(fsModal)");
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // Another window took the focus meanwhile: it keeps it.
    if (QApplication::activeWindow() != this) PreviousActiveWindow = nullptr;
    hide();
    // The guarded pointers turn null for windows destroyed during the wait. Enabling comes before
    // the activation below, as a disabled window cannot take the input.
    for (const QPointer<QWidget>& w : DisabledWindows)
        if (w) w->setEnabled(true);
    DisabledWindows.clear();
    if (PreviousActiveWindow) PreviousActiveWindow->activateWindow();
    modal_ = false;
    depth_ = 0;
}

void TDlg_wait::FormShow() {
    Timer1->SetEnabled(true);
    // Nested calls do not show the box again, so the time counts from the outermost one.
    StartTime = QDateTime::currentDateTime();
}

void TDlg_wait::FormHide() {
    Timer1->SetEnabled(false);
    // Otherwise the next showing would start with the old time until its first tick.
    Label2->SetCaption(QString());
}

void TDlg_wait::Timer1Timer() {
    FrameCounter = FrameCounter + 1;
    if (FrameCounter > 7) FrameCounter = 0;
    DrawFrame(FrameCounter);
    const qint64 elapsed = StartTime.msecsTo(QDateTime::currentDateTime());
    // The remainder keeps the value within one day and within an int. For example, 3725000 ms
    // gives 01:02:05.
    Label2->SetCaption(QTime(0, 0).addMSecs(static_cast<int>(elapsed % 86400000)).toString(QStringLiteral("hh:mm:ss")));
    // DrawFrame only schedules a repaint; this carries it out now.
    QCoreApplication::processEvents();
}

void TDlg_wait::DrawFrame(int n) {
    if (n == FrameShown || n < 0 || n >= static_cast<int>(ImageList1.size())) return;
    FrameShown = n;
    QImage frame = ImageList1[static_cast<size_t>(n)];
    const QRgb white = qRgb(255, 255, 255);
    const QRgb back = palette().color(QPalette::Window).rgb();
    for (int y = 0; y < frame.height(); ++y) {
        // scanLine detaches the copy from the shared pixels, so the stored frame keeps its white
        // for a later palette colour.
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        // Only pure white is replaced, whatever its top byte holds; the smoothed bead edges keep
        // their blend with white.
        for (int x = 0; x < frame.width(); ++x)
            if ((line[x] | 0xFF000000u) == white) line[x] = back;
    }
    Image1->Canvas = frame;
    Image1->update();
}

WaitScope::WaitScope(const QString& message) {
    // Without a box the scope does nothing, so code that uses it also works where none was
    // created.
    if (!Dlg_wait) return;
    Dlg_wait->Label1->SetCaption(message);
    Dlg_wait->ShowWait();
    shown_ = true;
}

WaitScope::~WaitScope() {
    if (!shown_ || !Dlg_wait) return;
    // An exception leaving a destructor would end the program.
    try {
        Dlg_wait->HideWait();
    } catch (...) {
        // Only a HideWait without ShowWait throws, and this scope did show the box.
    }
}
