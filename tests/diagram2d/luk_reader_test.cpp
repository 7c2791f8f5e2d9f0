// The .luk reader: the header line, the legend, the four record types and
// the others, and files cut short, on small files written here.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/luk_reader.h"

#include "diagram2d/calc_read_fixture.h"

#include <gtest/gtest.h>

using platform::LineList;

namespace {

// The base class does the parse in the constructor, with ReadLukBinaryLines as the reader, so ok,
// graph, mass and table can be checked straight after the declaration.
struct Read : CalcRead {
    explicit Read(const std::string& text) : CalcRead(text, ReadLukBinaryLines) {}
};

std::vector<int> Kinds(const TDiagramGraph& g) {
    std::vector<int> out;
    for (const SGraph& c : g.Curves) out.push_back(c.Kind);
    return out;
}

// Ends with its own line break, so records can be appended directly; without it the first record
// would run into the masses.
const char kHeader[] = "AL-CU LUKAS 2 26.98 63.546\n";

}  // namespace

TEST(LukReader, TheSystemWordChoosesTheReader) {
    struct Case {
        const char* line0;
        int dashes;
    };
    // Only the first word counts, after any leading blanks: "  A-B-C-D" gives 3, while "AL X-Y-Z"
    // gives 0 because "AL" has no dash.
    const Case cases[] = {{"AL-CU LUKAS 2 1 1", 1}, {"AL-CU-MG LUKAS 3 1 1 1", 2}, {"ALCU LUKAS", 0},
                          {"  A-B-C-D", 3},         {"", 0},                       {"AL X-Y-Z", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(results::SystemDashCount(platform::SplitLines(c.line0)), c.dashes) << c.line0;
    EXPECT_EQ(results::SystemDashCount(LineList()), 0);
}

TEST(LukReader, TheHeaderLineGivesTitleNamesMassesAndTheSystemLabel) {
    Read r(kHeader);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    EXPECT_TRUE(g.IsBinary);
    EXPECT_EQ(g.Title, "AL-CU");
    EXPECT_EQ(g.Subtitle, " ");
    EXPECT_EQ(g.XTitle, "x - Mole fraction");
    EXPECT_EQ(g.YTitle, "T/K - Temperature");
    EXPECT_EQ(g.Names[0], "AL");
    EXPECT_EQ(g.Names[1], "CU");
    EXPECT_EQ(r.mass[0], 26.98);
    EXPECT_EQ(r.mass[1], 63.546);
    EXPECT_EQ(r.table.LabelSysteme, "AL-CU");
    EXPECT_TRUE(g.MoleDisplay);
    EXPECT_EQ(g.TemperatureUnit, 0);

    // Masses the line does not give are 1, never what a previous file left;
    // a long system word is kept whole.
    const std::string name(300, 'A');
    Read bare(name + "-B LUKAS\n");
    EXPECT_EQ(bare.graph.Title, name + "-B");
    EXPECT_EQ(bare.graph.Names[0], name);
    EXPECT_EQ(bare.mass[0], 1);
    EXPECT_EQ(bare.mass[1], 1);
}

TEST(LukReader, TheLegendIsUpperCasedAndEndsAtALineHoldingFin) {
    // "LEGEND" may be indented, and an entry loses its outer blanks but keeps those inside. The
    // upper-casing comes before the search for the end, so the lower-case "fine" matches.
    Read r(std::string(kHeader) + "   LEGEND\n  d 1000 0.5 liquid  \ng 800 0.1 fcc\nfine\n1 1 0 1 0\n0.5 900\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.graph.Labels, (std::vector<std::string>{"D 1000 0.5 LIQUID", "G 800 0.1 FCC"}));
    // "FINE" ended the legend and was read as a header that gives nothing.
    ASSERT_EQ(r.graph.CurveCount, 1);
    EXPECT_EQ(Of(r.Curve(0)), (Points{{0.5, 900}}));

    // Without "LEGEND" on line 1 the records start there.
    Read none(std::string(kHeader) + "1 1 0 2 0\n0.25 700\n");
    EXPECT_TRUE(none.graph.Labels.empty());
    EXPECT_EQ(Kinds(none.graph), (std::vector<int>{2}));

    // A legend without its end takes every line; no records follow.
    Read open(std::string(kHeader) + "LEGEND\nd 1 0.5 a\n1 1 0 2 0\n");
    // The two labels are the "d" line and the record header, which was swallowed as legend text.
    EXPECT_EQ(open.graph.Labels.size(), 2u);
    EXPECT_EQ(open.graph.CurveCount, 0);
}

TEST(LukReader, RecordTypesMakeCurvesReactionsAndTransitions) {
    // In a record header the second number is the count of lines that follow and the fourth is the
    // type: "1 3 0 3 0" takes the next three lines as a type 3 record.
    Read r(std::string(kHeader) +
           "1 2 0 2 0\n0.1 1000\n0.2 950\n"        // type 2: a two-phase boundary
           "1 3 0 3 0\n0.1 1000\n0.4 999\n0.9 998\n"  // type 3: a reaction line at its first T
           "1 2 0 4 0\n0 1235\n1 1358\n"           // type 4: transitions, a curve without points
           "1 2 0 1 0\n0.05 600\n0.06 700\n"       // type 1: a one-phase boundary
           "1 2 0 2 0\n0.8 1100\n0.9 1200\n");
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    // Sorted by kind; curves of one kind keep the file's order.
    EXPECT_EQ(Kinds(g), (std::vector<int>{1, 2, 2, 3, 4}));
    EXPECT_EQ(Of(g.Curves[0]), (Points{{0.05, 600}, {0.06, 700}}));
    EXPECT_EQ(Of(g.Curves[1]), (Points{{0.1, 1000}, {0.2, 950}}));
    EXPECT_EQ(Of(g.Curves[2]), (Points{{0.8, 1100}, {0.9, 1200}}));
    EXPECT_EQ(Of(g.Curves[3]), (Points{{0.1, 1000}, {0.4, 999}, {0.9, 998}}));
    // The lines of a type 4 record end up as text in Transitions, yet its empty curve stays in the
    // list and counts among the kinds.
    EXPECT_TRUE(g.Curves[4].Points.empty());
    for (const SGraph& c : g.Curves) {
        EXPECT_FALSE(c.TieLine);
        EXPECT_TRUE(c.Visible);
        EXPECT_EQ(c.Name, "");
    }
    // After the heading comes one line per reaction: the first temperature with two decimals, then
    // each x with three. The 999 and 998 of the later points survive only in the curve.
    EXPECT_EQ(g.Reactions, (std::vector<std::string>{"THREE-PHASE REACTIONS", "1000.00   0.100   0.400   0.900  "}));
    // Each point gets a line of its own, with the temperature moved to the front: "0 1235" becomes
    // "1235.00   0.000  ".
    EXPECT_EQ(g.Transitions, (std::vector<std::string>{"TRANSITIONS", "1235.00   0.000  ", "1358.00   1.000  "}));
}

TEST(LukReader, HeadersAreReadAsScanfReadsThem) {
    struct Case {
        const char* what;
        std::string records;
        std::vector<int> kinds;
        Points first;  // the points of the first curve
    };
    // The kinds are listed in sorted order, so "first" belongs to the lowest kind, not to the
    // first record in the text. In "0.5 600" the integer read takes 0 and then fails on ".5", so n
    // is never set. With type 7 the n of 2 consumes nothing: the next line is a header again and
    // takes "0.4 500" as its point. In the case of lacking numbers, "0.1" has no earlier
    // temperature and gets 0, while "0.4" repeats the 300.
    const Case cases[] = {
        {"n = 0 is skipped and the next line is a header", "1 0 0 1 0\n1 1 0 2 0\n0.3 800\n", {2}, {{0.3, 800}}},
        {"a negative n is skipped", "1 -2 0 1 0\n", {}, {}},
        {"an unknown type makes an empty curve; its lines are headers", "1 2 0 7 0\n1 1 0 1 0\n0.4 500\n", {1, 7},
         {{0.4, 500}}},
        {"a type past the others", "1 1 0 0 0\n1 1 0 5 0\n0.5 1\n", {0, 5}, {}},
        {"\"%d\" of 1.9 is 1", "1 1 0 1.9 0\n0.5 600\n", {1}, {{0.5, 600}}},
        {"a header of \"0.5 600\" gives no n", "0.5 600\n1 1 0 1 0\n0.2 700\n", {1}, {{0.2, 700}}},
        {"a record longer than the file reads what remains", "1 9 0 1 0\n0.1 100\n0.2 200\n", {1},
         {{0.1, 100}, {0.2, 200}}},
        {"a point line lacking numbers keeps the line before", "1 3 0 1 0\n0.1\n0.3 300\n0.4\n", {1},
         {{0.1, 0}, {0.3, 300}, {0.4, 300}}},
        {"a blank line is no header", "\n1 1 0 1 0\n0.6 600\n", {1}, {{0.6, 600}}},
    };
    for (const Case& c : cases) {
        Read r(std::string(kHeader) + c.records);
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_EQ(Kinds(r.graph), c.kinds) << c.what;
        // Where no curve is expected there is no Curve(0) to compare.
        if (!c.kinds.empty()) {
            EXPECT_EQ(Of(r.Curve(0)), c.first) << c.what;
        }
    }
}

TEST(LukReader, FilesCutAfterAnyLineNeverReadPastTheirEnd) {
    const LineList whole = platform::SplitLines(std::string(kHeader) +
                                                "LEGEND\nd 1000 0.5 liquid\nFIN\n1 2 0 1 0\n0.1 900\n0.2 950\n"
                                                "1 3 0 3 0\n0.1 800\n0.5 800\n0.9 800\n1 1 0 4 0\n0 1000\n");
    // Runs from no lines up to the whole file, so the cuts fall inside the legend, right after
    // headers that promise points, and between points.
    for (size_t n = 0; n <= whole.size(); ++n) {
        // A list of its own makes the cut the real end of the data; the later lines are not there
        // to be read by mistake.
        const LineList part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        // Graph, table and masses are new for each cut, so nothing read from a shorter part can
        // carry over.
        TDiagramGraph g(10, 10);
        TableElementStore table;
        double mass[3] = {0, 0, 0};
        EXPECT_TRUE(ReadLukBinaryLines(part, g, mass, table)) << n << " lines";
    }
}
