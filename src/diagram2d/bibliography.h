#pragma once
// What the .bin and .ter readers share beyond the comment pre-pass: where each
// section of a tagged text file starts, the bibliography block, and the author
// records they hand to the experimental-points dialog.
#include <memory>
#include <string>
#include <vector>

#include "diagram2d/SUnAuteur.h"
#include "diagram2d/tagged_text.h"

namespace tagged {

// The first line holding each section's tag (case-sensitive), npos when none.
struct Sections {
    size_t head = npos, legend = npos, domain = npos, line = npos, biblio = npos, pts = npos;
};
Sections FindSections(const platform::LineList& lines);

// One author of the bibliography: its key and name (the first two words of the
// entry's first line) and the entry's third and fourth lines.
struct BiblioAuthor {
    std::string key, name, label, reference;
};

// The entries of four lines after the "<BIBLIO>" line, up to a line holding
// "/BIBLIO"; a repeated key (compared without regard to case) keeps its first
// entry. An entry cut short by the end of the list keeps the lines it has, and
// `complete` becomes false.
std::vector<BiblioAuthor> ReadBibliography(const platform::LineList& lines, size_t biblio, bool& complete);

// The point lines each author takes, in line order: line i of [first, end) is
// author a's when it contains a's key (a case-sensitive substring, so a key
// "A1" also takes the lines of "A10"). One pass over the lines through an
// automaton of all the keys: the time grows with the text and the pairs found,
// not with authors times lines.
// The first line after `pts` that holds "/PTS", the size of the list when none.
size_t PointsEnd(const platform::LineList& lines, size_t pts);
std::vector<std::vector<size_t>> MatchPointLines(const platform::LineList& lines, size_t first, size_t end,
                                                 const std::vector<BiblioAuthor>& authors);

// Gives the reason of a refusal (platform/refusal.h) and returns false, so a
// reader can refuse in one statement.
bool Refused(int message, const std::string& detail);

// The colour of the i-th author: the sixteen basic colours, by index modulo 16.
int AuthorColour(size_t i);

// The record of an author whose points are curve `curve`: hidden, not listed.
std::unique_ptr<SUnAuteur> MakeAuthorRecord(const BiblioAuthor& author, int curve, bool filled, int edge, int fill,
                                            int symbol, int size);

}  // namespace tagged
