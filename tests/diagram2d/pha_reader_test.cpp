// The .pha reader: header, unit words and count, phase blocks, and files cut
// short, on small files written here.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/pha_reader.h"
#include "platform/colors.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

using platform::LineList;

namespace {

// Loads a text once, in its constructor, and keeps the line list, graph and table so that a test
// can look at each afterwards. The list is a member because the reader changes it too, taking
// comment lines out.
struct Read {
    explicit Read(const std::string& text) : lines(platform::SplitLines(text)), graph(800, 600) {
        ok = ReadPhaLines(lines, graph, table);
    }
    LineList lines;
    TDiagramGraph graph;
    TableElementStore table;
    bool ok = false;
};

// Six lines, with the unit on the fourth and the count on the fifth. The default count of 5 gives
// a LastPhaseIndex of 4.
std::string Head(const std::string& unit = "K", const std::string& count = "5") {
    return "<HEAD>\nTransitions of an alloy series\nSix alloys\n" + unit + "\n" + count + "\n</HEAD>\n";
}

using Points = std::vector<std::pair<double, double>>;

// Pairs compare with == and print in a failure report. They hold (x, y), so the file line "1811 0"
// is expected as {0, 1811}.
Points Of(const SGraph& c) {
    Points out;
    for (const GraphPoint& p : c.Points) out.emplace_back(p.x, p.y);
    return out;
}

// A point line holds the temperature first and the position second. The blocks have two and three
// points, so swapped curves would differ in size as well.
const char kPhases[] =
    "<PHASE>\nLIQUID\n1811 0\n1806 1\n</PHASE>\n"
    "<PHASE>\nFCC_A1 (gamma)\n1185 0\n1161 1\n1138 2\n</PHASE>\n";

}  // namespace

TEST(PhaReader, HeaderGivesTitlesAndTheTransitionPage) {
    Read r("# a comment\n" + Head() + kPhases);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    EXPECT_TRUE(g.IsBinary);
    EXPECT_EQ(g.Title, "Transitions of an alloy series");
    EXPECT_EQ(g.Subtitle, "Six alloys");
    EXPECT_EQ(g.XTitle, "");
    EXPECT_EQ(g.Information, "");
    EXPECT_EQ(g.LastPhaseIndex, 4);
    EXPECT_EQ(r.table.TitreTransition, "Transitions of an alloy series");
    EXPECT_EQ(r.table.CommentTransition, "Six alloys");
    // The comment line has left the list that Save as writes.
    EXPECT_EQ(r.lines.front(), "<HEAD>");
}

TEST(PhaReader, UnitWordsChooseTheTemperatureDisplayAndTheUnitListEntry) {
    struct Case {
        const char* unit;
        int temperatureUnit;
        const char* yTitle;
        int index;
        const char* axisTitle;
    };
    // The degree byte and the letter after it are separate literals because C and F are hex
    // digits: written together, they would be read as part of the \x escape.
    const Case cases[] = {
        {"K", 0, "T/K - Temperature", 0, "T/K - Temperature"},
        {" c ", 1, "t/\xB0" "C - Temperature", 1, "t/\xB0" "C - Temperature"},
        // The Fahrenheit axis title has no dash; the unit list's entry has one.
        {"F", 2, "t/\xB0" "F Temperature", 2, "t/\xB0" "F - Temperature"},
        // No word: the kelvin title, the unit and the list as they were.
        {"none", 0, "T/K - Temperature", 2, "t/\xB0" "F - Temperature"},
    };
    for (const Case& c : cases) {
        LineList lines = platform::SplitLines(Head(c.unit));
        TDiagramGraph g(100, 100);
        // Both presets differ from what the K row expects, so that row proves the load sets them.
        // In the last row the unit goes from 1 to 0, while the list index keeps its preset 2.
        g.TemperatureUnit = 1;
        TableElementStore table;
        table.UniteTempTransitionIndex = 2;
        ASSERT_TRUE(ReadPhaLines(lines, g, table)) << c.unit;
        EXPECT_EQ(g.TemperatureUnit, c.temperatureUnit) << c.unit;
        EXPECT_EQ(g.YTitle, c.yTitle) << c.unit;
        EXPECT_EQ(table.UniteTempTransitionIndex, c.index) << c.unit;
        EXPECT_EQ(table.TitreAxeTempTransition, c.axisTitle) << c.unit;
    }
}

TEST(PhaReader, TheCountIsADecimalIntegerOrTheLoadEndsWithTheConversionError) {
    struct Case {
        const char* count;
        int last;          // LastPhaseIndex
        const char* error; // the report's text, "" for none
    };
    // Blanks around the number and a plus sign are accepted, and so is a negative count: -2 gives
    // -3. Hexadecimal forms, a decimal point, a blank after the sign and a value beyond 32 bits
    // are refused.
    const Case cases[] = {
        {"5", 4, ""},
        {"  7  ", 6, ""},
        {"+3", 2, ""},
        {"-2", -3, ""},
        {"1", 0, ""},
        {"5.0", 0, "'5.0' is not a valid integer value"},
        {"x", 0, "'x' is not a valid integer value"},
        {"$1F", 0, "'$1F' is not a valid integer value"},
        {"0x1F", 0, "'0x1F' is not a valid integer value"},
        {"- 5", 0, "'- 5' is not a valid integer value"},
        {"99999999999", 0, "'99999999999' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        LineList lines = platform::SplitLines(Head("K", c.count) + kPhases);
        TDiagramGraph g(100, 100);
        TableElementStore table;
        if (*c.error == 0) {
            ASSERT_TRUE(ReadPhaLines(lines, g, table)) << c.count;
            EXPECT_EQ(g.LastPhaseIndex, c.last) << c.count;
            // Two blocks give two curves under each of these counts, even -2, so the count does
            // not limit the blocks read.
            EXPECT_EQ(g.CurveCount, 2) << c.count;
            continue;
        }
        try {
            ReadPhaLines(lines, g, table);
            ADD_FAILURE() << "no error for " << c.count;
        } catch (const platform::EConvertError& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
        // The phase blocks come after the count, so a failed conversion must leave no curves
        // although the text holds two blocks.
        EXPECT_EQ(g.CurveCount, 0) << "the load ends at the count: " << c.count;
    }
}

TEST(PhaReader, PhaseBlocksMakeOneBlackLineCurveEachInFileOrder) {
    Read r(Head() + kPhases);
    ASSERT_TRUE(r.ok);
    const TDiagramGraph& g = r.graph;
    ASSERT_EQ(g.CurveCount, 2);
    EXPECT_EQ(g.Curves[0].Name, "LIQUID");
    EXPECT_EQ(g.Curves[1].Name, "FCC_A1 (gamma)");
    // The parentheses around the braced list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(Of(g.Curves[0]), (Points{{0, 1811}, {1, 1806}}));
    EXPECT_EQ(Of(g.Curves[1]), (Points{{0, 1185}, {1, 1161}, {2, 1138}}));
    for (const SGraph& c : g.Curves) {
        EXPECT_EQ(c.Kind, ckLine);
        EXPECT_FALSE(c.TieLine);
        EXPECT_TRUE(c.Visible);
        EXPECT_EQ(c.Flags & 1, 1);
        EXPECT_EQ(c.LineColour, platform::clBlack);
        EXPECT_EQ(c.LineWidth, 1);
        EXPECT_EQ(c.LineStyle, 0);
    }
    EXPECT_EQ(r.table.TransitionLineNames, (std::vector<std::string>{"LIQUID", "FCC_A1 (gamma)"}));
    ASSERT_EQ(g.DisplayCurves.size(), 2u);
    EXPECT_EQ(Of(g.DisplayCurves[1]), Of(g.Curves[1]));
}

TEST(PhaReader, BlocksFollowEachOtherAndKeepTheNumbersALineLacks) {
    // A block after another line is not read; a line lacking its position
    // keeps the one of the line before, and no number yet reads 0.
    Read r(Head() + "<PHASE>\nA\n1000\n1100 2\n1200\n</PHASE>\nnot a block\n<PHASE>\nB\n900 0\n</PHASE>\n");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.graph.CurveCount, 1);
    // The first line has no position and reads 0, the second sets 2, and the third keeps that 2
    // for its temperature of 1200.
    EXPECT_EQ(Of(r.graph.Curves[0]), (Points{{0, 1000}, {2, 1100}, {2, 1200}}));
    EXPECT_EQ(r.table.TransitionLineNames.size(), 1u);
}

TEST(PhaReader, FilesCutShortNeverReadPastTheirLastLine) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int curves;
    };
    const Case cases[] = {
        {"no header", "<PHASE>\nA\n1000 0\n</PHASE>\n", false, 0},
        {"header without its count", "<HEAD>\ntitle\ncomment\nK\n", false, 0},
        {"phase block without its name", Head() + "<PHASE>", true, 0},
        {"phase block without its end line", Head() + "<PHASE>\nA\n1000 0\n1010 1", true, 1},
    };
    for (const Case& c : cases) {
        Read r(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.graph.CurveCount, c.curves) << c.what;
        // A refusal must store nothing: the second case does have a title line, yet the title
        // stays empty.
        if (!c.ok) {
            EXPECT_EQ(r.graph.Title, "") << c.what;
            EXPECT_TRUE(r.table.TransitionLineNames.empty()) << c.what;
        }
    }
    // The whole file cut after each of its lines: each part loads or is
    // refused without a read past its end (the list is exactly as long as the
    // part, so the sanitizers see such a read).
    const LineList whole = platform::SplitLines(Head() + kPhases);
    for (size_t n = 0; n <= whole.size(); ++n) {
        LineList part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        TDiagramGraph g(10, 10);
        TableElementStore table;
        // The count is the fifth line, so four lines are refused and five load, even without the
        // closing header line or a phase block.
        EXPECT_EQ(ReadPhaLines(part, g, table), n >= 5) << n << " lines";
    }
}

TEST(PhaReader, NothingOfAPreviousChartStays) {
    Read r(Head() + kPhases);
    LineList again = platform::SplitLines(Head() + "<PHASE>\nONLY\n1 1\n</PHASE>\n");
    // The graph and table already hold two curves and two names here. A reader that appended would
    // end with three of each.
    ASSERT_TRUE(ReadPhaLines(again, r.graph, r.table));
    EXPECT_EQ(r.graph.CurveCount, 1);
    EXPECT_EQ(r.table.TransitionLineNames, (std::vector<std::string>{"ONLY"}));
}
