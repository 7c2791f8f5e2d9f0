#pragma once
// The assembly-list converter: an .asb list names the isothermal-section files
// of one ternary system. Each listed file that exists is checked against the
// list's head (its unit and temperature codes, its three element symbols in
// order, its temperature within the list's range), and a .T3D file holding the
// list's head is written beside the list, for the user to open as a 3D diagram.
//
// List layout, after the .t3d reader's cleaning (blank lines, '#' lines,
// "<COM" ... "</COM" blocks):
//   H     "<HEAD>"
//   H+1   not read
//   H+2   not read
//   H+3   unit code, temperature code (two codes of at most two characters)
//   H+4   symbol of A (the first token, at most two characters), then anything
//   H+5   symbol of B
//   H+6   symbol of C
//   H+7   Tmin Tmax
//   H+8   "</HEAD>" (when it is something else, a later "<HEAD>" is looked for
//         and its values replace these)
//   "<FILE..." one path per line "</FILE..."
// A relative path is taken from the list's own folder; the entries keep the
// text the list gives them. Errors the converter does not report itself (a list
// cut short, a file that cannot be read or written) are raised as exceptions,
// and nothing is written then.
#include "platform/textfile.h"

#include <functional>
#include <string>
#include <vector>

class TFichier3D {
public:
    struct Point {
        double a = 0, b = 0, c = 0;
    };
    // One isothermal section of a domain: its temperature (kelvin) and its
    // curves; a two-phase section pairs Curve1[i] with Curve2[i], the other
    // kinds use Curve1 alone.
    struct Section {
        double T = 0;
        std::vector<Point> Curve1, Curve2;
        int Count() const { return static_cast<int>(Curve1.size()); }
    };
    // One entry of the domain table.
    struct Volume {
        int Kind = 1;  // 1 one-phase, 2 two-phase, 3 three-phase
        std::string Name1, Name2, Name3;
        std::vector<Section> Sections;
    };

    platform::LineList Output;    // the lines of the .T3D file being written
    platform::LineList Input;     // the lines of the assembly list
    platform::LineList Accepted;  // listed files that exist and conform, as listed
    std::vector<Volume> Domains;  // the domain table: what WriteT3D writes after the head

    double Tmin = 0, Tmax = 0;
    std::string Codes[2];    // unit code, temperature code of the list's head
    std::string Symbols[3];  // element symbols of A, B, C

    // Where the converter's own messages go (the program shows them as error
    // boxes with an OK button); nothing is shown when it is empty.
    std::function<void(const std::string& text)> ReportError;

    // The file the last ConvertAssembly wrote, "" when it wrote none.
    std::string OutputPath;

    // The whole conversion of the list at `path`: a missing list is reported
    // (path + " n'existe pas !") and nothing else happens; otherwise the list is
    // read and checked, the domain table emptied and the head written to
    // AssemblyOutputPath(path). A list whose output name is the list itself is
    // refused (EWriteError) before anything is written.
    void ConvertAssembly(const std::string& path);

    // The cleaning of the .t3d reader, in place.
    void StripComments(platform::LineList& lines);
    // Codes, symbols and range from the head; raises the list-index error when
    // the list has no "<HEAD>" line or its head is cut short.
    void ReadAssemblyHead(const platform::LineList& lines);
    // Fills Accepted from the file list; a listed file that exists but does not
    // conform is reported (path + " n'est pas conforme !"), one that does not
    // exist (or is no regular file) is passed over. Without a "<FILE" line
    // nothing is accepted; a list that is never closed raises the list-index error.
    void ReadFileList(const platform::LineList& lines);
    // Whether the file at the listed path belongs to the list: the first line
    // that starts with "<HEAD>" is followed by the same codes and symbols
    // (ASCII, without regard to case) and a temperature within Tmin..Tmax. A
    // file without head conforms; one whose head is cut short does not.
    bool CheckSectionFile(const std::string& path);
    // Writes the head read (its nine lines from "<HEAD>" on), an empty line and
    // one DOMAIN block per entry of the domain table, with CR LF line ends,
    // through a temporary file renamed over `path`; EWriteError when it cannot
    // be written (a previous file is then kept).
    void WriteT3D(const std::string& path);

private:
    std::string Resolve(const std::string& listed) const;

    size_t headLine_ = static_cast<size_t>(-1);  // first line of the head whose values were read
    std::string listFolder_;                      // where relative entries are taken from
};

// The .T3D name beside a list: up to and including the last '.' of the file
// name, then "T3D"; a name without '.' gets ".T3D" appended.
std::string AssemblyOutputPath(const std::string& path);
