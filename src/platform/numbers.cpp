/*
 * Turns doubles and ints into text and back, with a point as decimal separator. For writing,
 * ToDecimal makes a rounded digit string and an exponent, which GeneralText or FloatToStrFixed
 * lays out. For reading, the syntax is checked by hand before a value is accepted; the Try
 * functions report failure by their result, while StrToFloat and StrToInt throw. ReadPlainDecimal
 * is a separate quick path that works on a character range and leaves what it refuses to its
 * caller.
 */
#include "platform/numbers.h"

#include "platform/exceptions.h"
#include "platform/utiles.h"

#include <cerrno>
#include <clocale>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

// Gathers all digits into one integer and counts those after the point: "12.345" gives 12345 /
// 10^3. On false, value and stop are left untouched. Text after the number is no failure; the
// caller has to look at stop.
bool ReadPlainDecimal(const char* p, const char* end, double& value, const char*& stop) {
    static const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // A character below '0' wraps to a large unsigned value, so one comparison checks both ends of
    // the range.
    auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    // Leading zeros are no significant digits; the others all are. More than
    // 19 of them may wrap m around: the number is then refused below anyway.
    const char* q = p;
    while (q < end && *q == '0') ++q;
    unsigned long long m = 0;
    const char* const first = q;
    while (q < end && digit(*q)) m = m * 10 + static_cast<unsigned>(*q++ - '0');
    long digits = q - first;
    bool any = q > p;
    long decimals = 0;
    if (q < end && *q == '.') {
        const char* const f = ++q;
        // While no other digit has been seen, zeros after the point are not significant but still
        // count as decimals: "0.0012" has 2 digits and 4 decimals, giving 12 / 10^4.
        if (m == 0)
            while (q < end && *q == '0') ++q;
        const char* const significant = q;
        while (q < end && digit(*q)) m = m * 10 + static_cast<unsigned>(*q++ - '0');
        digits += q - significant;
        decimals = q - f;
        any = any || q > f;
    }
    // Up to 15 digits stay below 2^53 and powers of ten up to 10^22 are exact doubles, so the
    // division below is the only rounding. The second limit also keeps the index inside kPow10.
    if (!any || digits > 15 || decimals > 22) return false;
    // An exponent, or letters that strtod might read on, go the general way.
    if (q < end && (*q == 'e' || *q == 'E' || *q == 'x' || *q == 'X' || *q == 'p' || *q == 'P')) return false;
    value = static_cast<double>(m) / kPow10[decimals];
    stop = q;
    return true;
}

namespace {

// Decimal digits of |value| rounded to `precision` significant digits, trailing
// zeros removed, with `exponent` such that value = 0.d1d2d3... x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal ToDecimal(double value, int precision) {
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    double a = std::fabs(value);
    // Zero gets exponent 1, so it is laid out as one digit before the point. It never has a sign:
    // -0.001 written with two decimals comes out as "0.00".
    if (a == 0.0) {
        d.digits = "0";
        d.exponent = 1;
        d.negative = false;
        return d;
    }
    char buf[64];
    // One digit stands before the point, hence precision - 1 decimals. 0.25 prints as 2.50...e-01,
    // which becomes digits "25" and exponent 0, read as 0.25 x 10^0.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
    // buf looks like "d.ddddde[+-]xx"
    std::string mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant += *p;
    int e10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    d.digits = mant;
    d.exponent = e10 + 1;
    return d;
}

std::string Special(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The precision only decides here when to switch to 'E' form; the digits are already rounded. At
// precision 15, 1e20 has exponent 21 and gives "1E20", 1e-5 has exponent -4 and gives "0.00001",
// and 800 is digits "8" with exponent 3, filled up with two zeros.
std::string GeneralText(const Decimal& d, int precision) {
    std::string out = d.negative ? "-" : "";
    if (d.exponent > precision || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out += d.digits.substr(1);
        }
        out += 'E';
        out += std::to_string(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent), '0');
        out += d.digits;
        return out;
    }
    const size_t intLen = static_cast<size_t>(d.exponent);
    if (d.digits.size() <= intLen) {
        out += d.digits;
        out.append(intLen - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, intLen);
        out += '.';
        out += d.digits.substr(intLen);
    }
    return out;
}

// Writes value only on success. Blanks are dropped at both ends but refused inside the number.
bool ParseFloat(const std::string& text, double& value) {
    const char* s = text.c_str();
    const char* end = s + text.size();
    while (s < end && *s == ' ') ++s;
    while (end > s && end[-1] == ' ') --end;
    if (s == end) return false;
    std::string clean;
    const char* p = s;
    if (*p == '+' || *p == '-') clean += *p++;
    bool digits = false;
    while (p < end && *p >= '0' && *p <= '9') { clean += *p++; digits = true; }
    if (p < end && *p == '.') {
        clean += *p++;
        while (p < end && *p >= '0' && *p <= '9') { clean += *p++; digits = true; }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!digits) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        clean += 'e';
        ++p;
        if (p < end && (*p == '+' || *p == '-')) clean += *p++;
        bool expDigits = false;
        while (p < end && *p >= '0' && *p <= '9') { clean += *p++; expDigits = true; }
        if (!expDigits) return false;
    }
    if (p != end) return false;
    // strtod honours LC_NUMERIC; the program keeps it at "C" but parse by hand-built
    // text anyway so that a stray locale cannot turn '.' into an error.
    char* stop = nullptr;
    // strtod sets errno but never clears it, so an old ERANGE would be taken for this call's. Only
    // overflow is refused below; a number too small for a double is accepted as the tiny value or
    // zero that strtod returns.
    errno = 0;
    double v = std::strtod(clean.c_str(), &stop);
    if (stop == nullptr || *stop != '\0') return false;
    if (errno == ERANGE && std::isinf(v)) return false;
    value = v;
    return true;
}

}  // namespace

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) return Special(value);
    return GeneralText(ToDecimal(value, 15), 15);
}

std::string FloatToStrFixed(double value, int precision, int digits) {
    if (!std::isfinite(value)) return Special(value);
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    if (digits < 0) digits = 0;
    // Round to `digits` decimals first, then to `precision` significant digits.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", digits, value);
    double rounded = std::strtod(buf, nullptr);
    // For (12.345678, 4, 4) the text step gives 12.3457, and four significant digits make that
    // "1235" with exponent 2, written as "12.3500".
    Decimal d = ToDecimal(rounded, precision);
    // Starts again from the unrounded value: (123456, 4, 2) has exponent 6 and gives "1.235E5".
    if (d.exponent > precision) return GeneralText(ToDecimal(value, precision), precision);
    std::string out = d.negative ? "-" : "";
    if (d.exponent <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out += (static_cast<size_t>(i) < d.digits.size() && d.digits != "0") ? d.digits[i] : '0';
    }
    if (digits > 0) {
        out += '.';
        for (int i = 0; i < digits; ++i) {
            // Negative while still in the zeros after the point: 0.0025 with four decimals has
            // digits "25" and exponent -2, so two zeros come before the 2 and the 5.
            int pos = d.exponent + i;  // index into digits
            char c = '0';
            if (d.digits != "0" && pos >= 0 && static_cast<size_t>(pos) < d.digits.size()) c = d.digits[pos];
            out += c;
        }
    }
    if (out == "-0" || out.rfind("-0.", 0) == 0) {
        bool allZero = out.find_first_not_of("-0.") == std::string::npos;
        if (allZero) out.erase(0, 1);
    }
    return out;
}

bool TryStrToFloat(const std::string& text, double& value) { return ParseFloat(text, value); }

double StrToFloat(const std::string& text) {
    double v = 0;
    if (!ParseFloat(text, v)) throw EConvertError("'" + QuoteText(text) + "' is not a valid floating point value");
    return v;
}

// Skips leading blanks only; a trailing blank makes the text invalid. value is written only on
// success.
bool TryStrToInt(const std::string& text, int& value) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) neg = (*p++ == '-');
    int base = 10;
    if (p < end && *p == '$') { base = 16; ++p; }
    else if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) { base = 16; p += 2; }
    if (p == end) return false;
    long long v = 0;
    for (; p < end; ++p) {
        int dgt;
        if (*p >= '0' && *p <= '9') dgt = *p - '0';
        else if (base == 16 && *p >= 'a' && *p <= 'f') dgt = *p - 'a' + 10;
        else if (base == 16 && *p >= 'A' && *p <= 'F') dgt = *p - 'A' + 10;
        else return false;
        v = v * base + dgt;
        // Lets 2147483648 through because "-2147483648" is a valid int; the check after the sign
        // refuses it when positive. Stopping here also keeps long digit strings from overflowing
        // v.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (neg) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& text) {
    int v = 0;
    if (!TryStrToInt(text, v)) throw EConvertError("'" + QuoteText(text) + "' is not a valid integer value");
    return v;
}

// The fallback also stands in for numbers outside the range of int, not just for texts that are no
// number.
int StrToIntDef(const std::string& text, int fallback) {
    int v = 0;
    return TryStrToInt(text, v) ? v : fallback;
}

std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // The measuring call uses up its argument list, so it gets a copy and ap stays fresh for the
    // writing call.
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One more than the text, for the terminating zero that vsnprintf writes; the second
        // resize takes it off again. An empty result or a formatting error returns an empty
        // string.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), fmt, ap);
        out.resize(static_cast<size_t>(n));
    }
    va_end(ap);
    return out;
}

// Changes the whole process's setting, but only the number category.
void ForceCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace platform
