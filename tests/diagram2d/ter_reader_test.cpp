// The .ter reader: header, unit and temperature words, domain, line,
// bibliography and point blocks, and files cut short, on small files written here.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/ter_reader.h"
#include "diagram2d/dialog_stores.h"
#include "platform/colors.h"
#include "platform/exceptions.h"
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

using platform::LineList;

namespace {

// Reads one .ter text from start to end as it is constructed, so a test states the text and then
// looks at the results. The line list and the model are built in the initialiser list, and the
// stores, masses and outcome by their own initialisers, all before the body hands them to
// ReadTerLines. A conversion error thrown by the reader leaves through this constructor, so the
// test of that error calls ReadTerLines itself.
struct Read {
    explicit Read(const std::string& text) : lines(platform::SplitLines(text)), graph(800, 600) {
        ok = ReadTerLines(lines, graph, mass, table, points, outcome);
    }
    LineList lines;
    TDiagramGraph graph;
    double mass[3] = {0, 0, 0};
    TableElementStore table;
    PointsStore points;
    TerReadOutcome outcome;
    bool ok = false;

    // The index is checked by at(): a curve that was not read, or a negative index turned into a
    // huge size_t, throws and fails the test instead of reading outside the vector.
    const SGraph& Curve(int i) const { return graph.Curves.at(static_cast<size_t>(i)); }
};

// Lines in the order the reader takes them: names, comment, units, one line per element with its
// molar mass, temperature. The masses argument must bring its own line ends, one after each
// element, or the temperature would run into the last element's line.
std::string Head(const std::string& units = "X K", const std::string& temperature = "1000",
                 const std::string& masses = "Fe 55.845\nCr 51.996\nNi 58.693\n") {
    return "<HEAD>\nFe-Cr-Ni\nIsothermal section\n" + units + "\n" + masses + temperature + "\n</HEAD>\n";
}

using Points = std::vector<std::pair<double, double>>;

// Reduces a curve to plain pairs, which gtest can compare and print as whole lists.
Points Of(const SGraph& c) {
    Points out;
    for (const GraphPoint& p : c.Points) out.emplace_back(p.x, p.y);
    return out;
}

void ExpectNear(const Points& got, const Points& want, const char* what) {
    // A failed ASSERT returns from this helper only: it keeps the loop from indexing past the
    // shorter list, while the calling test goes on. The tolerance in the loop leaves room for the
    // rounding of divisions such as 0.0625 / 0.6875.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-12) << what << " point " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-12) << what << " point " << i;
    }
}

}  // namespace

TEST(TerReader, HeaderGivesNamesTitlesMassesAndTheFileOrientation) {
    // The leading # line must be gone before the header is taken by position, and the single MONO
    // point gives the display copy something to mirror.
    Read r("# a comment\n" + Head() + "<DOMAIN>\nMONO\nFCC_A1\n0.5 0.25 0.25\n</DOMAIN>\n");
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    EXPECT_FALSE(g.IsBinary);
    EXPECT_EQ(g.Title, "Fe-Cr-Ni");
    EXPECT_EQ(g.Information, "Isothermal section");
    EXPECT_EQ(r.table.Title1, "Fe-Cr-Ni");
    EXPECT_EQ(r.table.Title2, "Isothermal section");
    // Apex, left corner, right corner; the apex and right names are the axis titles.
    EXPECT_EQ(g.Names[0], "Fe");
    EXPECT_EQ(g.Names[1], "Cr");
    EXPECT_EQ(g.Names[2], "Ni");
    EXPECT_EQ(g.XTitle, "Fe");
    EXPECT_EQ(g.Spare, "Cr");
    EXPECT_EQ(g.YTitle, "Ni");
    EXPECT_EQ(r.mass[0], 55.845);
    EXPECT_EQ(r.mass[1], 51.996);
    EXPECT_EQ(r.mass[2], 58.693);
    for (int k = 0; k < 3; ++k) {
        // The names and masses of the file are held a second time beside the current ones;
        // straight after a read the two sets must agree.
        EXPECT_EQ(g.FileNames[k], g.Names[k]);
        EXPECT_EQ(g.FileMass[k], r.mass[k]);
    }
    // Both axes manual over the whole triangle.
    EXPECT_EQ(g.XMin, 0);
    EXPECT_EQ(g.XMax, 1);
    EXPECT_EQ(g.YMin, 0);
    EXPECT_EQ(g.YMax, 1);
    EXPECT_FALSE(g.XAuto);
    EXPECT_FALSE(g.YAuto);
    EXPECT_TRUE(g.FileOrientation);
    EXPECT_FALSE(g.RightAngle);
    EXPECT_FALSE(g.SubTriangleOn);
    EXPECT_TRUE(g.CopyUnrotated);
    // The display copy mirrors the curves, each knowing its source.
    ASSERT_EQ(g.DisplayCurves.size(), 1u);
    EXPECT_EQ(Of(g.DisplayCurves[0]), Of(g.Curves[0]));
    EXPECT_EQ(g.DisplayCurves[0].SourceCurve, 0);
    EXPECT_EQ(g.DisplayCurves[0].Name, "FCC_A1");
}

TEST(TerReader, UnitWordsChooseTheDisplayAndTheTemperatureTextIsShownAsWritten) {
    // One units line and temperature text, with everything the model and the table store must hold
    // after reading them.
    struct Case {
        const char* units;
        const char* temperature;
        bool mole, percent;
        int unitIndex;
        const char* subtitle;
        int temperatureUnit;
        const char* corner;
    };
    // The rows also cover a leading blank, lower case and blanks around the temperature, which are
    // trimmed while the digits stay as typed (1000 does not become 1000.0). The index is 0 or 1
    // for mole or mass, plus 2 for percent, and -1 without a unit word. The degree sign is a
    // separate literal because C and F are hexadecimal digits and would otherwise be taken into
    // the \xB0 escape.
    const Case cases[] = {
        {"X C", "1000", true, false, 0, "x - Mole fraction", 1, "t = 1000 \xB0" "C"},
        {"%mol k", " 1273.15 ", true, true, 2, "%x - Mole percent", 0, "T = 1273.15 K"},
        {" %W F", "1832", false, true, 3, "%w - Mass percent", 2, "t = 1832 \xB0" "F"},
        {"W K", "800.5", false, false, 1, "w - Mass fraction", 0, "T = 800.5 K"},
        // No word: the unit stays as the model's reset leaves it, and no
        // temperature text is shown.
        {"none", "900", true, false, -1, "", 0, ""},
    };
    for (const Case& c : cases) {
        LineList lines = platform::SplitLines(Head(c.units, c.temperature));
        TDiagramGraph g(100, 100);
        // No row expects 7, so a match proves that the reader wrote the member, even in the last
        // row, where no temperature word is given and 0 is expected.
        g.TemperatureUnit = 7;
        g.CornerText = "T = 1 K";  // a previous section's text never stays
        TableElementStore table;
        PointsStore points;
        double mass[3];
        TerReadOutcome outcome;
        ASSERT_TRUE(ReadTerLines(lines, g, mass, table, points, outcome)) << c.units;
        EXPECT_EQ(g.MoleDisplay, c.mole) << c.units;
        EXPECT_EQ(g.Percent, c.percent) << c.units;
        EXPECT_EQ(table.UnitIndex, c.unitIndex) << c.units;
        EXPECT_EQ(g.Subtitle, c.subtitle) << c.units;
        EXPECT_EQ(g.TemperatureUnit, c.temperatureUnit) << c.units;
        EXPECT_EQ(g.CornerText, c.corner) << c.units;
    }
}

TEST(TerReader, DomainTriplesAreNormalisedAndMassFractionsBecomeMoleFractions) {
    // Mole units: the triple is only scaled to a sum of 1; the point is (A, C).
    Read mole(Head() + "<DOMAIN>\nMONO\nL\n2 1 1\n0.2 0.3 0.5\n</DOMAIN>\n");
    ASSERT_TRUE(mole.ok);
    // 2 1 1 sums to 4 and becomes 0.5, 0.25, 0.25, of which the first and third are kept: (0.5,
    // 0.25). The second line already sums to 1 and passes unchanged as (0.2, 0.5).
    ExpectNear(Of(mole.Curve(0)), {{0.5, 0.25}, {0.2, 0.5}}, "mole");
    EXPECT_EQ(mole.table.MonoNames, std::vector<std::string>{"L"});

    // Mass units with masses 1, 2, 4: w (0.5, 0.25, 0.25) -> moles 0.5, 0.125, 0.0625.
    Read mass(Head("W K", "1000", "A 1\nB 2\nC 4\n") + "<DOMAIN>\nMONO\nL\n2 1 1\n</DOMAIN>\n");
    ASSERT_TRUE(mass.ok);
    // The moles sum to 0.6875, so the point is about (0.727, 0.091). Without the conversion the
    // same triple would give (0.5, 0.25), as in the mole case above.
    ExpectNear(Of(mass.Curve(0)), {{0.5 / 0.6875, 0.0625 / 0.6875}}, "mass");
}

TEST(TerReader, TwoPhaseBlocksPutTheEndOfTheFirstSortedPhaseFirstAndMakeOneTieLinePerLine) {
    // Each data line holds two triples, one end for each phase in the order of the name line: here
    // Liquid at (0.6, 0.2) and Fcc at (0.1, 0.8) as (A, C). The names are deliberately out of
    // alphabetical order.
    Read r(Head() +
           "<DOMAIN>\nBI\nLiquid|Fcc\n"
           "0.6 0.2 0.2 0.1 0.1 0.8\n"
           "0.5 0.3 0.2 0.2 0.1 0.7\n"
           "</DOMAIN>\n");
    ASSERT_TRUE(r.ok);
    // A block of n data lines makes n + 2 curves: two boundaries of n points and n tie-lines of
    // two points.
    ASSERT_EQ(r.graph.CurveCount, 4);
    // Two boundaries first, then a tie-line per data line; all of the block's name.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.Curve(i).Kind, 2);
        EXPECT_EQ(r.Curve(i).Name, "Liquid|Fcc");
        EXPECT_EQ(r.Curve(i).TieLine, i >= 2);
        EXPECT_TRUE(r.Curve(i).Visible);
        // Only the lowest bit is compared, so the other bits of Flags are left open by this test.
        EXPECT_EQ(r.Curve(i).Flags & 1, 1);
        EXPECT_EQ(r.Curve(i).LineColour, platform::clBlack);
    }
    // "Fcc" sorts before "Liquid": its ends (the second of each line) come first.
    ExpectNear(Of(r.Curve(0)), {{0.1, 0.8}, {0.2, 0.7}}, "first boundary");
    ExpectNear(Of(r.Curve(1)), {{0.6, 0.2}, {0.5, 0.2}}, "second boundary");
    // Tie-line k joins point k of the first boundary to point k of the second, so it follows the
    // sorted order of the phases as well.
    ExpectNear(Of(r.Curve(2)), {{0.1, 0.8}, {0.6, 0.2}}, "first tie-line");
    ExpectNear(Of(r.Curve(3)), {{0.2, 0.7}, {0.5, 0.2}}, "second tie-line");
    // One entry per block, not per curve, and the name stays as the file writes it although the
    // ends were swapped.
    EXPECT_EQ(r.table.BiNames, std::vector<std::string>{"Liquid|Fcc"});

    // Already in order, the ends stay as written.
    Read sorted(Head() + "<DOMAIN>\nBI\nFcc|Liquid\n0.6 0.2 0.2 0.1 0.1 0.8\n</DOMAIN>\n");
    // With a single data line each boundary is one point, here the first triple, since Fcc is
    // already named first.
    ExpectNear(Of(sorted.Curve(0)), {{0.6, 0.2}}, "in order");
}

TEST(TerReader, ThreePhaseBlocksFollowThePhaseNamesAndCloseTheTriangle) {
    // B|C|A: corners in the order of the third, first and second lines, then the third again.
    Read r(Head() +
           "<DOMAIN>\nTRI\nB|C|A\n"
           "0.1 0.1 0.8\n"
           "0.2 0.6 0.2\n"
           "0.7 0.2 0.1\n"
           "</DOMAIN>\n"
           "<DOMAIN>\nMONO\nAfter\n1 0 0\n</DOMAIN>\n");
    ASSERT_TRUE(r.ok);
    // A triangle is one closed curve, so the two blocks make two curves.
    ASSERT_EQ(r.graph.CurveCount, 2);
    // Sorted by kind: the one-phase curve read after the triangle comes first.
    EXPECT_EQ(r.Curve(0).Name, "After");
    EXPECT_EQ(r.Curve(1).Kind, 3);
    EXPECT_FALSE(r.Curve(1).TieLine);
    // Sorted, the phases are A, B, C. A is named third, so line three gives (0.7, 0.1); B is line
    // one, (0.1, 0.8); C is line two, (0.2, 0.2). The first corner is repeated to close the
    // outline, which makes four points.
    ExpectNear(Of(r.Curve(1)), {{0.7, 0.1}, {0.1, 0.8}, {0.2, 0.2}, {0.7, 0.1}}, "triangle");
    EXPECT_EQ(r.table.TriNames, std::vector<std::string>{"B|C|A"});
    EXPECT_EQ(r.table.MonoNames, std::vector<std::string>{"After"});
}

TEST(TerReader, BlocksOfMixedKindsComeOutByKindInFileOrderWithTheirDisplayCopy) {
    Read r(Head() +
           "<DOMAIN>\nBI\nA|B\n0.6 0.2 0.2 0.1 0.1 0.8\n</DOMAIN>\n"
           "<DOMAIN>\nMONO\nM1\n1 0 0\n0 1 0\n</DOMAIN>\n"
           "<DOMAIN>\nTRI\nX|Y|Z\n0.1 0.1 0.8\n0.2 0.6 0.2\n0.7 0.2 0.1\n</DOMAIN>\n"
           "<DOMAIN>\nBI\nC|D\n0.5 0.3 0.2 0.2 0.1 0.7\n0.4 0.4 0.2 0.3 0.1 0.6\n</DOMAIN>\n"
           "<DOMAIN>\nMONO\nM2\n0 0 1\n</DOMAIN>\n"
           "<LINE>\nL\n0.3 0.3 0.4 0.3 0.5 0.2\n</LINE>\n");
    ASSERT_TRUE(r.ok);
    struct Want {
        const char* name;
        int kind;
        bool tie;
        size_t points;
    };
    // Kinds rise from 1 to 4, and inside a kind the blocks keep their file order, each two-phase
    // block staying whole with its boundaries before its tie-lines. A|B has one data line and
    // gives 3 curves, C|D has two and gives 4; with two one-phase curves, the triangle and the
    // line that is 11.
    const Want want[] = {{"M1", 1, false, 2}, {"M2", 1, false, 1}, {"A|B", 2, false, 1}, {"A|B", 2, false, 1},
                         {"A|B", 2, true, 2}, {"C|D", 2, false, 2}, {"C|D", 2, false, 2}, {"C|D", 2, true, 2},
                         {"C|D", 2, true, 2}, {"X|Y|Z", 3, false, 4}, {"L", 4, false, 2}};
    const int n = static_cast<int>(std::size(want));
    // The count and both vectors are asserted before the loop, because it indexes all of them up
    // to n.
    ASSERT_EQ(r.graph.CurveCount, n);
    ASSERT_EQ(r.graph.Curves.size(), static_cast<size_t>(n));
    ASSERT_EQ(r.graph.DisplayCurves.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const SGraph& c = r.Curve(i);
        EXPECT_EQ(c.Name, want[i].name) << i;
        EXPECT_EQ(c.Kind, want[i].kind) << i;
        EXPECT_EQ(c.TieLine, want[i].tie) << i;
        EXPECT_EQ(c.Points.size(), want[i].points) << i;
        const SGraph& d = r.graph.DisplayCurves[static_cast<size_t>(i)];
        // The source is the position after the ordering by kind, not the position in the file: M1
        // is the second block but has source 0.
        EXPECT_EQ(d.SourceCurve, i);
        EXPECT_EQ(d.Name, c.Name) << i;
        EXPECT_EQ(Of(d), Of(c)) << i;
    }
    // The C|D curves start at index 5, after M1, M2 and three of A|B: boundaries at 5 and 6,
    // tie-lines at 7 and 8.
    ExpectNear(Of(r.Curve(8)), {{0.4, 0.2}, {0.3, 0.6}}, "second tie-line of the second block");
    EXPECT_EQ(r.table.BiNames, (std::vector<std::string>{"A|B", "C|D"}));
    EXPECT_EQ(r.table.MonoNames, (std::vector<std::string>{"M1", "M2"}));
}

TEST(TerReader, KindLinesChainBlocksAndAnUnknownFirstKindEndsTheDomains) {
    // A kind line without a kind keeps the previous block's.
    Read chained(Head() + "<DOMAIN>\nMONO\nA\n1 0 0\n</DOMAIN>\n<DOMAIN>\n?\nB\n0 1 0\n</DOMAIN>\n");
    // The question mark names no kind, so block B is read as MONO, the kind of block A before it.
    ASSERT_EQ(chained.graph.CurveCount, 2);
    EXPECT_EQ(chained.Curve(1).Kind, 1);
    EXPECT_EQ(chained.Curve(1).Name, "B");
    // None yet: the section ends there.
    Read none(Head() + "<DOMAIN>\n?\nB\n0 1 0\n</DOMAIN>\n");
    // Stopping at such a block is not a failure: the read still succeeds, only without curves.
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.graph.CurveCount, 0);
}

TEST(TerReader, LineBlocksAddSegmentsAsWrittenAndTheLegendItsLabels) {
    Read r(Head("W K", "1000", "A 1\nB 1\nC 2\n") +
           "<LEGEND>\ng 0.4 0.5 LIQUID\n</LEGEND>\n"
           "<LINE>\nIso a=0.3\n0.3 0.3 0.4 0.3 0.5 0.2\n0.6 0.6 0.8 0.1 0.1 0.8\n</LINE>\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.graph.Labels, std::vector<std::string>{"g 0.4 0.5 LIQUID"});
    // All segments of a block go into one curve, two points per data line, so two lines make four
    // points. In the third triple, 0.6 0.6 0.8 gives moles 0.6, 0.6, 0.4 with sum 1.6, hence
    // (0.375, 0.25) again.
    ASSERT_EQ(r.graph.CurveCount, 1);
    EXPECT_EQ(r.Curve(0).Kind, 4);
    EXPECT_EQ(r.Curve(0).Name, "Iso a=0.3");
    EXPECT_EQ(r.table.LineNames, std::vector<std::string>{"Iso a=0.3"});
    // Not normalised, but converted from mass: (0.3, 0.3, 0.4) / (1, 1, 2) sums 0.8.
    ExpectNear(Of(r.Curve(0)), {{0.375, 0.25}, {0.3 / 0.9, 0.1 / 0.9}, {0.6 / 1.6, 0.4 / 1.6}, {0.1 / 0.6, 0.4 / 0.6}},
               "segments");
}

TEST(TerReader, AuthorsGetOneSymbolCurveAndOneRecordEach) {
    // An entry takes four lines: key and name, a line that is skipped, the label, the reference.
    // The third entry repeats the first key in lower case, and keys are compared without regard to
    // case, so it must add no author.
    const std::string bib =
        "<BIBLIO>\n"
        "A1 Smith\nnot read\nSmith 1990\nJ. Phase Equilib. 11\n"
        "B2 Jones\nnot read\nJones 2001\nCalphad 25\n"
        "a1 Again\nnot read\nrepeated key\nskipped\n"
        "</BIBLIO>\n";
    Read r(Head() + "<DOMAIN>\nMONO\nL\n1 0 0\n</DOMAIN>\n" + bib +
           "<PTS>\nA1 0.2 0.3 0.5\nB2 0.1 0.1 0.8\nA1 0.2 0.3 0.6\n</PTS>\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.outcome.HasBiblio);
    // The outline of L comes first, then one curve for each of the two authors; the two A1 lines
    // share a curve although B2 stands between them.
    ASSERT_EQ(r.graph.CurveCount, 3);
    // The point is (A, 1 - A - B), not normalised: both A1 lines give (0.2, 0.5).
    ExpectNear(Of(r.Curve(1)), {{0.2, 0.5}, {0.2, 0.5}}, "A1");
    ExpectNear(Of(r.Curve(2)), {{0.1, 0.8}}, "B2");
    ASSERT_EQ(r.points.AuthorRecords.size(), 2u);
    // Colour and symbol follow the author's position in the bibliography.
    const int colours[2] = {platform::clGreen, platform::clMaroon};
    for (int i = 0; i < 2; ++i) {
        const SGraph& c = r.Curve(1 + i);
        // The author's record and its curve carry the same style and must agree; the record's
        // Index is the place of its curve in the model, here 1 and 2 because curve 0 is the
        // outline.
        const SUnAuteur& a = *r.points.AuthorRecords[static_cast<size_t>(i)];
        EXPECT_EQ(c.Kind, 5);
        EXPECT_EQ(c.Flags, 0);  // neither line nor symbols until the points command
        EXPECT_EQ(c.Shape, i);
        EXPECT_EQ(c.EdgeColour, platform::clBlack);
        EXPECT_EQ(c.FillColour, colours[i]);
        EXPECT_EQ(c.SymbolSize, 2);
        EXPECT_EQ(a.Index, 1 + i);
        EXPECT_FALSE(a.Shown);
        EXPECT_TRUE(a.Filled);
        EXPECT_EQ(a.EdgeColor, platform::clBlack);
        EXPECT_EQ(a.FillColor, colours[i]);
        EXPECT_EQ(a.Symbol, i);
        EXPECT_EQ(a.Size, 2);
        EXPECT_EQ(a.ListPosition, -1);
    }
    // The legend takes the word after the key, while the label and the reference come from the
    // third and fourth lines of the entry.
    EXPECT_EQ(r.Curve(1).LegendText, "Smith");
    EXPECT_EQ(r.points.AuthorRecords[1]->Label, "Jones 2001");
    EXPECT_EQ(r.points.AuthorRecords[1]->Reference, "Calphad 25");
    EXPECT_EQ(r.points.AuthorList, (std::vector<std::string>{"Smith 1990", "Jones 2001"}));
    // The display copy holds the point curves too.
    EXPECT_EQ(r.graph.DisplayCurves.size(), 3u);

    // The next file starts without the previous authors.
    LineList next = platform::SplitLines(Head());
    double mass[3];
    TerReadOutcome outcome;
    // The model and the stores are those of the first read, so what is empty afterwards was
    // cleared by the reader. This text is a header alone and could not have replaced the old
    // authors or names.
    ASSERT_TRUE(ReadTerLines(next, r.graph, mass, r.table, r.points, outcome));
    EXPECT_TRUE(r.points.AuthorRecords.empty());
    EXPECT_TRUE(r.points.AuthorList.empty());
    EXPECT_TRUE(r.table.MonoNames.empty());
    EXPECT_FALSE(outcome.HasBiblio);
}

TEST(TerReader, FilesCutShortNeverReadPastTheirLastLine) {
    // A truncated text, whether the read must report success, and how many curves must be there.
    // The last two are independent: a bibliography tag on the last line fails the read, yet the
    // outline read before it still counts.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int curves;
    };
    const std::string head = Head();
    // In the domain rows, an unfinished block keeps what its complete data lines give: one
    // two-phase line makes 3 curves. A triangle needs its three corners, so two lines make none,
    // but it does not need its end tag.
    const Case cases[] = {
        {"no header", "<DOMAIN>\nMONO\nL\n1 0 0\n</DOMAIN>\n", false, 0},
        {"header without its temperature", "<HEAD>\nA-B-C\ncomment\nX K\nA 1\nB 1\nC 1\n", false, 0},
        {"bibliography as the last line", head + "<DOMAIN>\nMONO\nL\n1 0 0\n</DOMAIN>\n<BIBLIO>", false, 1},
        {"domain without its kind", head + "<DOMAIN>", true, 0},
        {"domain without its name", head + "<DOMAIN>\nMONO", true, 0},
        {"open one-phase block", head + "<DOMAIN>\nMONO\nL\n1 0 0\n0 1 0", true, 1},
        {"open two-phase block", head + "<DOMAIN>\nBI\nA|B\n1 0 0 0 1 0", true, 3},
        {"triangle of two lines", head + "<DOMAIN>\nTRI\nA|B|C\n1 0 0\n0 1 0", true, 0},
        {"triangle without its end line", head + "<DOMAIN>\nTRI\nA|B|C\n1 0 0\n0 1 0\n0 0 1", true, 1},
        {"line without its name", head + "<LINE>", true, 0},
        {"open line", head + "<LINE>\nL\n0.1 0.1 0.8 0.2 0.2 0.6", true, 1},
        {"author entry cut short", head + "<BIBLIO>\nK1 Name\nx\n<PTS>\nK1 0.1 0.2 0.7", true, 1},
        {"open point block", head + "<BIBLIO>\nK1 Name\nx\nlabel\nref\n</BIBLIO>\nPTS\nK1 0.1", true, 1},
    };
    for (const Case& c : cases) {
        // Each row gets a new model, so no curve count carries over from the row before.
        Read r(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.graph.CurveCount, c.curves) << c.what;
    }
}

TEST(TerReader, AMolarMassThatIsNotANumberEndsTheLoad) {
    LineList lines = platform::SplitLines(Head("X K", "1000", "A 1\nB heavy\nC 1\n"));
    TDiagramGraph g(10, 10);
    TableElementStore table;
    PointsStore points;
    double mass[3];
    TerReadOutcome outcome;
    // Caught by hand instead of with EXPECT_THROW because the message is checked too. FAIL records
    // the failure and returns without throwing, so it cannot end up in the handler.
    try {
        ReadTerLines(lines, g, mass, table, points, outcome);
        FAIL() << "no conversion error";
    } catch (const platform::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'heavy' is not a valid floating point value");
    }
}

namespace {

// Every member of two curves, points bit for bit.
void ExpectSameCurve(const SGraph& a, const SGraph& b, size_t i) {
    // The sizes must match first, since the memcmp below uses the length of the first curve for
    // both.
    ASSERT_EQ(a.Points.size(), b.Points.size()) << i;
    EXPECT_EQ(std::memcmp(a.Points.data(), b.Points.data(), a.Points.size() * sizeof(GraphPoint)), 0) << i;
    EXPECT_EQ(a.Name, b.Name) << i;
    EXPECT_EQ(a.LegendText, b.LegendText) << i;
    // The two lists must name the same members in the same order. A member added to SGraph is
    // compared only once it is added to both.
    EXPECT_EQ(std::tie(a.Kind, a.TieLine, a.Visible, a.Flags, a.LineStyle, a.LineWidth, a.LineColour, a.EdgeColour,
                       a.FillColour, a.Filled, a.Shape, a.SymbolSize, a.Spare, a.SourceCurve),
              std::tie(b.Kind, b.TieLine, b.Visible, b.Flags, b.LineStyle, b.LineWidth, b.LineColour, b.EdgeColour,
                       b.FillColour, b.Filled, b.Shape, b.SymbolSize, b.Spare, b.SourceCurve))
        << i;
}

// A section of every block kind whose first two-phase block is long enough to
// be read in several pieces.
std::string LongSection() {
    // The phases are out of order and the units are mass, so every line of the long block goes
    // through both the swap of its ends and the conversion to moles.
    std::string t = Head("W K") + "<DOMAIN>\nBI\nQ|P\n";
    char buf[96];
    for (int i = 0; i < 40000; ++i) {
        const double s = i / 40000.0;
        // The first triple sums to 1 all along, apart from the rounding of its digits, but the
        // second drifts from 1 to about 0.95, so the scaling matters as well. A line is 47
        // characters with its line end, well within the buffer.
        std::snprintf(buf, sizeof buf, "%.5f %.5f %.5f %.6f %.6f 0.25\n", 0.1 + 0.3 * s, 0.5 - 0.2 * s, 0.4 - 0.1 * s,
                      0.6 - 0.1 * s, 0.15 + 0.05 * s);
        t += buf;
    }
    // The Empty|Block domain has no data lines and must add no curve at all, not even two empty
    // boundaries; the count in the test below depends on it.
    t += "</DOMAIN>\n<DOMAIN>\nMONO\nM\n0.2 0.3 0.5\n0.3 0.3 0.4\n</DOMAIN>\n<DOMAIN>\nBI\nEmpty|Block\n</DOMAIN>\n"
         "<DOMAIN>\nTRI\nZ|Y|X\n0.1 0.1 0.8\n0.2 0.6 0.2\n0.7 0.2 0.1\n</DOMAIN>\n"
         "<DOMAIN>\nBI\nA|B\n0.6 0.2 0.2 0.1 0.1 0.8\n0.5 0.3 0.2 0.2 0.1 0.7\n</DOMAIN>\n"
         "<LINE>\nL\n0.3 0.3 0.4 0.3 0.5 0.2\n</LINE>\n"
         "<BIBLIO>\nK1 One\nx\nOne 1990\nref\n</BIBLIO>\n<PTS>\nK1 0.2 0.3 0.5\nK1 0.4 0.4 0.2\n</PTS>\n";
    return t;
}

}  // namespace

TEST(TerReader, ALongSectionReadsAsOnOneThreadInKindOrderWithAWholeDisplayCopy) {
    // The worker count outlives the test, so it is put back to 0 before the first ASSERT, which
    // could return early and leave 8 in force for later tests.
    platform::SetWorkerCount(1);
    const Read one(LongSection());
    platform::SetWorkerCount(8);
    Read many(LongSection());
    platform::SetWorkerCount(0);
    ASSERT_TRUE(one.ok);
    ASSERT_TRUE(many.ok);
    const std::vector<SGraph>& curves = many.graph.Curves;
    // The one-phase outline, 40002 curves of the long block, four of the short
    // one, the triangle, the line and the author's symbols.
    ASSERT_EQ(curves.size(), 1 + 40002u + 4 + 1 + 1 + 1);
    // The long block alone gives 2 + 40000 curves, so the total is 40010.
    EXPECT_EQ(many.graph.CurveCount, static_cast<int>(curves.size()));
    ASSERT_EQ(one.graph.Curves.size(), curves.size());
    for (size_t i = 0; i < curves.size(); ++i) ExpectSameCurve(one.graph.Curves[i], curves[i], i);
    // Kinds may repeat but never fall; the order inside a kind is covered by the comparison with
    // the one-thread read above.
    EXPECT_TRUE(std::is_sorted(curves.begin(), curves.end(),
                               [](const SGraph& a, const SGraph& b) { return a.Kind < b.Kind; }));
    // The copy made along the read is the one made afterwards from the curves.
    const std::vector<SGraph> made = many.graph.DisplayCurves;
    // This rebuilds DisplayCurves in place, which is why the copy made during the read was saved
    // first.
    many.graph.MakeDisplayCopy();
    ASSERT_EQ(made.size(), many.graph.DisplayCurves.size());
    for (size_t i = 0; i < made.size(); ++i) ExpectSameCurve(made[i], many.graph.DisplayCurves[i], i);
    // The long block's last tie-line starts on its first boundary.
    const SGraph& lower = curves[1];
    // Index 0 is the one-phase outline, 1 and 2 are the boundaries of the long block, and its
    // tie-lines start at 3, so the last of the 40000 is at 3 + 39999.
    const SGraph& tie = curves[3 + 39999];
    EXPECT_TRUE(tie.TieLine);
    EXPECT_EQ(tie.Name, "Q|P");
    ASSERT_EQ(tie.Points.size(), 2u);
    // Compared bit for bit: the tie-line must start on exactly the boundary's point, also at the
    // end of a block that was read in pieces.
    EXPECT_EQ(std::memcmp(&tie.Points[0], &lower.Points[39999], sizeof(GraphPoint)), 0);
}
