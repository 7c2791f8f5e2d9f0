/*
 * Runs creation, splash and message loop inside one try block, so an exception that reaches it is
 * shown, teardown follows and the result is still 0.
 */
#include "shell/program.h"

#include "platform/application.h"
#include "shell/forms.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"

#include <QCoreApplication>

int RunEntryRoutine(const QStringList& arguments) {
    try {
        if (arguments.isEmpty()) StartDecodingSplashPicture();
        CreateForms(arguments);
        if (!Diagram->IsClosed()) {
            if (arguments.isEmpty()) {
                // The wait below sleeps between events, so SplashFinished is tested again only
                // after one arrives.
                BeginStartSplash();
                while (!Splash_dlg->SplashFinished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                EndStartSplash();
            }
            Diagram->ShowForm();
            QCoreApplication::exec();
        }
    } catch (const std::exception& e) {
        platform::TApplication::ShowException(e);
    } catch (...) {
        platform::TApplication::ShowExceptionText(QString());
    }
    // Also reached after CreateForms threw partway.
    DestroyForms();
    return 0;
}
