// The tagged-text conventions: the comment pre-pass and the "%lf" reading of
// data lines.
#include "diagram2d/tagged_text.h"
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using platform::LineList;

TEST(TaggedPrePass, DeletesCommentsBlankLinesAndCommentBlocks) {
    struct Case {
        const char* what;
        LineList in, out;
    };
    const Case cases[] = {
        {"blank and # lines", {"a", "", "  \t", "# x", "   # indented", "b"}, {"a", "b"}},
        {"a block, its end line included", {"a", "<COM start", "inside", "</COM end", "b"}, {"a", "b"}},
        {"an indented block", {"  <COMMENT", "x", "  </COMMENT>", "c"}, {"c"}},
        {"an unterminated block runs to the end", {"a", "<COM", "b", "c"}, {"a"}},
        {"a block ending on the next line", {"<COM", "</COM", "<COM", "</COM", "z"}, {"z"}},
        {"tags not at the start are data", {"x <COM", "y # z", "</COM"}, {"x <COM", "y # z", "</COM"}},
        {"control bytes count as blanks", {"\x01\x1f", "\x7f"}, {"\x7f"}},
    };
    for (const Case& c : cases) {
        LineList lines = c.in;
        tagged::StripComments(lines);
        EXPECT_EQ(lines, c.out) << c.what;
    }
}

TEST(TaggedPrePass, KeepsTheBytesOfKeptLines) {
    LineList lines = {"  1 2 3  ", "#", "\tdata\t"};
    tagged::StripComments(lines);
    EXPECT_EQ(lines, (LineList{"  1 2 3  ", "\tdata\t"}));
}

TEST(TaggedPrePass, IsLinearOnLongLists) {
    // Every other line a comment: deleting them one by one would be quadratic.
    LineList lines;
    for (int i = 0; i < 400000; ++i) lines.push_back(i % 2 ? "# c" : "1 2");
    tagged::StripComments(lines);
    EXPECT_EQ(lines.size(), 200000u);
}

TEST(TaggedPrePass, BlocksAcrossThePiecesOfTheThreads) {
    // Lines sorted on several threads, comments dropped in one walk: blocks
    // that span whole pieces, a stray end outside any block, and a block left
    // open at the end.
    LineList lines;
    std::vector<std::string> kept;
    bool inBlock = false;
    for (int i = 0; i < 120000; ++i) {
        std::string line = std::to_string(i) + " 0.5";
        if (i % 7 == 0) line = "# c";
        if (i == 1000 || i == 30000 || i == 90000) line = "  <COM";
        if (i == 29000 || i == 60000 || i == 60001) line = "</COM";
        lines.push_back(line);
        const bool starts = line == "  <COM", ends = line == "</COM";
        if (inBlock) inBlock = !ends;
        else if (starts) inBlock = true;
        else if (line != "# c") kept.push_back(line);
    }
    for (unsigned workers : {1u, 5u}) {
        platform::SetWorkerCount(workers);
        LineList copy = lines;
        tagged::StripComments(copy);
        EXPECT_EQ(copy.Strings(), kept) << workers << " threads";
    }
    platform::SetWorkerCount(0);
}

TEST(TaggedScan, ReadsNumbersAsScanfDoes) {
    struct Case {
        const char* text;
        int count;
        double a, b;
    };
    const Case cases[] = {
        {"800 0.25", 2, 800, 0.25},
        {"  -1.5e3\t+2", 2, -1500, 2},
        {".5 5.", 2, 0.5, 5},
        {"12abc 3", 1, 12, -7},       // stops at the first text that is no number
        {"abc 3", 0, -7, -7},
        {"+-1", 0, -7, -7},
        {"0x10 1", 2, 16, 1},          // hexadecimal, as strtod reads it
        {"1e999", 1, HUGE_VAL, -7},    // out of range: infinite
        {"1e-999 2", 2, 0, 2},
        {"1234567890123456789012 0.1", 2, 1234567890123456789012.0, 0.1},
        {"0.000000000000000000000000001", 1, 1e-27, -7},
        {"", 0, -7, -7},
    };
    for (const Case& c : cases) {
        double v[2] = {-7, -7};
        EXPECT_EQ(tagged::ScanDoubles(c.text, v, 2), c.count) << c.text;
        EXPECT_EQ(v[0], c.a) << c.text;
        EXPECT_EQ(v[1], c.b) << c.text;
    }
}

TEST(TaggedScan, PlainDecimalsMatchTheLibraryReading) {
    // The fast reading of short decimals must give the library's correctly
    // rounded values bit for bit.
    const char* texts[] = {"0.1", "0.7", "1234.5678", "-0.000123", "999999999999999", "0.333333333333333",
                           "1052.00", "0.141", "63.546", "107.8682", "300.15", "2.2250738585072014",
                           // leading zeros, the longest exact forms and the first ones past them
                           "000123.4500", "00.5", "-0.0", "0.0000000000000000000001", "0.00000000000000000000012",
                           "123456789.012345", "123456789.0123456", "0.000123456789012345"};
    for (const char* t : texts) {
        double v = 0;
        ASSERT_EQ(tagged::ScanDoubles(t, &v, 1), 1) << t;
        EXPECT_EQ(v, std::strtod(t, nullptr)) << t;
    }
}

TEST(TaggedScan, RandomDecimalsMatchTheLibraryReading) {
    // Up to 17 digits with the point anywhere, some of them leading zeros:
    // whichever way a number is read, it is the library's value bit for bit.
    std::mt19937 random(23);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string t = random() % 4 == 0 ? "-" : "";
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        }
        double v = 0;
        ASSERT_EQ(tagged::ScanDoubles(t, &v, 1), 1) << t;
        const double want = std::strtod(t.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&v, &want, sizeof v), 0) << t;
    }
}

TEST(TaggedScan, WordsAndLabelsOfAnyLength) {
    const std::string longWord(5000, 'k');
    std::string word;
    double v[2] = {0, 0};
    EXPECT_EQ(tagged::ScanWordDoubles(longWord + " 700 0.4", word, v, 2), 3);
    EXPECT_EQ(word, longWord);
    EXPECT_EQ(v[0], 700);
    std::string words[2];
    EXPECT_EQ(tagged::Words("  KEY   Some Name", words, 2), 2);
    EXPECT_EQ(words[0], "KEY");
    EXPECT_EQ(words[1], "Some");

    tagged::Scanner s("g1200 0.5 LIQUID");
    char side = 0;
    double t = 0, x = 0;
    std::string w;
    EXPECT_TRUE(s.Char(side) && s.Double(t) && s.Double(x) && s.Word(w));
    EXPECT_EQ(side, 'g');
    EXPECT_EQ(t, 1200);
    EXPECT_EQ(w, "LIQUID");
}

TEST(TaggedTags, CaseSensitiveAndUpperCasedSearch) {
    EXPECT_TRUE(tagged::Contains("xx<DOMAIN>", "<DOMAIN>"));
    EXPECT_FALSE(tagged::Contains("<domain>", "<DOMAIN>"));
    EXPECT_TRUE(tagged::ContainsUpper("</domain>", "/DOMAIN"));
    EXPECT_FALSE(tagged::ContainsUpper("/DOMAI", "/DOMAIN"));
    const LineList lines = {"a", "<LINE>", "b", "<LINE>"};
    EXPECT_EQ(tagged::FindLine(lines, "<LINE>"), 1u);
    EXPECT_EQ(tagged::FindLine(lines, "<LINE>", 2), 3u);
    EXPECT_EQ(tagged::FindLine(lines, "<HEAD>"), tagged::npos);
}
