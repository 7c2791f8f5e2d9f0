#pragma once
// The periodic table as the system-selection page lays it out: one row per
// element in the order of atomic number, "symbol,column,row,name".
#include <string>
#include <vector>

struct ElementRow {
    std::string Symbol;
    int Column = 0;
    int Row = 0;
    std::string Name;
};

// The 118 rows, parsed from their stored text ("He,17,0, Helium" gives the
// name "Helium": the name is one word, leading blanks skipped).
const std::vector<ElementRow>& ElementRows();
