#include "shell/interf_about.h"

#include "platform/version_info.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <future>
#include <system_error>

using namespace platform;

namespace {

// Bold "Comic Sans MS", drawn with Comic Neue where the former is missing.
QFont LabelFont(int pixels) {
    QFont f;
    f.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

TLabel* MakeLabel(const char* name, const QString& caption, int pixels, QWidget* parent) {
    auto* l = new TLabel(QString::fromLatin1(name), caption, parent);
    l->setFont(LabelFont(pixels));
    return l;
}

void SetBarColor(QProgressBar* bar, const QColor& color) {
    QPalette p = bar->palette();
    p.setColor(QPalette::Highlight, color);
    bar->setPalette(p);
}

// The splash picture being decoded, from StartDecodingSplashPicture to the
// splash's first show.
std::future<QImage>& SplashPicture() {
    static std::future<QImage> picture;
    return picture;
}
}  // namespace

TSplash_dlg::TSplash_dlg() : TForm(QStringLiteral("Splash_dlg")) {
    SetTag(this, 7000);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(740, 560);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new TImage(QStringLiteral("Image1"), this);
    Image1->setGeometry(10, 13, 720, 540);
    // The picture is set when the splash is first shown (FormShow): a start
    // with a file never shows it.

    Label1 = MakeLabel("Label1", QStringLiteral("Version"), 13, this);
    Label1->move(451, 222);
    // Sized to its text (which never changes) on the first show, with the
    // picture: measuring it looks its font up, which a start with a file,
    // never showing the splash, does not need.
    LbVersion = MakeLabel("LbVersion", QString(), 13, this);
    LbVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LbVersion->move(533, 222);
    LbCopy = MakeLabel("LbCopy", QString(), 13, this);
    LbCopy->setGeometry(451, 251, 209, 19);
    LbName = MakeLabel("LbName", QString(), 37, this);
    LbName->setGeometry(451, 101, 217, 70);

    ProgressBar1 = new TProgressBar(QStringLiteral("ProgressBar1"), this);
    ProgressBar1->setGeometry(451, 297, 233, 8);
    ProgressBar1->setRange(0, 5);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    Timer1 = new TTimer(QStringLiteral("Timer1"), 100, false, this);
    Timer1->OnTimer = [this] { Timer1Timer(); };

    Image1->OnClick = [this] { Image1Click(); };
    LbName->OnClick = [this] { LbNameClick(); };
    Label1->OnClick = [this] { Label1Click(); };
    LbVersion->OnClick = [this] { LbVersionClick(); };
    LbCopy->OnClick = [this] { LbCopyClick(); };
    OnShow = [this] { FormShow(); };
}

void TSplash_dlg::ShowSplash() {
    SplashFinished = false;
    FirstShowDone = false;
    ProgressBar1->setMaximum(7);
    SetBarColor(ProgressBar1, QColor(255, 0, 0));
    show();
}

void TSplash_dlg::FormShow() {
    if (Image1->pixmap().isNull())
        Image1->SetPicture(SplashPicture().valid() ? QPixmap::fromImage(SplashPicture().get())
                                                   : QPixmap(QStringLiteral(":/SPLASH.png")));
    if (!LabelSized) {
        LabelSized = true;
        Label1->adjustSize();
    }
    Place();
    FillVersionLabels();
    if (!FirstShowDone) {
        FirstShowDone = true;
        Timer1->SetEnabled(true);
        ProgressBar1->show();
    } else {
        Timer1->SetEnabled(false);
        ProgressBar1->hide();
    }
    setFixedSize(740, 560);
    // Painted at once. Pending events are not run from here: one that closed
    // the box before its modal loop had started would leave that loop running
    // on a hidden box.
    repaint();
}

void TSplash_dlg::Timer1Timer() {
    if (ProgressBar1->value() < ProgressBar1->maximum()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    } else {
        Timer1->SetEnabled(false);
        SplashFinished = true;
    }
}

void TSplash_dlg::FormKeyPress(QChar) { ProgressBar1->setValue(ProgressBar1->maximum()); }

void TSplash_dlg::keyPressEvent(QKeyEvent* event) {
    // The library's key press: only keys that type a character (Enter, Escape
    // and Backspace among them), not arrows, function keys or modifiers alone.
    if (!event->text().isEmpty()) {
        FormKeyPress(event->text().at(0));
        return;
    }
    TForm::keyPressEvent(event);
}

void TSplash_dlg::CloseSplash() {
    SetModalResult(mrOk);  // ends the About box's modal show
    hide();
}

void TSplash_dlg::Image1Click() { CloseSplash(); }
void TSplash_dlg::LbNameClick() { CloseSplash(); }
void TSplash_dlg::Label1Click() { CloseSplash(); }
void TSplash_dlg::LbVersionClick() { CloseSplash(); }
void TSplash_dlg::LbCopyClick() { CloseSplash(); }

QString TSplash_dlg::GetVersionString(const QString& key) {
    std::string value;
    if (!VersionResourceValue(key.toStdString(), value)) return QStringLiteral("?.?");
    return QString::fromUtf8(value.c_str());
}

void TSplash_dlg::FillVersionLabels() {
    const QString version = GetVersionString(QStringLiteral("FileVersion"));
    const int dot = version.lastIndexOf(QLatin1Char('.'));
    LbVersion->SetCaption(dot < 0 ? QString() : version.left(dot));
    LbVersion->adjustSize();
    LbName->SetCaption(GetVersionString(QStringLiteral("InternalName")));
    LbCopy->SetCaption(GetVersionString(QStringLiteral("LegalCopyright")));
}

void TSplash_dlg::Place() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area;
    if (Position == Placement::OwnerFormCenter && Diagram) area = Diagram->frameGeometry();
    else if (screen) area = Position == Placement::DesktopCenter ? screen->virtualGeometry() : screen->geometry();
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void StartDecodingSplashPicture() {
    if (SplashPicture().valid()) return;
    try {
        SplashPicture() = std::async(std::launch::async, [] { return QImage(QStringLiteral(":/SPLASH.png")); });
    } catch (const std::system_error&) {
        // No thread to spare: the first show decodes it itself.
    }
}

void BeginStartSplash() {
    Splash_dlg->Position = TSplash_dlg::Placement::DesktopCenter;
    Splash_dlg->ShowSplash();
}

void EndStartSplash() {
    Splash_dlg->hide();
    Splash_dlg->Position = TSplash_dlg::Placement::OwnerFormCenter;
}
