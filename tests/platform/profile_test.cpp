/*
 * Exercises the reading and writing of INI settings on small real files. Most tests write their
 * text through Ini, call the profile functions on the returned path, and compare the values or the
 * file's exact bytes. A read that finds nothing usable gives the caller's default. A write reports
 * success as a bool, with an optional error text, and a refused write must leave what was there
 * untouched.
 */
#include "platform/profile.h"
#include "support/fresh_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {
// The text is passed on as it stands, so each test chooses its own line ends, blanks and
// duplicates.
std::string Ini(const std::string& text) {
    const std::string path = MakeTempFolder() + "/s.ini";
    WriteFile(path, text);
    return path;
}
}  // namespace

TEST(Profile, SectionsAndKeysIgnoreCaseAndBlanks) {
    const std::string p = Ini("[Global]\r\n  Langue = 0 \r\n[form]\nTop=12\n");
    EXPECT_EQ(GetPrivateProfileString("global", "langue", "x", p), "0");
    // The default differs from the stored 0, so a zero that was found cannot be mistaken for a
    // missing key.
    EXPECT_EQ(GetPrivateProfileInt("GLOBAL", "LANGUE", 1, p), 0);
    EXPECT_EQ(GetPrivateProfileInt("Form", "top", 100, p), 12);
}

TEST(Profile, MissingFileSectionOrKeyGiveTheDefault) {
    const std::string p = Ini("[a]\nk=v\n");
    EXPECT_EQ(GetPrivateProfileString("a", "k", "d", MakeTempFolder() + "/none.ini"), "d");
    EXPECT_EQ(GetPrivateProfileString("b", "k", "d", p), "d");
    EXPECT_EQ(GetPrivateProfileString("a", "other", "d", p), "d");
    EXPECT_EQ(GetPrivateProfileString("a", "k", "d", ""), "d");
}

TEST(Profile, IntegersThatAreNotNumbersGiveTheDefault) {
    // A number is read from the front of the value: leading blanks are skipped and 12px gives 12.
    // With no digits at the front, as in abc or an empty value, the default 9 is returned.
    const std::string p = Ini("[s]\na=abc\nb=\nc=-5\nd=12px\ne= 7\n");
    EXPECT_EQ(GetPrivateProfileInt("s", "a", 9, p), 9);
    EXPECT_EQ(GetPrivateProfileInt("s", "b", 9, p), 9);
    EXPECT_EQ(GetPrivateProfileInt("s", "c", 9, p), -5);
    EXPECT_EQ(GetPrivateProfileInt("s", "d", 9, p), 12);
    EXPECT_EQ(GetPrivateProfileInt("s", "e", 9, p), 7);
}

TEST(Profile, FirstSectionAndFirstKeyWin) {
    // Neither the repeated key nor the second section of the same name is consulted: 2 and 3 are
    // both passed over.
    const std::string p = Ini("[s]\nk=1\nk=2\n[s]\nk=3\n");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", p), "1");
}

TEST(Profile, WritingOneKeyKeepsEveryOtherLine) {
    const std::string p = Ini("; settings\r\n[global]\r\nLangue=1\r\nEditeur_texte=vi\r\n\r\n[Form]\r\nTop=5\r\n");
    // The key is matched without regard to case, and its line keeps the spelling it has in the
    // file: Langue, not langue.
    ASSERT_TRUE(WritePrivateProfileString("GLOBAL", "langue", "0", p));
    EXPECT_EQ(ReadFile(p), "; settings\r\n[global]\r\nLangue=0\r\nEditeur_texte=vi\r\n\r\n[Form]\r\nTop=5\r\n");
    // A new key goes after the last entry of its section, ahead of the blank line that sets off
    // [Form], so the layout of the file survives.
    ASSERT_TRUE(WritePrivateProfileString("global", "New", "x y", p));
    EXPECT_EQ(ReadFile(p),
              "; settings\r\n[global]\r\nLangue=0\r\nEditeur_texte=vi\r\nNew=x y\r\n\r\n[Form]\r\nTop=5\r\n");
    // The section does not exist yet, so the write has to add it along with the key.
    ASSERT_TRUE(WritePrivateProfileString("Historique", "F_00", "/a/b.bin", p));
    EXPECT_EQ(GetPrivateProfileString("historique", "f_00", "", p), "/a/b.bin");
    EXPECT_EQ(GetPrivateProfileString("Form", "Top", "", p), "5");
}

TEST(Profile, WriteCreatesTheFileAndFailsCleanlyWhereItCannot) {
    const std::string dir = MakeTempFolder();
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", dir + "/new.ini"));
    EXPECT_EQ(ReadFile(dir + "/new.ini"), "[s]\r\nk=v\r\n");
    // A path under a regular file cannot be written, even as root.
    std::string error;
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", dir + "/new.ini/x.ini", &error));
    EXPECT_FALSE(error.empty());
    // The regular file that stood in the way of the path is still whole.
    EXPECT_EQ(ReadFile(dir + "/new.ini"), "[s]\r\nk=v\r\n");
}

TEST(Profile, ALineBreakInAKeyOrValueIsRefusedAndTheFileKept) {
    // Written as it stands, it would end the entry early and add lines of its own.
    const std::string text = "[Historique]\r\nF_00=/a.bin\r\n";
    const std::string p = Ini(text);
    const struct {
        const char *key, *value;
    } cases[] = {
        {"F_00", "/b\nF_01=/planted"}, {"F_00", "/b\r[global]"}, {"F_00", "/b\r\n"}, {"F_\n00", "/b"},
    };
    // A line feed and a carriage return are each refused on their own, at the end of a value as
    // well as inside it, and in the key too.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WritePrivateProfileString("Historique", c.key, c.value, p, &error)) << c.value;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadFile(p), text);
    }
}

TEST(Profile, ASettingsFileThatCannotBeReadIsNeitherReadNorReplaced) {
    // A pipe in place of the file: reading it would block, and a write that
    // started from no lines would replace every other setting with one entry.
    const std::string dir = MakeTempFolder();
    const std::string p = dir + "/s.ini";
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", p), "d");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, p), 7);
    std::string error;
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", p, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    // Looks at the path again after the refused write: a write that replaced the file would have
    // left a regular one in place of the pipe.
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Profile, WritingWhatTheFileHoldsLeavesItAsItIs) {
    // A file replaced gets a new inode; one left as it is keeps its own.
    auto inode = [](const std::string& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0);
        return st.st_ino;
    };
    // The file is left alone only when the finished bytes would equal those it holds; an equal
    // value is not enough, as the second case shows.
    const struct {
        const char* text;
        const char* value;
        bool replaced;
        const char* after;
    } cases[] = {
        {"[global]\r\nlangue=1\r\n", "1", false, "[global]\r\nlangue=1\r\n"},
        // The same entry, but the file's lines end otherwise: written out in full.
        {"[global]\nlangue=1\n", "1", true, "[global]\r\nlangue=1\r\n"},
        {"[global]\r\nlangue=1\r\n", "0", true, "[global]\r\nlangue=0\r\n"},
    };
    for (const auto& c : cases) {
        const std::string p = Ini(c.text);
        const auto before = inode(p);
        // Leaving the file as it is still counts as success, so callers need not tell the two
        // outcomes apart.
        ASSERT_TRUE(WritePrivateProfileString("global", "langue", c.value, p)) << c.text;
        EXPECT_EQ(inode(p) != before, c.replaced) << c.text;
        EXPECT_EQ(ReadFile(p), c.after);
        EXPECT_EQ(GetPrivateProfileString("global", "langue", "", p), c.value);
    }
    // The same holds for a whole file written at once.
    const std::string p = Ini("abc");
    const auto before = inode(p);
    ASSERT_TRUE(WriteFileUnlessSame(p, "abc"));
    EXPECT_EQ(inode(p), before);
    // One more byte is enough to have the file written again.
    ASSERT_TRUE(WriteFileUnlessSame(p, "abcd"));
    EXPECT_EQ(ReadFile(p), "abcd");
}
