#pragma once
// Number <-> text conversions that behave like the original runtime's:
// the program's files and fields always use a point as decimal separator,
// whatever the user's locale.
#include <string>

namespace platform {

// General format with at most 15 significant digits, fixed from a magnitude of
// 0.00001 up to 15 digits before the point: 0.1 -> "0.1", 800 -> "800",
// 1e20 -> "1E20", 1e-5 -> "0.00001", 9.9e-6 -> "9.9E-6". NaN -> "NAN", inf -> "INF".
std::string FloatToStr(double value);

// Fixed format: the value rounded to `precision` significant digits and to
// `digits` decimals, padded with zeros: (0.25, 4, 4) -> "0.2500", (12.345678, 4, 4) -> "12.3500".
// Values too large for `precision` digits fall back to the general format.
std::string FloatToStrFixed(double value, int precision, int digits);

// Text to double: optional blanks, sign, digits with '.', exponent. Anything else
// throws EConvertError with "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);

// Plain decimals ("12.345", "800", "0.5", no sign) of at most 15 significant
// digits and 22 decimals, read fast: an exact integer divided by an exact
// power of ten, which is the correctly rounded value strtod and from_chars
// give. False for anything else (exponents, long numbers, inf, nan, a hex
// prefix), which the general reading then takes; `stop` is where it ended.
bool ReadPlainDecimal(const char* p, const char* end, double& value, const char*& stop);

// Text to int (decimal, optional sign, or '$' hex); throws EConvertError with
// "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int& value);
int StrToIntDef(const std::string& text, int fallback);

// printf into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Makes number formatting and parsing of the C library use a point: called once
// the application object exists (it may have adopted the user's locale).
void ForceCNumericLocale();

}  // namespace platform
