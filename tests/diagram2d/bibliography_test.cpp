// Points matched to authors: a key takes every point line that contains it,
// found for all keys in one pass, whatever the number of authors.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bibliography.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "platform/parallel.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::LineList;

tagged::BiblioAuthor Author(const std::string& key) { return tagged::BiblioAuthor{key, "n", "l", "r"}; }

// The rule itself, line by line and key by key.
std::vector<std::vector<size_t>> ByScan(const LineList& lines, const std::vector<tagged::BiblioAuthor>& authors) {
    std::vector<std::vector<size_t>> out(authors.size());
    for (size_t a = 0; a < authors.size(); ++a)
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(authors[a].key) != std::string::npos) out[a].push_back(i);
    return out;
}

}  // namespace

TEST(Bibliography, KeysTakeTheLinesThatContainThemAsTheRuleSays) {
    // Keys inside keys, at either end, repeated in a line, one letter, bytes
    // above 127, case that differs.
    const std::vector<tagged::BiblioAuthor> authors = {
        Author("A1"), Author("A10"), Author("10"), Author("A"), Author("1A1"), Author("a1"),
        Author("\xE9t\xE9"), Author("A1A1"), Author("X"), Author("0 5")};
    const LineList lines = {"A1 1000 0.1",   "A10 900 0.2", "xA1A1A1 1 2",  "a1 5 0.5",     "1A10 3 4",
                            "\xE9t\xE9 1 1", "nothing",     "10 0.5 A",     "",             "A1A10A1 0 5",
                            "A1"};
    EXPECT_EQ(tagged::MatchPointLines(lines, 0, lines.size(), authors), ByScan(lines, authors));
    // Only the lines of the range are looked at.
    const std::vector<std::vector<size_t>> part = tagged::MatchPointLines(lines, 1, 3, authors);
    EXPECT_EQ(part[0], (std::vector<size_t>{1, 2}));
    EXPECT_TRUE(part[3].size() == 2 && part[6].empty());
}

TEST(Bibliography, ALargeFileIsSearchedOnSeveralThreadsAsOnOne) {
    // Points and tags in lists long enough for several pieces: each key's
    // lines in order, and each section's first tag, wherever the pieces start.
    const std::vector<tagged::BiblioAuthor> authors = {Author("A1"), Author("A10"), Author("B"), Author("1A")};
    const char* const kinds[] = {"A1 1000 0.1", "A10 900 0.2", "xB1A1 1 2", "nothing", "B 1 1"};
    std::vector<std::string> text;
    for (size_t i = 0; i < 200000; ++i) text.push_back(kinds[(i * 7 + i / 3) % 5]);
    text[150001] = "<LEGEND>";
    text[190000] = "<LEGEND> again";
    text[120000] = "</PTS>";
    text[5] = "<HEAD>";
    const LineList lines(text.begin(), text.end());
    std::vector<std::vector<size_t>> expected = ByScan(lines, authors);
    for (std::vector<size_t>& e : expected) e.erase(std::remove_if(e.begin(), e.end(), [](size_t i) { return i < 3 || i >= 170003; }), e.end());
    for (unsigned workers : {1u, 6u}) {
        platform::SetWorkerCount(workers);
        EXPECT_EQ(tagged::MatchPointLines(lines, 3, 170003, authors), expected) << workers << " threads";
        const tagged::Sections s = tagged::FindSections(lines);
        EXPECT_EQ(s.head, 5u);
        EXPECT_EQ(s.legend, 150001u);
        EXPECT_EQ(s.pts, 120000u);
        EXPECT_EQ(s.domain, tagged::npos);
    }
    platform::SetWorkerCount(0);
}

TEST(Bibliography, ManyAuthorsReadAsTheRuleGivesForEachOfThem) {
    const int n = 1500;
    std::string text = "<HEAD>\nA-B\nc\nX K\nA 1\nB 1\n</HEAD>\n<BIBLIO>\n";
    for (int a = 1; a <= n; ++a) text += "A" + std::to_string(a) + " W" + std::to_string(a) + "\nx\nl\nr\n";
    text += "</BIBLIO>\n<PTS>\n";
    for (int k = 0; k < 3; ++k)
        for (int a = n; a >= 1; --a) text += "A" + std::to_string(a) + " " + std::to_string(500 + k) + " 0.5\n";
    text += "</PTS>\n";
    LineList lines = platform::SplitLines(text);
    TDiagramGraph g(800, 600);
    TableElementStore table;
    PointsStore store;
    double masses[3] = {1, 1, 1};
    BinReadOutcome outcome;
    ASSERT_TRUE(ReadBinLines(lines, g, masses, table, store, outcome));
    // One curve per author, in bibliography order; A1 holds the points of
    // A1, A10 to A19, A100 to A199 and A1000 to A1500.
    ASSERT_EQ(g.Curves.size(), static_cast<size_t>(n));
    for (int a : {1, 2, 15, 149, 150, 999, 1500}) {
        const std::string key = "A" + std::to_string(a);
        size_t expected = 0;
        for (int b = 1; b <= n; ++b)
            if (("A" + std::to_string(b)).find(key) != std::string::npos) expected += 3;
        EXPECT_EQ(g.Curves[static_cast<size_t>(a - 1)].Points.size(), expected) << key;
        EXPECT_EQ(g.Curves[static_cast<size_t>(a - 1)].LegendText, "W" + std::to_string(a));
    }
    EXPECT_EQ(g.Curves[0].Points.size(), 3u * (1 + 10 + 100 + 501));
}
