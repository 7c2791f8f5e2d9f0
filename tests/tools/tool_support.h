#pragma once
// What the test tools share: the program started as on a user's machine but with
// a settings folder of its own (removed at the end), every box and dialog answered
// with its default button and its text collected, and files opened through the
// real open road.
#include <QString>
#include <memory>
#include <string>
#include <vector>

class TDiagram;
namespace platform {
class TApplication;
}

class ToolSession {
public:
    ToolSession(int& argc, char** argv);
    ~ToolSession();

    // Opens a file as the command line does (the open dialog's file name, then
    // OpenDataFile); an exception is reported as the program reports it (its text
    // joins the messages). False when the open raised.
    bool Open(const QString& path);

    TDiagram* Diagram() const;
    std::vector<QString> messages;

private:
    std::unique_ptr<platform::TApplication> app_;
    std::string folder_;
};

// The keys a part of the program adds to dump's JSON object. Each dump_*.cpp
// registers one section with a static DumpSection.
class JsonWriter;
using DumpSectionFn = void (*)(JsonWriter& json, TDiagram& diagram);
struct DumpSection {
    DumpSection(int order, DumpSectionFn fn);
};
std::vector<std::pair<int, DumpSectionFn>>& DumpSections();
