/*
 * Turns the text lines of a 3D diagram file into the model: head data, phase domains, experimental
 * points, authors and lines. ReadT3DLines drives the work: it empties the old points, authors and
 * lines, strips comments, reads the head, then goes from block to block, each branch leaving the
 * index just behind its block. A domain block is first read into one temporary domain, whose
 * sections are centred, oriented and filed by temperature; SplitDomain then moves them into
 * separate domains. These gather in a local deque and enter the model after the last block.
 */
#include "diagram3d/read_t3d.h"

#include "diagram2d/dialog_stores.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/utiles.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

using platform::LineList;

namespace {

// Control characters count as blanks too. The unsigned cast keeps bytes above 127 from turning
// negative and being trimmed. The result is a view into s and lives no longer than its text.
std::string_view Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool Contains(std::string_view s, const char* tag) { return s.find(tag) != std::string_view::npos; }

std::string UpperTrimmed(std::string_view s) { return UpperText(Trimmed(s)); }

bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%lf": blanks skipped, then a number; false (p and v untouched) when there
// is none. Plain decimal numbers take the fast conversion; what it does not
// take (a '+' sign, hexadecimal, out of range) goes to strtod, as scanf would.
bool ScanNumber(const char*& p, const char* end, double& v) {
    const char* q = p;
    while (q < end && IsScanSpace(*q)) ++q;
    double x = 0;
    // Most numbers of a data line are plain decimals, read without the
    // library's general parser (the same value).
    {
        const bool negative = q < end && *q == '-';
        const char* stop = nullptr;
        // The minus sign is stepped over and applied afterwards: "-0.25" is converted as 0.25 and
        // then negated.
        if (platform::ReadPlainDecimal(q + negative, end, x, stop)) {
            v = negative ? -x : x;
            p = stop;
            return true;
        }
    }
    const std::from_chars_result r = std::from_chars(q, end, x);
    // For "0x1A" from_chars stops after the 0 and reports success; the check for a following x
    // sends such text to strtod instead of accepting 0.
    const bool plain = r.ec == std::errc() && !(r.ptr < end && (*r.ptr == 'x' || *r.ptr == 'X'));
    if (plain) {
        v = x;
        p = r.ptr;
        return true;
    }
    // strtod reads up to a NUL: it gets the rest of this line only (a line of
    // the list is a view, the next line's bytes follow it).
    if (q == end) return false;
    const std::string rest(q, end);
    char* stop = nullptr;
    x = std::strtod(rest.c_str(), &stop);
    if (stop == rest.c_str()) return false;
    v = x;
    // The length strtod consumed in the copy is carried over to the original line.
    p = q + (stop - rest.c_str());
    return true;
}

// Needs NUL-terminated text. When only blanks are left, token keeps its old value, though p has
// moved past them.
bool ScanToken(const char*& p, std::string& token) {
    while (*p && IsScanSpace(*p)) ++p;
    const char* b = p;
    while (*p && !IsScanSpace(*p)) ++p;
    if (p == b) return false;
    token.assign(b, p);
    return true;
}

// "%s %lf": a name and its molar mass.
void ScanNameAndMass(std::string_view view, std::string& name, double& mass) {
    const std::string line(view);  // scanned up to its NUL
    const char* p = line.c_str();
    if (!ScanToken(p, name)) return;
    // The mass keeps its previous value when no number follows the name.
    ScanNumber(p, line.c_str() + line.size(), mass);
}

// Fields separated by single blanks: the text up to the next blank, the rest of
// the line for the last one.
std::string_view NextField(std::string_view& rest) {
    // Two blanks in a row give an empty field between them, unlike ScanToken, which skips runs of
    // blanks.
    const size_t q = rest.find(' ');
    const std::string_view field = rest.substr(0, q);
    rest = q == std::string_view::npos ? std::string_view() : rest.substr(q + 1);
    return field;
}

double FieldNumber(std::string_view field) { return platform::StrToFloat(std::string(field)); }

// a b c T of a point or line vertex; b and c exchanged when the base is inverted.
point4D ParseVertex(std::string_view rest, bool baseInverted) {
    // Each call cuts one field off rest, so the reads are separate statements; as arguments of a
    // single call their order would not be fixed.
    const double a = FieldNumber(NextField(rest));
    double b = FieldNumber(NextField(rest));
    double c = FieldNumber(NextField(rest));
    const double t = FieldNumber(rest);
    if (baseInverted) std::swap(b, c);
    return point4D(a, b, c, t);
}

point3D ScenePointAt(double a, double b, double c, bool baseInverted, double t) {
    point3D p = baseInverted ? point3D(a, c, b) : point3D(a, b, c);
    ProjectComposition(p);
    // Set after the projection, which puts z to 0.
    p.z = t;
    return p;
}

// Compares first and last points exactly, so both curves must be non-empty. A section of a single
// tie-line counts as closed.
bool Closed(const coupe3D& s) {
    return SamePoint(s.Curve1.front(), s.Curve1.back()) && SamePoint(s.Curve2.front(), s.Curve2.back());
}

// Squared distance in the composition plane. z is left out because sections of different
// temperatures are compared by position alone, and comparing squares needs no root.
double PlaneDistance2(const point3D& p, const point3D& q) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy;
}

// A new domain with the kind, names, colour and visibility of the read one.
domaine3D LikeRead(const domaine3D& read) {
    // Sections, triangles and the remaining settings start at their defaults; only what the file
    // block determines is carried over.
    domaine3D d;
    d.Kind = read.Kind;
    d.Name1 = read.Name1;
    d.Name2 = read.Name2;
    d.Name3 = read.Name3;
    d.Color = read.Color;
    d.Visible = read.Visible;
    return d;
}

// Takes a section out of its node in the read domain.
coupe3D* Take(SectionNode* node) { return std::exchange(node->Section, nullptr); }

}  // namespace

// A block without its closing tag ends here in an exception, not in a read beyond the list.
std::string_view LineAt(const LineList& lines, size_t i) {
    if (i >= lines.size())
        throw platform::Exception(platform::Format("List index out of bounds (%zu)", i));
    return lines[i];
}

// Returns how many numbers were read. Entries from that index on keep their old values, which
// callers use as defaults.
int ScanNumbers(std::string_view line, double* values, int count) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (int k = 0; k < count; ++k)
        if (!ScanNumber(p, end, values[k])) return k;
    return count;
}

void RemoveComments(LineList& lines) {
    // Compacts in place: kept never runs ahead of i, so no line is overwritten before it has been
    // looked at.
    size_t kept = 0;
    size_t i = 0;
    while (i < lines.size()) {
        const std::string_view t = Trimmed(lines[i]);
        if (t.empty() || t[0] == '#') {
            ++i;
        } else if (StartsWith(t, "<COM")) {
            // The closing line is looked for from the next line on; if none follows, LineAt
            // throws.
            size_t end = i + 1;
            while (!StartsWith(Trimmed(LineAt(lines, end)), "</COM")) ++end;
            i = end + 1;
        } else {
            if (kept != i) lines.Set(kept, lines[i]);
            ++kept;
            ++i;
        }
    }
    lines.resize(kept);
}

// The entries are found by fixed distance from the <HEAD> line, so comments and empty lines must
// be gone before. Without a head the model stays as it was; a head cut short throws.
void ReadT3DHead(bool baseInverted, const LineList& lines, ternaire3D& model) {
    size_t h = 0;
    while (h < lines.size() && !StartsWith(Trimmed(lines[h]), "<HEAD>")) ++h;
    if (h == lines.size()) return;

    // "%c %c": the composition unit, then the temperature-unit letter.
    const std::string units(Trimmed(LineAt(lines, h + 3)));
    if (!units.empty()) {
        model.DataUnit = model.DisplayUnit = units[0];
        size_t k = 1;
        while (k < units.size() && IsScanSpace(units[k])) ++k;
        if (k < units.size()) model.TemperatureUnit = units[k];
    }
    ScanNameAndMass(LineAt(lines, h + 4), model.NameA, model.MassA);
    // With an inverted base the second component of the file becomes C and the third B, matching
    // the exchange of b and c in the compositions.
    if (baseInverted) {
        ScanNameAndMass(LineAt(lines, h + 5), model.NameC, model.MassC);
        ScanNameAndMass(LineAt(lines, h + 6), model.NameB, model.MassB);
    } else {
        ScanNameAndMass(LineAt(lines, h + 5), model.NameB, model.MassB);
        ScanNameAndMass(LineAt(lines, h + 6), model.NameC, model.MassC);
    }
    // Preset with the model's own limits, so a number missing from the line leaves that limit
    // unchanged.
    double range[2] = {model.Tmin, model.Tmax};
    ScanNumbers(LineAt(lines, h + 7), range, 2);
    model.Tmin = range[0];
    model.Tmax = range[1];
}

// start is the index of the <DOMAIN> line; the result is the index after </DOMAIN>. Kind and names
// come first, then for each section a temperature line followed by its composition lines.
int ReadDomainBlock(bool baseInverted, domaine3D& domain, const LineList& lines, int start) {
    size_t i = static_cast<size_t>(start);
    const std::string kind = UpperTrimmed(LineAt(lines, i + 1));
    // A kind with none of these words stays 'X', and its sections are then treated as triangles.
    if (Contains(kind, "MONO")) domain.Kind = 'M';
    else if (Contains(kind, "BI")) domain.Kind = 'B';
    else if (Contains(kind, "TRI")) domain.Kind = 'T';

    std::string names = UpperTrimmed(LineAt(lines, i + 2));
    // Bars separate the names as blanks do: "LIQ|FCC" gives two tokens. Names that are missing
    // keep their " ".
    for (char& c : names)
        if (c == '|') c = ' ';
    const char* p = names.c_str();
    if (ScanToken(p, domain.Name1) && ScanToken(p, domain.Name2)) ScanToken(p, domain.Name3);
    if (domain.Kind == 'B') domain.Name3 = " ";
    const bool sameNames = domain.Name1 == domain.Name2;
    const char kindLetter = domain.Kind;

    // Scan results carry over from line to line when a scan finds fewer numbers.
    double t = 0;
    double v[6] = {0, 0, 0, 0, 0, 0};
    // All three start at the origin; OrientTriSection recognises the block's first triangle by
    // this coincidence.
    point3D previous[3];
    std::vector<point3D> curve1, curve2;

    auto complete = [&] {
        const size_t k = curve1.size();
        // A triangle needs three points; a tie-line section needs one.
        if (k == 0 || (kindLetter != 'B' && k < 3)) return;
        // The unique_ptr owns the section until the domain takes it over, so an exception on the
        // way frees it.
        auto s = std::make_unique<coupe3D>(t, static_cast<int>(k), curve1.data(), curve2.data());
        // The centre comes before the orientation: for 'B' it depends on the first and last
        // tie-lines, and OrientBiSection may start a closed curve at another one.
        ComputeSectionCentre(*s, kindLetter);
        OrientSection(*s, kindLetter, previous, sameNames);
        AddSection(domain, s.release());
    };

    i += 3;
    for (;;) {
        const std::string_view temperatureLine = LineAt(lines, i);
        if (Contains(temperatureLine, "</DOMAIN>")) return static_cast<int>(i + 1);
        ScanNumbers(temperatureLine, &t, 1);
        ++i;
        // A temperature with no composition lines before the end of the block adds no section.
        if (Contains(LineAt(lines, i), "</DOMAIN>")) return static_cast<int>(i + 1);
        curve1.clear();
        curve2.clear();
        for (;;) {
            ScanNumbers(LineAt(lines, i), v, 6);
            // Compositions are below 10, temperatures 10 or more: this line is
            // the next section's temperature.
            if (v[0] >= 10.0) {
                complete();
                break;
            }
            curve1.push_back(ScenePointAt(v[0], v[1], v[2], baseInverted, t));
            // A three-phase line has no second composition; a filler point keeps both curves
            // equally long, as the section constructor copies the same count from each.
            curve2.push_back(kindLetter == 'T' ? ScenePointAt(0, 0, 0, false, t)
                                               : ScenePointAt(v[3], v[4], v[5], baseInverted, t));
            ++i;
            if (Contains(LineAt(lines, i), "</DOMAIN>")) {
                complete();
                return static_cast<int>(i + 1);
            }
        }
    }
}

void OrientSection(coupe3D& s, char kind, point3D previous[3], bool sameNames) {
    if (kind == 'B') OrientBiSection(s, sameNames);
    else OrientTriSection(s, previous);
}

// Brings the tie-lines into one sense of travel, then gives closed curves a common starting point.
// Sections with fewer than two tie-lines have no direction and are left alone.
void OrientBiSection(coupe3D& s, bool sameNames) {
    const size_t n = static_cast<size_t>(s.Count);
    if (n < 2 || s.Curve1.size() < n || s.Curve2.size() < n) return;
    std::vector<point3D>& c1 = s.Curve1;
    std::vector<point3D>& c2 = s.Curve2;

    const point3D& p = c1[0];
    const point3D& q = c2[0];
    const double mx = (c1[1].x + c2[1].x) / 2.0, my = (c1[1].y + c2[1].y) / 2.0;
    // Positive when the middle of the second tie-line lies left of the direction from q to p. With
    // q (0, 0), p (1, 0) and middle (0.5, 1) it is 1 and the order stays; with middle (0.5, -1) it
    // is -1 and the section is turned.
    const double cross = (p.x - q.x) * (my - q.y) - (p.y - q.y) * (mx - q.x);
    if (!(cross > 0)) {
        // With equal names the two curves are interchangeable and can be swapped. With different
        // names each curve has to stay with its phase, so the order of the tie-lines is reversed
        // instead.
        if (sameNames) {
            std::swap(c1, c2);
        } else {
            std::reverse(c1.begin(), c1.end());
            std::reverse(c2.begin(), c2.end());
        }
    }

    if (!Closed(s)) return;
    // Closed curves start at the point nearest to the A corner.
    double best = 2500;
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        for (const point3D* pt : {&c1[i], &c2[i]}) {
            const double d = pt->x * pt->x + (pt->y - 25.0) * (pt->y - 25.0);
            // The starting 2500 is above the squared distance of any point in the triangle from A,
            // the largest being 1875 at B and C. The strict comparison keeps the first of equally
            // near tie-lines.
            if (d < best) {
                best = d;
                start = i;
            }
        }
    }
    if (start == 0) return;
    for (std::vector<point3D>* curve : {&c1, &c2}) {
        // The curve is rewritten in place, so the rotation reads from a copy.
        const std::vector<point3D> old = *curve;
        std::vector<point3D>& c = *curve;
        size_t k = 0;
        for (size_t j = start; j < n; ++j) c[k++] = old[j];
        // Starts at 1 because old[0] repeats the last point, already copied. With P0 P1 P2 P3 P0
        // and start 2 the result is P2 P3 P0 P1 P2, closed again by the final assignment.
        for (size_t j = 1; j < start; ++j) c[k++] = old[j];
        c[k] = old[start];
    }
}

void OrientTriSection(coupe3D& s, point3D previous[3]) {
    if (s.Count < 3 || s.Curve1.size() < 3) return;
    point3D* p = s.Curve1.data();
    // A negative cross product means clockwise; exchanging two corners makes it counter-clockwise.
    // For (0, 0), (0, 1), (1, 0) it is -1, so the last two change places.
    if ((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x) < 0) std::swap(p[1], p[2]);

    // When the three previous points coincide (the block's first section) every
    // turn lies at the same distance from them; summing in another order could
    // still make one sum an ulp smaller, so the order is kept outright.
    int turn = 0;
    const bool coincide = previous[0].x == previous[1].x && previous[0].y == previous[1].y &&
                          previous[0].x == previous[2].x && previous[0].y == previous[2].y;
    if (!coincide) {
        // Above any possible sum inside the triangle: three squared distances of at most 1875 give
        // 5625.
        double best = 15000;
        for (int r = 0; r < 3; ++r) {
            double d = 0;
            // Only the three cyclic turns are tried, since any other permutation would undo the
            // winding set above.
            for (int k = 0; k < 3; ++k) d += PlaneDistance2(p[(r + k) % 3], previous[k]);
            if (d < best) {
                best = d;
                turn = r;
            }
        }
    }
    if (turn != 0) {
        // Turn 1 makes P0 P1 P2 into P1 P2 P0.
        const point3D old[3] = {p[0], p[1], p[2]};
        for (int k = 0; k < 3; ++k) p[k] = old[(turn + k) % 3];
    }
    // Kept for the next section in file order, so that corner k of one triangle corresponds to
    // corner k of the next.
    for (int k = 0; k < 3; ++k) previous[k] = p[k];
}

// Goes up the levels and starts new domains wherever the number of sections per level changes.
// Levels with 1, 1, 2, 2, 1 sections give four domains, provided the first two are both open or
// both closed: one, then two side by side, then one.
void SplitDomain(domaine3D& read, std::deque<domaine3D>& out) {
    SectionNode* q = read.Levels;
    int r = CountSiblings(q);
    while (q && r > 0) {
        if (r == 1) {
            domaine3D d = LikeRead(read);
            // Read before the loop, because Take empties the node. A single chain also ends where
            // sections change between open and closed; the first level always matches itself, so
            // the walk advances.
            const bool closed = Closed(*q->Section);
            while (q && CountSiblings(q) == 1 && Closed(*q->Section) == closed) {
                AddSection(d, Take(q));
                q = q->NextLevel;
            }
            out.push_back(std::move(d));
        } else {
            std::vector<domaine3D> split;
            std::vector<point3D> reference;
            for (SectionNode* n = q; n; n = n->Sibling) {
                split.push_back(LikeRead(read));
                // The centre is copied before Take leaves the node without a section.
                reference.push_back(n->Section->Centre);
                AddSection(split.back(), Take(n));
            }
            q = q->NextLevel;
            while (q && CountSiblings(q) == r) {
                for (SectionNode* n = q; n; n = n->Sibling) {
                    const point3D& c = n->Section->Centre;
                    size_t nearest = 0;
                    double best = PlaneDistance2(reference[0], c);
                    for (size_t j = 1; j < reference.size(); ++j) {
                        const double d = PlaneDistance2(reference[j], c);
                        if (d < best) {
                            best = d;
                            nearest = j;
                        }
                    }
                    // The reference moves along with its branch, so the next level is compared
                    // with the latest position. With references at x = 0 and 10, a centre at x = 3
                    // goes to the first (9 against 49), whose reference becomes 3.
                    reference[nearest] = c;
                    AddSection(split[nearest], Take(n));
                }
                q = q->NextLevel;
            }
            for (domaine3D& d : split) out.push_back(std::move(d));
        }
        r = CountSiblings(q);
    }
    // The sections have moved to the new domains; what is destroyed here is the emptied nodes.
    read.ClearLevels();
}

void ReadT3D(bool baseInverted, const std::string& path, ternaire3D& model) {
    ReadT3DLines(baseInverted, platform::LoadLines(path), model);
}

// The list is taken by value because comment removal rewrites it.
void ReadT3DLines(bool baseInverted, LineList lines, ternaire3D& model) {
    model.ClearPoints();
    model.ClearAuthors();
    model.ReplaceLines(std::vector<ligne4D*>());

    RemoveComments(lines);
    ReadT3DHead(baseInverted, lines, model);

    std::deque<domaine3D> domains;
    int authors = 0;
    size_t i = 0;
    // The last line never starts a block.
    while (i + 1 < lines.size()) {
        const std::string line = UpperTrimmed(lines[i]);
        if (StartsWith(line, "<DOMAIN>")) {
            domaine3D read;
            // The returned index already lies behind the block, so i needs no further step.
            i = static_cast<size_t>(ReadDomainBlock(baseInverted, read, lines, static_cast<int>(i)));
            SplitDomain(read, domains);
        } else if (StartsWith(line, "<PTS>")) {
            // Points run to the closing line or, without one, to the end of the file.
            for (++i; i < lines.size(); ++i) {
                if (Contains(lines[i], "</PTS>")) {
                    ++i;
                    break;
                }
                const std::string pt = UpperTrimmed(lines[i]);
                std::string_view rest(pt);
                // Cuts the key off rest, which leaves the a b c T that ParseVertex expects.
                const std::string key(NextField(rest));
                model.AddExpPoint(key, ParseVertex(rest, baseInverted));
            }
        } else if (StartsWith(line, "<BIBLIO>")) {
            // Each author takes four lines: key with legend text, one unused line, label and
            // reference. A missing closing line ends in an exception.
            for (++i; !Contains(LineAt(lines, i), "</BIBLIO>"); i += 4) {
                const std::string first = UpperTrimmed(LineAt(lines, i));
                LineAt(lines, i + 1);  // read and not used
                SUnAuteur a;
                a.Shown = false;
                a.Filled = true;
                a.Index = authors;
                a.EdgeColor = 0;
                // The five colours repeat: the author with index 7 gets colour 2.
                a.FillColor = kAuthorColors[authors % 5];
                a.Symbol = AuthorSymbol(authors);
                a.Size = 2;
                a.ListPosition = -1;
                a.Label = UpperTrimmed(LineAt(lines, i + 2));
                a.Reference = UpperTrimmed(LineAt(lines, i + 3));
                std::string_view rest(first);
                const std::string key(NextField(rest));
                a.LegendText = std::string(rest);
                model.AddAuthor(key, a);
                ++authors;
            }
            ++i;
        } else if (StartsWith(line, "<LINE>")) {
            if (MenuHooks().EnableLinesMenu) MenuHooks().EnableLinesMenu();
            // Held by a unique_ptr until AddLine, so a bad vertex or a missing closing line does
            // not leak it.
            auto expLine = std::make_unique<ligne4D>(UpperTrimmed(LineAt(lines, i + 1)));
            expLine->SetEpaisseur(3);
            expLine->SetColor(255);
            expLine->SetStyle(0);
            // Skips the tag and the name. Vertices here carry no key, so the whole line goes to
            // ParseVertex.
            for (i += 2; !Contains(LineAt(lines, i), "</LINE>"); ++i) {
                const std::string vertex = UpperTrimmed(lines[i]);
                expLine->AddPoint(std::make_shared<point4D>(ParseVertex(vertex, baseInverted)));
            }
            ++i;
            model.AddLine(expLine.release());
        } else {
            // Lines outside the known blocks, the head's among them, are passed over.
            ++i;
        }
    }

    model.CreateDefaultAuthors(authors);
    model.ResetAuthorIndices();
    model.Domains = std::move(domains);
    // The lists are filled last, when authors, lines and domains are in the model.
    FillAuthorList(model);
    FillLineList(model);
}
