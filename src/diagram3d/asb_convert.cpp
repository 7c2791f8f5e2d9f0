/*
 * Turns an assembly list into a .T3D file that carries the list's own head. ConvertAssembly drives
 * the work: it loads and cleans the lines, takes codes, symbols and range from the head, tests the
 * listed section files against them, then writes. The order matters, because the file check
 * compares with what the head left in Codes, Symbols, Tmin and Tmax, and the writer copies lines
 * from Input starting at headLine_. Domains is emptied before the write, so a conversion yields
 * the head and a blank line without domain blocks.
 */
#include "diagram3d/asb_convert.h"

#include "diagram3d/read_t3d.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/utiles.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sys/stat.h>

using platform::LineList;

namespace {

constexpr size_t kNoHead = static_cast<size_t>(-1);

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool LineStartsWith(std::string_view line, const char* prefix) { return StartsWith(TrimText(line), prefix); }

// The range from tab to carriage return covers the five control characters that scanf skips as
// blanks, without asking the locale.
bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%2s": blanks skipped, then at most two characters up to the next blank.
// False (and `out` untouched) at the end of the text.
bool ScanCode(const char*& p, std::string& out) {
    while (*p && IsScanSpace(*p)) ++p;
    if (!*p) return false;
    const char* b = p;
    while (*p && !IsScanSpace(*p) && p - b < 2) ++p;
    // A third character stays unread and starts the next scan: "ABC D" gives "AB" and then "C".
    out.assign(b, p);
    return true;
}

void ScanCodes(std::string_view view, std::string& first, std::string& second) {
    const std::string line(view);  // scanned up to its NUL
    const char* p = line.c_str();
    // A blank line leaves both strings as they were and a single code leaves `second` as it was,
    // so callers decide the default by what they pass in.
    if (ScanCode(p, first)) ScanCode(p, second);
}

std::string ScanSymbol(std::string_view view) {
    std::string symbol;
    const std::string line(view);  // scanned up to its NUL
    const char* p = line.c_str();
    ScanCode(p, symbol);
    return symbol;
}

bool SameText(const std::string& a, const std::string& b) { return platform::UpperAscii(a) == platform::UpperAscii(b); }

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa {}, sb {};
    // Device and inode together also match two spellings of one path, or a link. A path that
    // cannot be queried, such as an output not yet created, counts as a different file.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// A number in fixed notation with twelve decimals, whatever the locale.
std::string Fixed12(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 12);
    return std::string(buf, r.ptr);
}

const char* KindWord(int kind) {
    switch (kind) {
    case 2: return "BI";
    case 3: return "TRI";
    default: return "MONO";
    }
}

std::string NamesLine(const TFichier3D::Volume& v) {
    switch (v.Kind) {
    case 2: return v.Name1 + "|" + v.Name2;
    case 3: return v.Name1 + "|" + v.Name2 + "|" + v.Name3;
    default: return v.Name1;
    }
}

std::string PointLine(const TFichier3D::Point& p) { return Fixed12(p.a) + " " + Fixed12(p.b) + " " + Fixed12(p.c); }

void AppendDomain(LineList& out, const TFichier3D::Volume& v) {
    out.push_back("<DOMAIN>");
    out.push_back(KindWord(v.Kind));
    out.push_back(NamesLine(v));
    for (const TFichier3D::Section& s : v.Sections) {
        out.push_back(platform::FloatToStr(s.T));
        // Curve1 alone sets the number of lines; a two-phase section with a shorter Curve2 is
        // filled up with zeros.
        for (size_t i = 0; i < s.Curve1.size(); ++i) {
            // The reader scans six numbers on every point line, whatever the kind.
            const std::string second =
                v.Kind == 2 && i < s.Curve2.size() ? PointLine(s.Curve2[i]) : std::string("0 0 0");
            out.push_back(PointLine(s.Curve1[i]) + " " + second);
        }
    }
    out.push_back("</DOMAIN>");
}

}  // namespace

std::string AssemblyOutputPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // A dot before nameStart belongs to a folder, so "/a.b/list" becomes "/a.b/list.T3D", while
    // "/a/x.asb" becomes "/a/x.T3D".
    if (dot == std::string::npos || dot < nameStart) return path + ".T3D";
    return path.substr(0, dot + 1) + "T3D";
}

void TFichier3D::ConvertAssembly(const std::string& path) {
    // Cleared first and set again only after WriteT3D has returned, so an early return or an
    // exception leaves it empty.
    OutputPath.clear();
    if (!platform::FileExists(path)) {
        if (ReportError) ReportError(path + " n'existe pas !");
        return;
    }
    // A list and its sections move together: relative entries are read from
    // the list's folder, not from wherever the program was started.
    listFolder_ = platform::ExtractFileDir(path);
    Input = platform::LoadLines(path);
    StripComments(Input);
    ReadAssemblyHead(Input);
    ReadFileList(Input);
    Domains.clear();
    const std::string output = AssemblyOutputPath(path);
    // A file taken for a list only because its folder's name holds ".asb" would
    // be replaced by the head of itself.
    if (SameFile(output, path))
        throw platform::EWriteError("Cannot write file \"" + output +
                                    "\". It is the assembly list being converted; nothing is written");
    WriteT3D(output);
    OutputPath = output;
}

void TFichier3D::StripComments(LineList& lines) { RemoveComments(lines); }

void TFichier3D::ReadAssemblyHead(const LineList& lines) {
    headLine_ = kNoHead;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!LineStartsWith(lines[i], "<HEAD>")) continue;
        ScanCodes(LineAt(lines, i + 3), Codes[0], Codes[1]);
        for (int k = 0; k < 3; ++k) {
            const std::string line(LineAt(lines, i + 4 + static_cast<size_t>(k)));
            const char* p = line.c_str();
            ScanCode(p, Symbols[k]);
        }
        // Starting from the present range means that an entry the scan does not fill keeps its
        // former value.
        double range[2] = {Tmin, Tmax};
        ScanNumbers(LineAt(lines, i + 7), range, 2);
        Tmin = range[0];
        Tmax = range[1];
        headLine_ = i;
        // This stands on the line where the head should close. If it does not, the search goes on
        // below it, and a later head replaces both the values and headLine_.
        i += 8;
        if (LineStartsWith(LineAt(lines, i), "</HEAD>")) break;
    }
    // Without a head there is nothing to check the sections against nor to write.
    if (headLine_ == kNoHead) LineAt(lines, lines.size());
}

void TFichier3D::ReadFileList(const LineList& lines) {
    Accepted.clear();
    size_t i = 0;
    while (i < lines.size() && !LineStartsWith(lines[i], "<FILE")) ++i;
    if (i == lines.size()) return;
    // The loop has no upper bound of its own: in a list that is never closed, LineAt runs past the
    // last line and raises.
    for (++i;; ++i) {
        const std::string entry = TrimText(LineAt(lines, i));
        if (StartsWith(entry, "</FILE")) break;
        if (!platform::FileExists(Resolve(entry))) continue;
        if (CheckSectionFile(entry)) Accepted.push_back(entry);
        else if (ReportError) ReportError(entry + " n'est pas conforme !");
    }
}

bool TFichier3D::CheckSectionFile(const std::string& path) {
    const LineList lines = platform::LoadLines(Resolve(path));
    size_t h = 0;
    while (h < lines.size() && !LineStartsWith(lines[h], "<HEAD>")) ++h;
    if (h == lines.size()) return true;
    // The checks below read up to h + 7, so eight lines are enough and the closing tag is not
    // asked for.
    if (lines.size() - h < 8) return false;

    std::string codes[2];
    ScanCodes(lines[h + 3], codes[0], codes[1]);
    if (!SameText(codes[0], Codes[0]) || !SameText(codes[1], Codes[1])) return false;
    for (int k = 0; k < 3; ++k)
        if (!SameText(ScanSymbol(lines[h + 4 + static_cast<size_t>(k)]), Symbols[k])) return false;
    // If no number is found, t stays NaN, both comparisons in the return are false and the file is
    // refused.
    double t = std::numeric_limits<double>::quiet_NaN();
    ScanNumbers(lines[h + 7], &t, 1);
    return Tmin <= t && t <= Tmax;
}

void TFichier3D::WriteT3D(const std::string& path) {
    Output.clear();
    // Without a head, h is one past the last input line, so the first LineAt raises before a file
    // is touched.
    const size_t h = headLine_ == kNoHead ? Input.size() : headLine_;
    for (size_t k = 0; k < 9; ++k) Output.push_back(LineAt(Input, h + k));
    Output.push_back("");
    for (const Volume& v : Domains) AppendDomain(Output, v);
    std::string error;
    if (!platform::WriteFileAtomically(path, platform::JoinLinesCrLf(Output), &error))
        throw platform::EWriteError("Cannot write file \"" + path + "\". " + error);
}

std::string TFichier3D::Resolve(const std::string& listed) const {
    if (listed.empty() || listed[0] == '/' || listFolder_.empty()) return listed;
    return listFolder_ + "/" + listed;
}
