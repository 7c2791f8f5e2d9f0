#include "platform/exceptions.h"
#include "platform/textfile.h"
#include "support/fresh_settings.h"

#include <gtest/gtest.h>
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
