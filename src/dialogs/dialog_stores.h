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
    // The author list (CbListAuteur): one label per entry, and the selected
    // entry (-1 none). For a 3D diagram entry i is the model's i-th author.
    std::vector<std::string> AuthorList;
    int AuthorListIndex = -1;
};

// The 3D line-selection window (TFormSelectionLigneT3D).
struct LinesStore {
    // The line list (CbListLigne): entry i is the model's line i.
    std::vector<std::string> LineNames;
};

struct DialogStores {
    TableElementStore table;
    PointsStore points;
    LinesStore lines;
};

// The one set of stores of the program.
DialogStores& Stores();

class ternaire3D;
// The 3D side of the experimental-points dialog's list: the labels of the
// model's authors in key order, nothing selected.
void FillAuthorList(const ternaire3D& model);
// The line-selection window's list: the model's line names in order.
void FillLineList(const ternaire3D& model);
