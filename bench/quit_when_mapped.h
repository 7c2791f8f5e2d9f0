#pragma once
// Ends the process once its first window has been mapped and that first
// exposure painted: a start timed as a whole process up to what the user first
// sees. With BENCH_SHOW_GL set, the window and the OpenGL libraries the
// process has loaded by then are listed on stderr first.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

class QuitWhenMapped : public QObject {
public:
    // A window of that object name (a passing box) is not the one waited for.
    explicit QuitWhenMapped(QString passing = QString()) : passing_(std::move(passing)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed() && (passing_.isEmpty() || window->objectName() != passing_)) {
                seen_ = true;
                const std::string name = window->objectName().toStdString();
                // Queued: the exposure is painted before the process ends.
                QTimer::singleShot(0, [name] { Finish(name); });
            }
        }
        return false;
    }

private:
    static void Finish(const std::string& window) {
        if (std::getenv("BENCH_SHOW_GL")) {
            std::ifstream maps("/proc/self/maps");
            std::set<std::string> libraries;
            for (std::string line; std::getline(maps, line);) {
                const size_t slash = line.rfind('/');
                if (slash == std::string::npos) continue;
                const std::string name = line.substr(slash + 1);
                if (name.find("libGL") == 0 || name.find("dri") != std::string::npos ||
                    name.find("gallium") != std::string::npos || name.find("libEGL") == 0 ||
                    name.find("libglapi") == 0 || name.find("libxcb-glx") == 0)
                    libraries.insert(name);
            }
            std::string list;
            for (const std::string& l : libraries) list += (list.empty() ? "" : " ") + l;
            std::fprintf(stderr, "first window %s, GL libraries: %s\n", window.c_str(),
                         list.empty() ? "none" : list.c_str());
        }
        std::fflush(nullptr);
        ::_exit(0);
    }
    QString passing_;
    bool seen_ = false;
};
