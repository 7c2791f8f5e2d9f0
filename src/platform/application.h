#pragma once
// The application object: Qt's, with the form library's habits added. An
// exception that escapes an event handler is caught here and shown as the
// application's exception report; the program goes on.
#include <QApplication>
#include <QString>
#include <exception>

namespace platform {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the report of an exception: its message, a final '.' added when the
    // message does not end with one, in an error box captioned with the title.
    static void ShowException(const std::exception& e);
    static void ShowExceptionText(const QString& message);

    // Handles the pending events once (the form library's ProcessMessages).
    static void ProcessMessages();
};

// Runs `fn`, reporting an escaping exception as the event loop would. For code
// that runs outside event delivery (start-up steps, tool programs).
template <class Fn>
bool RunReported(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        TApplication::ShowException(e);
    } catch (...) {
        TApplication::ShowExceptionText(QString());
    }
    return false;
}

}  // namespace platform
