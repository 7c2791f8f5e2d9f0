#include "diagram2d/gra_reader.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/tagged_text.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "platform/utiles.h"

#include <algorithm>
#include <vector>

using platform::LineList;

namespace {

// A header line, or an empty one past the end of a file cut short.
std::string_view LineOr(const LineList& lines, size_t i) {
    return i < lines.size() ? lines[i] : std::string_view();
}

// Line 1: an integer not used, then the molar masses (1, as the model's own,
// for those the line does not give).
void ReadMasses(std::string_view line, double* masses, int count) {
    tagged::Scanner s(line);
    int unused = 0;
    std::fill(masses, masses + count, 1.0);
    if (!s.Int(unused)) return;
    for (int k = 0; k < count && s.Double(masses[k]); ++k) {
    }
}

// The line of an equilibrium block that gives k, the number of phases, and
// their names ("%d", then "%d%s..." for k = 1 to 3). What the line does not
// give keeps the value read before.
void ReadPhases(const std::string& line, int& k, std::string names[3]) {
    tagged::Scanner first(line);
    first.Int(k);
    if (k < 1 || k > 3) return;
    tagged::Scanner s(line);
    int again = 0;
    if (!s.Int(again)) return;
    for (int p = 0; p < k && s.Word(names[p]); ++p) {
    }
}

// The blocks before the equilibria of the binary variant: the legend from
// line 3, then the special records. Returns the first line after them.
size_t ReadBinaryLegendAndSpecial(const LineList& lines, TDiagramGraph& g) {
    size_t i = 3;
    if (i < lines.size() && tagged::Contains(lines[i], "LEGENDES")) {
        for (i = 4; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (UpperText(TrimText(line)) != "FIN LEGENDES") g.Labels.emplace_back(line);
            if (tagged::Contains(line, "FIN LEGENDES")) break;
        }
        ++i;
    }
    if (i < lines.size() && tagged::Contains(lines[i], "SPECIAL")) {
        double x = 0, t = 0;
        for (++i; i < lines.size() && !tagged::Contains(lines[i], "FIN SPECIAL");) {
            const results::RecordHeader h = results::ReadRecordHeader(std::string(lines[i++]));
            if (h.count < 1 || (h.type != 3 && h.type != 4)) continue;
            // A reaction's points show as a curve of points.
            const int curve = h.type == 3 ? g.AddCurve(ckPoints, false, true, "") : -1;
            results::ReadPointRecord(lines, i, h, curve, g, x, t);
        }
        ++i;
    }
    return i;
}

// The phase names of the two-phase blocks whose points a pair of boundary
// curves holds.
struct PairNames {
    std::string first, second;
    // Whether `names` differ from the pair's; from now on they are the pair's.
    bool Change(const std::string names[3]) {
        if (names[0] == first && names[1] == second) return false;
        first = names[0];
        second = names[1];
        return true;
    }
};

void BlackLine(TDiagramGraph& g, int curve) { g.SetCurveLineStyle(curve, true, 1, 0, platform::clBlack); }

}  // namespace

bool ReadGraBinaryLines(const LineList& lines, TDiagramGraph& g, double molarMass[3], TableElementStore& table) {
    StartRead(g, true, "", "x - Mole fraction");

    const std::string system = results::SystemWord(lines);
    g.SetText(0, system, false);
    table.LabelSysteme = system;
    results::SetComponentNames(g, system, 2);
    ReadMasses(LineOr(lines, 1), molarMass, 2);
    // Mass units change the display only: compositions are stored as read.
    if (!tagged::ContainsUpper(LineOr(lines, 2), "MOLE")) {
        g.SetText(2, "w - Mass fraction", false);
        g.MoleDisplay = false;
    }
    size_t i = ReadBinaryLegendAndSpecial(lines, g);

    // Equilibrium blocks: a temperature line, then the line of k and the phase
    // names. Two-phase blocks add one point per phase to the boundary pair of
    // their two names; a pair goes on as long as the names do.
    double t = 0, u = 0, v = 0;
    int k = 0;
    std::string names[3];
    PairNames pairNames;
    int pair = -1;
    while (i < lines.size()) {
        tagged::ScanDoubles(TrimText(lines[i++]), &t, 1);
        if (i >= lines.size()) break;
        ReadPhases(std::string(lines[i]), k, names);
        switch (k) {
        case 1:
            i += 3;
            break;
        case 2: {
            ++i;
            if (pairNames.Change(names) || pair < 0) {
                pair = g.AddCurve(ckTwoPhase, false, true, "");
                g.AddCurve(ckTwoPhase, false, true, "");
            }
            for (int p = 0; p < 2 && i < lines.size(); ++p) {
                tagged::Scanner s(lines[i++]);
                if (s.Double(u)) s.Double(v);
                Normalize2(u, v);
                g.AddCurvePoint(v, t, pair + p);
            }
            ++i;
            break;
        }
        case 3:
            i += 5;
            break;
        default:
            break;  // the line of k is the next block's temperature line
        }
    }

    g.SortCurvesByKind();
    return true;
}

bool ReadGraTernaryLines(const LineList& lines, TDiagramGraph& g, double molarMass[3], TableElementStore& table) {
    StartRead(g, false, "", "x - Mole fraction");

    // Line 0: the corners, apex, left and right, also the axis titles and the
    // spare text, as far as the fields go.
    const std::string system = results::SystemWord(lines);
    g.SetText(0, system, false);
    table.Title1 = system;
    results::SetComponentNames(g, system, 3);
    for (int c = 0; c < 3; ++c) {
        const std::string f = FieldAt(system, c + 1, "-");
        if (f.find("RIEN") != std::string::npos) break;
        if (c == 0) g.SetText(2, f, false);
        if (c == 1) g.Spare = f;
        if (c == 2) g.SetText(3, f, false);
    }
    ReadMasses(LineOr(lines, 1), molarMass, 3);
    g.MoleDisplay = true;
    const std::string_view units = LineOr(lines, 2);
    g.MoleDeclared = tagged::ContainsUpper(units, "MOLE");
    g.Percent = tagged::Contains(units, "%");
    g.SetText(1, g.Percent ? "%x - Mole Percent" : "x - Mole Fraction", false);
    table.UnitIndex = g.Percent ? 2 : 0;

    // The legend from line 3: its first line whatever it holds, then lines up
    // to one holding "FIN"; then the special block, skipped.
    size_t i = 3;
    if (i < lines.size() && tagged::Contains(lines[i], "LEGEND")) {
        if (++i < lines.size()) g.Labels.emplace_back(lines[i++]);
        for (; i < lines.size() && !tagged::Contains(lines[i], "FIN"); ++i) g.Labels.emplace_back(lines[i]);
        ++i;
    }
    if (i < lines.size() && tagged::Contains(lines[i], "SPECIAL")) {
        for (i += 2; i < lines.size() && !tagged::Contains(lines[i], "FIN"); ++i) {
        }
        ++i;
    }

    // Equilibrium blocks up to the end or an empty line. Compositions are
    // scaled to a sum of 1 and, unless the file declares mole fractions, taken
    // as mass fractions; the stored point is (A, C).
    const bool mass = !g.MoleDeclared;
    auto composition = [&](const std::string& line, double* read, double* out) {
        tagged::ScanDoubles(line, read, 3);
        std::copy(read, read + 3, out);
        Normalize3(out[0], out[1], out[2]);
        if (mass) MassToMole3(out[0], out[1], out[2], molarMass[0], molarMass[1], molarMass[2]);
    };
    double t = 0, unused[3] = {0, 0, 0}, read[3] = {0, 0, 0};
    int k = 0, previousK = 0;
    std::string names[3];
    PairNames pairNames;
    int pair = -1;
    while (i < lines.size() && !TrimText(lines[i]).empty()) {
        const std::string temperatureLine = TrimText(lines[i++]);
        tagged::Scanner head(temperatureLine);
        if (head.Double(t))
            for (double& d : unused)
                if (!head.Double(d)) break;
        g.CornerText = "T = " + platform::FloatToStr(t) + " K";
        if (i >= lines.size()) break;
        ReadPhases(std::string(lines[i]), k, names);
        const std::string name = TrimText(lines[i]);
        // A tie-line or triangle cut short by the end of the file is dropped.
        if ((k == 2 || k == 3) && lines.size() - i <= static_cast<size_t>(k)) break;
        double c[3][3] = {};
        switch (k) {
        case 1:
            i += 3;
            break;
        case 2: {
            ++i;
            if (pairNames.Change(names) || k != previousK) pair = -1;
            for (int p = 0; p < 2; ++p) composition(std::string(lines[i++]), read, c[p]);
            ++i;
            if (names[0] > names[1]) {
                std::swap(c[0][0], c[1][0]);
                std::swap(c[0][2], c[1][2]);
            }
            if (pair < 0) {
                pair = g.AddCurve(ckTwoPhase, false, true, name);
                BlackLine(g, pair);
                BlackLine(g, g.AddCurve(ckTwoPhase, false, true, name));
            }
            g.AddCurvePoint(c[0][0], c[0][2], pair);
            g.AddCurvePoint(c[1][0], c[1][2], pair + 1);
            const int tie = g.AddCurve(ckTwoPhase, true, true, name);
            BlackLine(g, tie);
            g.AddCurvePoint(c[0][0], c[0][2], tie);
            g.AddCurvePoint(c[1][0], c[1][2], tie);
            break;
        }
        case 3: {
            ++i;
            for (int p = 0; p < 3; ++p) composition(std::string(lines[i++]), read, c[p]);
            ++i;
            int order[3] = {0, 1, 2};
            std::stable_sort(order, order + 3, [&names](int a, int b) { return names[a] < names[b]; });
            const int curve = g.AddCurve(ckThreePhase, false, true, name);
            BlackLine(g, curve);
            for (int p : {order[0], order[1], order[2], order[0]}) g.AddCurvePoint(c[p][0], c[p][2], curve);
            break;
        }
        case 4:
        case 5:
            i += static_cast<size_t>(k);  // counting the line of k
            break;
        default:
            break;  // the line of k is the next block's temperature line
        }
        previousK = k;
    }

    KeepFileOrientation(g, molarMass);
    g.SortCurvesByKind();
    return true;
}
