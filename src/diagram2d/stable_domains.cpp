// Equilibrium probing band by band and the pieces of the stable two-phase
// domains; the road of a marked file.
#include "diagram2d/stability_rewrite.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/numbers.h"
#include "platform/utiles.h"

using platform::LineList;

double TStabilityRewrite::TruncateDecimals(int n, double v) {
    const std::string text = platform::FloatToStr(v);
    if (text.find('E') != std::string::npos) return v;
    const size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= static_cast<size_t>(n)) return v;
    return platform::StrToFloat(text.substr(0, point + 1 + static_cast<size_t>(n)));
}

LineList TStabilityRewrite::ComputeStableDomains(const KeyPointList& keys, const EquilibriumLookup& lookup) {
    ForgetSmoothedCurves();
    Probes.clear();
    const TempRange range = PairsTempRange();
    const double sentinel = range.Tmax + 1000;
    Pieces pieces;
    std::vector<std::string> names;
    const int curves = static_cast<int>(graph_.Curves.size());
    for (size_t k = 1; k < keys.size(); ++k) {
        const double Tp = keys[k - 1].y, Tc = keys[k].y;
        const double D = std::fabs(Tp - Tc);
        const double f = D > 15 ? 10 : D > 8 ? 5 : D > 2 ? 2 : 0;
        const double probeT = Tc == sentinel ? Tc + f : Tc - f;
        // The last accepted answer of the band, its probe composition included:
        // kept from the band below, that composition would refuse the first-gap
        // probe of this band when the band below was accepted only there (the
        // liquid + pure solid field just above a eutectic of two pure solids).
        std::string prev1, prev2;
        double prevX1 = -2, prevX2 = -2;
        bool havePrevProbe = false;
        double prevProbe = 0;
        if (Tc - Tp < 0.5) continue;
        const std::vector<double> c = CompositionsAtTemperature(curves, probeT);
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            const double xp = c[i] == 0 ? 0.001 : c[i] == 1 ? 0.999 : (c[i] + c[i + 1]) / 2;
            const NomEquilibre E = lookup ? lookup(xp, probeT) : NomEquilibre();
            const bool repeat = E.phase1 == prev1 && E.phase2 == prev2 &&
                                ((std::fabs(E.x1 - prevX1) < 1e-5 && std::fabs(E.x2 - prevX2) < 1e-5) ||
                                 (std::fabs(E.x2 - prevX1) < 1e-5 && std::fabs(E.x1 - prevX2) < 1e-5));
            const bool accepted = E.x1 != -1 && E.x2 != -1 && !(E.x1 == 0 && E.x2 == 0) && !repeat &&
                                  !(havePrevProbe && xp == prevProbe);
            Probes.push_back({xp, probeT, E, accepted});
            if (!accepted) continue;
            AddDomainPieces(pieces, names, Tp, Tc, E.phase1, E.phase2, E.x1, E.x2, f);
            prev1 = E.phase1;
            prev2 = E.phase2;
            prevX1 = E.x1;
            prevX2 = E.x2;
            prevProbe = xp;
            havePrevProbe = true;
        }
    }
    return AssembleStableDomains(pieces, names);
}

void TStabilityRewrite::AddDomainPieces(Pieces& pieces, std::vector<std::string>& names, double Tp, double Tc,
                                        const std::string& phase1, const std::string& phase2, double x1, double x2,
                                        double offset) {
    for (int pair : FindCurvePairsByPhases(phase1, phase2))
        BuildDomainPiece(pieces, names, Tp, Tc, pair, x1, x2, offset);
}

std::vector<int> TStabilityRewrite::FindCurvePairsByPhases(const std::string& a, const std::string& b) const {
    std::vector<int> out;
    for (int i = 0; i + 1 < static_cast<int>(graph_.Curves.size()); i += 2) {
        // The halves LabelHalf gives curves i and i + 1, read in place: this
        // runs for every kept probe over every pair.
        const std::string_view n0 = graph_.Curves[static_cast<size_t>(i)].Name;
        const std::string_view n1 = graph_.Curves[static_cast<size_t>(i) + 1].Name;
        const size_t bar0 = n0.find('|'), bar1 = n1.find('|');
        const std::string_view h0 = bar0 == std::string_view::npos ? std::string_view() : n0.substr(0, bar0);
        const std::string_view h1 = bar1 == std::string_view::npos ? n1 : n1.substr(bar1 + 1);
        if ((h0 == a && h1 == b) || (h0 == b && h1 == a)) out.push_back(i);
    }
    return out;
}

namespace {

// The temperature of a piece line: its text up to the first blank.
double LineTemperature(std::string_view line) {
    const size_t blank = line.find(' ');
    return platform::StrToFloat(TrimText(line.substr(0, blank)));
}

}  // namespace

void TStabilityRewrite::BuildDomainPiece(Pieces& pieces, std::vector<std::string>& names, double Tp, double Tc,
                                         int pair, double x1, double x2, double offset) {
    const int A = pair, B = pair + 1;
    const GraphPointList& a = Points(A);
    const GraphPointList& b = Points(B);
    if (a.size() <= 1) return;
    const double probeT = Tc - offset;
    const int cls = ClassifyCurveTrend(a);
    const double Tp2 = TruncateDecimals(2, Tp), Tc2 = TruncateDecimals(2, Tc);

    // 1. Does this pair hold the answer?
    bool match = false;
    if (x1 == 0 && x2 == 0) {
        match = true;
    } else if (x1 != 0 && x1 != -1 && x2 != 0 && x2 != -1) {
        const double xa = CompositionAtTemperature(A, probeT), xb = CompositionAtTemperature(B, probeT);
        match = (std::fabs(xa - x1) < 0.05 && std::fabs(xb - x2) < 0.05) ||
                (std::fabs(xa - x2) < 0.05 && std::fabs(xb - x1) < 0.05);
    } else if (x1 != 0 && x1 != -1 && x2 == 0) {
        // The pure first component stands on a vertical boundary.
        if (IsVerticalCurve(a))
            match = std::fabs(CompositionAtTemperature(B, probeT) - x1) < 0.05;
        else if (IsVerticalCurve(b))
            match = std::fabs(CompositionAtTemperature(A, probeT) - x1) < 0.05;
    }
    if (!match) return;

    // 2-4. The pair cut to the band, as tie-line texts.
    LineList piece;
    // The tie-line at a band end; `always` writes it even without a crossing.
    auto bandEnd = [&](double t, double t2) {
        const double xa = TruncateDecimals(12, CompositionAtTemperature(A, t));
        const double xb = TruncateDecimals(12, CompositionAtTemperature(B, t));
        if (xa != -1 && xb != -1) FormatTieLine(piece, t2, xa, xb);
    };
    bool spanning = false, inBand = false;
    for (size_t j = 0; j < a.size() && j < b.size(); ++j) {
        const double Tj = a[j].y;
        if (j + 1 < a.size()) {
            if (cls == 0 && Tj < Tp && a[j + 1].y > Tc) spanning = true;
            if (cls == 1 && Tj > Tc && a[j + 1].y < Tp) spanning = true;
        }
        if (Tp - 0.01 <= Tj && Tj <= Tc + 0.01) {
            if (!inBand) {
                if (cls == 0) bandEnd(Tp, Tp2);
                if (cls == 1) bandEnd(Tc, Tc2);
            }
            inBand = true;
            FormatTieLine(piece, Tj, a[j].x, b[j].x);
        }
    }
    if (inBand) {
        if (cls == 0) bandEnd(Tc, Tc2);
        if (cls == 1) bandEnd(Tp, Tp2);
    }
    // A segment that crosses the whole band: its two band ends, each only when
    // both boundaries reach it, as for the other band ends (a tie-line at -1
    // would put a point outside the diagram).
    if (spanning) {
        if (cls == 0) {
            bandEnd(Tp, Tp2);
            bandEnd(Tc, Tc2);
        } else {
            bandEnd(Tc, Tc2);
            bandEnd(Tp, Tp2);
        }
    }

    // 5. A new domain, or this band joined to the piece of the same name.
    if (piece.empty()) return;
    const std::string& name = graph_.Curves[static_cast<size_t>(A)].Name;
    size_t existing = 0;
    while (existing < names.size() && names[existing] != name) ++existing;
    if (existing == names.size()) {
        pieces.push_back(std::move(piece));
        names.push_back(name);
        return;
    }
    LineList& P = pieces[existing];
    if (cls == 2 || cls == 3 || piece.size() < 2 || P.size() < 2) return;
    if (cls == 0) {
        // Written upwards: the new piece continues P above it.
        if (LineTemperature(piece.front()) >= LineTemperature(P[P.size() - 2]))
            P.insert(P.end(), piece.begin() + 1, piece.end());
    } else {
        // Written downwards: the new piece comes before P.
        if (LineTemperature(piece[piece.size() - 2]) >= LineTemperature(P.front())) {
            piece.insert(piece.end(), P.begin() + 1, P.end());
            P.swap(piece);
        }
    }
}

// ---- the road ----

namespace {

// A file in mass fractions: the model holds mole fractions, which the rewrite
// writes; read again under the file's own units they would be converted a
// second time. The steps therefore work under a mole units line, and the
// stable list gets the file's units line back, with its domains' compositions
// turned into mass fractions again, before its last read.
struct MassUnits {
    bool on = false;
    std::string unitsLine;
    double ma = 1, mb = 1;

    static size_t Head(const LineList& lines) {
        size_t h = 0;
        while (h < lines.size() && lines[h].find("<HEAD>") == std::string::npos) ++h;
        return h + 5 < lines.size() ? h : std::string::npos;
    }

    MassUnits(const LineList& lines, const TDiagramGraph& graph) {
        const size_t h = Head(lines);
        if (graph.MoleDisplay || h == std::string::npos) return;
        if (!platform::TryStrToFloat(FieldAt(lines[h + 4], 2, " "), ma) ||
            !platform::TryStrToFloat(FieldAt(lines[h + 5], 2, " "), mb) || ma == 0 || mb == 0)
            return;  // the reader left the compositions as they stand
        on = true;
        unitsLine = lines[h + 3];
    }

    // The units line with the same temperature unit and mole fractions.
    void ToMole(LineList& lines) const {
        const size_t h = Head(lines);
        if (!on || h == std::string::npos) return;
        const std::string u = UpperText(TrimText(unitsLine));
        const char* t = u.find('K') != std::string::npos   ? " K"
                        : u.find('C') != std::string::npos ? " C"
                        : u.find('F') != std::string::npos ? " F"
                                                           : "";
        lines.Set(h + 3, std::string("X") + t);
    }

    double Mass(double x) const {
        const double b = x * mb, a = (1 - x) * ma;
        return a + b == 0 ? x : b / (a + b);
    }

    // The file's units line again, and the compositions of the stable list's
    // domains (tie-lines, three-phase lines) as mass fractions.
    void ToFileUnits(LineList& lines) const {
        const size_t h = Head(lines);
        if (!on || h == std::string::npos) return;
        lines.Set(h + 3, unitsLine);
        auto convert = [this](std::string& line, size_t count) {
            std::vector<std::string> f;
            size_t at = 0;
            for (;;) {
                const size_t blank = line.find(' ', at);
                f.push_back(line.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
                if (blank == std::string::npos) break;
                at = blank + 1;
            }
            for (size_t i = 1; i <= count && i < f.size(); ++i) {
                double x = 0;
                if (platform::TryStrToFloat(f[i], x)) f[i] = platform::FloatToStr(Mass(x));
            }
            std::string out;
            for (size_t i = 0; i < f.size(); ++i) out += (i ? " " : "") + f[i];
            line = out;
        };
        // The list is the one the rewrite wrote: a legend block (whose positions
        // the reader takes as they stand, mole fractions), then BI and TRI blocks.
        for (size_t i = h + 7; i < lines.size(); ++i) {
            if (lines[i].find("<DOMAIN>") != std::string::npos && i + 2 < lines.size()) {
                const size_t count = TrimText(lines[i + 1]) == "TRI" ? 3 : 2;
                size_t j = i + 3;
                for (; j < lines.size() && UpperText(lines[j]).find("/DOMAIN") == std::string::npos; ++j)
                {
                    std::string line(lines[j]);
                    convert(line, count);
                    lines.Set(j, line);
                }
                i = j;
            }
        }
    }
};

}  // namespace

StabilityRecord RunStabilityRoad(LineList& fileLines, TDiagramGraph& graph, const StabilityRoad& road) {
    StabilityRecord record;
    TStabilityRewrite rewrite(fileLines, graph);
    const MassUnits mass(fileLines, graph);
    // 2, 3.
    record.firstRewrite = rewrite.RewriteStableBin(fileLines);
    fileLines = record.firstRewrite;
    mass.ToMole(fileLines);
    road.read();
    EquilibriumLookup lookup;
    std::shared_ptr<TieLineEngine> engine;
    if (road.makeLookup) {
        lookup = road.makeLookup(graph);
    } else {
        engine = std::make_shared<TieLineEngine>(graph);
        lookup = [engine](double x, double T) { return engine->FindEquilibrium(x, T); };
    }
    // 4 to 10.
    auto steps = [&] {
        record.keys = rewrite.FindKeyPoints();
        LineList stable = rewrite.ComputeStableDomains(record.keys, lookup);
        record.probes = rewrite.Probes;
        fileLines.swap(stable);
        road.read();
        rewrite.AddAutoLegend();
        mass.ToFileUnits(fileLines);
        road.read();
    };
    if (road.underWait)
        road.underWait(steps);
    else
        steps();
    return record;
}
