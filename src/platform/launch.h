#pragma once
// Starting other programs: the text editor that shows a data file and the
// desktop's opener for documents. Programs are started with an argument vector,
// never through a shell, so an argument holding blanks, quotes or ';' reaches
// the program whole and runs nothing else.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Starts `program` (a path, or a name looked up in PATH) with `arguments`,
// detached from this process. False when it could not be started (missing,
// not executable, empty name).
bool StartProgram(const QString& program, const QStringList& arguments);

// The shell's "open" of a program with its arguments. "notepad.exe" (and
// "notepad"), the text editor that stored settings name by default, stands for
// this platform's default opener, which is started in its place.
bool ShellOpenProgram(const QString& program, const QStringList& arguments);

// Opens a document with the desktop's default opener (xdg-open).
bool OpenDocument(const QString& path);

// The desktop's default opener.
QString DesktopOpener();

// Replaces the starting of programs (tests record what would be started);
// nullptr restores the real start. Returns the previous starter.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);

}  // namespace platform
