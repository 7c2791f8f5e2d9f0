/*
 * Checks the conversions between numbers and text that files, fields and error messages rely on.
 * Formatting is compared as exact text, in the general and the fixed form. Parsing is tried
 * through the throwing, the default-giving and the bool-returning calls, with the error messages
 * compared byte for byte. The last test changes the locale of the whole process and has to put it
 * back.
 */
#include "platform/exceptions.h"
#include "platform/numbers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

// Fifteen significant digits hide binary rounding: 300.0 - 273.15 is slightly more than 26.85 as a
// double, yet prints as 26.85. Plain notation holds from 0.00001 up to fifteen whole digits;
// 9.9e-6 and 1e15 fall outside and take an exponent.
TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},           {0.1, "0.1"},          {800, "800"},         {-0.2, "-0.2"},
        {1e20, "1E20"},     {1.5e-5, "0.000015"},  {1e-4, "0.0001"},     {1e-5, "0.00001"},  {9.9e-6, "9.9E-6"},     {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},     {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"},
        {26.85, "26.85"},   {300.0 - 273.15, "26.85"},       {1234.5, "1234.5"},   {-1e-10, "-1E-10"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.text) << c.v;
    EXPECT_EQ(FloatToStr(NAN), "NAN");
    EXPECT_EQ(FloatToStr(INFINITY), "INF");
    EXPECT_EQ(FloatToStr(-INFINITY), "-INF");
}

// Precision counts significant digits and is applied first: 12.345678 at 4 becomes 12.35, then is
// padded to 12.3500. A negative value that rounds to zero loses its sign.
TEST(FloatToStrFixed, RoundsToPrecisionThenPadsDecimals) {
    const struct {
        double v;
        int precision, digits;
        const char* text;
    } cases[] = {
        {0.25, 4, 4, "0.2500"},     {12.345678, 4, 4, "12.3500"}, {0.123456, 4, 4, "0.1235"},
        {1234.5678, 6, 2, "1234.57"}, {25, 4, 4, "25.0000"},     {300, 6, 2, "300.00"},
        {-0.00001, 4, 4, "0.0000"},   {0, 4, 4, "0.0000"},        {-2.5, 4, 2, "-2.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStrFixed(c.v, c.precision, c.digits), c.text) << c.v;
}

TEST(StrToFloat, AcceptsPlainNumbersOnly) {
    const struct {
        const char* text;
        double v;
    } good[] = {{"1.5", 1.5}, {" 2 ", 2}, {"-3e2", -300}, {".5", 0.5}, {"5.", 5}, {"+7", 7}, {"1E-3", 0.001}};
    for (const auto& c : good) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.v) << c.text;
    // C's strtod would take 0x10, nan and inf, so these must be refused explicitly; 1e999 is well
    // formed but too large for a double.
    for (const char* bad : {"", " ", "abc", "1,5", "1.5x", "e3", "1e", "--1", "0x10", "nan", "inf", "1e999"}) {
        double v = 42;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
        // A failed try leaves the caller's variable as it was.
        EXPECT_EQ(v, 42);
    }
    try {
        StrToFloat("12,5");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12,5' is not a valid floating point value");
    }
}

TEST(StrToFloat, AQuotedTextShowsItsControlCharactersAndStaysWhole) {
    // Some literals are split after an escape because C++ would otherwise take the next digit into
    // it: "\05" is one byte. The explicit length 5 keeps the zero byte inside the string.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {std::string("20.\0" "5", 5), "'20.\\05' is not a valid floating point value"},
        {"1\t2\r\n", "'1\\t2\\r\\n' is not a valid floating point value"},
        {"\x1B" "7\x7F", "'\\x1B7\\x7F' is not a valid floating point value"},
        {"d\xE9j\xE0", "'d\xE9j\xE0' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << c.message;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        StrToInt(std::string("4\0" "2", 3));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'4\\02' is not a valid integer value");
    }
}

TEST(StrToInt, DecimalAndHex) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    // A leading $ marks hexadecimal: 1 x 16 + 15 = 31.
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToIntDef("x", 5), 5);
    // Above 2147483647, the largest 32-bit int, the default comes back instead of a wrapped value.
    EXPECT_EQ(StrToIntDef("3000000000", 5), 5);
    EXPECT_THROW(StrToInt("4.5"), EConvertError);
    EXPECT_THROW(StrToInt(""), EConvertError);
}

// Files and fields always use a point, whatever the user's locale: the
// application forces the C library's numeric locale back to "C".
TEST(NumericLocale, FrenchLocaleIsUndoneForNumbers) {
    ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr) << "the fr_FR.UTF-8 locale is not installed";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1,5");  // French really is in force
    ForceCNumericLocale();
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1.5");
    double v = 0;
    std::sscanf("2.25", "%lf", &v);
    EXPECT_EQ(v, 2.25);
    EXPECT_EQ(FloatToStr(0.5), "0.5");
    EXPECT_EQ(StrToFloat("0.5"), 0.5);
    // LC_ALL was set for the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}
