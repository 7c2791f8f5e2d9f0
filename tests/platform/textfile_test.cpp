#include "platform/exceptions.h"
#include "platform/parallel.h"
#include "platform/textfile.h"
#include "support/fresh_settings.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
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

// Lines are read-only views: editing goes through Set, so that assigning to
// a line (which would change nothing) cannot compile.
static_assert(!std::is_assignable<decltype(std::declval<LineList&>()[0]), std::string>::value, "");
static_assert(!std::is_assignable<decltype(std::declval<LineList&>().front()), std::string>::value, "");
static_assert(!std::is_assignable<decltype(*std::declval<LineList&>().begin()), std::string>::value, "");
