#include "platform/textfile.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr size_t kMaxBytes = std::numeric_limits<uint32_t>::max();

}  // namespace

LineList::LineList(std::initializer_list<std::string_view> lines) {
    spans_.reserve(lines.size());
    for (std::string_view l : lines) push_back(l);
}

LineList::Span LineList::Store(std::string_view line) {
    if (line.empty()) return {};
    const std::less_equal<const char*> le;
    const char* base = text_.data();
    // A piece of the buffer (a line of this list, or part of one) is pointed at
    // again: nothing is copied, and the view stays valid while the buffer grows.
    if (le(base, line.data()) && le(line.data() + line.size(), base + text_.size()))
        return {static_cast<uint32_t>(line.data() - base), static_cast<uint32_t>(line.size())};
    if (line.size() > kMaxBytes - text_.size()) throw std::length_error("line list over 4 GiB");
    const Span s{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(line.size())};
    text_.append(line.data(), line.size());
    return s;
}

LineList::const_iterator LineList::insert(const_iterator pos, std::string_view line) {
    const size_t at = Index(pos);
    const Span s = Store(line);
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(at), s);
    return begin() + static_cast<std::ptrdiff_t>(at);
}

LineList::const_iterator LineList::erase(const_iterator first, const_iterator last) {
    const size_t a = Index(first), b = Index(last);
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(a), spans_.begin() + static_cast<std::ptrdiff_t>(b));
    return begin() + static_cast<std::ptrdiff_t>(a);
}

void LineList::clear() {
    spans_.clear();
    text_.clear();
}

bool operator==(const LineList& a, const LineList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void PrintTo(const LineList& lines, std::ostream* os) {
    *os << '{';
    for (size_t i = 0; i < lines.size(); ++i) *os << (i ? ", \"" : "\"") << lines[i] << '"';
    *os << '}';
}

LineList SplitLines(std::string data) {
    if (data.size() > kMaxBytes) throw std::length_error("line list over 4 GiB");
    LineList lines;
    const size_t n = data.size();
    // One span a line end: LF counts the lines of LF and CR LF files, CR those
    // of old Mac files (counting both would double the spans of CR LF files).
    size_t ends = static_cast<size_t>(std::count(data.begin(), data.end(), '\n'));
    if (ends == 0) ends = static_cast<size_t>(std::count(data.begin(), data.end(), '\r'));
    lines.spans_.reserve(ends + 1);
    const char* p = data.data();
    uint32_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '\r' || c == '\n') {
            lines.spans_.push_back({start, static_cast<uint32_t>(i - start)});
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
            start = static_cast<uint32_t>(i + 1);
        }
    }
    if (start < n) lines.spans_.push_back({start, static_cast<uint32_t>(n - start)});
    lines.text_ = std::move(data);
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
    if (static_cast<unsigned long long>(st.st_size) > kMaxBytes)
        throw EFOpenError("Cannot open file \"" + path + "\". It is larger than 4 GiB");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail();
    // Read straight into the buffer the lines will keep: no second copy.
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t have = std::fread(&data[0], 1, data.size(), f);
    // The file may have grown or shrunk since stat.
    if (have == data.size()) {
        char buf[1 << 16];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
        have = data.size();
    }
    data.resize(have);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return fail();
    if (data.size() > kMaxBytes) throw EFOpenError("Cannot open file \"" + path + "\". It is larger than 4 GiB");
    return SplitLines(std::move(data));
}

std::string JoinLinesCrLf(const LineList& lines) {
    size_t total = 0;
    for (std::string_view l : lines) total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (std::string_view l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace platform
