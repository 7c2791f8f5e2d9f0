// The .gra reader, binary and ternary: header lines, legend and special
// blocks, equilibrium blocks with their pairs of boundary curves, tie-lines
// and triangles, and files cut short, on small files written here.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/gra_reader.h"
#include "platform/colors.h"
#include "platform/utiles.h"

#include "diagram2d/calc_read_fixture.h"

#include <gtest/gtest.h>

using platform::LineList;

namespace {

struct Read : CalcRead {
    Read(const std::string& text, bool binary) : CalcRead(text, binary ? ReadGraBinaryLines : ReadGraTernaryLines) {}
};

void ExpectNear(const Points& got, const Points& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-12) << what << " point " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-12) << what << " point " << i;
    }
}

const std::string kBinaryHead = "AG-CU GRAPH\n2 107.87 63.546\nMOLE FRACTIONS\n";

// A binary two-phase block at t of phases p and q, each line u v.
std::string Bi(const std::string& t, const std::string& p, const std::string& q, const std::string& first,
               const std::string& second) {
    return t + "\n2 " + p + " " + q + "\n" + first + "\n" + second + "\nskipped\n";
}

const std::string kTernaryHead = "A-B-C SECTION\n3 1 1 1\nMOLE\n";

// A ternary block at 500 K: the line of k and names, then its lines.
std::string Block(const std::string& kLine, const std::string& lines) { return "500 1 2 3\n" + kLine + "\n" + lines; }

}  // namespace

TEST(GraBinary, HeaderLinesGiveTitleNamesMassesAndTheUnit) {
    Read r(kBinaryHead, true);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    EXPECT_TRUE(g.IsBinary);
    EXPECT_EQ(g.Title, "AG-CU");
    EXPECT_EQ(g.Subtitle, "");
    EXPECT_EQ(r.table.LabelSysteme, "AG-CU");
    EXPECT_EQ(g.Names[0], "AG");
    EXPECT_EQ(g.Names[1], "CU");
    EXPECT_EQ(r.mass[0], 107.87);
    EXPECT_EQ(r.mass[1], 63.546);
    EXPECT_TRUE(g.MoleDisplay);
    EXPECT_EQ(g.XTitle, "x - Mole fraction");
    EXPECT_EQ(g.YTitle, "T/K - Temperature");

    // A unit line without MOLE: mass display, compositions stored as read.
    Read mass("AG-CU\n2 107.87 63.546\nmass fractions\n" + Bi("1000", "L", "S", "0.25 0.75", "0.6 0.4"), true);
    EXPECT_FALSE(mass.graph.MoleDisplay);
    EXPECT_EQ(mass.graph.XTitle, "w - Mass fraction");
    EXPECT_EQ(Of(mass.Curve(0)), (Points{{0.75, 1000}}));
    EXPECT_EQ(Of(mass.Curve(1)), (Points{{0.4, 1000}}));

    // Masses the line does not give are 1.
    Read bare("AG-CU\n2\nMOLE\n", true);
    EXPECT_EQ(bare.mass[0], 1);
    EXPECT_EQ(bare.mass[1], 1);
}

TEST(GraBinary, LegendAndSpecialRecords) {
    Read r(kBinaryHead +
               "LEGENDES\ng 1000 0.5 LIQUID\n fin legendes \nd 800 0.1 FCC\nFIN LEGENDES\n"
               "SPECIAL\n"
               "1 3 0 3 0\n0.1 1052\n0.4 1052\n0.9 1052\n"  // a reaction: a curve of points
               "1 2 0 4 0\n0 1235\n1 1358\n"                // transitions
               "1 2 0 2 0\n"                                  // another type: its header only
               "0.5 600\n"                                    // a line that gives no n
               "FIN SPECIAL\n" +
               Bi("1000", "L", "S", "0.5 0.5", "0.2 0.8"),
           true);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    // A lower-case end is not a label but does not end the block.
    EXPECT_EQ(g.Labels, (std::vector<std::string>{"g 1000 0.5 LIQUID", "d 800 0.1 FCC"}));
    EXPECT_EQ(g.Reactions, (std::vector<std::string>{"THREE-PHASE REACTIONS", "1052.00   0.100   0.400   0.900  "}));
    EXPECT_EQ(g.Transitions, (std::vector<std::string>{"TRANSITIONS", "1235.00   0.000  ", "1358.00   1.000  "}));
    ASSERT_EQ(g.CurveCount, 3);
    EXPECT_EQ(g.Curves[2].Kind, ckPoints);
    EXPECT_EQ(Of(g.Curves[2]), (Points{{0.1, 1052}, {0.4, 1052}, {0.9, 1052}}));
    // The lines "1 2 0 2 0" and "0.5 600" were headers: the equilibria start after "FIN SPECIAL".
    EXPECT_EQ(Of(g.Curves[0]), (Points{{0.5, 1000}}));
    EXPECT_EQ(Of(g.Curves[1]), (Points{{0.8, 1000}}));
}

TEST(GraBinary, TwoPhaseBlocksPairByPhaseNames) {
    const std::string text = kBinaryHead +
                             Bi("1000", "LIQUID", "FCC", "0.9 0.1", "3 1") +   // normalised: 0.25
                             "990\n1 LIQUID\nskipped\nskipped\n" +             // k = 1 inside the pair
                             Bi("980", "LIQUID", "FCC", "0.8 0.2", "0.7 0.3") +
                             "970\n3 LIQUID FCC BCC\ns\ns\ns\ns\n" +           // k = 3 inside the pair
                             "965\n7\n" +                                      // another k: read again as the temperature
                             "2 LIQUID FCC\n0.6 0.4\n0.5 0.5\nskipped\n" +   // of this block

                             Bi("950", "FCC", "BCC", "0.4 0.6", "0 0") +       // other names: a new pair
                             Bi("940", "LIQUID", "FCC", "0.1 0.9", "0.2 0.8"); // and back: another new pair
    Read r(text, true);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    ASSERT_EQ(g.CurveCount, 6);
    for (const SGraph& c : g.Curves) {
        EXPECT_EQ(c.Kind, ckTwoPhase);
        EXPECT_FALSE(c.TieLine);
        EXPECT_EQ(c.Name, "");
    }
    ExpectNear(Of(g.Curves[0]), {{0.1, 1000}, {0.2, 980}, {0.4, 7}}, "first phase");
    ExpectNear(Of(g.Curves[1]), {{0.25, 1000}, {0.3, 980}, {0.5, 7}}, "second phase");
    // The line "7" was read again as the temperature of the block after it.
    ExpectNear(Of(g.Curves[2]), {{0.6, 950}}, "FCC of FCC+BCC");
    ExpectNear(Of(g.Curves[3]), {{0, 950}}, "a sum of 0 stays as read");
    ExpectNear(Of(g.Curves[4]), {{0.9, 940}}, "the new LIQUID");
}

TEST(GraBinary, BlocksOfOtherKindsSkipTheirLines) {
    // Each block is followed by a two-phase block, whose lines read as other
    // blocks' lines when a count is off by one.
    struct Case {
        const char* what;
        std::string before;  // up to the two-phase block's line of k
        double t;            // the two-phase block's temperature
    };
    const Case cases[] = {
        {"k = 1: two lines after the line of k", "900\n1 L\ns\ns\n2\n", 2},
        {"k = 3: four lines after the line of k", "900\n3 A B C\ns\ns\ns\ns\n2\n", 2},
        {"another k: its line is the next block's temperature line", "900\n5\n", 5},
    };
    for (const Case& c : cases) {
        Read r(kBinaryHead + c.before + "2 L S\n0.5 0.5\n0.2 0.8\nskipped\n", true);
        ASSERT_EQ(r.graph.CurveCount, 2) << c.what;
        EXPECT_EQ(Of(r.Curve(0)), (Points{{0.5, c.t}})) << c.what;
        EXPECT_EQ(Of(r.Curve(1)), (Points{{0.8, c.t}})) << c.what;
    }
}

TEST(GraBinary, FirstTwoPhaseBlockWithoutNamesStillMakesItsPair) {
    Read r(kBinaryHead + "1000\n2\n0.5 0.5\n0.4 0.6\nskipped\n", true);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.graph.CurveCount, 2);
    EXPECT_EQ(Of(r.Curve(1)), (Points{{0.6, 1000}}));
}

TEST(GraTernary, HeaderLinesGiveCornersTitlesMassesAndUnits) {
    Read r("BI-PB-SN SECTION\n3 208.98 207.2 118.71\n%  mole\n", false);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    EXPECT_FALSE(g.IsBinary);
    EXPECT_EQ(g.Title, "BI-PB-SN");
    EXPECT_EQ(r.table.Title1, "BI-PB-SN");
    EXPECT_EQ(g.Names[0], "BI");
    EXPECT_EQ(g.Names[1], "PB");
    EXPECT_EQ(g.Names[2], "SN");
    EXPECT_EQ(g.XTitle, "BI");
    EXPECT_EQ(g.Spare, "PB");
    EXPECT_EQ(g.YTitle, "SN");
    EXPECT_EQ(r.mass[0], 208.98);
    EXPECT_EQ(r.mass[2], 118.71);
    EXPECT_TRUE(g.MoleDeclared);
    EXPECT_TRUE(g.Percent);
    EXPECT_TRUE(g.MoleDisplay);
    EXPECT_EQ(g.Subtitle, "%x - Mole Percent");
    EXPECT_EQ(r.table.UnitIndex, 2);
    EXPECT_FALSE(g.XAuto);
    EXPECT_EQ(g.XMax, 1);
    EXPECT_EQ(g.YMax, 1);
    EXPECT_TRUE(g.FileOrientation);
    EXPECT_FALSE(g.RightAngle);
    EXPECT_FALSE(g.SubTriangleOn);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g.FileNames[k], g.Names[k]);
        EXPECT_EQ(g.FileMass[k], r.mass[k]);
    }

    Read fraction("A-B-C\n3 1 2 3\nMASS\n", false);
    EXPECT_FALSE(fraction.graph.MoleDeclared);
    EXPECT_FALSE(fraction.graph.Percent);
    EXPECT_TRUE(fraction.graph.MoleDisplay);
    EXPECT_EQ(fraction.graph.Subtitle, "x - Mole Fraction");
    EXPECT_EQ(fraction.table.UnitIndex, 0);
}

TEST(GraTernary, LegendTakesItsFirstLineWhateverItHoldsAndSpecialIsSkipped) {
    Read r(kTernaryHead + "LEGEND\nFIN\ng 0.2 0.3 LIQUID\nFIN\nSPECIAL\nFIN (not read)\nskipped\nFIN\n" +
               Block("1 LIQUID", "s\ns\n"),
           false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.graph.Labels, (std::vector<std::string>{"FIN", "g 0.2 0.3 LIQUID"}));
    EXPECT_EQ(r.graph.CornerText, "T = 500 K");
    EXPECT_EQ(r.graph.CurveCount, 0);

    // The line after "SPECIAL" is passed over even when it holds "FIN": the
    // block ends at the next one, and here the empty line after it ends the
    // blocks before any is read.
    Read special(kTernaryHead + "SPECIAL\nFIN\nFIN\n\n" + Block("1 L", "s\ns\n"), false);
    EXPECT_EQ(special.graph.CornerText, "");
}

TEST(GraTernary, TwoPhaseBlocksPutThePhaseThatSortsFirstFirstAndPairByNamesAndK) {
    const std::string text = kTernaryHead +
                             Block("2 LIQUID FCC", "0.2 0.3 0.5\n0.6 0.2 0.2\ns\n") +
                             Block("2 LIQUID FCC", "2 1 1\n0.1 0.1 0.8\ns\n") +   // normalised: 0.5 0.25 0.25
                             Block("1 LIQUID", "s\ns\n") +                         // another k breaks the pair
                             Block("2 LIQUID FCC", "0.3 0.3 0.4\n0.7 0.1 0.2\ns\n");
    Read r(text, false);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    // Boundaries and tie-lines all of kind 2, named by the line of k.
    ASSERT_EQ(g.CurveCount, 7);
    std::vector<bool> ties;
    for (const SGraph& c : g.Curves) {
        EXPECT_EQ(c.Kind, ckTwoPhase);
        EXPECT_EQ(c.Name, "2 LIQUID FCC");
        EXPECT_EQ(c.LineColour, platform::clBlack);
        EXPECT_EQ(c.Flags & 1, 1);
        ties.push_back(c.TieLine);
    }
    EXPECT_EQ(ties, (std::vector<bool>{false, false, true, true, false, false, true}));
    // FCC sorts before LIQUID: its composition (second line) goes first.
    ExpectNear(Of(g.Curves[0]), {{0.6, 0.2}, {0.1, 0.8}}, "FCC boundary");
    ExpectNear(Of(g.Curves[1]), {{0.2, 0.5}, {0.5, 0.25}}, "LIQUID boundary");
    ExpectNear(Of(g.Curves[2]), {{0.6, 0.2}, {0.2, 0.5}}, "first tie-line");
    ExpectNear(Of(g.Curves[4]), {{0.7, 0.2}}, "new FCC boundary");
    ExpectNear(Of(g.Curves[5]), {{0.3, 0.4}}, "new LIQUID boundary");
}

TEST(GraTernary, ThreePhaseBlocksFollowTheirNamesAndCloseTheTriangle) {
    Read r(kTernaryHead + Block("3 C A B", "0.1 0.1 0.8\n0.8 0.1 0.1\n0.1 0.8 0.1\ns\n"), false);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.graph.CurveCount, 1);
    const SGraph& t = r.Curve(0);
    EXPECT_EQ(t.Kind, ckThreePhase);
    EXPECT_FALSE(t.TieLine);
    EXPECT_EQ(t.Name, "3 C A B");
    // A, B, C, A by name: the second, third, first and second lines.
    ExpectNear(Of(t), {{0.8, 0.1}, {0.1, 0.1}, {0.1, 0.8}, {0.8, 0.1}}, "triangle");
}

TEST(GraTernary, MassFractionsBecomeMoleFractionsUnlessTheFileDeclaresMoles) {
    const std::string block = Block("3 A B C", "2 1 1\n0 1 1\n1 0 0\ns\n");
    Read mass("A-B-C\n3 1 2 4\nMASS\n" + block, false);
    // (0.5, 0.25, 0.25) by mass with masses 1, 2, 4: moles 0.5, 0.125, 0.0625.
    const double sum = 0.5 + 0.125 + 0.0625;
    ExpectNear({Of(mass.Curve(0))[0]}, {{0.5 / sum, 0.0625 / sum}}, "converted");
    Read mole("A-B-C\n3 1 2 4\nMOLE\n" + block, false);
    ExpectNear({Of(mole.Curve(0))[0]}, {{0.5, 0.25}}, "as read");
}

TEST(GraTernary, BlocksOfOtherKindsAndTheEndOfTheBlocks) {
    const std::string triangle = "700 0 0 0\n3 A B C\n1 0 0\n0 1 0\n0 0 1\ns\n";
    struct Case {
        const char* what;
        std::string blocks;
        int curves;
        const char* corner;
    };
    const Case cases[] = {
        {"k = 4: four lines counting the line of k", Block("4", "s\ns\ns\n") + triangle, 1, "T = 700 K"},
        {"k = 5: five lines", Block("5", "s\ns\ns\ns\n") + triangle, 1, "T = 700 K"},
        {"k = 1: two lines after the line of k", Block("1 L", "s\ns\n") + triangle, 1, "T = 700 K"},
        // Another k: its line is read again as the next block's temperature line.
        {"another k", "600 0 0 0\n9\n3 A B C\n1 0 0\n0 1 0\n0 0 1\ns\n", 1, "T = 9 K"},
        {"an empty line ends the blocks", triangle + "   \n" + Block("3 A B C", "1 0 0\n0 1 0\n0 0 1\ns\n"), 1,
         "T = 700 K"},
        {"no block", "", 0, ""},
    };
    for (const Case& c : cases) {
        Read r(kTernaryHead + c.blocks, false);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_EQ(r.graph.CurveCount, c.curves) << c.what;
        EXPECT_EQ(r.graph.CornerText, c.corner) << c.what;
    }
}

TEST(GraReaders, FilesCutAfterAnyLineNeverReadPastTheirEnd) {
    const std::string binary = kBinaryHead + "LEGENDES\ng 1 0.5 L\nFIN LEGENDES\nSPECIAL\n1 2 0 3 0\n0.1 9\n0.2 9\n"
                                             "1 1 0 4 0\n0 1\nFIN SPECIAL\n" +
                               Bi("1000", "L", "S", "0.5 0.5", "0.2 0.8") + "990\n1 L\ns\ns\n990\n3 L S T\ns\ns\ns\ns\n";
    const std::string ternary = kTernaryHead + "LEGEND\ng 1 1 L\nFIN\nSPECIAL\ns\nFIN\n" +
                                Block("2 L S", "1 0 0\n0 1 0\ns\n") + Block("3 L S T", "1 0 0\n0 1 0\n0 0 1\ns\n") +
                                Block("5", "s\ns\ns\ns\n") + Block("1 L", "s\ns\n");
    for (bool isBinary : {true, false}) {
        const LineList whole = platform::SplitLines(isBinary ? binary : ternary);
        for (size_t n = 0; n <= whole.size(); ++n) {
            const LineList part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            TDiagramGraph g(10, 10);
            TableElementStore table;
            double mass[3] = {0, 0, 0};
            const bool ok = isBinary ? ReadGraBinaryLines(part, g, mass, table) : ReadGraTernaryLines(part, g, mass, table);
            EXPECT_TRUE(ok) << n << " lines";
            // A tie-line or triangle cut short is dropped, never half made.
            for (const SGraph& c : g.Curves) {
                if (isBinary) continue;
                if (c.TieLine) {
                    EXPECT_EQ(c.Points.size(), 2u) << n;
                }
                if (c.Kind == ckThreePhase) {
                    EXPECT_EQ(c.Points.size(), 4u) << n;
                }
            }
        }
    }
}
