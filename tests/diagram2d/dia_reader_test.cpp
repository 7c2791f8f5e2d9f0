// The database index: its element line, its system lines, and the folders a
// system's name leads to.
#include "diagram2d/dia_reader.h"
#include "support/fresh_settings.h"

#include <gtest/gtest.h>

TEST(DiaIndex, ElementsAndOneSystemPerLineHoldingAWord) {
    DiaIndex index;
    // With no lines at all there is no element line to read, so parsing reports failure.
    EXPECT_FALSE(ParseDiaLines({}, index));
    // The first line is split at its hyphens into elements. Each later line gives only its first
    // word, so "Al-Cu  with a comment" yields "Al-Cu", a leading tab is skipped and blank lines
    // add nothing.
    ASSERT_TRUE(ParseDiaLines({"Al-Cu-Mg", "", "Al-Cu  with a comment", "  \t ", "\tCu-Mg", "Al-Mg"}, index));
    EXPECT_EQ(index.Elements, std::vector<std::string>({"Al", "Cu", "Mg"}));
    EXPECT_EQ(index.Systems, std::vector<std::string>({"Al-Cu", "Cu-Mg", "Al-Mg"}));
    // Reusing the filled index shows that a parse replaces both lists rather than appending to
    // them.
    ASSERT_TRUE(ParseDiaLines({"Fe"}, index));
    EXPECT_EQ(index.Elements, std::vector<std::string>({"Fe"}));
    EXPECT_TRUE(index.Systems.empty());
}

TEST(DiaIndex, ASystemsFolderIsFoundWithoutRegardToCaseAndNeverOutsideTheTree) {
    const std::string dir = MakeTempFolder();
    WriteFile(dir + "/Base/AL/cu/x.ter", "");
    WriteFile(dir + "/Base/Fe/.keep", "");
    WriteFile(dir + "/other/.keep", "");
    EXPECT_EQ(DatabaseFolder(dir + "/base.dia"), dir + "/Base");
    EXPECT_EQ(DatabaseFolder(dir + "/missing.dia"), "");
    const std::string base = dir + "/Base";
    // Each hyphen-separated part must name an existing directory one level deeper. Empty or dotted
    // parts give an empty result, and so does x.ter, which exists but is a file.
    const struct {
        const char *system, *folder;
    } cases[] = {
        {"Al-Cu", "/Base/AL/cu"}, {"al-CU", "/Base/AL/cu"}, {"Fe", "/Base/Fe"}, {"Al-Zn", ""},
        {"", ""},                 {"Al--Cu", ""},           {"..", ""},          {"Fe-..", ""},
        {".-Fe", ""},             {"../other", ""},         {"..\\other", ""},   {"Al-Cu-x.ter", ""},
    };
    for (const auto& c : cases) {
        const std::string want = *c.folder ? dir + c.folder : "";
        EXPECT_EQ(SystemFolder(base, c.system), want) << c.system;
    }
}
