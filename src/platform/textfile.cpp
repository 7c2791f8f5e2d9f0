#include "platform/textfile.h"

#include "platform/exceptions.h"
#include "platform/parallel.h"
#include "platform/prefault.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr size_t kMaxBytes = std::numeric_limits<uint32_t>::max();

}  // namespace

// The packed pages of a list's file bytes. A page of numbers is held as a
// code of half its size: each pair of bytes, both among the fifteen that
// numbers and line ends are made of, takes one byte (four bits each); any
// other pair takes three (a mark, then the two bytes). A page whose code would
// save less than a third stays as it is.
struct LineList::Packed {
    size_t page = 0;     // the system's page size
    char* first = nullptr; // the first whole page inside the bytes
    size_t pages = 0;    // the whole pages from there
    std::unique_ptr<std::atomic<uint8_t>[]> isPacked;  // 1 while a page is its code
    std::unique_ptr<std::unique_ptr<uint8_t[]>[]> code;
    std::mutex unpacking;
};

namespace {

constexpr char kSymbols[] = "0123456789.- \r\n";
constexpr unsigned kSymbolCount = 15;
constexpr uint8_t kMark = 0xFF;  // two codes of 15: no pair of symbols gives it

// The code of each pair of bytes (the first in the low byte of the key), or
// kMark; and the two bytes of each code.
struct PairCodes {
    uint8_t of[65536];
    char pair[256][2];
    PairCodes() {
        uint8_t symbol[256];
        std::memset(symbol, kSymbolCount, sizeof symbol);
        for (unsigned k = 0; k < kSymbolCount; ++k) symbol[static_cast<unsigned char>(kSymbols[k])] = static_cast<uint8_t>(k);
        for (unsigned key = 0; key < 65536; ++key) {
            const unsigned a = symbol[key & 0xFF], b = symbol[key >> 8];
            of[key] = a < kSymbolCount && b < kSymbolCount ? static_cast<uint8_t>(a << 4 | b) : kMark;
        }
        for (unsigned c = 0; c < 256; ++c) {
            pair[c][0] = (c >> 4) < kSymbolCount ? kSymbols[c >> 4] : '\0';
            pair[c][1] = (c & 15) < kSymbolCount ? kSymbols[c & 15] : '\0';
        }
    }
};

const PairCodes& Codes() {
    static const PairCodes codes;
    return codes;
}

// The code of n bytes (n even) into out (room bytes at most); 0 when it does not fit.
size_t EncodePage(const char* src, size_t n, uint8_t* out, size_t room) {
    const PairCodes& codes = Codes();
    size_t o = 0;
    for (size_t i = 0; i < n; i += 2) {
        const unsigned key = static_cast<unsigned char>(src[i]) | static_cast<unsigned>(static_cast<unsigned char>(src[i + 1])) << 8;
        const uint8_t v = codes.of[key];
        if (v != kMark) {
            if (o + 1 > room) return 0;
            out[o++] = v;
        } else {
            if (o + 3 > room) return 0;
            out[o++] = kMark;
            out[o++] = static_cast<uint8_t>(src[i]);
            out[o++] = static_cast<uint8_t>(src[i + 1]);
        }
    }
    return o;
}

void DecodePage(const uint8_t* code, char* dst, size_t n) {
    const PairCodes& codes = Codes();
    for (size_t i = 0; i < n; i += 2) {
        const uint8_t v = *code++;
        if (v != kMark) {
            dst[i] = codes.pair[v][0];
            dst[i + 1] = codes.pair[v][1];
        } else {
            dst[i] = static_cast<char>(*code++);
            dst[i + 1] = static_cast<char>(*code++);
        }
    }
}

size_t SystemPageSize() {
    static const size_t page = [] {
        const long p = ::sysconf(_SC_PAGESIZE);
        return p > 0 ? static_cast<size_t>(p) : size_t{4096};
    }();
    return page;
}

// Gives the pages back to the system: reading them would give zeros, which is
// why a packed page is always unpacked before it is read.
void ReleasePages(char* from, size_t bytes) {
#if defined(MADV_DONTNEED)
    if (bytes > 0) ::madvise(from, bytes, MADV_DONTNEED);
#else
    (void)from;
    (void)bytes;
#endif
}

}  // namespace

LineList::LineList() = default;
LineList::~LineList() = default;
LineList::LineList(LineList&& other) noexcept = default;
LineList& LineList::operator=(LineList&& other) noexcept = default;

// A copy holds its bytes whole: the packed pages are decoded into it, and the
// original stays packed.
LineList::LineList(const LineList& other) : added_(other.added_), exact_(other.exact_), starts_(other.starts_) {
    if (!other.packed_) {
        text_ = other.text_;
        return;
    }
    Packed& k = *other.packed_;
    std::lock_guard<std::mutex> lock(k.unpacking);
    text_ = other.text_;
    const size_t at = static_cast<size_t>(k.first - other.text_.data());
    for (size_t p = 0; p < k.pages; ++p)
        if (k.isPacked[p].load(std::memory_order_relaxed)) DecodePage(k.code[p].get(), &text_[at + p * k.page], k.page);
}

LineList& LineList::operator=(const LineList& other) {
    if (this != &other) {
        LineList copy(other);
        swap(copy);
    }
    return *this;
}

LineList::LineList(std::initializer_list<std::string_view> lines) : LineList() {
    starts_.reserve(lines.size());
    for (std::string_view l : lines) push_back(l);
}

namespace {

// Whether the bytes of line lie in buffer (pointers of unrelated objects
// compared through std::less_equal, which orders them all).
bool Within(const std::string& buffer, std::string_view line) {
    const std::less_equal<const char*> le;
    return le(buffer.data(), line.data()) && le(line.data() + line.size(), buffer.data() + buffer.size());
}

}  // namespace

uint32_t LineList::Store(std::string_view line) {
    const size_t n = text_.size();
    const char* end = line.data() + line.size();
    // A piece of a buffer that reaches the end of its line there is pointed at
    // again: nothing is copied (a view taken from this list survives that).
    if (!line.empty() && Within(text_, line) && detail::FindLineEnd(line.data(), text_.data() + n) == end)
        return static_cast<uint32_t>(line.data() - text_.data());
    const bool inAdded = Within(added_, line);
    const size_t from = inAdded ? static_cast<size_t>(line.data() - added_.data()) : 0;
    if (!line.empty() && inAdded && AddedView(from).size() == line.size()) return static_cast<uint32_t>(n + from);
    // An empty line is the empty text before the last added line's LF.
    if (line.empty() && !added_.empty()) return static_cast<uint32_t>(n + added_.size() - 1);
    if (line.size() + 1 > kMaxBytes - n - added_.size()) throw std::length_error("line list over 4 GiB");
    const size_t at = added_.size();
    const bool breaks = detail::FindLineEnd(line.data(), end) != end;
    // A view of the added bytes is copied by its place: appending may move them.
    if (inAdded) added_.append(added_, from, line.size());
    else added_.append(line.data(), line.size());
    added_ += '\n';
    if (breaks) exact_.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(line.size())});
    return static_cast<uint32_t>(n + at);
}

LineList::const_iterator LineList::insert(const_iterator pos, std::string_view line) {
    const size_t at = Index(pos);
    const uint32_t s = Store(line);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), s);
    return begin() + static_cast<std::ptrdiff_t>(at);
}

LineList::const_iterator LineList::erase(const_iterator first, const_iterator last) {
    const size_t a = Index(first), b = Index(last);
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(a), starts_.begin() + static_cast<std::ptrdiff_t>(b));
    return begin() + static_cast<std::ptrdiff_t>(a);
}

void LineList::clear() {
    starts_.clear();
    packed_.reset();
    text_.clear();
    added_.clear();
    exact_.clear();
}

void LineList::Unpack(Packed& k, size_t p) {
    std::lock_guard<std::mutex> lock(k.unpacking);
    if (!k.isPacked[p].load(std::memory_order_relaxed)) return;
    DecodePage(k.code[p].get(), k.first + p * k.page, k.page);
    k.code[p].reset();
    k.isPacked[p].store(0, std::memory_order_release);
}

std::string_view LineList::PackedView(uint32_t at) const {
    Packed& k = *packed_;
    const char* base = text_.data();
    const char* end = base + text_.size();
    const char* b = base + at;
    // The line is read page by page, each unpacked before it is read.
    for (const char* p = b;;) {
        const char* stop = end;
        if (p < k.first) {
            stop = std::min(end, static_cast<const char*>(k.first));
        } else {
            const size_t i = static_cast<size_t>(p - k.first) / k.page;
            if (i < k.pages) {
                if (k.isPacked[i].load(std::memory_order_acquire)) Unpack(k, i);
                stop = std::min(end, static_cast<const char*>(k.first + (i + 1) * k.page));
            }
        }
        const char* e = detail::FindLineEnd(p, stop);
        if (e < stop || stop == end) return {b, static_cast<size_t>(e - b)};
        p = stop;
    }
}

size_t LineList::PackedBytes() const {
    if (!packed_) return 0;
    size_t n = 0;
    for (size_t p = 0; p < packed_->pages; ++p)
        if (packed_->isPacked[p].load(std::memory_order_acquire)) n += packed_->page;
    return n;
}

void LineList::CompactBytes(size_t from, size_t to) {
    if (!packed_) {
        const size_t page = SystemPageSize();
        const uintptr_t b = reinterpret_cast<uintptr_t>(text_.data());
        const uintptr_t e = b + text_.size();
        const uintptr_t f = (b + page - 1) / page * page;
        if (e < f + page) return;  // not one whole page
        auto k = std::make_unique<Packed>();
        k->page = page;
        k->first = reinterpret_cast<char*>(f);
        k->pages = (e - f) / page;
        k->isPacked = std::make_unique<std::atomic<uint8_t>[]>(k->pages);
        k->code = std::make_unique<std::unique_ptr<uint8_t[]>[]>(k->pages);
        packed_ = std::move(k);
    }
    Packed& k = *packed_;
    const char* base = text_.data();
    const char* lo = base + from;
    const char* hi = base + to;
    if (hi <= k.first) return;
    const size_t p0 = lo <= k.first ? 0 : (static_cast<size_t>(lo - k.first) + k.page - 1) / k.page;
    const size_t p1 = std::min(k.pages, static_cast<size_t>(hi - k.first) / k.page);
    if (p0 >= p1) return;
    constexpr size_t kPagesAStep = 16;
    auto pack = [&k](size_t a, size_t b) {
        std::vector<uint8_t> room(k.page);
        const size_t most = k.page * 2 / 3;
        for (size_t p = a; p < b; ++p) {
            if (k.isPacked[p].load(std::memory_order_relaxed)) continue;
            const size_t size = EncodePage(k.first + p * k.page, k.page, room.data(), most);
            if (size == 0) continue;
            k.code[p].reset(new uint8_t[size]);
            std::memcpy(k.code[p].get(), room.data(), size);
            k.isPacked[p].store(1, std::memory_order_relaxed);
        }
    };
    if (p1 - p0 < 4 * kPagesAStep) pack(p0, p1);
    else ParallelRanges(p1 - p0, kPagesAStep, [&](size_t a, size_t b) { pack(p0 + a, p0 + b); });
    // Each run of packed pages goes back to the system in one call, made on
    // this thread: every call interrupts the other threads of the process to
    // forget the pages, so the fewer the better (calls made on several threads
    // were slower still).
    for (size_t p = p0; p < p1;) {
        if (!k.isPacked[p].load(std::memory_order_relaxed)) {
            ++p;
            continue;
        }
        size_t q = p;
        while (q < p1 && k.isPacked[q].load(std::memory_order_relaxed)) ++q;
        ReleasePages(k.first + p * k.page, (q - p) * k.page);
        p = q;
    }
}

void LineList::Compact(size_t first, size_t end) {
    end = std::min(end, size());
    const size_t n = text_.size();
    if (first >= end || starts_[first] >= n) return;
    const size_t from = starts_[first];
    size_t to = n;
    if (end < size() && starts_[end] < n && starts_[end] >= from) to = starts_[end];
    CompactBytes(from, to);
}

void LineList::Compact() {
    if (!text_.empty()) CompactBytes(0, text_.size());
}

bool operator==(const LineList& a, const LineList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void PrintTo(const LineList& lines, std::ostream* os) {
    *os << '{';
    for (size_t i = 0; i < lines.size(); ++i) *os << (i ? ", \"" : "\"") << lines[i] << '"';
    *os << '}';
}

namespace {

// Calls add(b, e) for each line of [begin, end) in order: begin starts a line,
// and a last line without its end stops at end. One span a line end: CR LF, LF
// and CR alone each end a line. Each LF is found with memchr, then the CRs
// before it: far quicker than a test per byte.
template <class Add>
void ForEachLine(const char* begin, const char* end, Add&& add) {
    const bool anyCr = std::memchr(begin, '\r', static_cast<size_t>(end - begin)) != nullptr;
    const char* start = begin;
    while (start < end) {
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        // The CR of a CR LF pair ends its line with the LF.
        const bool pair = lf && lf > start && lf[-1] == '\r';
        if (anyCr) {
            const char* limit = lf ? (pair ? lf - 1 : lf) : end;
            const char* cr;
            while ((cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<size_t>(limit - start))))) {
                add(start, cr);
                start = cr + 1;
            }
        }
        if (!lf) {
            if (start < end) add(start, end);
            return;
        }
        add(start, pair ? lf - 1 : lf);
        start = lf + 1;
    }
}

// Texts from this size on are cut on several threads.
constexpr size_t kParallelBytes = size_t{1} << 20;

// Where the text is cut into pieces for the threads: each piece but the first
// starts right after an LF, so that no line end (a CR LF pair among them) is
// split and each piece is cut exactly as the whole text would be there.
std::vector<size_t> PieceStarts(const char* p, size_t n) {
    std::vector<size_t> starts{0};
    if (n >= kParallelBytes) {
        const size_t pieces = 4 * static_cast<size_t>(WorkerCount());
        for (size_t k = 1; k < pieces; ++k) {
            const size_t at = std::max(k * (n / pieces), starts.back());
            const void* lf = std::memchr(p + at, '\n', n - at);
            if (!lf) break;
            const size_t next = static_cast<size_t>(static_cast<const char*>(lf) - p) + 1;
            if (next >= n) break;
            if (next > starts.back()) starts.push_back(next);
        }
    }
    starts.push_back(n);
    return starts;
}

}  // namespace

LineList SplitLines(std::string data) {
    if (data.size() > kMaxBytes) throw std::length_error("line list over 4 GiB");
    LineList lines;
    const char* p = data.data();
    const std::vector<size_t> starts = PieceStarts(p, data.size());
    const size_t pieces = starts.size() - 1;
    // The lines of each piece are counted, then written where they go.
    std::vector<size_t> first(pieces + 1, 0);
    ParallelFor(pieces, [&](size_t k) {
        size_t count = 0;
        ForEachLine(p + starts[k], p + starts[k + 1], [&count](const char*, const char*) { ++count; });
        first[k + 1] = count;
    });
    for (size_t k = 0; k < pieces; ++k) first[k + 1] += first[k];
    lines.starts_.reserve(first[pieces]);
    PrefaultForWrite(lines.starts_.data(), first[pieces] * sizeof(uint32_t));
    lines.starts_.resize(first[pieces]);
    uint32_t* at = lines.starts_.data();
    // Only the start is kept: the line runs to its first CR or LF, where it was cut.
    ParallelFor(pieces, [&](size_t k) {
        uint32_t* s = at + first[k];
        ForEachLine(p + starts[k], p + starts[k + 1], [&s, p](const char* b, const char*) {
            *s++ = static_cast<uint32_t>(b - p);
        });
    });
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Read straight into the buffer the lines will keep: no second copy. Its
    // pages are asked for at once, and a large file is read in pieces on
    // several threads.
    const size_t size = static_cast<size_t>(st.st_size);
    std::string data;
    data.reserve(size);
#if defined(MADV_HUGEPAGE)
    // A large file's buffer in large pages where the system allows it: they
    // are mapped, and given back once packed, many times faster than as
    // small pages.
    if (size >= kPackFrom) {
        const uintptr_t huge = uintptr_t{2} << 20;
        const uintptr_t b = (reinterpret_cast<uintptr_t>(data.data()) + huge - 1) / huge * huge;
        const uintptr_t e = (reinterpret_cast<uintptr_t>(data.data()) + size) / huge * huge;
        if (e > b) ::madvise(reinterpret_cast<void*>(b), e - b, MADV_HUGEPAGE);
    }
#endif
    PrefaultForWrite(data.data(), size);
    data.resize(size);
    std::atomic<int> readError{0};
    std::atomic<bool> shorter{false};
    ParallelRanges(size, kParallelBytes, [&](size_t from, size_t to) {
        while (from < to && !readError && !shorter) {
            const ssize_t got = ::pread(fd, &data[from], to - from, static_cast<off_t>(from));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) readError = errno != 0 ? errno : EIO;
            else if (got == 0) shorter = true;
            else from += static_cast<size_t>(got);
        }
    });
    int error = readError;
    // The file shrank or grew since stat: it is read again from its start, to its end.
    if (error == 0) {
        char probe;
        if (shorter || ::pread(fd, &probe, 1, static_cast<off_t>(size)) != 0) {
            data.clear();
            char buf[1 << 16];
            for (off_t at = 0;;) {
                const ssize_t got = ::pread(fd, buf, sizeof buf, at);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    error = errno;
                    break;
                }
                if (got == 0) break;
                data.append(buf, static_cast<size_t>(got));
                at += got;
                if (data.size() > kMaxBytes) break;
            }
        }
    }
    if (error != 0) {
        errno = error;
        return fail();
    }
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
