#pragma once
// What the test tools share: the program started as on a user's machine but with
// a settings folder of its own (removed at the end), every box and dialog answered
// with its default button and its text collected, and files opened through the
// real open road; the JSON object of the program's state (dump) and the picture
// of the drawing area (render); View > Points with every author shown.
#include <QString>
#include <memory>
#include <string>
#include <vector>

class TDiagram;
namespace platform {
class TApplication;
}

// A new empty temporary folder that the settings folder is placed in
// (XDG_CACHE_HOME points to it); "" when none could be made.
std::string MakeToolCacheFolder();
// Without a display the tools still run, on the offscreen platform.
void UseOffscreenWithoutDisplay();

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

    // Ends the process with `code` once its output is flushed and the settings
    // folder removed, without taking the forms and the application down one
    // by one: the system frees the whole process at once, as a command-line
    // program's end would.
    [[noreturn]] void EndProcess(int code);

private:
    void RemoveFolder();  // the settings folder made for the session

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

// dump's object for the program's state: the file, its kind, whether the reader
// took it, the number of lines of the line list, the texts of the boxes met, and
// the keys of every section.
std::string DumpJson(TDiagram& d, const QString& file, const std::vector<QString>& messages);

// Whether OUT names a picture export (.bmp, .jpg, .wmf) rather than a PNG of the area.
bool IsPictureExport(const QString& out);
// Sizes the window until its drawing area is w x h: for a 3D view the viewport,
// or with `exported` the part of it a picture export takes.
void FitDrawingArea(TDiagram& d, int w, int h, bool view3d, bool exported = false);
// Writes what the drawing area shows to `out` (render's rules: .png is the area
// as shown, .bmp/.jpg/.wmf the picture export of File > Save). With w and h
// above 0 the window is first sized until the area is w x h. Returns 0, or 1
// with the reason on standard error.
int WriteDrawingArea(TDiagram& d, const QString& out, int w, int h);

// View > Points as a user who clicks "Tout Cocher" and OK, "Passer au mode
// filaire" set to `wireframe` first (unchecked, a 3D view stays as it is).
// Nothing when the program has no points dialog.
void ShowEveryAuthor(TDiagram& d, bool wireframe = false);
