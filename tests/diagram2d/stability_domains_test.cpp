// The stability rewrite's probing, domain pieces, stable line list and legend
// (with a scripted lookup), the default engine, and the whole road.
#include "diagram2d/stability_rewrite.h"
#include "diagram2d/stability_fixtures.h"
#include "platform/exceptions.h"
#include "platform/utiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using platform::LineList;
using stabfix::Bi;
using stabfix::Head;
using stabfix::Marked;

namespace {

// Answers by ranges of temperature and composition, the first row that holds the probe.
struct ScriptRow {
    // Both bounds of each range are inclusive, so a probe lying exactly on a border shared by two
    // rows takes the earlier row. Row order therefore matters wherever ranges touch, as at 250 K
    // below.
    double tlo, thi, xlo, xhi;
    NomEquilibre answer;
};
EquilibriumLookup Scripted(std::vector<ScriptRow> rows) {
    // The rows are captured by value because the returned lookup outlives this function's
    // parameter.
    return [rows](double x, double T) {
        for (const ScriptRow& r : rows)
            if (r.tlo <= T && T <= r.thi && r.xlo <= x && x <= r.xhi) return r.answer;
        // A probe outside every row gets a default NomEquilibre. Scripted({}) thus gives every
        // probe the same answer, which suits a test that looks only at where the probes fall.
        return NomEquilibre();
    };
}

// The temperatures are kept in the order given, without sorting, so callers list them ascending,
// with the sentinel last. Two neighbours bound one band.
KeyPointList Keys(std::initializer_list<double> temps) {
    KeyPointList k;
    for (double t : temps) k.push_back({0, t});
    return k;
}

// Each line is parsed as a tie-line text, so the piece must hold bare "T x1 x2" lines without
// block tags.
std::vector<double> LineTemps(const LineList& piece) {
    std::vector<double> t;
    for (const std::string_view l : piece) t.push_back(TStabilityRewrite::ParseConode(std::string(l)).T);
    return t;
}

// A model of hand-made curves, two by two a pair named "P|Q".
struct Pairs {
    // Both boundaries get the same name and take consecutive curve numbers. A pair is addressed by
    // the number of its first curve: the first call makes pair 0, the second pair 2.
    void Pair(const GraphPointList& a, const GraphPointList& b, const std::string& name = "P|Q") {
        for (const GraphPointList* pts : {&a, &b}) {
            const int c = graph.AddCurve(2, false, true, name);
            for (const GraphPoint& p : *pts) graph.AddCurvePoint(p.x, p.y, c);
        }
    }
    // Members are initialised in declaration order, so the list and the graph must stand before
    // the rewrite that is built on them. The rewrite sees curves added to the graph after its
    // construction, which is why Pair can be called later.
    LineList lines;
    TDiagramGraph graph{0, 0};
    TStabilityRewrite rw{lines, graph};
};

}  // namespace

TEST(StableProbing, BandOffsetsSkippedBandsAndTheSentinel) {
    // No curve below 150 K: those bands are probed once, at 0.001. Bands of
    // 20, 10, 5 and 1.5 K are probed 10, 5, 2 and 0 K below their top, the band
    // of 0.4 K not at all, the sentinel band 10 K above the sentinel.
    Marked m(Head() + Bi("P|Q", {{150, 0.4, 0.6}, {200, 0.45, 0.65}}));
    // The band from 136.9 to 150 is 13.1 K wide and is probed 5 K below its top, at 145 K.
    m.rewrite.ComputeStableDomains(Keys({100, 120, 130, 135, 136.5, 136.9, 150, 200, 1200}), Scripted({}));
    std::vector<std::pair<double, double>> probes;
    for (const StabilityProbe& p : m.rewrite.Probes) probes.push_back({p.x, p.t});
    // At 190 K the boundaries stand at 0.4 + 0.05 * 40 / 50 = 0.44 and at 0.64. The gaps 0.44 to
    // 0.64 and 0.64 to 1 are probed in their middles, 0.54 and 0.82, while the first gap is probed
    // at 0.001 instead of its middle. At 1210 K no curve is met, so one probe remains.
    const std::vector<std::pair<double, double>> expected = {
        {0.001, 110}, {0.001, 125}, {0.001, 133}, {0.001, 136.5}, {0.001, 145},
        {0.001, 190}, {0.54, 190},  {0.82, 190},  {0.001, 1210}};
    ASSERT_EQ(probes.size(), expected.size());
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_NEAR(probes[i].first, expected[i].first, 1e-4) << i;
        EXPECT_DOUBLE_EQ(probes[i].second, expected[i].second) << i;
    }
}

TEST(StableProbing, WhichAnswersAreKept) {
    // Vertical boundaries at 0.4 and 0.6 give the same three probes in every band.
    Pairs p;
    // A curve whose first and last compositions are alike counts at any temperature, so even the
    // sentinel band at 1410 K is probed at 0.001, 0.5 and 0.8. That makes nine probes, three for
    // each of three bands.
    p.Pair({{0.4, 100}, {0.4, 400}}, {{0.6, 100}, {0.6, 400}});
    // The second phase sits at the pure first component, composition 0. The reversed row below
    // swaps only the compositions and shifts them by 1e-6, and must still be recognised as this
    // tie-line.
    const NomEquilibre pure{"Q", "P", 0.5, 0};
    p.rw.ComputeStableDomains(Keys({100, 200, 300, 1400}),
                              Scripted({
                                  {0, 250, 0, 0.45, pure},
                                  {0, 250, 0.45, 0.7, pure},                        // the same answer again
                                  {0, 250, 0.7, 1, {"Q", "P", 1e-6, 0.500001}},     // the same tie-line reversed
                                  {250, 350, 0, 0.45, pure},  // the next band: kept again, first gap included
                                  {250, 350, 0.45, 0.7, {"P", "Q", -1, 0.6}},       // a one-phase field
                                  {250, 350, 0.7, 1, {"P", "Q", 0, 0}},             // both at the pure component
                              }));
    // Probes are stored band by band and from left to right within a band. The last three, at 1410
    // K, fall outside every scripted row and are not kept.
    std::vector<bool> kept;
    for (const StabilityProbe& pr : p.rw.Probes) kept.push_back(pr.accepted);
    EXPECT_EQ(kept, (std::vector<bool>{true, false, false, true, false, false, false, false, false}));
}

// Curve points inside the band are kept, and each band edge that both boundaries reach gets an
// interpolated tie-line. In the first case 505 K lies halfway between 500 and 510 K, giving
// composition 0.15. A curve written downwards yields its tie-lines downwards too.
TEST(StablePieces, CutToTheBand) {
    const struct {
        const char* what;
        GraphPointList a, b;
        std::vector<double> temps;
        std::vector<double> xa;
    } cases[] = {
        {"points inside", {{0.1, 500}, {0.2, 510}, {0.3, 520}}, {{0.5, 500}, {0.6, 510}, {0.7, 520}}, {505, 510, 515}, {0.15, 0.2, 0.25}},
        {"a segment across the band", {{0.1, 500}, {0.2, 600}, {0.3, 700}}, {{0.5, 500}, {0.6, 600}, {0.7, 700}}, {505, 515}, {0.105, 0.115}},
        {"written downwards", {{0.3, 520}, {0.2, 510}, {0.1, 500}}, {{0.7, 520}, {0.6, 510}, {0.5, 500}}, {515, 510, 505}, {0.25, 0.2, 0.15}},
        // The second boundary does not reach the band's lower end: no tie-line there.
        {"an end without its crossing", {{0.1, 500}, {0.2, 600}}, {{0.5, 510}, {0.6, 600}}, {515}, {0.115}},
        {"one point", {{0.1, 510}}, {{0.5, 510}}, {}, {}},
    };
    for (const auto& c : cases) {
        Pairs p;
        p.Pair(c.a, c.b);
        TStabilityRewrite::Pieces pieces;
        std::vector<std::string> names;
        // The band is 505 to 515 K and the pair is 0. The answer 0, 0 is accepted for this pair
        // whatever its boundaries are, so only the cutting is under test here.
        p.rw.BuildDomainPiece(pieces, names, 505, 515, 0, 0, 0, 5);
        if (c.temps.empty()) {
            EXPECT_TRUE(pieces.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        EXPECT_EQ(names, (std::vector<std::string>{"P|Q"}));
        EXPECT_EQ(LineTemps(pieces[0]), c.temps) << c.what;
        // The loop is also bounded by the piece's own size because the temperature check above
        // does not stop the test when the lengths differ.
        for (size_t i = 0; i < c.xa.size() && i < pieces[0].size(); ++i)
            EXPECT_NEAR(TStabilityRewrite::ParseConode(std::string(pieces[0][i])).x1, c.xa[i], 1e-4) << c.what << " " << i;
    }
}

TEST(StablePieces, TheAnswerMustMatchThePair) {
    Pairs p;
    p.Pair({{0.1, 500}, {0.3, 700}}, {{0.5, 500}, {0.7, 700}});      // at 600 K: 0.2 and 0.6
    p.Pair({{0, 500}, {0, 700}}, {{0.4, 500}, {0.6, 700}}, "S|L");  // pure first component: 0 and 0.5
    // The answer is compared with the boundaries at 600 K, the middle of the band, and its two
    // ends may come in either order. An end 0.04 away from its boundary passes (0.24 against 0.2),
    // one 0.06 away fails (0.26). For pair 2 the 0 meets the vertical boundary and 0.5 the other
    // one, whereas 0.6 is too far off.
    const struct {
        int pair;
        double x1, x2;
        bool built;
    } cases[] = {
        {0, 0.2, 0.6, true},  {0, 0.6, 0.2, true},   {0, 0.24, 0.6, true}, {0, 0.26, 0.6, false},
        {0, 0, 0, true},      {0, 0, 0.6, false},    {0, -1, 0.6, false},
        {2, 0.5, 0, true},    {2, 0.6, 0, false},    {0, 0.2, 0, false},  // a pure end needs a vertical boundary
    };
    for (const auto& c : cases) {
        TStabilityRewrite::Pieces pieces;
        std::vector<std::string> names;
        p.rw.BuildDomainPiece(pieces, names, 590, 610, c.pair, c.x1, c.x2, 10);
        EXPECT_EQ(!pieces.empty(), c.built) << c.pair << " " << c.x1 << " " << c.x2;
    }
    // The phases may be asked for in either order, and the result holds the number of the pair's
    // first curve. Names are matched with regard to case.
    EXPECT_EQ(p.rw.FindCurvePairsByPhases("L", "S"), (std::vector<int>{2}));
    EXPECT_EQ(p.rw.FindCurvePairsByPhases("P", "Q"), (std::vector<int>{0}));
    EXPECT_TRUE(p.rw.FindCurvePairsByPhases("p", "Q").empty());
}

// Two neighbouring bands of one domain must end up in a single piece whose temperatures run one
// way. For rising curves the upper band is appended; for falling curves it goes in front. Repeated
// tie-lines are left in: 520 K, a curve point as well as the edge of both bands, appears three
// times, and 540 K twice.
TEST(StablePieces, BandsOfOneDomainJoin) {
    const struct {
        GraphPointList a, b;
        std::vector<double> temps;
    } cases[] = {
        {{{0.1, 500}, {0.2, 510}, {0.3, 520}, {0.4, 530}, {0.5, 540}},
         {{0.6, 500}, {0.65, 510}, {0.7, 520}, {0.75, 530}, {0.8, 540}},
         {500, 510, 520, 520, 520, 530, 540, 540}},
        {{{0.5, 540}, {0.4, 530}, {0.3, 520}, {0.2, 510}, {0.1, 500}},
         {{0.8, 540}, {0.75, 530}, {0.7, 520}, {0.65, 510}, {0.6, 500}},
         {540, 530, 520, 520, 520, 510, 500, 500}},
    };
    for (const auto& c : cases) {
        Pairs p;
        p.Pair(c.a, c.b);
        TStabilityRewrite::Pieces pieces;
        std::vector<std::string> names;
        // Pieces and names carry over between the two calls, which is how the second band can find
        // the piece it continues. The phases are given in the reverse of the order in the curve
        // name.
        p.rw.AddDomainPieces(pieces, names, 500, 520, "Q", "P", 0, 0, 10);
        p.rw.AddDomainPieces(pieces, names, 520, 540, "Q", "P", 0, 0, 10);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(LineTemps(pieces[0]), c.temps);
    }
}

TEST(StableLines, EndsSnapOntoEarlierPieces) {
    // Each entry holds the first and the last tie-line of a piece, and the pieces are in the order
    // in which earlier ones take precedence.
    const PieceEnds ends = {{Conode{300, 0.5, 0.6}, Conode{700, 0.1, 0.3}},
                            {Conode{700.2, 0.3005, 0.6}, Conode{900, 0.2, 0.4}},
                            {Conode{700.4, 0.1004, 0.3}, Conode{800, 0.2, 0.4}}};
    const PieceEnds out = TStabilityRewrite::SnapConodes(ends);
    EXPECT_EQ(out[1][0].T, 700);  // 0.2 K apart: the earlier piece's temperature
    // 0.3005 moves onto 0.3, which is the second composition of the earlier tie-line. A
    // composition can thus snap to the opposite side's value, as it must when two domains share a
    // phase.
    EXPECT_EQ(out[1][0].x1, 0.3);
    EXPECT_EQ(out[1][0].x2, 0.6);
    EXPECT_EQ(out[2][0].T, 700.4);  // 0.4 K apart: its own
    EXPECT_EQ(out[2][0].x1, 0.1004);
    EXPECT_EQ(out[1][1].T, 900);
    EXPECT_EQ(out[2][1].T, 800);
}

TEST(StableLines, ThreePhaseLinesOncePerTemperature) {
    const std::vector<std::string> names = {"A|B", "B|C", "C|D", "D|E", "E|F"};
    const PieceEnds ends = {
        {Conode{400, 0.1, 0.2}, Conode{500, 0.1, 0.3}},
        {Conode{500, 0.3, 0.6}, Conode{300, 0.3, 0.6}},
        {Conode{600, 0.2, 0.2}, Conode{500.0005, 0.6, 0.8}},  // 500 K already has its line
        {Conode{600, 0.2, 0.20000001}, Conode{500.0005, 0.8, 0.9}},  // one composition: no line, 600 K stays free
        {Conode{600, 0.25, 0.5}, Conode{100, 0.25, 0.5}},
    };
    // The text of the pieces is only a filler: every temperature and composition in the expected
    // lines comes from the ends.
    const TStabilityRewrite::Pieces pieces(5, LineList{"1 0 0"});
    // At 500 K the ends 0.1, 0.3 and 0.3, 0.6 share a value, leaving the three compositions of the
    // line, and the shared phase B is named once. At 600 K the ends 0.2, 0.2 and 0.25, 0.5 also
    // leave three, but C|D and E|F have no phase in common, so the block carries four names.
    EXPECT_EQ(TStabilityRewrite::BuildThreePhaseLines(pieces, names, ends),
              (LineList{"<DOMAIN>", "TRI", "A|B|C", "500 0.1 0.3 0.6", "</DOMAIN>",
                        "<DOMAIN>", "TRI", "C|D|E|F", "600 0.2 0.25 0.5", "</DOMAIN>"}));
}

TEST(StableLines, ConodeTextsNeedSingleBlanks) {
    const Conode c = TStabilityRewrite::ParseConode("700.5 0.1 1E-6");
    EXPECT_EQ(c.T, 700.5);
    EXPECT_EQ(c.x2, 1e-6);
    EXPECT_EQ(TStabilityRewrite::FormatConode(c), "700.5 0.1 1E-6");
    // Two blanks in a row are not merged but make the parse throw, so whoever writes a tie-line
    // must put exactly one blank between its numbers.
    EXPECT_THROW(TStabilityRewrite::ParseConode("700.5  0.1 0.2"), platform::EConvertError);
}

TEST(StableLegend, VerticalBoundariesAndLiquid) {
    const std::string rest = "<DOMAIN>\nBI\n";
    // A vertical boundary is labelled at the middle of its temperature range, here (400 + 600) / 2
    // = 500 K. On the right the label is placed 0.005 below the boundary's composition, on the
    // left 0.01 above it. A drift of 0.0005 still counts as vertical. The liquid's label needs a
    // melting point at both x = 0 and x = 1 and stands at their mean, (1000 + 800) / 2 = 900 K.
    // With nothing to label, not even the legend tags are written.
    const struct {
        const char* what;
        std::string blocks;
        LineList inserted;  // the lines after the header, up to the first domain
    } cases[] = {
        {"stoichiometric on the right", Bi("S(X)|L", {{400, 0.6, 0.7}, {600, 0.6, 0.8}}),
         {"<LEGEND>", "d 500 0.595 S(X)-->", "</LEGEND>"}},
        {"on the left", Bi("S(X)|L", {{400, 0.2, 0.7}, {600, 0.2, 0.8}}), {"<LEGEND>", "g 500 0.21 <--S(X)", "</LEGEND>"}},
        {"a label without a parenthesis", Bi("SX|L", {{400, 0.2, 0.7}, {600, 0.2, 0.8}}), {"<LEGEND>", "g 500 0.21 <--", "</LEGEND>"}},
        {"nearly vertical, once per label",
         Bi("S(X)|L", {{400, 0.6, 0.7}, {600, 0.6005, 0.8}}) + Bi("S(X)|M", {{400, 0.6, 0.9}, {500, 0.6, 0.95}}),
         {"<LEGEND>", "d 500 0.595 S(X)-->", "</LEGEND>"}},
        {"both melting points, no crossing between",
         Bi("P|Q", {{1000, 0, 0}, {1010, 0.1, 0.2}}) + Bi("R|S", {{800, 1, 1}, {790, 0.9, 0.8}}),
         {"<LEGEND>", "g 900 0.51 LIQUID", "</LEGEND>"}},
        {"no vertical boundary, one melting point", Bi("P|Q", {{1000, 0, 0}, {1010, 0.1, 0.2}}), {}},
    };
    for (const auto& c : cases) {
        Marked m(Head() + c.blocks);
        m.rewrite.AddAutoLegend();
        // The header takes exactly seven lines, so anything inserted starts at index 7.
        size_t end = 7;
        while (end < m.lines.size() && m.lines[end] != "<DOMAIN>") ++end;
        EXPECT_EQ(LineList(m.lines.begin() + 7, m.lines.begin() + static_cast<long>(end)), c.inserted) << c.what;
    }
}

namespace {

// Empty names with both compositions at -1 stand for a point where no tie-line is stable.
struct EngineCase {
    double x, T;
    const char *p1, *p2;
    double x1, x2;
};
// The number of cases is deduced from the array. The checks do not stop at a failure, so each
// failing case is reported with its own composition and temperature.
template <size_t N>
void ExpectAnswers(const TieLineEngine& engine, const EngineCase (&cases)[N]) {
    for (const EngineCase& c : cases) {
        const NomEquilibre e = engine.FindEquilibrium(c.x, c.T);
        EXPECT_EQ(e.phase1, c.p1) << c.x << " " << c.T;
        EXPECT_EQ(e.phase2, c.p2) << c.x << " " << c.T;
        EXPECT_NEAR(e.x1, c.x1, 1e-9) << c.x << " " << c.T;
        EXPECT_NEAR(e.x2, c.x2, 1e-9) << c.x << " " << c.T;
    }
}

}  // namespace

TEST(StableEngine, EutecticWithMetastableExtensions) {
    Marked m(platform::JoinLinesCrLf(platform::LoadLines(MV_SOURCE_DIR "/examples/eutectic_stable.bin")));
    const TieLineEngine engine(m.graph);
    // A point gets a tie-line only when it lies between the two ends. At 650 K, 0.05 is left of
    // the ALPHA boundary at 0.13375 and so has none, and at 1100 K the point is above both melting
    // points.
    const EngineCase cases[] = {
        {0.2, 800, "ALPHA", "LIQUID", 0.1, 0.3},
        {0.5, 800, "", "", -1, -1},  // the liquid, inside the metastable ALPHA + BETA tie-line
        {0.8, 800, "LIQUID", "BETA", 0.725, 0.95},
        {0.5, 650, "ALPHA", "BETA", 0.13375, 0.91},  // below the eutectic, where the liquid's tangents cross
        {0.05, 650, "", "", -1, -1},
        {0.01, 990, "ALPHA", "LIQUID", 0.005, 0.015},
        {0.5, 1100, "", "", -1, -1},
    };
    ExpectAnswers(engine, cases);
}

TEST(StableEngine, TwoPureSolids) {
    Marked m(stabfix::PureSolids());
    const TieLineEngine engine(m.graph);
    // The first composition of an answer can be the larger one, as in 1, 0 at 650 K. Code that
    // uses these answers must not assume ascending order, and each name belongs to the composition
    // at the same position.
    const EngineCase cases[] = {
        {0.1, 890, "LIQUID", "A(S)", 0.165, 0},  // the pure first component comes second, at 0
        {0.5, 890, "", "", -1, -1},  // the liquid: A(S) + B(S) spans it but holds A(S) + LIQUID
        {0.99, 890, "LIQUID", "B(S)", 0.9725, 1},
        {0.001, 650, "B(S)", "A(S)", 1, 0},
        {0.5, 650, "B(S)", "A(S)", 1, 0},
    };
    ExpectAnswers(engine, cases);
}

namespace {

struct Domain {
    std::string name;
    double tmin, tmax;
};
std::vector<Domain> Domains(const TDiagramGraph& g, int kind) {
    std::vector<Domain> out;
    for (size_t i = 0; i < g.Curves.size(); ++i) {
        const SGraph& c = g.Curves[i];
        // A two-phase domain has two curves, and only the first is listed. Telling them apart by
        // an even index works as long as an even number of curves stands before each pair. The
        // temperature range is likewise that of the first boundary alone.
        if (c.Kind != kind || (kind == 2 && i % 2)) continue;
        const TStabilityRewrite::TempRange r = TStabilityRewrite::CurveTempRange(c.Points);
        out.push_back({c.Name, r.Tmin, r.Tmax});
    }
    return out;
}

}  // namespace

TEST(StableRoad, TheExampleGivesItsStableDiagramAndSavesAsAnOrdinaryFile) {
    Marked m(platform::JoinLinesCrLf(platform::LoadLines(MV_SOURCE_DIR "/examples/eutectic_stable.bin")));
    ASSERT_TRUE(m.outcome.StableMarked);
    const StabilityRecord record = m.Road();
    EXPECT_FALSE(m.outcome.StableMarked);
    EXPECT_EQ(record.firstRewrite.front(), "STABLE");
    // The last key is the sentinel, 1000 K above the diagram's top of 1000 K.
    EXPECT_EQ(record.keys.back().y, 2000);

    const std::vector<Domain> bi = Domains(m.graph, 2);
    ASSERT_EQ(bi.size(), 3u);
    // Key temperatures are cut to two decimals, not rounded, so a crossing computed a hair below
    // 700 K becomes 699.99. All three domains must end on this same value for the three-phase line
    // to be found.
    const struct {
        const char* name;
        double tmin, tmax;
    } expected[] = {{"ALPHA|BETA", 300, 699.99}, {"ALPHA|LIQUID", 699.99, 1000}, {"LIQUID|BETA", 699.99, 900}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bi[i].name, expected[i].name);
        EXPECT_NEAR(bi[i].tmin, expected[i].tmin, 1e-9) << i;
        EXPECT_NEAR(bi[i].tmax, expected[i].tmax, 1e-9) << i;
    }
    const std::vector<Domain> tri = Domains(m.graph, 3);
    ASSERT_EQ(tri.size(), 1u);
    // The names follow the order in which the domains contribute their phases, not composition:
    // LIQUID is last here although its 0.450 lies between the other two in the reaction below.
    EXPECT_EQ(tri[0].name, "ALPHA|BETA|LIQUID");
    ASSERT_EQ(m.graph.Reactions.size(), 2u);
    EXPECT_EQ(m.graph.Reactions[1], " 699.99   0.150   0.450   0.900  ");
    ASSERT_EQ(m.graph.Labels.size(), 1u);
    // The label stands at the mean of the melting points, (1000 + 900) / 2 = 950 K. There the
    // liquid boundary of ALPHA is at 0.075, and halfway from it to 1 is 0.5375.
    EXPECT_EQ(m.graph.Labels[0].substr(0, 6), "g 950 ");
    EXPECT_NEAR(platform::StrToFloat(FieldAt(m.graph.Labels[0], 3, " ")), 0.5375, 1e-4);
    EXPECT_EQ(FieldAt(m.graph.Labels[0], 4, " "), "LIQUID");

    // Saved and read again: the same diagram, no marker, nothing rewritten.
    Marked again(platform::JoinLinesCrLf(m.lines));
    EXPECT_FALSE(again.outcome.StableMarked);
    EXPECT_EQ(again.lines, m.lines);
    ASSERT_EQ(again.graph.Curves.size(), m.graph.Curves.size());
    for (size_t i = 0; i < m.graph.Curves.size(); ++i) {
        EXPECT_EQ(again.graph.Curves[i].Name, m.graph.Curves[i].Name);
        ASSERT_EQ(again.graph.Curves[i].Points.size(), m.graph.Curves[i].Points.size());
        // Coordinates are compared exactly, since both graphs come from reading the same lines.
        for (size_t j = 0; j < m.graph.Curves[i].Points.size(); ++j) {
            EXPECT_EQ(again.graph.Curves[i].Points[j].x, m.graph.Curves[i].Points[j].x);
            EXPECT_EQ(again.graph.Curves[i].Points[j].y, m.graph.Curves[i].Points[j].y);
        }
    }
    EXPECT_EQ(again.graph.Labels, m.graph.Labels);
}

TEST(StableRoad, TwoPureSolidsKeepTheLiquidusOfA) {
    Marked m(stabfix::PureSolids());
    m.Road();
    const std::vector<Domain> bi = Domains(m.graph, 2);
    ASSERT_EQ(bi.size(), 3u);
    EXPECT_EQ(bi[0].name, "A(S)|B(S)");
    // The eutectic is a computed crossing cut to two decimals, hence the tolerance of 0.01. The
    // melting points below are compared exactly.
    EXPECT_NEAR(bi[0].tmax, 700, 0.01);
    EXPECT_EQ(bi[1].name, "A(S)|LIQUID");  // just above the eutectic up to A's melting point
    EXPECT_NEAR(bi[1].tmin, 700, 0.01);
    EXPECT_EQ(bi[1].tmax, 1000);
    EXPECT_EQ(bi[2].name, "LIQUID|B(S)");
    EXPECT_EQ(bi[2].tmax, 900);
    ASSERT_EQ(Domains(m.graph, 3).size(), 1u);
    // The labels of the vertical boundaries come first and the liquid's last. A(S) at 0 is
    // labelled at 0.01, B(S) at 1 at 0.995.
    ASSERT_EQ(m.graph.Labels.size(), 3u);
    // Both vertical boundaries, once each (A(S) and B(S) bound two domains each).
    EXPECT_EQ(FieldAt(m.graph.Labels[0], 1, " ") + " " + FieldAt(m.graph.Labels[0], 3, " ") + " " +
                  FieldAt(m.graph.Labels[0], 4, " "),
              "g 0.01 <--A(S)");
    EXPECT_EQ(FieldAt(m.graph.Labels[1], 1, " ") + " " + FieldAt(m.graph.Labels[1], 3, " ") + " " +
                  FieldAt(m.graph.Labels[1], 4, " "),
              "d 0.995 B(S)-->");
    EXPECT_EQ(m.graph.Labels[2].substr(0, 6), "g 950 ");
    EXPECT_EQ(FieldAt(m.graph.Labels[2], 4, " "), "LIQUID");
}

TEST(StableRoad, AFileWithoutPairsGivesItsHeaderAlone) {
    Marked m("STABLE\n" + Head() + "<LINE>\nl\n100 0.5\n</LINE>\n");
    const StabilityRecord r = m.Road();
    // The marker line is gone as well, so the result reads as an ordinary file.
    EXPECT_EQ(m.lines, (LineList{"<HEAD>", "A-B", "c", "X K", "A 1", "B 1", "</HEAD>"}));
    EXPECT_EQ(m.graph.CurveCount, 0);
    // Probing still takes place when there is no curve at all.
    EXPECT_FALSE(r.probes.empty());
}

TEST(StableLegend, EachStepSeesTheCurvesAsLastRead) {
    // The liquid's place comes from the crossings at the mean melting point
    // (950 K); curves smoothed before the list was read again must not serve.
    auto file = [](double x) {
        // The first pair has three points per boundary because curves of two points are not
        // smoothed. No boundary is vertical, so the legend holds only the liquid's label, whose
        // composition moves with x.
        return Head() + Bi("S|L", {{1000, 0, 0}, {900, x, x + 0.1}, {800, x + 0.1, x + 0.2}}) +
               Bi("L|T", {{900, 1, 1}, {850, 0.95, 0.97}});
    };
    Marked m(file(0.1));
    // The result is dropped on purpose: the call makes the rewrite work out its smoothed curves
    // from the first list, before that list is replaced.
    m.rewrite.CompositionsAtTemperature(4, 950);
    m.lines = platform::SplitLines(file(0.3));
    // Reading renews the graph while the rewrite object stays the same, which is the situation in
    // which old curves could linger.
    m.Read();
    m.rewrite.AddAutoLegend();
    Marked fresh(file(0.3));
    fresh.rewrite.AddAutoLegend();
    EXPECT_EQ(m.lines, fresh.lines);
    Marked old(file(0.1));
    old.rewrite.AddAutoLegend();
    // This confirms that the two lists really lead to different labels; otherwise the equality
    // above would prove nothing. Index 8 is the first entry after the legend's opening tag.
    EXPECT_NE(m.lines[8], old.lines[8]);
}

TEST(StableRoad, AFileInMassFractionsGivesTheSameDiagram) {
    // The example written in mass fractions (molar masses 100 and 50): the same
    // stable diagram in the model, and a list that keeps the file's units.
    const LineList mole = platform::LoadLines(MV_SOURCE_DIR "/examples/eutectic_stable.bin");
    LineList massLines;
    // A mole fraction of 0.5 becomes 25 / (25 + 50) = 0.3333, while 0 and 1 map to themselves, so
    // pure ends stay pure.
    auto toMass = [](double x) { return x * 50 / (x * 50 + (1 - x) * 100); };
    for (const std::string_view line : mole) {
        const std::string l(line);
        double v[3];
        if (l == "X K") {
            massLines.push_back("W K");
        } else if (std::sscanf(l.c_str(), "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3) {
            massLines.push_back(platform::FloatToStr(v[0]) + " " + platform::FloatToStr(toMass(v[1])) + " " +
                                platform::FloatToStr(toMass(v[2])));
        } else {
            massLines.push_back(l);
        }
    }
    Marked m(platform::JoinLinesCrLf(mole)), w(platform::JoinLinesCrLf(massLines));
    ASSERT_FALSE(w.graph.MoleDisplay);
    m.Road();
    w.Road();
    EXPECT_FALSE(w.graph.MoleDisplay);
    // Index 3 is the unit line of the header, now that the marker no longer stands in front of it.
    EXPECT_EQ(w.lines[3], "W K");
    ASSERT_EQ(w.graph.Curves.size(), m.graph.Curves.size());
    for (size_t i = 0; i < m.graph.Curves.size(); ++i) {
        const GraphPointList &a = m.graph.Curves[i].Points, &b = w.graph.Curves[i].Points;
        ASSERT_EQ(a.size(), b.size()) << i;
        for (size_t j = 0; j < a.size(); ++j) {
            // Compositions went through a conversion and a rounded text, so they agree only within
            // a tolerance; the temperatures must be identical.
            EXPECT_NEAR(a[j].x, b[j].x, 1e-9) << i << " " << j;
            EXPECT_EQ(a[j].y, b[j].y) << i << " " << j;
        }
    }
    ASSERT_EQ(w.graph.Labels.size(), 1u);
    EXPECT_NEAR(platform::StrToFloat(FieldAt(w.graph.Labels[0], 3, " ")),
                platform::StrToFloat(FieldAt(m.graph.Labels[0], 3, " ")), 1e-9);
}
