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
    // Each LF is found with memchr, then the CRs before it (a CR LF pair, or
    // old Mac line ends inside the stretch): far quicker than a test per byte.
    const char* p = data.data();
    const char* const end = p + n;
    const char* start = p;
    auto add = [&](const char* b, const char* e) {
        lines.spans_.push_back({static_cast<uint32_t>(b - p), static_cast<uint32_t>(e - b)});
    };
    while (start < end) {
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        const char* stop = lf ? lf : end;
        const char* cr;
        while ((cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<size_t>(stop - start))))) {
            add(start, cr);
            start = cr + 1;
        }
        if (!lf) {
            if (start < end) add(start, end);
            break;
        }
        // The CR of a CR LF pair ended its line already.
        if (!(lf > p && lf[-1] == '\r' && start == lf)) add(start, lf);
        start = lf + 1;
    }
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
