// The program's own start (its entry routine, arguments as on its command
// line), the process ended once its first window is mapped: the main window
// with a file, the start splash without one. The wait box that a file's read
// may show on the way is not that window.
#include "platform/application.h"
#include "quit_when_mapped.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    app.installEventFilter(new QuitWhenMapped(QStringLiteral("Dlg_waitWindow")));
    return RunEntryRoutine(app.arguments().mid(1));
}
