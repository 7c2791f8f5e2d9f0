#pragma once
// Conventions shared by the tagged text files (.bin, .ter, .pha) and the
// stability rewrite: the comment pre-pass, tags found as case-sensitive
// substrings, and data lines of blank-separated numbers read as "%lf" reads them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"

namespace tagged {

// Deletes, in place, every comment line (empty or '#' once trimmed of bytes of
// code 32 or below) and every block from a line starting "<COM" to the next line
// starting "</COM" (both included; to the last line when none follows). The
// kept lines keep their bytes. Linear in the size of the list.
void StripComments(platform::LineList& lines);

constexpr size_t npos = static_cast<size_t>(-1);

// Whether the line holds the tag (case-sensitive substring).
bool Contains(std::string_view line, std::string_view tag);
// Whether the line, upper-cased, holds the upper-case tag.
bool ContainsUpper(std::string_view line, std::string_view upperTag);
// The first line at or after `from` that holds the tag, or npos.
size_t FindLine(const platform::LineList& lines, std::string_view tag, size_t from = 0);

// Data lines are read on several threads, in pieces of this many lines.
constexpr size_t kLinesAPiece = 4096;

// The lines from `from` on that end a domain block (their upper-cased text
// holds "/DOMAIN"), in order; found on several threads.
std::vector<size_t> DomainEnds(const platform::LineList& lines, size_t from);
// The first of those ends at or after `from`, or `size` (the list's) when none is.
size_t NextDomainEnd(const std::vector<size_t>& ends, size_t from, size_t size);

// Reads up to n numbers the way sscanf("%lf%lf...") does: each after optional
// white space, stopping at the first text that is not a number. Returns how many
// were read; the values not read keep what they held.
int ScanDoubles(std::string_view text, double* values, int n);
// "%s" then up to n numbers: the first word (which may be of any length), then
// as ScanDoubles. Returns the number of conversions (the word counts as one).
int ScanWordDoubles(std::string_view text, std::string& word, double* values, int n);

// Reads a line as sscanf does, conversion by conversion; each call returns
// false (and changes nothing) once a conversion fails, as sscanf stops there.
class Scanner {
public:
    // The text must outlive the scanner (it is not copied): a temporary
    // string is refused.
    explicit Scanner(std::string_view text) : text_(text) {}
    explicit Scanner(const char* text) : text_(text) {}
    explicit Scanner(std::string&&) = delete;
    bool Double(double& value);      // "%lf" / "%lg"
    bool Int(int& value);            // "%d": sign and digits only, so "600.0" gives 600
    bool Word(std::string& word);    // "%s", a word of any length
    bool Char(char& c);              // "%c", white space not skipped
    int Count() const { return count_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
    int count_ = 0;
};

// The first `count` blank-separated words of the line ("%s%s"), each of any length.
int Words(std::string_view text, std::string* words, int count);

}  // namespace tagged
