#pragma once
// Whole text files as lists of lines, the way the program's data files are read:
// each line keeps its bytes; CR LF, LF and CR alone all end a line; a final line
// end does not make an extra empty line.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The lines of a file without a heap string each: the file's bytes stay in one
// buffer and every line is a span of it (two 32-bit numbers), so a file of a
// million short lines costs its own size plus 8 bytes a line. Lines are read as
// views, valid until the list next changes. A line that is set or added goes to
// the end of the buffer (or, when it already is a piece of the buffer, is only
// pointed at); removing lines moves spans, never bytes.
class LineList {
    struct Span {
        uint32_t at = 0;
        uint32_t size = 0;
    };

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
        const std::string_view operator*() const { return list_->view(span_); }
        const std::string_view operator[](difference_type n) const { return list_->view(span_ + n); }
        const_iterator& operator++() { ++span_; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++span_; return t; }
        const_iterator& operator--() { --span_; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --span_; return t; }
        const_iterator& operator+=(difference_type n) { span_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { span_ -= n; return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.span_ - b.span_; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.span_ == b.span_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.span_ != b.span_; }
        friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.span_ < b.span_; }
        friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.span_ > b.span_; }
        friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.span_ <= b.span_; }
        friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.span_ >= b.span_; }

    private:
        friend class LineList;
        const_iterator(const LineList* list, const Span* span) : list_(list), span_(span) {}
        const LineList* list_ = nullptr;
        const Span* span_ = nullptr;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using const_reference = std::string_view;

    LineList() = default;
    LineList(std::initializer_list<std::string_view> lines);
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    LineList(It first, It last) {
        for (; first != last; ++first) push_back(std::string_view(*first));
    }

    size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    const std::string_view operator[](size_t i) const { return view(&spans_[i]); }
    const std::string_view front() const { return (*this)[0]; }
    const std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, spans_.data()}; }
    const_iterator end() const { return {this, spans_.data() + spans_.size()}; }

    void push_back(std::string_view line) { spans_.push_back(Store(line)); }
    void emplace_back(std::string_view line) { push_back(line); }
    void pop_back() { spans_.pop_back(); }
    // Replaces line i (the view may come from this list).
    void Set(size_t i, std::string_view line) { spans_[i] = Store(line); }
    const_iterator insert(const_iterator pos, std::string_view line);
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    const_iterator insert(const_iterator pos, It first, It last) {
        const size_t at = Index(pos);
        std::vector<Span> added;
        for (; first != last; ++first) added.push_back(Store(std::string_view(*first)));
        spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
        return begin() + static_cast<std::ptrdiff_t>(at);
    }
    const_iterator insert(const_iterator pos, std::initializer_list<std::string_view> lines) {
        return insert(pos, lines.begin(), lines.end());
    }
    const_iterator erase(const_iterator first, const_iterator last);
    const_iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    // Keeps the first n lines (n <= size()).
    void resize(size_t n) { spans_.resize(n); }
    void clear();
    void reserve(size_t lines) { spans_.reserve(lines); }
    void swap(LineList& other) noexcept {
        text_.swap(other.text_);
        spans_.swap(other.spans_);
    }
    // Removes, in place and in order, every line i for which drop(i) holds;
    // drop sees the lines as they were (it is called once for each, in order).
    template <class Drop>
    void RemoveIf(Drop drop) {
        size_t w = 0;
        for (size_t r = 0; r < spans_.size(); ++r)
            if (!drop(r)) spans_[w++] = spans_[r];
        spans_.resize(w);
    }
    std::vector<std::string> Strings() const { return {begin(), end()}; }

    friend bool operator==(const LineList& a, const LineList& b);
    friend bool operator!=(const LineList& a, const LineList& b) { return !(a == b); }

private:
    friend LineList SplitLines(std::string bytes);
    std::string_view view(const Span* s) const { return {text_.data() + s->at, s->size}; }
    size_t Index(const_iterator pos) const { return static_cast<size_t>(pos.span_ - spans_.data()); }
    Span Store(std::string_view line);

    std::string text_;
    std::vector<Span> spans_;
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
