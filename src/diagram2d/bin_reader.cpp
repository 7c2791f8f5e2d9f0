#include "diagram2d/bin_reader.h"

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
#include <functional>
#include <memory>

using platform::LineList;
using tagged::kLinesAPiece;
using tagged::npos;

namespace {

struct Composition {
    bool mass = false;
    double ma = 1, mb = 1;
    double operator()(double w) const {
        if (!mass) return w;
        double a = 1 - w, b = w;
        MassToMole2(a, b, ma, mb);
        return b;
    }
};

void ReadUnits(const std::string& line, TDiagramGraph& g, TableElementStore& table) {
    const std::string u = UpperText(TrimText(line));
    auto has = [&u](const char* w) { return u.find(w) != std::string::npos; };
    if (has("%MOL")) {
        g.MoleDisplay = true;
        g.Percent = true;
        table.UniteXIndex = 2;
        g.SetText(2, "%x - Mole percent", false);
    } else if (has("%W")) {
        g.MoleDisplay = false;
        g.Percent = true;
        table.UniteXIndex = 3;
        g.SetText(2, "%w - Mass percent", false);
    } else if (has("X")) {
        g.MoleDisplay = true;
        g.Percent = false;
        table.UniteXIndex = 0;
        g.SetText(2, "x - Mole fraction", false);
    } else if (has("W")) {
        g.MoleDisplay = false;
        g.Percent = false;
        table.UniteXIndex = 1;
        g.SetText(2, "w - Mass fraction", false);
    } else {
        g.SetText(2, "x - Mole fraction", false);
    }
    if (has("K")) {
        g.TemperatureUnit = 0;
        table.UniteYIndex = 0;
        g.SetText(3, "T/K - Temperature", false);
    } else if (has("C")) {
        g.TemperatureUnit = 1;
        table.UniteYIndex = 1;
        g.SetText(3, "t/\xB0" "C - Temperature", false);
    } else if (has("F")) {
        g.TemperatureUnit = 2;
        table.UniteYIndex = 2;
        g.SetText(3, "t/\xB0" "F Temperature", false);
    } else {
        g.SetText(3, "T/K - Temperature", false);
    }
}

// The numbers that the data lines [first, j) of a block leave for line j: a
// line that gives fewer numbers keeps the values of the lines before it for
// the rest (none before: 0). Line j's reading can then start there, on any
// thread, as if every line before it had just been read.
void HeldValues(const LineList& lines, size_t first, size_t j, double* v, int n) {
    bool known[4] = {false, false, false, false};
    int unknown = n;
    for (int c = 0; c < n; ++c) v[c] = 0;
    for (size_t k = j; k > first && unknown > 0; --k) {
        double t[4];
        const int got = tagged::ScanDoubles(lines[k - 1], t, n);
        for (int c = 0; c < got; ++c)
            if (!known[c]) {
                known[c] = true;
                v[c] = t[c];
                --unknown;
            }
    }
}

// Room for `count` points that the threads fill in place, its pages asked for
// at once (the curves take theirs on several threads).
void MakeRoom(GraphPointList& points, size_t count) {
    points.reserve(count);
    platform::PrefaultForWrite(points.data(), count * sizeof(GraphPoint));
    points.resize(count);
}

// The domain blocks from `at`; false when a block lacks its kind or name line.
bool ReadDomains(LineList& lines, size_t at, TDiagramGraph& g, const Composition& comp) {
    int kind = 0;
    size_t i = at;
    const std::vector<size_t> ends = tagged::DomainEnds(lines, at);
    // The data lines of one- and two-phase blocks, read once every block has its curves.
    struct Piece {
        int kind;
        size_t data, from, to;  // the block's first data line, the piece's lines in it
        int first, second;      // its curves (the second: -1 for one-phase blocks)
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<int, size_t>> rooms;  // each curve's number of points
    std::vector<size_t> roomAt;                 // the first piece of each room's block
    auto readPiece = [&](size_t k) {
        const Piece& p = pieces[k];
        GraphPoint* a = g.Curves[static_cast<size_t>(p.first)].Points.data();
        GraphPoint* b = p.second >= 0 ? g.Curves[static_cast<size_t>(p.second)].Points.data() : nullptr;
        double v[3];
        HeldValues(lines, p.data, p.data + p.from, v, 3);
        for (size_t r = p.from; r < p.to; ++r) {
            tagged::ScanDoubles(lines[p.data + r], v, 3);
            if (p.kind == 1) {
                const double x = comp(v[2]);
                a[2 * r] = GraphPoint{x, v[0]};
                a[2 * r + 1] = GraphPoint{x, v[1]};
            } else {
                a[r] = GraphPoint{comp(v[1]), v[0]};
                b[r] = GraphPoint{comp(v[2]), v[0]};
            }
        }
    };
    bool incomplete = false;
    while (i < lines.size() && tagged::Contains(lines[i], "<DOMAIN>")) {
        if (i + 2 >= lines.size()) {
            incomplete = true;
            break;
        }
        const std::string k = UpperText(lines[i + 1]);
        if (k.find("MONO") != std::string::npos) kind = 1;
        if (k.find("BI") != std::string::npos) kind = 2;
        if (k.find("TRI") != std::string::npos) kind = 3;
        if (kind == 0) break;
        const std::string name = TrimText(lines[i + 2]);
        int first = -1, second = -1;
        first = g.AddCurve(kind, false, true, name);
        if (kind == 2) second = g.AddCurve(kind, false, true, name);
        // The block's end first, so that its curves take their points in one allocation.
        const size_t end = tagged::NextDomainEnd(ends, i + 3, lines.size());
        const size_t data = i + 3, count = end - data;
        if (kind == 3) {
            // Three-phase blocks are a few lines each: read in order, with the reaction's text.
            if (g.Reactions.empty()) g.Reactions.push_back("THREE-PHASE REACTIONS");
            GraphPointList& points = g.Curves[static_cast<size_t>(first)].Points;
            points.reserve(count * 3);
            std::string reaction = platform::Format("%7.2lf  ", 0.0);
            double v[4] = {0, 0, 0, 0};
            for (size_t j = data; j < end; ++j) {
                tagged::ScanDoubles(lines[j], v, 4);
                if (j == data) reaction = platform::Format("%7.2lf  ", v[0]);
                for (int c = 1; c <= 3; ++c) {
                    const double x = comp(v[c]);
                    points.push_back(GraphPoint{x, v[0]});
                    reaction += platform::Format("%6.3lf  ", x);
                }
            }
            g.Reactions.push_back(reaction);
        } else {
            // One-phase lines give two points of one curve, two-phase lines a
            // point of each boundary: each line's points have their place.
            rooms.push_back({first, kind == 1 ? 2 * count : count});
            roomAt.push_back(pieces.size());
            if (second >= 0) {
                rooms.push_back({second, count});
                roomAt.push_back(pieces.size());
            }
            for (size_t from = 0; from < count; from += kLinesAPiece)
                pieces.push_back({kind, data, from, std::min(count, from + kLinesAPiece), first, second});
        }
        i = end < lines.size() ? end + 1 : end;
    }
    // Also when a block is refused: the blocks before it keep their points.
    // A small file is read on this thread: starting threads would cost more.
    size_t dataLines = 0;
    for (const Piece& p : pieces) dataLines += p.to - p.from;
    auto forEach = [dataLines](size_t count, const std::function<void(size_t)>& item) {
        if (dataLines >= 4 * kLinesAPiece) return platform::ParallelFor(count, item);
        for (size_t k = 0; k < count; ++k) item(k);
    };
    auto makeRooms = [&](size_t from, size_t to) {
        forEach(to - from, [&](size_t k) {
            const auto& room = rooms[from + k];
            MakeRoom(g.Curves[static_cast<size_t>(room.first)].Points, room.second);
        });
    };
    // A large file is read in rounds of about an eighth of its data lines, and
    // the bytes of each round's lines are packed once it is read: the file's
    // bytes and all of its points are then never held whole at once. A
    // curve's room is made in the round of its block's first piece.
    const bool packing = lines.WorthPacking();
    const size_t roundLines = packing ? std::max(dataLines / 8, 4 * kLinesAPiece) : dataLines;
    size_t k0 = 0, r0 = 0;
    while (k0 < pieces.size()) {
        size_t k1 = k0, taken = 0;
        while (k1 < pieces.size() && (k1 == k0 || taken < roundLines)) {
            taken += pieces[k1].to - pieces[k1].from;
            ++k1;
        }
        size_t r1 = r0;
        while (r1 < rooms.size() && roomAt[r1] < k1) ++r1;
        makeRooms(r0, r1);
        forEach(k1 - k0, [&](size_t k) { readPiece(k0 + k); });
        if (packing) {
            const Piece& a = pieces[k0];
            const Piece& b = pieces[k1 - 1];
            lines.Compact(a.data + a.from, b.data + b.to);
        }
        k0 = k1;
        r0 = r1;
    }
    makeRooms(r0, rooms.size());
    return incomplete ? tagged::Refused(platform::kMsgBlockIncomplete, "<DOMAIN>") : true;
}

// The line blocks from `at`; false when a block lacks its name line.
bool ReadLineBlocks(const LineList& lines, size_t at, TDiagramGraph& g, const Composition& comp,
                    TableElementStore& table, BinReadOutcome& outcome) {
    size_t i = at;
    while (i < lines.size() && tagged::Contains(lines[i], "<LINE>")) {
        if (i + 1 >= lines.size()) return tagged::Refused(platform::kMsgBlockIncomplete, "<LINE>");
        const std::string name(lines[i + 1]);
        table.LineNames.push_back(name);
        outcome.HasLines = true;
        const int c = g.AddCurve(4, false, true, name);
        g.SetCurveLineStyle(c, true, 1, 0, platform::clBlack);
        double v[2] = {0, 0};
        size_t j = i + 2;
        for (; j < lines.size(); ++j) {
            const std::string_view t = lines[j];
            if (tagged::Contains(t, "</LINE>")) break;
            tagged::ScanDoubles(t, v, 2);
            g.AddCurvePoint(comp(v[1]), v[0], c);
        }
        i = j < lines.size() ? j + 1 : j;
    }
    return true;
}

}  // namespace

bool ReadBinLines(LineList& lines, TDiagramGraph& g, double molarMass[3], TableElementStore& table,
                  PointsStore& points, BinReadOutcome& outcome) {
    outcome = BinReadOutcome();
    // 1. An empty model and the default texts; nothing of a previous file stays.
    StartRead(g, true, " ", "x - Mole fraction");
    ClearAuthorRecords(points);
    FillAuthorList(points);
    table.LineNames.clear();

    // 2, 3.
    tagged::StripComments(lines);
    outcome.StableMarked = !lines.empty() && tagged::Contains(lines[0], "STABLE");
    const tagged::Sections s = tagged::FindSections(lines);

    // 4. The header.
    if (s.head == npos) return tagged::Refused(platform::kMsgNoBlock, "<HEAD>");
    if (s.head + 5 >= lines.size()) return tagged::Refused(platform::kMsgBlockIncomplete, "<HEAD>");
    const std::string system(lines[s.head + 1]);
    g.SetText(0, system, false);
    for (int k = 0; k < 2; ++k) {
        const std::string f = FieldAt(system, k + 1, "-");
        if (f != "RIEN") g.Names[k] = f;
    }
    table.LabelSysteme = system;
    g.SetText(1, std::string(lines[s.head + 2]), false);
    ReadUnits(std::string(lines[s.head + 3]), g, table);
    molarMass[0] = platform::StrToFloat(FieldAt(lines[s.head + 4], 2, " "));
    molarMass[1] = platform::StrToFloat(FieldAt(lines[s.head + 5], 2, " "));
    Composition comp;
    comp.mass = !g.MoleDisplay;
    comp.ma = molarMass[0];
    comp.mb = molarMass[1];

    // 5. The legend.
    if (s.legend != npos) {
        for (size_t i = s.legend + 1; i < lines.size() && !tagged::Contains(lines[i], "/LEGEND"); ++i)
            g.Labels.emplace_back(lines[i]);
    }

    // 6, 7. Domains, then lines.
    if (s.domain != npos && !ReadDomains(lines, s.domain, g, comp)) return false;
    if (s.line != npos && !ReadLineBlocks(lines, s.line, g, comp, table, outcome)) return false;

    // 8. The bibliography.
    if (s.biblio == npos) return true;
    outcome.HasBiblio = true;
    if (s.biblio + 1 >= lines.size()) return tagged::Refused(platform::kMsgBlockIncomplete, "<BIBLIO>");
    bool complete = true;
    const std::vector<tagged::BiblioAuthor> authors = tagged::ReadBibliography(lines, s.biblio, complete);
    if (!complete) return tagged::Refused(platform::kMsgBlockNotClosed, "<BIBLIO>");

    // 9. The points, one curve per author that has some.
    if (!authors.empty() && s.pts != npos) {
        const std::vector<std::vector<size_t>> taken =
            tagged::MatchPointLines(lines, s.pts + 1, tagged::PointsEnd(lines, s.pts), authors);
        for (size_t a = 0; a < authors.size(); ++a) {
            const tagged::BiblioAuthor& au = authors[a];
            const int colour = tagged::AuthorColour(a);
            const int shape = static_cast<int>(a % 6);
            int curve = -1;
            double v[2] = {0, 0};
            std::string word;
            for (size_t i : taken[a]) {
                const std::string_view t = lines[i];
                tagged::ScanWordDoubles(t, word, v, 2);
                const double x = comp(v[1]);
                if (curve < 0) {
                    curve = g.AddCurve(5, false, true, "");
                    g.SetCurveLineStyle(curve, false, 1, 0, colour);
                    g.SetCurveSymbols(curve, false, false, shape, colour, platform::clWhite, 1);
                    g.SetCurveLegend(curve, au.name);
                    // Its points at once: they are known, and growing one by one
                    // would copy them a dozen times.
                    g.Curves[static_cast<size_t>(curve)].Points.reserve(taken[a].size());
                    points.AuthorRecords.push_back(
                        tagged::MakeAuthorRecord(au, curve, false, colour, platform::clWhite, shape, 1));
                }
                g.AddCurvePoint(x, v[0], curve);
            }
        }
    }

    // 10.
    FillAuthorList(points);
    return true;
}
