#pragma once
// One bibliographic source (an author) of experimental points with the style its
// points are drawn in. The 2D readers hand these to the experimental-points
// dialog; the 3D model keeps them by value, keyed by an upper-case text.
#include <string>

struct SUnAuteur {
    bool Shown = false;     // its points are drawn (3D: also listed in the legend)
    bool Filled = false;    // 2D symbols filled; the 3D drawing always fills
    int Index = 0;          // 2D: curve holding its points; 3D: running number while reading, then 0
    int EdgeColor = 0;      // colour of the symbol's outline (0x00BBGGRR)
    int FillColor = 0;      // colour of the symbol's body
    int Symbol = 0;         // shape 0 to 5
    int Size = 1;           // symbol size
    int ListPosition = -1;  // 2D: 1-based place in the isotherm page's point list, -1 when not listed
    std::string LegendText; // texts are CP1252 bytes, as read
    std::string Label;
    std::string Reference;
};
