#pragma once
// The .t3d reader: a head (units, component names and molar masses, the
// temperature range), phase domains as stacks of isothermal sections,
// experimental points by author key, the authors' bibliography and experimental
// lines, read into a 3D ternary model.
//
// The file is cleaned first (blank lines, '#' lines and "<COM" ... "</COM"
// blocks go) and then walked by line index. A failure abandons the read with an
// exception (a file that cannot be read, a comment block or head cut short by
// the end of the file, a block that the file ends inside of, a point or line
// field that is not a number); what was read until then is left in the model.
#include "diagram3d/ternaire3D.h"
#include "platform/textfile.h"

#include <deque>
#include <string>

// Reads the file at `path` into the model; baseInverted exchanges B and C.
void ReadT3D(bool baseInverted, const std::string& path, ternaire3D& model);
// The same on the lines of a file.
void ReadT3DLines(bool baseInverted, platform::LineList lines, ternaire3D& model);

// The line at i, or the list-index error that a read past the end of the list gives.
std::string_view LineAt(const platform::LineList& lines, size_t i);

// scanf-style "%lf" conversions on one line, a point as decimal separator: the
// first that fails stops the scan and leaves that value and the following ones
// as they were. Returns how many were read.
int ScanNumbers(std::string_view line, double* values, int count);

// The cleaning, in place.
void RemoveComments(platform::LineList& lines);
// The head, from the first line that starts with "<HEAD>"; nothing when none does.
void ReadT3DHead(bool baseInverted, const platform::LineList& lines, ternaire3D& model);
// Reads the block that starts at line i ("<DOMAIN>") into `domain`; returns the
// index of the line after its closing line.
int ReadDomainBlock(bool baseInverted, domaine3D& domain, const platform::LineList& lines, int i);

// Puts a section in the order the surfaces expect: OrientBiSection for kind
// 'B', OrientTriSection for the others. `previous` is the block's last oriented
// triangle, all zero before the first.
void OrientSection(coupe3D& s, char kind, point3D previous[3], bool sameNames);
// First tie-line turned the right way (the curves exchanged when the two phase
// names are equal, both reversed otherwise); closed curves start at the point
// nearest to the A corner. A section of one point is left as it is.
void OrientBiSection(coupe3D& s, bool sameNames);
// The triangle counter-clockwise, then turned to follow `previous` as closely as
// possible; `previous` becomes it. A section of fewer than three points is left
// as it is.
void OrientTriSection(coupe3D& s, point3D previous[3]);

// Distributes the sections of a read domain over new domains with one section
// per level and no gap in their levels, appended to `out`. `read` is left
// without sections.
void SplitDomain(domaine3D& read, std::deque<domaine3D>& out);
