#include "platform/application.h"

#include "platform/allocator.h"
#include "platform/encoding.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/seam.h"

// The pictures compiled into the program (the logo of printed and exported
// diagrams, the tool-bar pictures, the splash picture); a static library's
// resources are linked only when initialised.
static void InitPictureResources() {
    Q_INIT_RESOURCE(logo);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(splash);
}

namespace platform {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    KeepFreedMemoryForReuse();
    InitPictureResources();
    setApplicationName(ApplicationTitle());
    // The application object may have adopted the user's locale: files always
    // use a point.
    ForceCNumericLocale();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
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
