#pragma once
// What the isotherm page of the graph-property dialog writes into a 2D model:
// the line styles of the one-, two- and three-phase boundaries and of the
// lines, the filled domains built from those boundaries, and the symbols of the
// authors' points. Free of widgets: the page reads its controls into the
// choices below and hands them here; the benchmarks call the same code.
//
// Curves are addressed in the display copy, run by run: the run of kind k
// starts at the first curve whose kind is at least k and goes on while the kind
// is exactly k (the readers sort a section's curves by kind). Every style
// written to a curve of the display copy is written to the curve it was copied
// from as well, and every drawn polygon gets a twin of the same points taken
// from those untransformed curves, which the ternary transforms use to undo a
// rotation. A model without a display copy (a binary diagram) has no runs.
#include "diagram2d/SUnAuteur.h"
#include "diagram2d/TDiagramGraph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The colours of the automatic presets, in their order. The isotherm page
// fills the i-th author's symbols with PointColorTable[i mod 5]; the ternary-3D
// page and the default 3D authors take theirs from AutoColorTable.
extern const std::array<int, 15> AutoColorTable;
extern const std::array<int, 5> PointColorTable;

namespace isotherm {

// The four entries of the page's unit lists; the text is also the subtitle.
struct UnitEntry {
    const char* text;
    bool mole;
    bool percent;
};
// Entry 0 to 3, null outside.
const UnitEntry* Unit(int index);

// A pen as the page stores it: style 0 to 4 and the width list's index (entry
// "1" is width 0).
struct CurvePen {
    int style = 0;
    int width = 0;
    int colour = 0;
};

// The choice of a name list: -1 no entry selected (what is typed matches no
// entry), 0 every curve of the kind, any other entry the curves and the
// filled domain called `name`.
struct NameChoice {
    int entry = -1;
    std::string name;
};

// One- and three-phase domains.
struct DomainStyle {
    NameChoice choice;
    CurvePen line;
    int fill = 0xFFFFFF;  // white: no filled domain
};

struct TwoPhaseStyle {
    NameChoice choice;
    CurvePen line;  // the boundaries and the polygons' outline
    CurvePen tie;
    bool tieVisible = true;
    int fill = 0xFFFFFF;
};

struct LineStyle {
    NameChoice choice;
    CurvePen pen;
    bool visible = true;
};

// The point tab. A value of -1 (or a false has-flag) means its control has no
// selection.
struct PointStyle {
    int entry = -1;  // 0 every author, k > 0 the author listed at k
    int style = 0;   // the page's style: 0 automatic colour, 1 black and white, 2 manual
    int symbol = -1;
    int sizeIndex = -1;  // the size list's index: size = index + 1
    bool hasEdge = false, hasFill = false;
    int edge = 0, fill = 0;
};

// What an automatic style sets on the page (the manual style sets nothing).
struct Preset {
    int background;
    int gridColour;
    DomainStyle mono, tri;
    TwoPhaseStyle bi;
    LineStyle line;  // its visibility is not the preset's
    bool pointColours;  // the point edge and fill lists get black (else no selection)
};
// Style 0 automatic colour, 1 automatic black and white.
Preset AutomaticPreset(int style);

// Kind 1 or 3 with its pair of polygon lists.
void ApplyDomain(TDiagramGraph& g, int kind, const DomainStyle& s);
void ApplyTwoPhase(TDiagramGraph& g, const TwoPhaseStyle& s);
void ApplyLines(TDiagramGraph& g, const LineStyle& s);
// The authors of the experimental-points dialog, in their order.
void ApplyPoints(TDiagramGraph& g, const std::vector<std::unique_ptr<SUnAuteur>>& authors, const PointStyle& s);

// The drawn polygon list of kind 1, 2 or 3 and its twins.
std::vector<UneSurface>& Drawn(TDiagramGraph& g, int kind);
std::vector<UneSurface>& Twins(TDiagramGraph& g, int kind);
// The first drawn polygon of the kind called `name`, or null.
const UneSurface* FirstPolygon(const TDiagramGraph& g, int kind, const std::string& name);

}  // namespace isotherm
