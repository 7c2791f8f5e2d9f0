#pragma once
// The built-in 8 x 16 bitmap font of the 3D view and the layout of its three
// text kinds. Texts drawn with it keep their size and face the viewer whatever
// the camera does. Pure layout: what the GL side draws is a list of steps.
//
// Glyph order: 0-9 blank . - / [ ] ( ) + |, 10-35 'A'-'Z', 36-61 'a'-'z',
// 62-71 '0'-'9'. Each glyph is 16 bytes, one a pixel row, the bottom row first,
// the most significant bit the leftmost pixel (OpenGL's bitmap layout with an
// unpack alignment of 1); the base line of capitals and digits is row 3.
#include <string>
#include <vector>

constexpr int kGlyphCount = 72;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr float kGlyphAdvance = 9.0f;  // 8 pixels and one between glyphs

// The 16 bytes of glyph i (0 .. kGlyphCount - 1).
const unsigned char* GlyphBits(int i);
// The glyph of a character: the blank, '.', '-', '/', letters and digits in
// every text; '[', ']', '(', ')', '+' and '|' only in legend texts. -1 for any
// other character, which draws nothing and takes no room.
int GlyphIndex(char c, bool legend);

// One bitmap drawn at the raster position, which then moves by (xMove, yMove)
// pixels. Moves alone are the blank glyph with the wanted move.
struct GlyphStep {
    int glyph;
    float xMove, yMove;
    bool operator==(const GlyphStep& o) const { return glyph == o.glyph && xMove == o.xMove && yMove == o.yMove; }
};

// A label centred on its point: above it (8 pixels) when `above`, else below
// (24 pixels, the height of a glyph under the line).
std::vector<GlyphStep> CenteredTextSteps(const std::string& text, bool above);
// A graduation: the text followed by the unit letter ('A'-'Z'; any other
// letter draws nothing), centred one line below the point.
std::vector<GlyphStep> GraduationTextSteps(const std::string& text, char unit);
// A legend line starting at its point, above or below it like a label.
std::vector<GlyphStep> LegendTextSteps(const std::string& text, bool above);

// The text of a graduation: the value truncated toward zero, in decimal digits
// with a leading '-' when negative ("" for a value that is not a number).
std::string GraduationLabel(double value);
