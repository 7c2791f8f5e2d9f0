/*
 * Takes paths apart as plain text and looks names up on disk. The extension helpers build on one
 * another, so stripping and changing an extension agree on where it begins. The lookups ask stat,
 * which follows links, or walk a folder entry by entry; a folder that cannot be opened gives an
 * empty result, just as one without a match does.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string ExtractFileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileDir(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    // The root keeps its slash: "/x.bin" gives "/", where the cut below would give "", the answer
    // for a path without a folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string ExtractFileExt(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a/b.c/x" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

std::string StripExtension(const std::string& path) {
    const std::string ext = ExtractFileExt(path);
    return path.substr(0, path.size() - ext.size());
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) { return StripExtension(path) + ext; }

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
bool WildMatch(const char* p, const char* s) {
    for (;;) {
        if (*p == '\0') return *s == '\0';
        if (*p == '*') {
            while (*p == '*') ++p;
            if (*p == '\0') return true;
            // Tries the rest of the pattern at each remaining position: for "*.bin" on "a.b.bin"
            // the first dot fails at 'i', the second matches. The empty tail needs no try, as the
            // rest starts with a character to match.
            for (; *s; ++s)
                if (WildMatch(p, s)) return true;
            return false;
        }
        if (*s == '\0') return false;
        char a = *p, b = *s;
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (*p != '?' && a != b) return false;
        ++p;
        ++s;
    }
}
}  // namespace

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (WildMatch(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    ::closedir(d);
    return names;
}

std::string FindSubfolder(const std::string& folder, const std::string& name) {
    if (name.empty()) return "";
    if (DirectoryExists(folder + "/" + name)) return name;
    const std::string upper = UpperAscii(name);
    std::string found;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return found;
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        // A plain file of that name does not end the search; a folder spelled differently may
        // still follow.
        if (UpperAscii(entry) == upper && DirectoryExists(folder + "/" + entry)) {
            found = entry;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::string ProgramFolder() {
    char buf[PATH_MAX + 1];
    // readlink adds no terminator, so the buffer has one byte more than it may fill.
    ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) return ".";
    buf[n] = '\0';
    return ExtractFileDir(buf);
}

}  // namespace platform
