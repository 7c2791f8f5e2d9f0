#pragma once
// The working copies of a 3D diagram's authors and lines that the ternary-3D
// page of the graph-property dialog edits, made from the model in one of its
// three styles. Free of widgets: the page keeps the copies and hands them back
// to the model (ReplaceAuthors, ReplaceLines) when it is committed.
//
// The copies are made again from the model each time, so a style chosen after
// manual edits starts from the model and the edits are gone. Copied lines are
// new objects that share the model's vertices.
#include "diagram3d/ternaire3D.h"

namespace t3dpage {

// Automatic colour: author i (in key order) gets a black edge, fill
// AutoColorTable[i mod 5], symbol ((i + 5) div 5) mod 6 and size 2; line j
// colour AutoColorTable[j mod 4], style j mod 5 and width (j mod 3) + 1.
void ColourStyle(const ternaire3D& model, AuthorMap& authors, LineVector& lines);

// Automatic black and white: author i gets a white edge, a black fill and
// symbol i mod 6 (its size kept); line j is black, grey or silver by j mod 3,
// its width, pattern, visibility and smoothing kept.
void BlackAndWhiteStyle(const ternaire3D& model, AuthorMap& authors, LineVector& lines);

// Manual: exact copies of the model's authors and lines.
void ExactCopies(const ternaire3D& model, AuthorMap& authors, LineVector& lines);

// The index (0 to 4) of a stipple pattern among the line styles, -1 for a
// pattern that is none of them.
int StyleIndexOf(int pattern);

}  // namespace t3dpage
