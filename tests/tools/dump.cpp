// dump FILE: opens FILE through the program's open road and prints one JSON
// object on stdout: the file, its kind, whether the reader took it, the number of
// lines of the line list, the texts of the boxes met on the way, and the keys
// the models add (see dump_*.cpp). Exits with 1 when the file did not load (the
// JSON is printed all the same).
#include "shell/interf_diagram.h"
#include "tools/tool_support.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    ToolSession session(argc, argv);
    session.Open(path);
    std::printf("%s\n", DumpJson(*session.Diagram(), path, session.messages).c_str());
    return session.Diagram()->LastReadResult ? 0 : 1;
}
