/*
 * Turns the lines of a database index into lists of element and system names, and turns an index
 * path or a system name into a folder found on disk. The root from DatabaseFolder is what
 * SystemFolder descends from, one '-' field per level. Both folder functions answer "" on failure,
 * so a caller has to test for the empty string before building a path.
 */
#include "diagram2d/dia_reader.h"

#include "platform/paths.h"
#include "platform/utiles.h"

using namespace platform;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string FirstWord(const std::string& line) {
    size_t b = 0;
    while (b < line.size() && IsBlank(line[b])) ++b;
    size_t e = b;
    while (e < line.size() && !IsBlank(line[e])) ++e;
    return line.substr(b, e - b);
}

}  // namespace

bool ParseDiaLines(const LineList& lines, DiaIndex& index) {
    index = DiaIndex();
    if (lines.empty()) return false;
    // A field containing RIEN is the loop's only exit and is not stored, so a line whose first
    // field holds it yields no elements yet still succeeds.
    for (int k = 1;; ++k) {
        std::string f = FieldAt(lines[0], k, "-");
        if (f.find("RIEN") != std::string::npos) break;
        index.Elements.push_back(std::move(f));
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string word = FirstWord(std::string(lines[i]));
        if (!word.empty()) index.Systems.push_back(std::move(word));
    }
    return true;
}

std::string DatabaseFolder(const std::string& indexPath) {
    const std::string base = StripExtension(indexPath);
    // The path as spelled wins over the search that ignores case. A bare index name has no parent,
    // so the search runs in "." and the result stays relative.
    if (DirectoryExists(base)) return base;
    const std::string parent = ExtractFileDir(base);
    const std::string found = FindSubfolder(parent.empty() ? "." : parent, ExtractFileName(base));
    if (found.empty()) return "";
    // The root is joined separately because parent + "/" would give two slashes.
    return parent.empty() ? found : (parent == "/" ? "/" + found : parent + "/" + found);
}

std::string SystemFolder(const std::string& databaseFolder, const std::string& system) {
    std::string folder = databaseFolder;
    for (int k = 1;; ++k) {
        const std::string f = FieldAt(system, k, "-");
        if (f.find("RIEN") != std::string::npos) {
            // No system at all names no folder (the database's own is none).
            if (k == 1) return "";
            break;
        }
        if (f.empty() || f == "." || f == ".." || f.find_first_of("/\\") != std::string::npos) return "";
        const std::string level = FindSubfolder(folder, f);
        if (level.empty()) return "";
        folder += "/" + level;
    }
    return folder;
}
