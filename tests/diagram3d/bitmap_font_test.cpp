// The built-in bitmap font and the layout of the three text kinds.
#include "diagram3d/bitmap_font.h"

#include <gtest/gtest.h>

namespace {

// Rows count from the bottom up: descenders light rows 0 and 1, and capitals stand on row 3.
bool RowLit(int glyph, int row) { return GlyphBits(glyph)[row] != 0; }

// Drops the leading moves, which place the text, and keeps the steps that stand for characters.
// `moves` must not exceed the number of steps; it is 2 for centred labels and graduations, 1 for
// the legend.
std::vector<GlyphStep> Glyphs(const std::vector<GlyphStep>& steps, size_t moves) {
    return std::vector<GlyphStep>(steps.begin() + static_cast<long>(moves), steps.end());
}

}  // namespace

TEST(GlyphTable, HoldsTheGivenGlyphsInItsOrder) {
    // The rows left out of the braces are zero by the rules of the language, so all 16 are
    // compared.
    const unsigned char dot[16] = {0, 0, 0, 0x18, 0x18};
    const unsigned char a[16] = {0, 0, 0, 0xE7, 0x43, 0x46, 0x3E, 0x26, 0x2C, 0x1C, 0x18, 0x08};
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(GlyphBits(GlyphIndex('.', false))[r], dot[r]) << r;
        EXPECT_EQ(GlyphBits(GlyphIndex('A', false))[r], a[r]) << r;
        // The bar is asked for with the second argument true, the legend's wider set of
        // characters. It lights all 16 rows.
        EXPECT_TRUE(RowLit(GlyphIndex('|', true), r)) << r;
        EXPECT_FALSE(RowLit(GlyphIndex(' ', false), r)) << r;
    }
    // Capitals take 10 to 35, small letters 36 to 61 and digits 62 to 71. The step tests below
    // count on these numbers, so moving a glyph in the table changes their expectations too.
    EXPECT_EQ(GlyphIndex('A', false), 10);
    EXPECT_EQ(GlyphIndex('a', false), 36);
    EXPECT_EQ(GlyphIndex('0', false), 62);
    EXPECT_EQ(GlyphIndex('9', false), 71);
}

TEST(GlyphTable, CapitalsDigitsAndLettersSitOnRowThree) {
    const std::string descenders = "gjpqy";
    for (char c = 'A'; c <= 'Z'; ++c) {
        const int g = GlyphIndex(c, false);
        EXPECT_TRUE(RowLit(g, 3)) << c;
        EXPECT_FALSE(RowLit(g, 0) || RowLit(g, 1)) << c;
        for (int r = 12; r < 16; ++r) EXPECT_FALSE(RowLit(g, r)) << c;
    }
    for (char c = '0'; c <= '9'; ++c) {
        const int g = GlyphIndex(c, false);
        EXPECT_TRUE(RowLit(g, 3)) << c;
        EXPECT_FALSE(RowLit(g, 0) || RowLit(g, 1) || RowLit(g, 2)) << c;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        const int g = GlyphIndex(c, false);
        const bool down = descenders.find(c) != std::string::npos;
        // Tests both directions: each of the five descenders must reach below row 2, and no other
        // small letter may.
        EXPECT_EQ(RowLit(g, 0) || RowLit(g, 1), down) << c;
        if (!down) {
            EXPECT_TRUE(RowLit(g, 3)) << c;
        }
    }
}

TEST(TextLayout, CentresLabelsAboveTheTopRingAndBelowTheBottom) {
    struct Case {
        const char* text;
        bool above;
        float x, y;
    };
    // The four shifts fit 4.5 plus 9 for each whole pair among the characters after the first:
    // five characters give 2 * 9 + 4.5 = 22.5, four give 1 * 9 + 4.5 = 13.5, and one or none gives
    // 4.5. An even number is therefore not quite centred.
    for (const Case& c : {Case{"ABCDE", true, -22.5f, 8.0f}, Case{"ABCD", false, -13.5f, -24.0f},
                          Case{"A", true, -4.5f, 8.0f}, Case{"", false, -4.5f, -24.0f}}) {
        const std::vector<GlyphStep> s = CenteredTextSteps(c.text, c.above);
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(s[0], (GlyphStep{0, c.x, 0.0f})) << c.text;
        EXPECT_EQ(s[1], (GlyphStep{0, 0.0f, c.y})) << c.text;
        // Two moves, then one step per character, so an empty label still gives the two moves.
        EXPECT_EQ(s.size(), 2 + std::string(c.text).size());
    }
}

TEST(TextLayout, GraduationsAreTruncatedIntegersFollowedByTheirUnit) {
    // Truncation goes toward zero, so -5.5 gives -5 and -0.5 gives 0 without a sign. 1e20 is
    // beyond the range of a 64-bit integer and must still come out with all its digits.
    EXPECT_EQ(GraduationLabel(512.9), "512");
    EXPECT_EQ(GraduationLabel(-5.5), "-5");
    EXPECT_EQ(GraduationLabel(-0.5), "0");
    EXPECT_EQ(GraduationLabel(300), "300");
    EXPECT_EQ(GraduationLabel(1e20), "100000000000000000000");
    const std::vector<GlyphStep> s = GraduationTextSteps("512", 'K');
    // The shift is that of three characters, 9 + 4.5: the unit behind the number is not counted,
    // so it hangs on the right.
    EXPECT_EQ(s[0], (GlyphStep{0, -13.5f, 0.0f}));
    EXPECT_EQ(s[1], (GlyphStep{0, 0.0f, -8.0f}));
    // By the table's order 5 is 62 + 5 = 67, 1 is 63, 2 is 64, and K is 10 + 10 = 20.
    EXPECT_EQ(Glyphs(s, 2), (std::vector<GlyphStep>{{67, 9, 0}, {63, 9, 0}, {64, 9, 0}, {20, 9, 0}}));
    // A unit that is not a capital draws nothing.
    EXPECT_EQ(GraduationTextSteps("-5", 'c').size(), 4u);
}

TEST(TextLayout, CharactersOutsideTheFontTakeNoRoom) {
    const std::vector<GlyphStep> label = CenteredTextSteps("A_B:(C)", true);
    EXPECT_EQ(Glyphs(label, 2), (std::vector<GlyphStep>{{10, 9, 0}, {11, 9, 0}, {12, 9, 0}}));
    // The legend knows brackets, parentheses, plus and bar.
    const std::vector<GlyphStep> legend = LegendTextSteps("[A]+(b)|_", false);
    // The legend is not centred: a single move comes first, hence the 1 given to Glyphs below. Of
    // the nine characters "_" alone is dropped, and b is 36 + 1 = 37.
    EXPECT_EQ(legend[0], (GlyphStep{0, 0.0f, -24.0f}));
    EXPECT_EQ(Glyphs(legend, 1), (std::vector<GlyphStep>{{4, 9, 0}, {10, 9, 0}, {5, 9, 0}, {8, 9, 0}, {6, 9, 0},
                                                          {37, 9, 0}, {7, 9, 0}, {9, 9, 0}}));
}
