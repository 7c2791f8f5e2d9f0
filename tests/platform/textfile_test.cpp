#include "platform/exceptions.h"
#include "platform/textfile.h"
#include "support/fresh_settings.h"

#include <gtest/gtest.h>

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
