// The program's entry routine: the application object, every form in its
// order, the splash when no file is named, then the message loop.
#include "platform/application.h"
#include "shell/forms.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"


int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    try {
        const QStringList arguments = app.arguments().mid(1);
        CreateForms(arguments);
        if (arguments.isEmpty()) {
            BeginStartSplash();
            while (!Splash_dlg->SplashFinished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            EndStartSplash();
        }
        Diagram->ShowForm();
        app.exec();
    } catch (const std::exception& e) {
        platform::TApplication::ShowException(e);
    } catch (...) {
        platform::TApplication::ShowExceptionText(QString());
    }
    DestroyForms();
    return 0;
}
