/*
 * Checks the small text and number helpers on hand-worked values, with most weight on inputs that
 * have no ordinary answer. The text helpers return their result, while the numeric ones overwrite
 * the variables passed in, so those tests set their inputs again before each call.
 */
#include "platform/utiles.h"

#include <gtest/gtest.h>

TEST(FieldAt, SplitsAndReportsMissingFields) {
    const struct {
        const char* text;
        int n;
        const char* sep;
        const char* field;
    } cases[] = {
        {"Al-Cu-Zn", 1, "-", "Al"},
        {"Al-Cu-Zn", 2, "-", "Cu"},
        {"Al-Cu-Zn", 3, "-", "Zn"},
        {"Al-Cu-Zn", 4, "-", "RIEN"},
        {"Al-Cu-Zn", 0, "-", "RIEN"},
        {"A--B", 2, "-", ""},
        {"A--B", 3, "-", "B"},
        {"  12.5   300  ", 2, " ", "300"},
        {"  12.5   300  ", 1, " ", "12.5"},
        {"", 1, "-", "RIEN"},
        {"abc", 1, "", "RIEN"},
        {"   ", 1, " ", ""},
        {" a - b ", 2, "-", "b"},
        {" a - b ", 1, "-", "a "},
        {"Liquid|Fcc", 2, "|", "Fcc"},
    };
    // Fields count from 1, and a number outside the text or an empty separator yields "RIEN". An
    // empty field that exists yields "" instead, as field 2 of "A--B" does.
    for (const auto& c : cases) EXPECT_EQ(FieldAt(c.text, c.n, c.sep), c.field) << c.text << " #" << c.n;
}

TEST(FieldAt, HighBytesAreNotBlanks) {
    // CP1252 letters (bytes above 127) stay in the field.
    EXPECT_EQ(FieldAt("\xE9t\xE9-b", 1, "-"), "\xE9t\xE9");
}

TEST(CountChar, CountsUpToTheEnd) {
    EXPECT_EQ(CountChar("Al-Cu", '-'), 1);
    EXPECT_EQ(CountChar("Al-Cu-Mg", '-'), 2);
    EXPECT_EQ(CountChar("", '-'), 0);
}

TEST(LineThroughPoints, VerticalHorizontalAndSloped) {
    const struct {
        double x1, y1, x2, y2, m, p;
        bool vertical;
    } cases[] = {
        {1, 2, 1, 5, 1, 0, true},
        {0, 3, 2, 3, 0, 3, false},
        {0, 0, 2, 4, 2, 0, false},
        {1, 1, 3, 0, -0.5, 1.5, false},
    };
    for (const auto& c : cases) {
        double m = -9, p = -9;
        // Each output starts at a value the case does not expect, so one left unwritten fails.
        bool v = !c.vertical;
        LineThroughPoints(m, p, v, c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(m, c.m);
        EXPECT_DOUBLE_EQ(p, c.p);
        EXPECT_EQ(v, c.vertical);
    }
}

TEST(Normalize, ScalesToOneAndLeavesZeroSums) {
    double a = 1, b = 1, c = 2;
    Normalize3(a, b, c);
    EXPECT_DOUBLE_EQ(a, 0.25);
    EXPECT_DOUBLE_EQ(b, 0.25);
    EXPECT_DOUBLE_EQ(c, 0.5);
    a = b = c = 0;
    Normalize3(a, b, c);
    // Dividing by the zero sum would give NaN, which compares unequal to 0.
    EXPECT_EQ(a + b + c, 0);
    a = 1, b = -1;
    Normalize2(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    a = 3, b = 1;
    Normalize2(a, b);
    EXPECT_DOUBLE_EQ(a, 0.75);
}

TEST(MassToMole, ConvertsWithTheMolarMasses) {
    double wa = 0.5, wb = 0.5;
    MassToMole2(wa, wb, 1, 3);
    // 0.5/1 and 0.5/3 stand as 3 to 1, hence 0.75 and 0.25.
    EXPECT_DOUBLE_EQ(wa, 0.75);
    EXPECT_DOUBLE_EQ(wb, 0.25);
    wa = 0.5, wb = 0.5;
    MassToMole2(wa, wb, 0, 3);
    EXPECT_EQ(wa, 0.5);
    EXPECT_EQ(wb, 0.5);
    wa = 0, wb = 0;
    MassToMole2(wa, wb, 1, 3);
    EXPECT_EQ(wa + wb, 0);
    double a = 1.0 / 3, b = 1.0 / 3, c = 1.0 / 3;
    MassToMole3(a, b, c, 10, 20, 30);
    // Equal masses over 10, 20 and 30 give moles as 6:3:2, eleven parts in all.
    EXPECT_NEAR(a, 6.0 / 11, 1e-15);
    EXPECT_NEAR(b, 3.0 / 11, 1e-15);
    EXPECT_NEAR(c, 2.0 / 11, 1e-15);
    a = b = c = 1.0 / 3;
    MassToMole3(a, b, c, 10, 0, 30);
    // Exact comparison works here because a zero molar mass leaves the input untouched.
    EXPECT_EQ(a, 1.0 / 3);
}

TEST(SwapDoubles, Exchanges) {
    double a = 1, b = 2;
    SwapDoubles(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}
