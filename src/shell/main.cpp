// The program's entry routine: the application object, then the program's run.
#include "platform/application.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    return RunEntryRoutine(app.arguments().mid(1));
}
