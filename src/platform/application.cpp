#include "platform/application.h"

#include "platform/allocator.h"
#include "platform/deferred_icons.h"
#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/seam.h"

#include <QWidget>
#include <dlfcn.h>
#include <thread>

// The pictures compiled into the program (the logo of printed and exported
// diagrams, the tool-bar pictures, the splash picture); a static library's
// resources are linked only when initialised.
static void InitPictureResources() {
    Q_INIT_RESOURCE(logo);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(splash);
}

namespace {

// The font configuration (fontconfig's files and caches) is read on a thread
// of its own while the application object is made, which needs no font: the
// first text measured finds it read. The thread is joined before the
// application's constructor returns: it never outlives the start.
std::thread& FontConfigReader() {
    static std::thread reader;
    return reader;
}

int& StartReadingFontConfig(int& argc) {
    // Through the process's own symbol (the toolkit's font database links the
    // library): nothing is read where the toolkit uses no fontconfig.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")); init && !FontConfigReader().joinable())
        FontConfigReader() = std::thread(init);
    return argc;
}

}  // namespace

namespace platform {

TApplication::TApplication(int& argc, char** argv) : QApplication(StartReadingFontConfig(argc), argv) {
    if (FontConfigReader().joinable()) FontConfigReader().join();
    KeepFreedMemoryForReuse();
    InitPictureResources();
    setStyle(new TDeferredIconStyle);
    setApplicationName(ApplicationTitle());
    // The application object may have adopted the user's locale: files always
    // use a point.
    ForceCNumericLocale();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Every widget asks, as it is made, to be polished by the event loop: the
    // forms made hidden at start would all be (styles, fonts, their size hints)
    // before the main window's first painting. Such a form is polished, with all
    // its controls, when it is first shown or measured, as any widget is.
    if (event->type() == QEvent::PolishRequest && receiver->isWidgetType() &&
        !static_cast<QWidget*>(receiver)->window()->isVisible())
        return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowExceptionText(QString());
    }
    return false;
}

void TApplication::ShowExceptionText(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
    ShowExceptionReport(text);
}

void TApplication::ShowException(const std::exception& e) {
    // Messages are UTF-8 (paths, library texts); a message that quotes a CP1252
    // text from a data file without converting it still shows readably.
    const QByteArray raw(e.what());
    QString text = QString::fromUtf8(raw);
    if (text.contains(QChar::ReplacementCharacter)) text = FromCp1252(raw.toStdString());
    ShowExceptionText(text);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace platform
