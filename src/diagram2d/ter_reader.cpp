#include "diagram2d/ter_reader.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bibliography.h"
#include "diagram2d/tagged_text.h"
#include "diagram2d/dialog_stores.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/prefault.h"
#include "platform/refusal.h"
#include "platform/utiles.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>

using platform::LineList;
using tagged::npos;

namespace {

// The phase names of a two- or three-phase block's name line, split at '|'.
std::vector<std::string> PhaseNames(const std::string& line, size_t count) {
    std::vector<std::string> names(count);
    size_t from = 0;
    for (size_t k = 0; k < count && from <= line.size(); ++k) {
        const size_t bar = line.find('|', from);
        names[k] = TrimText(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return names;
}

// Compositions as the model stores them: mole fractions.
struct Triples {
    bool mass = false;
    double m[3] = {1, 1, 1};
    void Convert(double* t) const {
        if (mass) MassToMole3(t[0], t[1], t[2], m[0], m[1], m[2]);
    }
    // Domain compositions are scaled to a sum of 1 first.
    void Domain(double* t) const {
        Normalize3(t[0], t[1], t[2]);
        Convert(t);
    }
};

void ReadUnits(const std::string& line, double temperature, TDiagramGraph& g, TableElementStore& table) {
    const std::string u = UpperText(TrimText(line));
    auto has = [&u](const char* w) { return u.find(w) != std::string::npos; };
    struct Composition {
        const char* word;
        bool mole, percent;
        int index;
        const char* text;
    };
    static const Composition kCompositions[] = {{"%MOL", true, true, 2, "%x - Mole percent"},
                                                {"%W", false, true, 3, "%w - Mass percent"},
                                                {"X", true, false, 0, "x - Mole fraction"},
                                                {"W", false, false, 1, "w - Mass fraction"}};
    for (const Composition& c : kCompositions) {
        if (!has(c.word)) continue;
        g.MoleDisplay = c.mole;
        g.Percent = c.percent;
        table.UnitIndex = c.index;
        g.SetText(1, c.text, false);
        break;
    }
    // The temperature is shown as the file writes it, in the unit it names.
    const std::string value = platform::FloatToStr(temperature);
    if (has("K")) {
        g.TemperatureUnit = 0;
        g.CornerText = "T = " + value + " K";
    } else if (has("C")) {
        g.TemperatureUnit = 1;
        g.CornerText = "t = " + value + " \xB0" "C";
    } else if (has("F")) {
        g.TemperatureUnit = 2;
        g.CornerText = "t = " + value + " \xB0" "F";
    }
}

void BlackLine(TDiagramGraph& g, int curve) { g.SetCurveLineStyle(curve, true, 1, 0, platform::clBlack); }

// The display copy is made as the curves are, each copied while it is still
// at hand: copy i is curve i (the copy is as long as the curves before).
void Mirror(TDiagramGraph& g, int curve) {
    g.DisplayCurves.push_back(g.Curves[static_cast<size_t>(curve)]);
    g.DisplayCurves.back().SourceCurve = curve;
}

// Room made once for `count` more curves, its pages mapped in one go: a
// million curves take over a hundred megabytes, and the system maps them
// faster on several cores.
void ReserveCurves(std::vector<SGraph>& curves, size_t count) {
    curves.reserve(curves.size() + count);
    char* const room = reinterpret_cast<char*>(curves.data() + curves.size());
    const size_t bytes = (curves.capacity() - curves.size()) * sizeof(SGraph);
    constexpr size_t kPiece = size_t{4} << 20;
    platform::ParallelRanges((bytes + kPiece - 1) / kPiece, 1, [&](size_t b, size_t e) {
        platform::PrefaultForWrite(room + b * kPiece, std::min(bytes, e * kPiece) - b * kPiece);
    });
}

// One block of the domains: its kind, name and data lines.
struct DomainBlock {
    int kind;
    size_t from, end;
    std::string name;
};

// A one-phase block's data, lines `from` to `end`.
void ReadMono(const LineList& lines, size_t from, size_t end, const std::string& name, TDiagramGraph& g,
              const Triples& tr) {
    const int curve = g.AddCurve(1, false, true, name);
    GraphPointList& points = g.Curves[static_cast<size_t>(curve)].Points;
    points.reserve(end - from);
    double t[3] = {0, 0, 0};
    for (size_t j = from; j < end; ++j) {
        tagged::ScanDoubles(lines[j], t, 3);
        tr.Domain(t);
        points.push_back(GraphPoint{t[0], t[2]});
    }
    Mirror(g, curve);
}

// The two-phase blocks: two boundaries and one tie-line per data line, the
// first end always of the phase whose name sorts first. Every curve is made
// first, in order and still without points, in the curves and in their display
// copy; then the data lines are read on the machine's cores, each line filling
// its own points only, so that the model does not depend on the threads.
void ReadBi(const LineList& lines, const std::vector<const DomainBlock*>& blocks, TDiagramGraph& g,
            const Triples& tr) {
    struct Made {
        const DomainBlock* block;
        bool exchange;
        size_t lower, upper, ties;  // the boundaries' and the first tie-line's curves
    };
    std::vector<Made> made;
    for (const DomainBlock* b : blocks) {
        if (b->end <= b->from) continue;
        const std::vector<std::string> phases = PhaseNames(b->name, 2);
        const int first = g.AddCurve(2, false, true, b->name);
        BlackLine(g, first);
        const int second = g.AddCurve(2, false, true, b->name);
        BlackLine(g, second);
        Mirror(g, first);
        Mirror(g, second);
        const size_t n = b->end - b->from;
        g.Curves[static_cast<size_t>(first)].Points.resize(n);
        g.Curves[static_cast<size_t>(second)].Points.resize(n);
        // Every tie-line is styled as the first boundary is.
        SGraph tie = g.DisplayCurves[static_cast<size_t>(first)];
        tie.TieLine = true;
        g.DisplayCurves.resize(g.DisplayCurves.size() + n, tie);
        tie.SourceCurve = -1;
        g.Curves.resize(g.Curves.size() + n, tie);
        made.push_back(Made{b, phases[0] > phases[1], static_cast<size_t>(first), static_cast<size_t>(second),
                            static_cast<size_t>(g.CurveCount)});
        g.CurveCount += static_cast<int>(n);
    }
    // Chunks of lines of every block, handed out together.
    struct Chunk {
        const Made* m;
        size_t from, end;
    };
    constexpr size_t kLinesAChunk = 16384;
    std::vector<Chunk> chunks;
    for (const Made& m : made)
        for (size_t j = m.block->from; j < m.block->end; j += kLinesAChunk)
            chunks.push_back(Chunk{&m, j, std::min(m.block->end, j + kLinesAChunk)});
    platform::ParallelFor(chunks.size(), [&](size_t c) {
        const Made& m = *chunks[c].m;
        GraphPoint* lower = g.Curves[m.lower].Points.data();
        GraphPoint* upper = g.Curves[m.upper].Points.data();
        double v[6] = {0, 0, 0, 0, 0, 0};
        for (size_t j = chunks[c].from; j < chunks[c].end; ++j) {
            tagged::ScanDoubles(lines[j], v, 6);
            tr.Domain(v);
            tr.Domain(v + 3);
            if (m.exchange) std::swap_ranges(v, v + 3, v + 3);
            const size_t k = j - m.block->from;
            lower[k] = GraphPoint{v[0], v[2]};
            upper[k] = GraphPoint{v[3], v[5]};
            const size_t tie = m.ties + k;
            g.Curves[tie].Points = {lower[k], upper[k]};
            g.DisplayCurves[tie].Points = {lower[k], upper[k]};
            g.DisplayCurves[tie].SourceCurve = static_cast<int>(tie);
        }
    });
    for (const Made& m : made) {
        g.DisplayCurves[m.lower].Points = g.Curves[m.lower].Points;
        g.DisplayCurves[m.upper].Points = g.Curves[m.upper].Points;
    }
}

// A three-phase block: exactly three data lines, its corners in the order of
// the phase names; the line after them ends the block untested.
void ReadTri(const LineList& lines, size_t from, const std::string& name, TDiagramGraph& g, const Triples& tr) {
    const std::vector<std::string> phases = PhaseNames(name, 3);
    double corner[3][3] = {};
    double t[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        tagged::ScanDoubles(TrimText(lines[from + static_cast<size_t>(k)]), t, 3);
        std::copy(t, t + 3, corner[k]);
        tr.Domain(corner[k]);
    }
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&phases](int a, int b) { return phases[static_cast<size_t>(a)] < phases[static_cast<size_t>(b)]; });
    const int curve = g.AddCurve(3, false, true, name);
    BlackLine(g, curve);
    for (int k : {order[0], order[1], order[2], order[0]}) g.AddCurvePoint(corner[k][0], corner[k][2], curve);
    Mirror(g, curve);
}

// The domain blocks are found first and then read kind by kind, so that the
// curves come out grouped by kind (as a stable sort by kind would leave them)
// and are made once, in room reserved for all of them.
void ReadDomains(const LineList& lines, size_t at, TDiagramGraph& g, const Triples& tr, TableElementStore& table) {
    std::vector<DomainBlock> blocks;
    // The end of a one- or two-phase block: the first line after its start
    // that ends one, or the end of the list.
    const std::vector<size_t> ends = tagged::DomainEnds(lines, at);
    size_t curves = g.Curves.size();
    int kind = 0;
    size_t i = at;
    while (i < lines.size() && tagged::Contains(lines[i], "<DOMAIN>")) {
        if (i + 2 >= lines.size()) break;  // no kind or name line: the list is cut short
        const std::string k = UpperText(lines[i + 1]);
        if (k.find("MONO") != std::string::npos) kind = 1;
        if (k.find("BI") != std::string::npos) kind = 2;
        if (k.find("TRI") != std::string::npos) kind = 3;
        if (kind == 0) break;
        std::string name = TrimText(lines[i + 2]);
        const size_t from = i + 3;
        size_t end = npos;
        switch (kind) {
        case 1:
            table.MonoNames.push_back(name);
            end = tagged::NextDomainEnd(ends, from, lines.size());
            ++curves;
            break;
        case 2:
            table.BiNames.push_back(name);
            end = tagged::NextDomainEnd(ends, from, lines.size());
            if (end > from) curves += end - from + 2;  // two boundaries and a tie-line a data line
            break;
        default:
            table.TriNames.push_back(name);
            // Exactly three data lines; the block is dropped when the list ends first.
            end = from + 3 > lines.size() ? npos : from + 3;
            ++curves;
            break;
        }
        if (end == npos) break;
        blocks.push_back(DomainBlock{kind, from, end, std::move(name)});
        if (end >= lines.size()) break;
        i = end + 1;
    }
    // Room for the lines' and the authors' few curves too.
    ReserveCurves(g.Curves, curves + 16 - g.Curves.size());
    ReserveCurves(g.DisplayCurves, curves + 16 - g.DisplayCurves.size());
    std::vector<const DomainBlock*> twoPhase;
    for (const DomainBlock& b : blocks)
        if (b.kind == 1) ReadMono(lines, b.from, b.end, b.name, g, tr);
        else if (b.kind == 2) twoPhase.push_back(&b);
    ReadBi(lines, twoPhase, g, tr);
    for (const DomainBlock& b : blocks)
        if (b.kind == 3) ReadTri(lines, b.from, b.name, g, tr);
}

void ReadLines(const LineList& lines, size_t at, TDiagramGraph& g, const Triples& tr, TableElementStore& table) {
    size_t i = at;
    while (i + 1 < lines.size() && tagged::Contains(lines[i], "<LINE>")) {
        const std::string name(lines[i + 1]);
        table.LineNames.push_back(name);
        const int curve = g.AddCurve(4, false, true, name);
        BlackLine(g, curve);
        double v[6] = {0, 0, 0, 0, 0, 0};
        size_t j = i + 2;
        for (; j < lines.size() && !tagged::Contains(lines[j], "</LINE>"); ++j) {
            tagged::ScanDoubles(lines[j], v, 6);
            double seg[6];
            std::copy(v, v + 6, seg);
            tr.Convert(seg);
            tr.Convert(seg + 3);
            g.AddCurvePoint(seg[0], seg[2], curve);
            g.AddCurvePoint(seg[3], seg[5], curve);
        }
        i = j + 1;
    }
}

// One curve of symbols and one author record per author that has points.
void ReadPoints(const LineList& lines, size_t pts, const std::vector<tagged::BiblioAuthor>& authors, TDiagramGraph& g,
                const Triples& tr, PointsStore& points) {
    const std::vector<std::vector<size_t>> taken =
        tagged::MatchPointLines(lines, pts + 1, tagged::PointsEnd(lines, pts), authors);
    for (size_t a = 0; a < authors.size(); ++a) {
        const tagged::BiblioAuthor& au = authors[a];
        const int colour = tagged::AuthorColour(a);
        const int shape = static_cast<int>(a % 6);
        int curve = -1;
        double v[3] = {0, 0, 0};
        std::string word;
        for (size_t i : taken[a]) {
            tagged::ScanWordDoubles(lines[i], word, v, 3);
            double t[3] = {v[0], v[1], v[2]};
            tr.Convert(t);
            if (curve < 0) {
                curve = g.AddCurve(5, false, true, "");
                g.SetCurveLineStyle(curve, false, 1, 0, colour);
                g.SetCurveSymbols(curve, false, false, shape, platform::clBlack, colour, 2);
                g.SetCurveLegend(curve, au.name);
                points.AuthorRecords.push_back(
                    tagged::MakeAuthorRecord(au, curve, true, platform::clBlack, colour, shape, 2));
            }
            g.AddCurvePoint(t[0], 1 - t[0] - t[1], curve);
        }
    }
}

}  // namespace

bool ReadTerLines(LineList& lines, TDiagramGraph& g, double molarMass[3], TableElementStore& table,
                  PointsStore& points, TerReadOutcome& outcome) {
    outcome = TerReadOutcome();
    // An empty ternary model on the full triangle; nothing of a previous
    // file stays, its temperature text and author records included.
    StartRead(g, false, "", "x - Mole fraction");
    ClearAuthorRecords(points);
    FillAuthorList(points);
    table.LineNames.clear();
    table.MonoNames.clear();
    table.BiNames.clear();
    table.TriNames.clear();

    tagged::StripComments(lines);
    const tagged::Sections s = tagged::FindSections(lines);

    // The header: system, comment, units, three molar masses, temperature.
    if (s.head == npos) return tagged::Refused(platform::kMsgNoBlock, "<HEAD>");
    if (s.head + 7 >= lines.size()) return tagged::Refused(platform::kMsgBlockIncomplete, "<HEAD>");
    const std::string system(lines[s.head + 1]);
    g.SetText(0, system, false);
    table.Title1 = system;
    for (int k = 0; k < 3; ++k) {
        const std::string f = FieldAt(system, k + 1, "-");
        if (f != "RIEN") g.Names[k] = f;
    }
    if (!g.Names[0].empty()) g.SetText(2, g.Names[0], false);
    g.Spare = g.Names[1];
    if (!g.Names[2].empty()) g.SetText(3, g.Names[2], false);
    g.SetText(4, std::string(lines[s.head + 2]), false);
    table.Title2 = lines[s.head + 2];
    for (int k = 0; k < 3; ++k)
        molarMass[k] = platform::StrToFloat(FieldAt(lines[s.head + 4 + static_cast<size_t>(k)], 2, " "));
    double temperature = 0;
    tagged::ScanDoubles(TrimText(lines[s.head + 7]), &temperature, 1);
    ReadUnits(std::string(lines[s.head + 3]), temperature, g, table);
    Triples tr;
    tr.mass = !g.MoleDisplay;
    std::copy(molarMass, molarMass + 3, tr.m);

    // The legend.
    if (s.legend != npos)
        for (size_t i = s.legend + 1; i < lines.size() && !tagged::Contains(lines[i], "/LEGEND"); ++i)
            g.Labels.emplace_back(lines[i]);

    // Domains, lines, then the curves grouped by kind.
    if (s.domain != npos) ReadDomains(lines, s.domain, g, tr, table);
    // The domains' copy waits aside while the few other curves are made (the
    // styling of a curve looks for its copy, through the whole copy when the
    // curve has none yet); they join it at the end.
    std::vector<SGraph> copy;
    copy.swap(g.DisplayCurves);
    if (s.line != npos) ReadLines(lines, s.line, g, tr, table);
    // The domains came out by kind and the lines follow them: the curves are
    // in the order a sort by kind would give them.

    // Authors and their points.
    if (s.biblio != npos) {
        outcome.HasBiblio = true;
        if (s.biblio + 1 >= lines.size()) return tagged::Refused(platform::kMsgBlockIncomplete, "<BIBLIO>");
        // An entry cut short keeps the lines it has.
        bool complete = true;
        const std::vector<tagged::BiblioAuthor> authors = tagged::ReadBibliography(lines, s.biblio, complete);
        if (!authors.empty() && s.pts != npos) ReadPoints(lines, s.pts, authors, g, tr, points);
    }

    // The file's orientation, and the display copy drawn from.
    KeepFileOrientation(g, molarMass);
    g.DisplayCurves.swap(copy);
    for (size_t i = g.DisplayCurves.size(); i < g.Curves.size(); ++i) Mirror(g, static_cast<int>(i));
    g.CopyUnrotated = true;
    FillAuthorList(points);
    return true;
}
