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
    // Selected entries of the binary page's unit lists: X 0 mole fraction,
    // 1 mass fraction, 2 mole percent, 3 mass percent; Y 0 kelvin, 1 degree
    // Celsius, 2 degree Fahrenheit.
    int UniteXIndex = 0;
    int UniteYIndex = 0;
    // Names of the lines of the file read last (the items of lineName).
    std::vector<std::string> LineNames;

    // The isotherm page of ternary sections. Title1 and Title2 are its title
    // and information fields. UnitIndex and AxesUnitIndex select in the unit
    // lists unit and axesUnit (0 mole fraction, 1 mass fraction, 2 mole
    // percent, 3 mass percent; -1 none). The name lists hold the names the
    // reader appends after each list's first entry ("All"), so that names[i]
    // is entry i + 1: one-, two- and three-phase domains, points (lineName's
    // names are LineNames above).
    std::string Title1;
    std::string Title2;
    int UnitIndex = -1;
    int AxesUnitIndex = -1;
    std::vector<std::string> MonoNames;
    std::vector<std::string> BiNames;
    std::vector<std::string> TriNames;
    std::vector<std::string> PtNames;

    // The transition page of phase-transition charts: title, comment, the
    // temperature axis's title and unit (0 kelvin, 1 Celsius, 2 Fahrenheit) and
    // the line names after the list's first entry ("All").
    std::string TitreTransition;
    std::string CommentTransition;
    std::string TitreAxeTempTransition;
    int UniteTempTransitionIndex = 0;
    std::vector<std::string> TransitionLineNames;
};

// The entries of the transition page's unit list (CP1252): "T/K - Temperature",
// "t/\xB0C - Temperature", "t/\xB0F - Temperature"; "" outside 0 .. 2.
std::string TemperatureUnitEntry(int index);
// The store side of the transition page's UniteTempTransitionComboBoxChange:
// the axis-title edit takes the text of the selected unit entry.
void TransitionUnitChange(TableElementStore& store);

// The sub-triangle window (TChoixSubTernaire): the texts of its nine number
// fields, Values[i][j] being the amount of component j (A, B, C) in point i,
// and the names of the three points. The window writes them; ApplySubTriangle
// reads them. Checked holds the three points after the window's last
// successful check, each divided by the sum of its values (the outline drawn
// while the model's SubOutline is set).
struct SubTriangleStore {
    std::string Values[3][3];
    std::string PointNames[3] = {"P", "Q", "R"};
    double Checked[3][3] = {};
};

// The experimental-points dialog (TDlgSelectPtExp).
struct PointsStore {
    // 2D diagrams: the author records the readers created, owned here until the
    // next load clears them.
    std::vector<std::unique_ptr<SUnAuteur>> AuthorRecords;
    // What the author list shows: one entry per record (its Label), the selected
    // entry (-1 none; for a 3D diagram entry i is the model's i-th author) and, for it, the reference, edge colour and symbol.
    std::vector<std::string> AuthorList;
    int SelectedAuthor = -1;
    // Counts the fills, so the dialog knows when its list is out of date.
    unsigned Revision = 0;
    // Which side filled the list: the 3D model's authors, or the records.
    bool ListFrom3D = false;
    std::string Journal;
    int ColorValue = 0;
    int SymbolValue = 0;
};

// Frees every author record and empties the list of records.
void ClearAuthorRecords(PointsStore& store);
// Refills the author list from the records: empty when there are none, else
// one entry per record with entry 0 selected and shown.
void FillAuthorList(PointsStore& store);

// The 3D line-selection window (TFormSelectionLigneT3D).
struct LinesStore {
    // The line list (CbListLigne): entry i is the model's line i.
    std::vector<std::string> LineNames;
};

struct DialogStores {
    TableElementStore table;
    PointsStore points;
    LinesStore lines;
    SubTriangleStore subTriangle;
};

// The one set of stores of the program.
DialogStores& Stores();

class ternaire3D;
// The 3D side of the experimental-points dialog's list: the labels of the
// model's authors in key order, nothing selected.
void FillAuthorList(const ternaire3D& model);
// The line-selection window's list: the model's line names in order.
void FillLineList(const ternaire3D& model);
