#include "diagram2d/bibliography.h"

#include "platform/colors.h"

#include <algorithm>
#include <cctype>

namespace tagged {

Sections FindSections(const platform::LineList& lines) {
    Sections s;
    int missing = 6;
    auto note = [&](size_t& slot, const std::string& text, const char* tag, size_t i) {
        if (slot == npos && Contains(text, tag)) {
            slot = i;
            --missing;
        }
    };
    for (size_t i = 0; i < lines.size() && missing > 0; ++i) {
        const std::string& t = lines[i];
        // Every tag but the points' starts with '<': most data lines are passed at once.
        if (t.find('<') != std::string::npos) {
            note(s.head, t, "<HEAD>", i);
            note(s.legend, t, "<LEGEND>", i);
            note(s.domain, t, "<DOMAIN>", i);
            note(s.line, t, "<LINE>", i);
            note(s.biblio, t, "<BIBLIO>", i);
        }
        note(s.pts, t, "PTS", i);
    }
    return s;
}

namespace {
bool SameKey(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::vector<BiblioAuthor> ReadBibliography(const platform::LineList& lines, size_t biblio, bool& complete) {
    complete = true;
    std::vector<BiblioAuthor> authors;
    auto at = [&lines](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    for (size_t i = biblio + 1; i < lines.size() && !Contains(lines[i], "/BIBLIO"); i += 4) {
        if (i + 3 >= lines.size()) complete = false;
        std::string words[2];
        if (Words(lines[i], words, 2) == 0) continue;
        const bool known = std::any_of(authors.begin(), authors.end(),
                                       [&](const BiblioAuthor& a) { return SameKey(a.key, words[0]); });
        if (!known) authors.push_back(BiblioAuthor{words[0], words[1], at(i + 2), at(i + 3)});
    }
    return authors;
}

int AuthorColour(size_t i) {
    static const int table[16] = {platform::clGreen,  platform::clMaroon, platform::clNavy,   platform::clOlive,
                                  platform::clPurple, platform::clTeal,   platform::clRed,    platform::clLime,
                                  platform::clYellow, platform::clBlue,   platform::clFuchsia, platform::clAqua,
                                  platform::clWhite,  platform::clGray,   platform::clSilver, platform::clBlack};
    return table[i % 16];
}

std::unique_ptr<SUnAuteur> MakeAuthorRecord(const BiblioAuthor& author, int curve, bool filled, int edge, int fill,
                                            int symbol, int size) {
    auto r = std::make_unique<SUnAuteur>();
    r->Shown = false;
    r->Filled = filled;
    r->Index = curve;
    r->EdgeColor = edge;
    r->FillColor = fill;
    r->Symbol = symbol;
    r->Size = size;
    r->ListPosition = -1;
    r->LegendText = author.name;
    r->Label = author.label;
    r->Reference = author.reference;
    return r;
}

}  // namespace tagged
