/*
 * Reads tagged text held as a list of lines: drops comments, finds tags and takes numbers and
 * words out of single lines. Long lists are examined on several threads, but the results are
 * always put together in line order. DomainEnds collects the indices of the closing domain lines
 * once, and NextDomainEnd then answers from them by binary search; those indices hold only while
 * the list is unchanged, so comments have to be stripped before. Scanner carries a position, a
 * count of values read and a failure flag that stays set, which lets the Scan functions simply
 * return how far they got.
 */
#include "diagram2d/tagged_text.h"

#include "platform/numbers.h"
#include "platform/parallel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tagged {

namespace {

// The cast matters where char is signed: bytes above 127 would be negative and count as blank.
// Control characters do count, which makes this wider than IsSpace.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
// White space as scanf skips it.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into s and lives no longer than its text; a blank line gives an empty view.
std::string_view TrimmedStart(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    size_t e = s.size();
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool StartsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.compare(0, p.size(), p) == 0; }

// Changes ASCII letters only and does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One number at s[i...] as strtod reads it; false when there is none.
bool ReadNumber(std::string_view s, size_t& i, double& value) {
    // Works on a copy of the position, so i and value stay as they were when no number is found.
    size_t j = i;
    while (j < s.size() && IsSpace(s[j])) ++j;
    if (j >= s.size()) return false;
    const char* begin = s.data() + j;
    const char* end = s.data() + s.size();
    const char* p = begin;
    bool negative = false;
    // The sign is taken here because from_chars does not accept a plus. A second sign is refused,
    // since from_chars would accept a minus after it and read "--5" as 5.
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
        if (p < end && (*p == '+' || *p == '-')) return false;
    }
    // Without this test the decimal reading would take "0x1F" as 0 and stop at the x.
    const bool hex = end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (!hex) {
        double v = 0;
        const char* stop = nullptr;
        if (platform::ReadPlainDecimal(p, end, v, stop)) {
            value = negative ? -v : v;
            i = static_cast<size_t>(stop - s.data());
            return true;
        }
        const auto r = std::from_chars(p, end, v, std::chars_format::general);
        if (r.ec == std::errc()) {
            value = negative ? -v : v;
            i = static_cast<size_t>(r.ptr - s.data());
            return true;
        }
        // Only a number out of range goes on to the C library; text that is no number fails here.
        if (r.ec != std::errc::result_out_of_range) return false;
    }
    // Hexadecimal numbers and values out of range: the C library's reading
    // (on a terminated copy, the line is not terminated here).
    const std::string copy(begin, end);
    char* stop = nullptr;
    // The copy begins at the sign, so strtod applies it and the negative flag is not needed on
    // this path.
    const double v = std::strtod(copy.c_str(), &stop);
    if (stop == copy.c_str()) return false;
    value = v;
    i = j + static_cast<size_t>(stop - copy.c_str());
    return true;
}

}  // namespace

void StripComments(platform::LineList& lines) {
    // What each line is, found on several threads; then one walk in order
    // drops the comments.
    enum : unsigned char { kKept, kComment, kBlockStart, kBlockEnd };
    // One byte per line, so that threads can fill neighbouring entries without locking.
    std::vector<unsigned char> what(lines.size());
    platform::ParallelRanges(lines.size(), 16384, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const std::string_view t = TrimmedStart(lines[i]);
            what[i] = t.empty() || t[0] == '#'  ? kComment
                      : StartsWith(t, "<COM")  ? kBlockStart
                      : StartsWith(t, "</COM") ? kBlockEnd
                                               : kKept;
        }
    });
    // A block runs from its start to the next line that ends one, both
    // dropped (to the last line when none follows).
    bool inBlock = false;
    // The test carries inBlock from one line to the next, so it relies on being called once per
    // line in ascending order.
    lines.RemoveIf([&](size_t i) {
        if (inBlock) {
            inBlock = what[i] != kBlockEnd;
            return true;
        }
        // Outside a block, a line that ends one is kept. Inside, a further start changes nothing
        // and the first end closes the block.
        inBlock = what[i] == kBlockStart;
        return what[i] != kKept && what[i] != kBlockEnd;
    });
}

namespace {

bool EndsDomain(std::string_view line) {
    // The plain search for a slash comes first because it is cheap and rules out lines before the
    // slower search that ignores case.
    return line.find('/') != std::string_view::npos && ContainsUpper(line, "/DOMAIN");
}

}  // namespace

// The ranges are contiguous and their results are joined in range order, so the indices come out
// ascending without a sort, as NextDomainEnd needs. A start beyond the list gives an empty result.
std::vector<size_t> DomainEnds(const platform::LineList& lines, size_t from) {
    const size_t n = lines.size() > from ? lines.size() - from : 0;
    // At least one piece, even for no lines, because the bounds below divide by this number. Ten
    // lines in three pieces are cut as 0 to 3, 3 to 6 and 6 to 10, each end excluded.
    const size_t pieces = std::max<size_t>(1, std::min<size_t>(4 * platform::WorkerCount(), n / kLinesAPiece));
    std::vector<std::vector<size_t>> found(pieces);
    platform::ParallelFor(pieces, [&](size_t k) {
        for (size_t i = from + n * k / pieces, e = from + n * (k + 1) / pieces; i < e; ++i)
            if (EndsDomain(lines[i])) found[k].push_back(i);
    });
    std::vector<size_t> all;
    for (const std::vector<size_t>& f : found) all.insert(all.end(), f.begin(), f.end());
    return all;
}

// The line at from itself counts. With no end left the result is size, which serves directly as a
// loop limit.
size_t NextDomainEnd(const std::vector<size_t>& ends, size_t from, size_t size) {
    const auto e = std::lower_bound(ends.begin(), ends.end(), from);
    return e == ends.end() ? size : *e;
}

bool Contains(std::string_view line, std::string_view tag) { return line.find(tag) != std::string_view::npos; }

// Only the line is raised to upper case, so the tag must be given in capitals or it cannot match.
bool ContainsUpper(std::string_view line, std::string_view tag) {
    if (tag.empty()) return true;
    // Also keeps the unsigned subtraction below from wrapping around.
    if (line.size() < tag.size()) return false;
    const char first = tag[0];
    const size_t last = line.size() - tag.size();
    for (size_t i = 0; i <= last; ++i) {
        if (Upper(line[i]) != first) continue;
        size_t k = 1;
        while (k < tag.size() && Upper(line[i + k]) == tag[k]) ++k;
        if (k == tag.size()) return true;
    }
    return false;
}

size_t FindLine(const platform::LineList& lines, std::string_view tag, size_t from) {
    for (size_t i = from; i < lines.size(); ++i)
        if (Contains(lines[i], tag)) return i;
    return npos;
}

// After one failure all later readings fail too, so a caller may chain them and look at the result
// once. The position and value are left alone on failure.
bool Scanner::Double(double& value) {
    if (failed_ || !ReadNumber(text_, pos_, value)) return !(failed_ = true);
    ++count_;
    return true;
}

bool Scanner::Int(int& value) {
    if (failed_) return false;
    size_t i = pos_;
    while (i < text_.size() && IsSpace(text_[i])) ++i;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) negative = text_[i++] == '-';
    const size_t digits = i;
    long long v = 0;
    // Digits past the int range saturate, as the C library's reading does.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    // Digits past the limit are still consumed, so the position ends after the whole number:
    // "99999999999" gives 2147483647, and "-3000000000" stops at INT_MIN. The reading ends at a
    // point, so "3.5" gives 3 and leaves ".5".
    for (; i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; ++i)
        if (v < limit) v = std::min(limit, v * 10 + (text_[i] - '0'));
    if (i == digits) return !(failed_ = true);
    value = static_cast<int>(negative ? -v : v);
    pos_ = i;
    ++count_;
    return true;
}

bool Scanner::Word(std::string& word) {
    if (failed_) return false;
    size_t i = pos_;
    while (i < text_.size() && IsSpace(text_[i])) ++i;
    if (i >= text_.size()) return !(failed_ = true);
    const size_t b = i;
    while (i < text_.size() && !IsSpace(text_[i])) ++i;
    word.assign(text_.data() + b, i - b);
    pos_ = i;
    ++count_;
    return true;
}

// Takes the very next character, white space included, unlike the other readings.
bool Scanner::Char(char& c) {
    if (failed_ || pos_ >= text_.size()) return !(failed_ = true);
    c = text_[pos_++];
    ++count_;
    return true;
}

// Returns how many values were read; the entries after them keep what they held. "1 2 abc" with n
// = 3 gives 2 and leaves values[2] alone.
int ScanDoubles(std::string_view text, double* values, int n) {
    Scanner s(text);
    for (int i = 0; i < n && s.Double(values[i]); ++i) {
    }
    return s.Count();
}

// The word is counted as well, so a complete reading returns n + 1.
int ScanWordDoubles(std::string_view text, std::string& word, double* values, int n) {
    Scanner s(text);
    if (s.Word(word))
        for (int i = 0; i < n && s.Double(values[i]); ++i) {
        }
    return s.Count();
}

// Words beyond count are ignored, and entries from the returned number on are not touched.
int Words(std::string_view text, std::string* words, int count) {
    size_t i = 0;
    int got = 0;
    while (got < count) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size()) break;
        const size_t b = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        words[got++].assign(text.data() + b, i - b);
    }
    return got;
}

}  // namespace tagged
