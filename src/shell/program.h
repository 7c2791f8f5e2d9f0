#pragma once
// The program's run once its application object exists: every form in its
// order, the splash when no file is named, then the message loop until the main
// window closes. A main window that closed while it was being created ends the
// program at once.
#include <QStringList>

// `arguments` is the command line without the program. Returns 0.
int RunEntryRoutine(const QStringList& arguments);
