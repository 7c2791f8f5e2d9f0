#pragma once
// Colour values as the program stores them: 0x00BBGGRR (blue, green, red bytes
// from high to low), the form library's convention, also used in files.
#include <QColor>

namespace platform {

QColor ToQColor(int color);
int FromQColor(const QColor& color);

// The sixteen basic colours.
enum : int {
    clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
    clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
    clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
    clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
};

}  // namespace platform
