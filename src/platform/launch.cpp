/*
 * Starts other programs. ShellOpenProgram and OpenDocument only choose what to run; StartProgram
 * then passes it to the installed starter or, without one, to QProcess.
 */
#include "platform/launch.h"

#include <QProcess>

namespace platform {

namespace {

ProgramStarter& Starter() {
    static ProgramStarter s;
    return s;
}

bool IsDefaultEditorName(const QString& program) {
    const QString name = program.trimmed().toLower();
    return name == QLatin1String("notepad.exe") || name == QLatin1String("notepad");
}

}  // namespace

QString DesktopOpener() { return QStringLiteral("xdg-open"); }

bool StartProgram(const QString& program, const QStringList& arguments) {
    // An installed starter comes before the empty-name check, so it is handed empty names too and
    // its result is returned as it is.
    if (Starter()) return Starter()(program, arguments);
    if (program.isEmpty()) return false;
    // startDetached execs the program itself: no shell sees the arguments.
    return QProcess::startDetached(program, arguments);
}

bool ShellOpenProgram(const QString& program, const QStringList& arguments) {
    return StartProgram(IsDefaultEditorName(program) ? DesktopOpener() : program, arguments);
}

bool OpenDocument(const QString& path) { return StartProgram(DesktopOpener(), {path}); }

ProgramStarter SetProgramStarter(ProgramStarter starter) {
    // A moved-from std::function has an unspecified state, so the slot is assigned again at once.
    ProgramStarter previous = std::move(Starter());
    Starter() = std::move(starter);
    return previous;
}

}  // namespace platform
