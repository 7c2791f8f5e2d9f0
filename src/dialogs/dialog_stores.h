#pragma once
// What the readers write for the dialogs, kept apart from the widgets so that
// the readers run without windows (tests, fuzzing). Each dialog shows and edits
// its store: the store is the dialog's data, the widgets only present it.
// Texts are CP1252 bytes, as read from the files.
#include "diagram2d/SUnAuteur.h"

#include <memory>
#include <string>
#include <vector>

// The graph-property and system-selection dialog (TDlgTableElement).
struct TableElementStore {
    std::string LabelSysteme;  // system name of the last binary file
};

// The experimental-points dialog (TDlgSelectPtExp).
struct PointsStore {
    // 2D diagrams: the author records the readers created, owned here until the
    // next load clears them.
    std::vector<std::unique_ptr<SUnAuteur>> AuthorRecords;
};

// The 3D line-selection window (TFormSelectionLigneT3D).
struct LinesStore {};

struct DialogStores {
    TableElementStore table;
    PointsStore points;
    LinesStore lines;
};

// The one set of stores of the program.
DialogStores& Stores();
