#include "shell/program.h"

#include "platform/application.h"
#include "shell/forms.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

int RunEntryRoutine(const QStringList& arguments) {
    try {
        CreateForms(arguments);
        if (!Diagram->IsClosed()) {
            if (arguments.isEmpty()) {
                if (QScreen* s = QGuiApplication::primaryScreen())
                    Splash_dlg->move(s->geometry().center() - Splash_dlg->rect().center());
                Splash_dlg->ShowSplash();
                while (!Splash_dlg->SplashFinished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                Splash_dlg->hide();
            }
            Diagram->ShowForm();
            QCoreApplication::exec();
        }
    } catch (const std::exception& e) {
        platform::TApplication::ShowException(e);
    } catch (...) {
        platform::TApplication::ShowExceptionText(QString());
    }
    DestroyForms();
    return 0;
}
