// The stable line list (one BI block per domain piece, one TRI block per
// three-phase line) and the automatic legend.
#include "diagram2d/stability_rewrite.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/utiles.h"

using platform::LineList;

// Splits at the first two blanks: T before the first, x1 up to the second, x2 the rest of the
// text. Callers trim the line first, because a leading blank would leave T empty.
Conode TStabilityRewrite::ParseConode(const std::string& text) {
    // Three numbers separated by single blanks, as FormatTieLine writes them.
    const size_t b1 = text.find(' ');
    const std::string t = text.substr(0, b1);
    const std::string rest = b1 == std::string::npos ? std::string() : text.substr(b1 + 1);
    const size_t b2 = rest.find(' ');
    const std::string x1 = rest.substr(0, b2);
    const std::string x2 = b2 == std::string::npos ? std::string() : rest.substr(b2 + 1);
    Conode c;
    c.T = platform::StrToFloat(t);
    c.x1 = platform::StrToFloat(x1);
    c.x2 = platform::StrToFloat(x2);
    return c;
}

// Going through FormatTieLine with a one-line list gives a rewritten end the same number format as
// the lines BuildDomainPiece wrote.
std::string TStabilityRewrite::FormatConode(const Conode& c) {
    LineList one;
    FormatTieLine(one, c.T, c.x1, c.x2);
    return std::string(one.front());
}

namespace {

// C moved onto the end A of an earlier piece where they nearly meet; the
// tests read C as it stood before this comparison.
void SnapOnto(const Conode& A, Conode& C) {
    const Conode before = C;
    // Beyond 0.3 in temperature the two ends are unrelated, however close their compositions are.
    if (!(std::fabs(A.T - before.T) < 0.3)) return;
    C.T = A.T;
    // Each composition of C is tried against both of A, since the shared phase may stand on either
    // side. With A = (800, 0.2, 0.5) and C = (800.2, 0.5004, 0.9), C becomes (800, 0.5, 0.9). If
    // both of A's compositions are near, the later test, A.x2, wins.
    if (std::fabs(A.x1 - before.x1) < 0.001) C.x1 = A.x1;
    if (std::fabs(A.x2 - before.x1) < 0.001) C.x1 = A.x2;
    if (std::fabs(A.x1 - before.x2) < 0.001) C.x2 = A.x1;
    if (std::fabs(A.x2 - before.x2) < 0.001) C.x2 = A.x2;
}

}  // namespace

// Earlier pieces act as the reference for later ones, and A is read after its own snapping, so a
// correction is carried down the list. The two ends of one piece are not compared with each other.
// BuildThreePhaseLines depends on this step: it pairs ends only within 0.001 in temperature, far
// tighter than the 0.3 accepted here.
PieceEnds TStabilityRewrite::SnapConodes(const PieceEnds& ends) {
    PieceEnds out = ends;
    for (size_t i = 0; i < out.size(); ++i) {
        for (int e = 0; e < 2; ++e) {
            const Conode A = out[i][static_cast<size_t>(e)];
            for (size_t j = i + 1; j < out.size(); ++j)
                for (Conode& C : out[j]) SnapOnto(A, C);
        }
    }
    return out;
}

// Looks for two pieces that end at the same temperature and whose four end compositions reduce to
// three, and writes a TRI block for each such meeting. The ends must already be snapped, and
// names[i] must belong to ends[i].
LineList TStabilityRewrite::BuildThreePhaseLines(const Pieces& pieces, const std::vector<std::string>& names,
                                                 const PieceEnds& ends) {
    (void)pieces;
    // Temperatures that already have a line. Several pairs of pieces can meet at one three-phase
    // line, and this keeps it from being written once for each pair.
    std::vector<double> used;
    std::vector<Trinode> tri;
    std::vector<std::string> triNames;
    // The two phases of a domain name, split as LabelHalf splits it; an empty
    // half names no phase.
    auto halves = [](const std::string& name, std::vector<std::string>& into) {
        const size_t bar = name.find('|');
        const std::string first = bar == std::string::npos ? std::string() : name.substr(0, bar);
        const std::string second = bar == std::string::npos ? name : name.substr(bar + 1);
        for (const std::string& h : {first, second})
            if (!h.empty() && std::find(into.begin(), into.end(), h) == into.end()) into.push_back(h);
    };
    auto consider = [&](const Conode& A, const Conode& C, double tolerance, size_t i, size_t j) {
        if (!(std::fabs(A.T - C.T) < 0.001)) return;
        for (double u : used)
            if (std::fabs(u - A.T) < 0.001) return;
        // Two tie-lines that share a phase bring its composition twice: 0.2, 0.5 and 0.5, 0.9 sort
        // to 0.2, 0.5, 0.5, 0.9 and reduce to 0.2, 0.5, 0.9.
        std::vector<double> v{A.x1, A.x2, C.x1, C.x2};
        std::sort(v.begin(), v.end());
        // After an erase the index stays, because the next value has moved into that place and has
        // to be compared with the same left neighbour.
        for (size_t l = 1; l + 1 < v.size();) {
            if (std::fabs(v[l - 1] - v[l]) < tolerance)
                v.erase(v.begin() + static_cast<long>(l));
            else
                ++l;
        }
        // Fewer than three phases' compositions: no line, and the temperature stays free.
        if (v.size() < 3) return;
        used.push_back(A.T);
        tri.push_back({A.T, v[0], v[1], v[2]});
        // Phases are collected in order of first appearance, without repeats: domains "L|A" and
        // "L|B" give "L|A|B".
        std::vector<std::string> phases;
        halves(names[i], phases);
        halves(names[j], phases);
        std::string joined;
        for (size_t p = 0; p < phases.size(); ++p) joined += (p ? "|" : "") + phases[p];
        triNames.push_back(joined);
    };
    // The first end of piece i meets both ends of all later pieces before its second end does. The
    // order counts, since the first accepted pair claims the temperature and so decides the
    // compositions and the name written.
    for (size_t i = 0; i < ends.size() && i < names.size(); ++i) {
        for (size_t j = i + 1; j < ends.size() && j < names.size(); ++j)
            for (const Conode& C : ends[j]) consider(ends[i][0], C, 1e-5, i, j);
        for (size_t j = i + 1; j < ends.size() && j < names.size(); ++j)
            for (const Conode& C : ends[j]) consider(ends[i][1], C, 0.001, i, j);
    }
    LineList out;
    for (size_t t = 0; t < tri.size(); ++t) {
        out.push_back("<DOMAIN>");
        out.push_back("TRI");
        out.push_back(triNames[t]);
        out.push_back(platform::FloatToStr(tri[t].T) + " " + platform::FloatToStr(tri[t].x1) + " " +
                      platform::FloatToStr(tri[t].x2) + " " + platform::FloatToStr(tri[t].x3));
        out.push_back("</DOMAIN>");
    }
    return out;
}

// The ends are parsed, snapped, used to find the three-phase lines and only then written back, so
// the BI and TRI blocks agree on the shared points. Each piece needs at least one line;
// BuildDomainPiece drops empty ones before they get here.
LineList TStabilityRewrite::AssembleStableDomains(Pieces& pieces, const std::vector<std::string>& names) {
    LineList out;
    CopyHeaderLines(out);
    PieceEnds ends;
    for (const LineList& piece : pieces)
        ends.push_back({ParseConode(TrimText(piece.front())), ParseConode(TrimText(piece.back()))});
    ends = SnapConodes(ends);
    const LineList tri = BuildThreePhaseLines(pieces, names, ends);
    // Only the first and last lines change. In a one-line piece both writes hit the same line and
    // the second stands.
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].Set(0, FormatConode(ends[i][0]));
        pieces[i].Set(pieces[i].size() - 1, FormatConode(ends[i][1]));
    }
    for (size_t i = 0; i < pieces.size() && i < names.size(); ++i) {
        out.push_back("<DOMAIN>");
        out.push_back("BI");
        out.push_back(names[i]);
        out.insert(out.end(), pieces[i].begin(), pieces[i].end());
        out.push_back("</DOMAIN>");
    }
    // Three-phase blocks come last: AddAutoLegend subtracts their number from the curve count and
    // scans only the curves in front.
    out.insert(out.end(), tri.begin(), tri.end());
    return out;
}

// Finds the highest point lying exactly on each side of the diagram; a point at 0.0001 does not
// count. AddAutoLegend treats a top of -1 as a side without one.
TStabilityRewrite::Tops TStabilityRewrite::PureComponentTops() const {
    Tops t;
    for (const SGraph& c : graph_.Curves)
        for (const GraphPoint& p : c.Points) {
            if (p.x == 0 && p.y > t.atZero) t.atZero = p.y;
            if (p.x == 1 && p.y > t.atOne) t.atOne = p.y;
        }
    return t;
}

// Needs graph_ to have been read from the stable list already, and changes only lines_, so the
// list has to be read again afterwards, as RunStabilityRoad does.
void TStabilityRewrite::AddAutoLegend() {
    ForgetSmoothedCurves();
    int nTri = 0;
    for (const std::string_view l : lines_)
        if (TrimText(l) == "TRI") ++nTri;
    // One curve is taken off for each TRI block: seven curves and one TRI give 6, so curves 0 to 5
    // are scanned. The clamp keeps the count between zero and the number of curves.
    const int nBi = std::max(0, std::min(static_cast<int>(graph_.Curves.size()) - nTri,
                                         static_cast<int>(graph_.Curves.size())));
    // The line after the header (a list cut short gets its legend at its end).
    size_t p = 7;
    auto insertAt = [this](size_t at, const std::string& line) {
        lines_.insert(lines_.begin() + static_cast<long>(std::min(at, lines_.size())), line);
    };
    using platform::FloatToStr;
    bool opened = false;
    std::vector<std::string> seen;
    for (int k = 0; k < nBi; ++k) {
        const GraphPointList& pts = Points(k);
        const bool vertical = IsVerticalCurve(pts);
        if (!vertical && !IsNearVerticalCurve(pts)) continue;
        // The block opens only when there is something to put in it. From here p is the index of
        // the last legend line written: the opening tag at 7, the first label at 8, the next at 9.
        if (!opened) {
            insertAt(p, "<LEGEND>");
            opened = true;
        }
        std::string label = LabelHalf(k);
        const TempRange r = CurveTempRange(pts);
        const double Tl = (r.Tmax + r.Tmin) / 2;
        double x;
        if (vertical) {
            x = pts.front().x;
        } else {
            // A nearly vertical curve is labelled from its edge facing the middle of the diagram:
            // a range of 0.02 to 0.03 gives 0.03, and 0.95 to 0.97 gives 0.95.
            const CompositionRange c = CurveCompositionRange(pts);
            x = c.xmax >= 0.5 ? c.xmin : c.xmax;
        }
        // A phase that bounds several domains gets one label. The full name is compared, before it
        // is cut below.
        if (std::find(seen.begin(), seen.end(), label) != seen.end()) continue;
        seen.push_back(label);
        ++p;
        // The label keeps its text up to the first closing parenthesis; a name without one leaves
        // just the arrow.
        const size_t close = label.find(')');
        label = close == std::string::npos ? std::string() : label.substr(0, close + 1);
        // The text goes on the inner side with its arrow pointing back at the curve: x = 1 is
        // written at 0.995, x = 0 at 0.01.
        if (x > 0.5)
            insertAt(p, "d " + FloatToStr(Tl) + " " + FloatToStr(x - 0.005) + " " + label + "-->");
        else
            insertAt(p, "g " + FloatToStr(Tl) + " " + FloatToStr(x + 0.01) + " <--" + label);
    }
    const Tops tops = PureComponentTops();
    // The LIQUID label is placed by the mean of the two tops, so both must be known.
    if (tops.atZero != -1 && tops.atOne != -1) {
        if (!opened) insertAt(p, "<LEGEND>");
        const double Tl = (tops.atZero + tops.atOne) / 2;
        std::vector<double> c = CompositionsAtTemperature(nBi, Tl);
        double x;
        if (c.size() < 3) {
            x = 0.51;
        } else {
            // Crossings hugging a side would squeeze the label against it, while exact 0 and 1
            // stay as the sides themselves. With tops 1000 and 600 and crossings 0, 0.4, 1 at 800,
            // x is (0.4 + 1) / 2 = 0.7; with the tops exchanged it is 0.4 / 2 = 0.2.
            c.erase(std::remove_if(c.begin(), c.end(),
                                   [](double v) { return (v > 0 && v < 0.001) || (v > 0.99 && v < 1); }),
                    c.end());
            // Between the last crossing and the pure component that melts lower.
            if (tops.atZero >= tops.atOne)
                x = c.size() >= 2 ? (c[c.size() - 2] + 1) / 2 : 0.51;
            else
                x = c.size() >= 2 ? c[1] / 2 : 0.51;
        }
        insertAt(p + 1, "g " + FloatToStr(Tl) + " " + FloatToStr(x) + " LIQUID");
        insertAt(p + 2, "</LEGEND>");
    } else if (opened) {
        // Curve labels alone still need their block closed.
        insertAt(p + 1, "</LEGEND>");
    }
}
