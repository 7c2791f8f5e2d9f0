#include "diagram2d/bibliography.h"

#include "platform/colors.h"
#include "platform/parallel.h"
#include "platform/refusal.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tagged {

namespace {

// The first line of [from, to) holding each tag.
Sections FindSectionsIn(const platform::LineList& lines, size_t from, size_t to) {
    Sections s;
    int missing = 6;
    auto note = [&](size_t& slot, std::string_view text, const char* tag, size_t i) {
        if (slot == npos && Contains(text, tag)) {
            slot = i;
            --missing;
        }
    };
    for (size_t i = from; i < to && missing > 0; ++i) {
        const std::string_view t = lines[i];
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

}  // namespace

Sections FindSections(const platform::LineList& lines) {
    // Pieces of the list on several threads; each tag's first line is the
    // first of the pieces' (npos, the largest index, when none holds it).
    const size_t n = lines.size();
    const size_t pieces = std::max<size_t>(1, std::min<size_t>(4 * platform::WorkerCount(), n / 16384));
    std::vector<Sections> found(pieces);
    platform::ParallelFor(pieces, [&](size_t k) { found[k] = FindSectionsIn(lines, n * k / pieces, n * (k + 1) / pieces); });
    Sections s;
    for (const Sections& f : found) {
        s.head = std::min(s.head, f.head);
        s.legend = std::min(s.legend, f.legend);
        s.domain = std::min(s.domain, f.domain);
        s.line = std::min(s.line, f.line);
        s.biblio = std::min(s.biblio, f.biblio);
        s.pts = std::min(s.pts, f.pts);
    }
    return s;
}

namespace {

std::string UpperKey(const std::string& key) {
    std::string u(key);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// The keys of all authors in one trie with failure links (Aho and Corasick).
class KeyAutomaton {
public:
    explicit KeyAutomaton(const std::vector<BiblioAuthor>& authors) {
        NewNode();
        for (size_t a = 0; a < authors.size(); ++a) {
            int v = 0;
            for (unsigned char c : authors[a].key) {
                int w = Next(v, c);
                if (w < 0) {
                    w = NewNode();
                    edges_[EdgeKey(v, c)] = w;
                    children_[static_cast<size_t>(v)].push_back({c, w});
                }
                v = w;
            }
            ends_[static_cast<size_t>(v)].push_back(a);
        }
        // Breadth first: a node's failure is the longest proper suffix of its
        // text that is in the trie; `dict` the nearest one that ends a key.
        std::vector<int> queue{0};
        for (size_t q = 0; q < queue.size(); ++q) {
            const int u = queue[q];
            for (const auto& [c, v] : children_[static_cast<size_t>(u)]) {
                int f = u == 0 ? -1 : fail_[static_cast<size_t>(u)];
                int to = 0;
                for (; f >= 0; f = f == 0 ? -1 : fail_[static_cast<size_t>(f)]) {
                    const int w = Next(f, c);
                    if (w >= 0) {
                        to = w;
                        break;
                    }
                }
                fail_[static_cast<size_t>(v)] = to;
                dict_[static_cast<size_t>(v)] = ends_[static_cast<size_t>(to)].empty() ? dict_[static_cast<size_t>(to)] : to;
                queue.push_back(v);
            }
        }
    }

    // Appends `line` to the lists of the authors whose keys occur in `text`,
    // once each.
    void Match(std::string_view text, size_t line, std::vector<std::vector<size_t>>& out) {
        int state = 0;
        for (unsigned char c : text) {
            int w;
            while ((w = Next(state, c)) < 0 && state != 0) state = fail_[static_cast<size_t>(state)];
            state = w < 0 ? 0 : w;
            // A key met before on this line had its shorter keys met with it.
            for (int v = ends_[static_cast<size_t>(state)].empty() ? dict_[static_cast<size_t>(state)] : state;
                 v > 0 && seen_[static_cast<size_t>(v)] != line + 1; v = dict_[static_cast<size_t>(v)]) {
                seen_[static_cast<size_t>(v)] = line + 1;
                for (size_t a : ends_[static_cast<size_t>(v)]) out[a].push_back(line);
            }
        }
    }

private:
    static uint64_t EdgeKey(int v, unsigned char c) { return (static_cast<uint64_t>(v) << 8) | c; }
    int Next(int v, unsigned char c) const {
        const auto it = edges_.find(EdgeKey(v, c));
        return it == edges_.end() ? -1 : it->second;
    }
    int NewNode() {
        children_.emplace_back();
        ends_.emplace_back();
        fail_.push_back(0);
        dict_.push_back(0);
        seen_.push_back(0);
        return static_cast<int>(fail_.size()) - 1;
    }

    std::unordered_map<uint64_t, int> edges_;
    std::vector<std::vector<std::pair<unsigned char, int>>> children_;
    std::vector<std::vector<size_t>> ends_;  // the authors whose key ends at a node
    std::vector<int> fail_, dict_;
    std::vector<size_t> seen_;  // 1 + the last line that reported the node
};

}  // namespace

std::vector<BiblioAuthor> ReadBibliography(const platform::LineList& lines, size_t biblio, bool& complete) {
    complete = true;
    std::vector<BiblioAuthor> authors;
    std::unordered_set<std::string> keys;  // upper-cased, so a repeat is found at once
    auto at = [&lines](size_t i) { return i < lines.size() ? std::string(lines[i]) : std::string(); };
    for (size_t i = biblio + 1; i < lines.size() && !Contains(lines[i], "/BIBLIO"); i += 4) {
        if (i + 3 >= lines.size()) complete = false;
        std::string words[2];
        if (Words(lines[i], words, 2) == 0) continue;
        if (keys.insert(UpperKey(words[0])).second)
            authors.push_back(BiblioAuthor{words[0], words[1], at(i + 2), at(i + 3)});
    }
    return authors;
}

size_t PointsEnd(const platform::LineList& lines, size_t pts) {
    size_t i = pts + 1;
    while (i < lines.size() && !Contains(lines[i], "/PTS")) ++i;
    return i;
}

std::vector<std::vector<size_t>> MatchPointLines(const platform::LineList& lines, size_t first, size_t end,
                                                 const std::vector<BiblioAuthor>& authors) {
    end = std::min(end, lines.size());
    const size_t n = end > first ? end - first : 0;
    const KeyAutomaton automaton(authors);
    // Pieces of the lines on several threads, each with an automaton of its
    // own (it notes the lines it reported), joined in order.
    const size_t pieces = std::max<size_t>(1, std::min<size_t>(4 * platform::WorkerCount(), n / 4096));
    std::vector<std::vector<std::vector<size_t>>> found(pieces, std::vector<std::vector<size_t>>(authors.size()));
    platform::ParallelFor(pieces, [&](size_t k) {
        KeyAutomaton own = automaton;
        for (size_t i = first + n * k / pieces, e = first + n * (k + 1) / pieces; i < e; ++i)
            own.Match(lines[i], i, found[k]);
    });
    std::vector<std::vector<size_t>> out(authors.size());
    for (size_t a = 0; a < authors.size(); ++a)
        for (const std::vector<std::vector<size_t>>& piece : found)
            out[a].insert(out[a].end(), piece[a].begin(), piece[a].end());
    return out;
}

bool Refused(int message, const std::string& detail) {
    platform::RefuseFile(message, detail);
    return false;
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
