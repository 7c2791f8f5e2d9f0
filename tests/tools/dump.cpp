// dump FILE: opens FILE through the program's open road and prints one JSON
// object on stdout: the file, its kind, whether the reader took it, the number of
// lines of the line list, the texts of the boxes met on the way, and the keys
// the models add (see dump_*.cpp). Exits with 1 when the file did not load (the
// JSON is printed all the same).
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    ToolSession session(argc, argv);
    session.Open(path);
    TDiagram& d = *session.Diagram();

    JsonWriter json;
    json.BeginObject();
    json.Key("file").String(path);
    json.Key("kind").Int(FileKindFromName(path));
    json.Key("loaded").Bool(d.LastReadResult);
    json.Key("lines").Int(static_cast<long long>(d.FileLines ? d.FileLines->size() : 0));
    json.Key("messages").BeginArray();
    for (const QString& m : session.messages) json.String(m);
    json.EndArray();
    auto sections = DumpSections();
    std::stable_sort(sections.begin(), sections.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& s : sections) s.second(json, d);
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
    return d.LastReadResult ? 0 : 1;
}
