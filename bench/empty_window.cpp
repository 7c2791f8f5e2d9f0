// The yardstick of the start benchmark: an empty Qt main window, shown
// maximised as the program's window is, the process ended once it is mapped.
#include "quit_when_mapped.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.installEventFilter(new QuitWhenMapped);
    QMainWindow window;
    window.resize(700, 410);
    window.showMaximized();
    return QApplication::exec();
}
