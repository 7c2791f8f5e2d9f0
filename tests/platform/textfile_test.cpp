#include "platform/exceptions.h"
#include "platform/parallel.h"
#include "platform/textfile.h"
#include "support/fresh_settings.h"

#include <gtest/gtest.h>
#include <atomic>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(TextFile, EveryLineEndSplitsAndBytesAreKept) {
    const struct {
        std::string bytes;
        LineList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\xE9t\xE9  \r\n", {"\xE9t\xE9  "}},
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines);
}

// The lines as the rule cuts them, one byte at a time: CR LF, LF and CR alone
// each end a line, and a last line needs no end.
std::vector<std::string> LinesByTheRule(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

TEST(TextFile, ALargeTextIsCutOnSeveralThreadsAsOnOne) {
    // Megabytes of short lines with every kind of end (so that the pieces of
    // the threads start near all of them), and text of CRs alone, which has no
    // LF to cut pieces at.
    std::mt19937 random(23);
    std::string mixed;
    const char* const ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
    while (mixed.size() < (size_t{3} << 20)) {
        mixed.append(random() % 12, static_cast<char>('a' + random() % 26));
        mixed += ends[random() % 5];
    }
    mixed += "last line without its end";
    std::string oldMac;
    while (oldMac.size() < (size_t{2} << 20)) oldMac += "1000 0.25 0.5\r";
    const std::string dir = MakeTempFolder();
    for (const std::string* bytes : {&mixed, &oldMac}) {
        const std::vector<std::string> expected = LinesByTheRule(*bytes);
        for (unsigned workers : {1u, 3u, 8u}) {
            SetWorkerCount(workers);
            EXPECT_EQ(SplitLines(*bytes).Strings(), expected) << workers << " threads";
        }
        SetWorkerCount(0);
        WriteFile(dir + "/large.bin", *bytes);
        EXPECT_EQ(LoadLines(dir + "/large.bin").Strings(), expected);
    }
}

TEST(TextFile, LoadReadsTheWholeFileAndReportsWhatCannotBeRead) {
    const std::string dir = MakeTempFolder();
    WriteFile(dir + "/a.bin", "one\r\ntwo\r\n");
    EXPECT_EQ(LoadLines(dir + "/a.bin"), (LineList{"one", "two"}));
    EXPECT_THROW(LoadLines(dir + "/none.bin"), EFOpenError);
    EXPECT_THROW(LoadLines(dir), EFOpenError);
    EXPECT_EQ(JoinLinesCrLf({"one", "", "two"}), "one\r\n\r\ntwo\r\n");
}

TEST(TextFile, ANamedPipeOrDeviceIsNoFileToRead) {
    // Opening a pipe without a writer would wait for ever.
    const std::string dir = MakeTempFolder();
    ASSERT_EQ(::mkfifo((dir + "/pipe.bin").c_str(), 0600), 0);
    EXPECT_THROW(LoadLines(dir + "/pipe.bin"), EFOpenError);
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero.bin").c_str()), 0);
    EXPECT_THROW(LoadLines(dir + "/zero.bin"), EFOpenError);
    // A link to a regular file is that file.
    WriteFile(dir + "/a.bin", "one\r\n");
    ASSERT_EQ(::symlink((dir + "/a.bin").c_str(), (dir + "/link.bin").c_str()), 0);
    EXPECT_EQ(LoadLines(dir + "/link.bin"), LineList{"one"});
}

TEST(LineList, JoiningTheLinesOfACrLfFileGivesItsBytesBack) {
    // Save as writes the list the way the files are written: CR LF after each line.
    const std::string cases[] = {
        "",
        "\r\n",
        "a\r\n",
        "a\r\n\r\n\r\nb\r\n",
        "<HEAD>\r\n  A-B  \r\n\t\r\n\xE9t\xE9\r\n",
        std::string("x\0y\r\n\0\r\n", 8),
    };
    for (const std::string& bytes : cases) EXPECT_EQ(JoinLinesCrLf(SplitLines(bytes)), bytes);
    // Other line ends come back as CR LF, a missing final one is added.
    EXPECT_EQ(JoinLinesCrLf(SplitLines("a\nb\rc\r\n\nd")), "a\r\nb\r\nc\r\n\r\nd\r\n");
    // A file of old Mac line ends only has as many lines as CRs.
    EXPECT_EQ(SplitLines("1\r2\r3\r\r").size(), 4u);
}

TEST(LineList, EditsKeepEveryOtherLine) {
    const std::string bytes = "one\r\n\r\nthree\nfour";
    LineList lines = SplitLines(bytes);
    const LineList before = lines;

    // A line set from text of its own list (the view must survive the buffer
    // growing), from outside, and emptied.
    lines.Set(1, lines[3]);
    lines.Set(0, std::string(300, 'x'));
    lines.Set(3, lines[2].substr(1, 3));
    lines.Set(2, "");
    lines.push_back(lines[0]);
    lines.push_back(std::string(1000, 'y'));
    lines.push_back(lines[1]);
    EXPECT_EQ(lines, (LineList{std::string(300, 'x'), "four", "", "hre", std::string(300, 'x'), std::string(1000, 'y'),
                               "four"}));
    // The copy taken before is a list of its own.
    EXPECT_EQ(before, (LineList{"one", "", "three", "four"}));

    // Inserting, removing, truncating.
    LineList l = SplitLines("a\nb\nc\n");
    l.insert(l.begin() + 1, "new");
    l.insert(l.end(), {"d", "", "e"});
    l.insert(l.begin(), l.begin() + 2, l.begin() + 4);
    EXPECT_EQ(l, (LineList{"b", "c", "a", "new", "b", "c", "d", "", "e"}));
    l.erase(l.begin() + 2, l.begin() + 4);
    EXPECT_EQ(l, (LineList{"b", "c", "b", "c", "d", "", "e"}));
    l.resize(5);
    EXPECT_EQ(JoinLinesCrLf(l), "b\r\nc\r\nb\r\nc\r\nd\r\n");
    l.clear();
    EXPECT_TRUE(l.empty());
    l.push_back("again");
    EXPECT_EQ(l, LineList{"again"});
}

TEST(LineList, RemovalInPlaceKeepsTheOrderOfTheRest) {
    LineList lines = SplitLines("# c\r\nkeep 1\r\n\r\n# c\r\nkeep 2\r\n\r\n");
    std::vector<size_t> seen;
    lines.RemoveIf([&](size_t i) {
        seen.push_back(i);
        return i != 1 && i != 4;
    });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(lines, (LineList{"keep 1", "keep 2"}));
    lines.push_back("after");
    EXPECT_EQ(JoinLinesCrLf(lines), "keep 1\r\nkeep 2\r\nafter\r\n");
}

TEST(LineList, LinesSetByCodeKeepTheirBytesWhateverTheyHold) {
    // A line of a file ends at its first CR or LF; lines set by code may hold
    // them, be empty, or be pieces of lines of the list, and must read back
    // exactly as given, also next to a last file line without its end.
    LineList lines = SplitLines("one\r\ntwo\nlast");
    lines.push_back("a\rb");
    lines.push_back("x\r\ny\n");
    lines.push_back("\n");
    lines.push_back("");
    lines.Set(0, "\r");
    lines.insert(lines.begin() + 1, "");
    EXPECT_EQ(lines.Strings(), (std::vector<std::string>{"\r", "", "two", "last", "a\rb", "x\r\ny\n", "\n", ""}));
    // Pieces: from some byte to the end of a line (pointed at), and pieces
    // that stop short of it or start inside a line that holds a line end.
    lines.Set(2, lines[3].substr(2));
    lines.Set(1, lines[3].substr(0, 2));
    lines.push_back(lines[5].substr(0, 1));
    lines.push_back(lines[5].substr(1, 3));
    lines.push_back(lines[4].substr(2));
    lines.push_back(lines[4].substr(0, 0));
    EXPECT_EQ(lines.Strings(), (std::vector<std::string>{"\r", "la", "st", "last", "a\rb", "x\r\ny\n", "\n", "", "x",
                                                         "\r\ny", "b", ""}));
    EXPECT_EQ(JoinLinesCrLf(lines), "\r\r\nla\r\nst\r\nlast\r\na\rb\r\nx\r\ny\n\r\n\n\r\n\r\nx\r\n\r\ny\r\nb\r\n\r\n");
    // Removing and inserting after the edits moves whole lines.
    lines.erase(lines.begin(), lines.begin() + 3);
    lines.insert(lines.begin() + 2, lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines.Strings(),
              (std::vector<std::string>{"last", "a\rb", "last", "a\rb", "x\r\ny\n", "\n", "", "x", "\r\ny", "b", ""}));
    lines.clear();
    lines.push_back("");
    lines.push_back("\r\n");
    EXPECT_EQ(lines.Strings(), (std::vector<std::string>{"", "\r\n"}));
}

TEST(LineList, ListsOfTheSameLinesAreEqualHoweverBuilt) {
    const LineList split = SplitLines("a\r\n\r\nb\rc");
    LineList edited = SplitLines("c\nx\n");
    edited.Set(0, "a");
    edited.Set(1, "");
    edited.push_back("b");
    edited.push_back(split[3]);
    const std::vector<std::string> strings{"a", "", "b", "c"};
    for (const LineList& l : {LineList{"a", "", "b", "c"}, LineList(strings.begin(), strings.end()), edited}) {
        EXPECT_EQ(l, split);
        EXPECT_EQ(split, l);
    }
    // A line that holds a line end is not the lines it would split into.
    EXPECT_NE(LineList{"a\rb"}, SplitLines("a\rb"));
    EXPECT_NE((LineList{"a", ""}), SplitLines("a\r\n"));
    EXPECT_NE((LineList{"a", "b"}), (LineList{"a", "b "}));
}

TEST(LineList, RandomEditsMatchAListOfStrings) {
    // Every edit, applied to a list split from bytes and to plain strings,
    // with texts from outside and pieces of the list's own lines.
    std::mt19937 random(4);
    // Line ends rare enough for lines longer than the 16 bytes a step of the search.
    const char alphabet[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', ' ', '\0', '\r', '\n'};
    auto text = [&](size_t most) {
        std::string t(random() % (most + 1), 'a');
        for (char& c : t) c = alphabet[random() % sizeof alphabet];
        return t;
    };
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = text(round % 2 ? 40 : 400);
        LineList lines = SplitLines(bytes);
        std::vector<std::string> model = LinesByTheRule(bytes);
        for (int step = 0; step < 30; ++step) {
            const size_t n = model.size();
            const size_t i = n ? random() % n : 0;
            std::string_view piece;
            if (n) {
                const std::string_view line = lines[i];
                const size_t from = random() % (line.size() + 1);
                piece = line.substr(from, random() % 2 ? std::string_view::npos : random() % (line.size() - from + 1));
            }
            const std::string outside = text(step % 3 ? 6 : 40);
            const std::string_view given = n && random() % 2 ? piece : std::string_view(outside);
            const std::string copy(given);
            switch (random() % 7) {
            case 0:
                if (n) {
                    lines.Set(i, given);
                    model[i] = copy;
                }
                break;
            case 1:
                lines.push_back(given);
                model.push_back(copy);
                break;
            case 2:
                lines.insert(lines.begin() + static_cast<long>(i), given);
                model.insert(model.begin() + static_cast<long>(i), copy);
                break;
            case 3: {
                const size_t k = n ? i + random() % (n - i + 1) : 0;
                lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(k));
                model.erase(model.begin() + static_cast<long>(i), model.begin() + static_cast<long>(k));
                break;
            }
            case 4: {
                const size_t k = n ? i + random() % (n - i + 1) : 0;
                const std::vector<std::string> range(model.begin() + static_cast<long>(i),
                                                     model.begin() + static_cast<long>(k));
                const size_t at = random() % (n + 1);
                lines.insert(lines.begin() + static_cast<long>(at), lines.begin() + static_cast<long>(i),
                             lines.begin() + static_cast<long>(k));
                model.insert(model.begin() + static_cast<long>(at), range.begin(), range.end());
                break;
            }
            case 5: {
                const unsigned pattern = static_cast<unsigned>(random());
                lines.RemoveIf([&](size_t r) { return (pattern >> (r % 32)) & 1; });
                std::vector<std::string> kept;
                for (size_t r = 0; r < n; ++r)
                    if (!((pattern >> (r % 32)) & 1)) kept.push_back(model[r]);
                model = kept;
                break;
            }
            default:
                lines.resize(i);
                model.resize(i);
            }
            ASSERT_EQ(lines.Strings(), model) << "round " << round << ", step " << step;
            ASSERT_EQ(lines, LineList(model.begin(), model.end()));
        }
    }
}

// Lines are read-only views: editing goes through Set, so that assigning to
// a line (which would change nothing) cannot compile.
static_assert(!std::is_assignable<decltype(std::declval<LineList&>()[0]), std::string>::value, "");
static_assert(!std::is_assignable<decltype(std::declval<LineList&>().front()), std::string>::value, "");
static_assert(!std::is_assignable<decltype(*std::declval<LineList&>().begin()), std::string>::value, "");

namespace {

// Texts of several memory pages each, of the shapes a packed list must read
// back: numbers with each kind of line end, letters and bytes outside the
// packed alphabet here and there or everywhere, lines across page ends, a
// line of many pages, no final line end.
std::vector<std::pair<std::string, std::string>> PageTexts() {
    std::mt19937 random(11);
    auto numbers = [&](size_t bytes, const char* end) {
        std::string t;
        while (t.size() < bytes) {
            t += std::to_string(random() % 2000) + "." + std::to_string(random() % 1000) + " -0." +
                 std::to_string(random() % 10000000) + " " + std::to_string(random() % 3) + end;
        }
        return t;
    };
    std::vector<std::pair<std::string, std::string>> texts;
    texts.push_back({"numbers, CR LF", numbers(60000, "\r\n")});
    texts.push_back({"numbers, LF", numbers(60000, "\n")});
    texts.push_back({"numbers, CR", numbers(60000, "\r")});
    std::string sprinkled = numbers(60000, "\r\n");
    for (size_t i = 100; i < sprinkled.size(); i += 997) sprinkled[i] = "E+\t\xE9\xFF"[i % 5];
    sprinkled[3000] = '\0';
    texts.push_back({"numbers with other bytes here and there", sprinkled});
    std::string tagged;
    for (int block = 0; block < 30; ++block) tagged += "<DOMAIN>\r\nBI\r\nLIQUID+FCC_A1\r\n" + numbers(2500, "\r\n");
    texts.push_back({"blocks of tags and numbers", tagged});
    std::string words;
    while (words.size() < 40000) words += "Liquidus of the A-B system, after the third author\r\n";
    texts.push_back({"words only (no page is worth packing)", words});
    texts.push_back({"a line of many pages", numbers(3000, "\n") + std::string(20000, '7') + "\n" + numbers(3000, "\n")});
    std::string open = numbers(50000, "\r\n");
    open.resize(open.size() - 2);
    texts.push_back({"no final line end", open});
    return texts;
}

}  // namespace

TEST(LineList, PackedPagesReadBackAsTheBytesTheyHeld) {
    for (const auto& [what, bytes] : PageTexts()) {
        SCOPED_TRACE(what);
        const std::vector<std::string> expected = LinesByTheRule(bytes);
        // Whole, by ranges of lines, and then read from the last line up (so
        // that pages are unpacked from inside a line) or from the first down.
        for (int way = 0; way < 3; ++way) {
            LineList lines = SplitLines(bytes);
            if (way == 0) {
                lines.Compact();
            } else {
                const size_t n = lines.size();
                lines.Compact(n / 5, n / 2);
                lines.Compact(n / 2, n);
                lines.Compact(0, 1);
            }
            const bool numeric = what.rfind("numbers", 0) == 0 || what.rfind("a line", 0) == 0 ||
                                 what.rfind("no final", 0) == 0;
            if (numeric) EXPECT_GE(lines.PackedBytes(), bytes.size() / (way == 0 ? 2 : 3));
            if (what.rfind("words", 0) == 0) EXPECT_EQ(lines.PackedBytes(), 0u);
            ASSERT_EQ(lines.size(), expected.size());
            if (way == 1) {
                for (size_t i = lines.size(); i-- > 0;) ASSERT_EQ(lines[i], expected[i]) << "line " << i;
            } else {
                EXPECT_EQ(JoinLinesCrLf(lines), JoinLinesCrLf(SplitLines(bytes)));
            }
            EXPECT_EQ(lines.Strings(), expected);
            // Every page was read, so every page is unpacked again.
            EXPECT_EQ(lines.PackedBytes(), 0u);
        }
    }
}

TEST(LineList, APackedListReadsTheSameOnManyThreadsAndInItsCopies) {
    std::string bytes;
    for (int i = 0; bytes.size() < (size_t{3} << 20); ++i)
        bytes += std::to_string(1600 - i % 1600) + ".968 0.00" + std::to_string(i) + " 0.0000054\r\n";
    const std::vector<std::string> expected = LinesByTheRule(bytes);
    LineList lines = SplitLines(bytes);
    lines.Compact();
    ASSERT_GT(lines.PackedBytes(), bytes.size() / 2);
    // Threads read lines in strides of their own: many read a page that another
    // is unpacking at that moment.
    std::atomic<size_t> wrong{0};
    ParallelFor(64, [&](size_t k) {
        for (size_t i = k % 7; i < lines.size(); i += 1 + k % 13)
            if (lines[i] != expected[i]) ++wrong;
    });
    EXPECT_EQ(wrong.load(), 0u);
    EXPECT_EQ(lines.Strings(), expected);

    // A copy of a packed list reads the same and is a list of its own.
    LineList packed = SplitLines(bytes);
    packed.Compact();
    const size_t packedBytes = packed.PackedBytes();
    LineList copy = packed;
    EXPECT_EQ(packed.PackedBytes(), packedBytes);
    EXPECT_EQ(copy.PackedBytes(), 0u);
    EXPECT_EQ(copy.Strings(), expected);
    copy.Set(5, "changed");
    EXPECT_EQ(packed[5], expected[5]);
    LineList assigned;
    packed.Compact();
    assigned = packed;
    EXPECT_EQ(assigned, lines);
}

TEST(LineList, EditsOfAPackedListKeepEveryLine) {
    const std::string bytes = PageTexts()[0].second;
    LineList lines = SplitLines(bytes);
    std::vector<std::string> model = LinesByTheRule(bytes);
    lines.Compact();
    // Lines set from the list's own packed lines, added, inserted and removed.
    lines.Set(3, lines[400]);
    model[3] = model[400];
    lines.push_back(lines[1000].substr(4));
    model.push_back(model[1000].substr(4));
    lines.insert(lines.begin() + 10, lines[2000]);
    model.insert(model.begin() + 10, model[2000]);
    lines.erase(lines.begin() + 500, lines.begin() + 700);
    model.erase(model.begin() + 500, model.begin() + 700);
    EXPECT_EQ(lines.Strings(), model);
    // Packed again after the edits, by a range that now runs backwards in the bytes.
    lines.Compact(3, lines.size() - 1);
    lines.Compact();
    EXPECT_EQ(lines.Strings(), model);
    LineList emptied = SplitLines(bytes);
    emptied.Compact();
    emptied.clear();
    EXPECT_TRUE(emptied.empty());
    EXPECT_EQ(emptied.PackedBytes(), 0u);
}

TEST(LineList, PackedPagesAreGivenBackToTheSystem) {
    const std::string bytes = PageTexts()[0].second;
    LineList lines = SplitLines(bytes);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(lines[0].data()) + page - 1) / page * page;
    const size_t pages = (reinterpret_cast<uintptr_t>(lines[0].data()) + bytes.size() - from) / page;
    auto resident = [&] {
        std::vector<unsigned char> in(pages);
        if (mincore(reinterpret_cast<void*>(from), pages * page, in.data()) != 0) return size_t{0};
        size_t n = 0;
        for (unsigned char c : in) n += c & 1;
        return n;
    };
    ASSERT_EQ(resident(), pages);
    lines.Compact();
    EXPECT_EQ(resident(), pages - lines.PackedBytes() / page);
    EXPECT_LT(resident(), pages / 10);
    (void)lines.Strings();
    EXPECT_EQ(resident(), pages);
}
