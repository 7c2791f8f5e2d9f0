#pragma once
// Whole text files as lists of lines, the way the program's data files are read:
// each line keeps its bytes; CR LF, LF and CR alone all end a line; a final line
// end does not make an extra empty line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace detail {

// The first CR or LF of [p, end), or end: where a line of the buffer stops.
// Sixteen bytes a step, never reading outside the range.
inline const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hit = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (hit != 0) return p + __builtin_ctz(static_cast<unsigned>(hit));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

}  // namespace detail

// Lists of fewer bytes are not worth packing: what they would save is small
// beside the time it takes.
constexpr size_t kPackFrom = size_t{4} << 20;

// The lines of a file without a heap string each: the file's bytes stay in one
// buffer and a line is only where it starts (one 32-bit number): it runs to the
// next CR or LF, which is where the split cut it. So a file of a million short
// lines costs its own size plus 4 bytes a line. Lines are read as views, valid
// until the list next changes. A line that is set or added goes, followed by an
// LF, to a second buffer (the file's bytes never move), unless it already is
// the whole rest of a line of the list from some byte on, which is only pointed
// at; the rare added line that holds a CR or LF itself has its size noted
// beside it. Removing lines moves starts, never bytes.
//
// Once a reader has taken what it needs, the file's bytes can be packed
// (Compact): the whole memory pages of numbers are held in about half their
// size and given back to the system. A line read afterwards is unpacked where
// it was, page by page, so every line reads as before; packing only saves
// memory.
class LineList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        // Const views: `lines[i] = text` must not compile (Set edits a line).
        const std::string_view operator*() const { return list_->view(*at_); }
        const std::string_view operator[](difference_type n) const { return list_->view(at_[n]); }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++at_; return t; }
        const_iterator& operator--() { --at_; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --at_; return t; }
        const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.at_ - b.at_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.at_ != b.at_; }
        friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.at_ < b.at_; }
        friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.at_ > b.at_; }
        friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.at_ <= b.at_; }
        friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.at_ >= b.at_; }

    private:
        friend class LineList;
        const_iterator(const LineList* list, const uint32_t* start) : list_(list), at_(start) {}
        const LineList* list_ = nullptr;
        const uint32_t* at_ = nullptr;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using const_reference = std::string_view;

    LineList();
    LineList(std::initializer_list<std::string_view> lines);
    LineList(const LineList& other);
    LineList(LineList&& other) noexcept;
    LineList& operator=(const LineList& other);
    LineList& operator=(LineList&& other) noexcept;
    ~LineList();
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    LineList(It first, It last) : LineList() {
        for (; first != last; ++first) push_back(std::string_view(*first));
    }

    size_t size() const { return starts_.size(); }
    // Whether the file's bytes the list was split from are many enough to pack.
    bool WorthPacking() const { return text_.size() >= kPackFrom; }
    bool empty() const { return starts_.empty(); }
    const std::string_view operator[](size_t i) const { return view(starts_[i]); }
    const std::string_view front() const { return (*this)[0]; }
    const std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, starts_.data()}; }
    const_iterator end() const { return {this, starts_.data() + starts_.size()}; }

    void push_back(std::string_view line) { starts_.push_back(Store(line)); }
    void emplace_back(std::string_view line) { push_back(line); }
    void pop_back() { starts_.pop_back(); }
    // Replaces line i (the view may come from this list).
    void Set(size_t i, std::string_view line) { starts_[i] = Store(line); }
    const_iterator insert(const_iterator pos, std::string_view line);
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    const_iterator insert(const_iterator pos, It first, It last) {
        const size_t at = Index(pos);
        std::vector<uint32_t> added;
        for (; first != last; ++first) added.push_back(Store(std::string_view(*first)));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
        return begin() + static_cast<std::ptrdiff_t>(at);
    }
    const_iterator insert(const_iterator pos, std::initializer_list<std::string_view> lines) {
        return insert(pos, lines.begin(), lines.end());
    }
    const_iterator erase(const_iterator first, const_iterator last);
    const_iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    // Keeps the first n lines (n <= size()).
    void resize(size_t n) { starts_.resize(n); }
    void clear();
    void reserve(size_t lines) { starts_.reserve(lines); }
    void swap(LineList& other) noexcept {
        text_.swap(other.text_);
        added_.swap(other.added_);
        exact_.swap(other.exact_);
        starts_.swap(other.starts_);
        packed_.swap(other.packed_);
    }
    // Packs the whole pages of the file's bytes that lie within lines
    // [first, end) (in a list edited since the split, where the lines no
    // longer follow the bytes' order, it may pack more: any page reads back
    // all the same), and without arguments all of them (see above). Like any
    // change, it ends the views taken before it; it must not run while other
    // threads read the list.
    void Compact(size_t first, size_t end);
    void Compact();
    // The bytes of the file's pages now packed (for tests and benchmarks).
    size_t PackedBytes() const;
    // Removes, in place and in order, every line i for which drop(i) holds;
    // drop sees the lines as they were (it is called once for each, in order).
    template <class Drop>
    void RemoveIf(Drop drop) {
        size_t w = 0;
        for (size_t r = 0; r < starts_.size(); ++r)
            if (!drop(r)) starts_[w++] = starts_[r];
        starts_.resize(w);
    }
    std::vector<std::string> Strings() const { return {begin(), end()}; }

    friend bool operator==(const LineList& a, const LineList& b);
    friend bool operator!=(const LineList& a, const LineList& b) { return !(a == b); }

private:
    friend LineList SplitLines(std::string bytes);
    // A start below the file's size is in its bytes, the others in the added ones.
    std::string_view view(uint32_t at) const {
        const size_t n = text_.size();
        if (at < n) {
            if (packed_) return PackedView(at);
            const char* b = text_.data() + at;
            return {b, static_cast<size_t>(detail::FindLineEnd(b, text_.data() + n) - b)};
        }
        return AddedView(at - n);
    }
    std::string_view AddedView(size_t at) const {
        const char* b = added_.data() + at;
        if (!exact_.empty()) {
            const auto e = std::lower_bound(exact_.begin(), exact_.end(), Exact{static_cast<uint32_t>(at), 0});
            if (e != exact_.end() && e->at == at) return {b, e->size};
        }
        return {b, static_cast<size_t>(detail::FindLineEnd(b, added_.data() + added_.size()) - b)};
    }
    size_t Index(const_iterator pos) const { return static_cast<size_t>(pos.at_ - starts_.data()); }
    uint32_t Store(std::string_view line);
    struct Packed;
    static void Unpack(Packed& k, size_t page);
    std::string_view PackedView(uint32_t at) const;
    void CompactBytes(size_t from, size_t to);

    // An added line that holds a CR or LF: where it starts in added_, and its size.
    struct Exact {
        uint32_t at;
        uint32_t size;
        bool operator<(const Exact& o) const { return at < o.at; }
    };

    std::string text_;            // the file's bytes, as split
    std::string added_;           // lines set or added since, each followed by an LF
    std::vector<Exact> exact_;    // by start (lines are only ever added at its end)
    std::vector<uint32_t> starts_; // where each line starts
    std::unique_ptr<Packed> packed_; // the packed pages of text_, once Compact ran
};

// Splits bytes into lines (the list keeps the bytes as its buffer).
LineList SplitLines(std::string bytes);

// Reads a whole file; throws EFOpenError when it cannot be opened or read, or
// is no regular file (a folder, a pipe, a device), or too large for a list.
LineList LoadLines(const std::string& path);

// Joins lines with CR LF after each (the files' own convention).
std::string JoinLinesCrLf(const LineList& lines);

// Gtest and messages print a list as its lines.
void PrintTo(const LineList& lines, std::ostream* os);

}  // namespace platform
