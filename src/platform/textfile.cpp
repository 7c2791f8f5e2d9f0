#include "platform/textfile.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace platform {

LineList SplitLines(const std::string& data) {
    LineList lines;
    size_t start = 0;
    const size_t n = data.size();
    lines.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
    for (size_t i = 0; i < n; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(data, start, i - start);
            if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.emplace_back(data, start, n - start);
    return lines;
}

LineList LoadLines(const std::string& path) {
    auto fail = [&]() -> LineList {
        throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail();
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return fail();
    }
    // A pipe without a writer would block the open for ever, a device never
    // ends: only regular files hold a data file.
    if (!S_ISREG(st.st_mode))
        throw EFOpenError("Cannot open file \"" + path + "\". It is not a regular file");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail();
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return fail();
    return SplitLines(data);
}

std::string JoinLinesCrLf(const LineList& lines) {
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace platform
