// The .bin reader: header and units, legend, domains, lines, bibliography and
// points, on small files written here.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

using platform::LineList;

namespace {

// Holds one text and what ReadBinLines makes of it. The constructor reads at once, in its body,
// when the members below already have their start values. The model, masses and stores live on
// between calls of Again, so a test can see what a second read clears and what it would add twice.
struct Read {
    explicit Read(const std::string& text) : lines(platform::SplitLines(text)), graph(800, 600) { Again(); }
    // Reads the (possibly edited) list again into the same model and stores.
    bool Again() {
        // The list is handed over itself, not a copy: the reader takes comments out of it, and
        // later checks look at what is left.
        ok = ReadBinLines(lines, graph, mass, table, points, outcome);
        return ok;
    }
    LineList lines;
    TDiagramGraph graph;
    double mass[3] = {1, 1, 1};
    TableElementStore table;
    PointsStore points;
    BinReadOutcome outcome;
    bool ok = false;

    // A curve that is missing throws here instead of being read past the end.
    const SGraph& Curve(int i) const { return graph.Curves.at(static_cast<size_t>(i)); }
};

// The start of a valid file, to which the tests add their sections. The default masses 1 and 3
// differ, so a mass fraction and its mole fraction cannot be mistaken for each other.
std::string Head(const std::string& units = "X K", const std::string& massA = "1", const std::string& massB = "3") {
    return "<HEAD>\nAl-Cu\nA comment\n" + units + "\nAl " + massA + "\nCu " + massB + "\n</HEAD>\n";
}

// Turns a curve into plain pairs that can be compared in one go. Composition comes first and
// temperature second, the reverse of a BI data line such as "1300 0.1 0.3".
std::vector<std::pair<double, double>> Points(const SGraph& c) {
    std::vector<std::pair<double, double>> out;
    for (const GraphPoint& p : c.Points) out.emplace_back(p.x, p.y);
    return out;
}

using PointPairs = std::vector<std::pair<double, double>>;

}  // namespace

TEST(BinReader, HeaderGivesTitlesNamesMassesAndTheSystemLabel) {
    // The text before <HEAD> must be passed over without being taken for a title or a stable
    // marker.
    Read r("first line\n" + Head("X K", "26.98", "63.546"));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.outcome.StableMarked);
    EXPECT_EQ(r.graph.Title, "Al-Cu");
    EXPECT_EQ(r.graph.Subtitle, "A comment");
    EXPECT_EQ(r.graph.Names[0], "Al");
    EXPECT_EQ(r.graph.Names[1], "Cu");
    EXPECT_EQ(r.graph.Names[2], "");
    EXPECT_EQ(r.mass[0], 26.98);
    EXPECT_EQ(r.mass[1], 63.546);
    EXPECT_EQ(r.table.LabelSysteme, "Al-Cu");
    EXPECT_EQ(r.graph.CurveCount, 0);
    EXPECT_EQ(r.graph.Information, "");

    // A system name without a dash names only A.
    Read one("<HEAD>\nPure iron\ncomment\nX K\nFe 55.845\nC 12\n</HEAD>\n");
    // The names come from the system line and not from the mass lines, which say Fe and C here.
    // The masses are still read from those lines.
    EXPECT_EQ(one.graph.Names[0], "Pure iron");
    EXPECT_EQ(one.graph.Names[1], "");
    EXPECT_EQ(one.mass[0], 55.845);
}

TEST(BinReader, UnitWordsChooseTheDisplay) {
    struct Case {
        const char* units;
        bool mole, percent;
        int xIndex;
        const char* xTitle;
        int tUnit, yIndex;
        const char* yTitle;
    };
    // The X index is 1 for mass plus 2 for percent, so "%W" gives 3 and "x" gives 0. Case and
    // outer blanks do not matter. The titles are cut after \xB0 because C and F are hexadecimal
    // digits and would be taken into the escape.
    const Case cases[] = {
        {"%mol K", true, true, 2, "%x - Mole percent", 0, 0, "T/K - Temperature"},
        {" %W C ", false, true, 3, "%w - Mass percent", 1, 1, "t/\xB0" "C - Temperature"},
        {"x f", true, false, 0, "x - Mole fraction", 2, 2, "t/\xB0" "F Temperature"},
        {"W K", false, false, 1, "w - Mass fraction", 0, 0, "T/K - Temperature"},
        {"none", true, false, 9, "x - Mole fraction", 5, 9, "T/K - Temperature"},
    };
    for (const Case& c : cases) {
        LineList lines = platform::SplitLines(Head(c.units));
        TDiagramGraph g(10, 10);
        g.TemperatureUnit = 5;  // what no unit word leaves
        TableElementStore table;
        // No unit word gives 9, so an index that is still 9 after the read was not written. With 0
        // as the start value, that could not be told from mole fraction or kelvin.
        table.UniteXIndex = table.UniteYIndex = 9;
        PointsStore points;
        double mass[3] = {1, 1, 1};
        BinReadOutcome outcome;
        ASSERT_TRUE(ReadBinLines(lines, g, mass, table, points, outcome)) << c.units;
        // Reset puts the mole display back; it is the only thing "none" relies on.
        EXPECT_EQ(g.MoleDisplay, c.mole) << c.units;
        EXPECT_EQ(g.Percent, c.percent) << c.units;
        EXPECT_EQ(table.UniteXIndex, c.xIndex) << c.units;
        EXPECT_EQ(g.XTitle, c.xTitle) << c.units;
        EXPECT_EQ(table.UniteYIndex, c.yIndex) << c.units;
        EXPECT_EQ(g.YTitle, c.yTitle) << c.units;
        // The 5 in the table marks the row without a temperature word. The graph must not keep its
        // old 5 there but go back to 0.
        EXPECT_EQ(g.TemperatureUnit, c.tUnit == 5 ? 0 : c.tUnit) << c.units;
    }
}

// The kind decides how a data line is read. MONO has two temperatures and one composition, BI one
// temperature and two compositions, TRI one temperature and three. MONO and TRI make one curve per
// block and BI makes two, hence 1 + 2 + 1 = 4 curves. The lower-case "bi" and "</domain>" must
// work too.
TEST(BinReader, DomainBlocksMakeCurvesInFileOrder) {
    Read r(Head() +
           "<DOMAIN>\nMONO\n  FCC_A1  \n1000 1200 0.1\n900 1100 0.2\n</DOMAIN>\n"
           "<DOMAIN>\nbi\nLIQUID+FCC\n1300 0.1 0.3\n1250 0.15 0.35\n</domain>\n"
           "<DOMAIN>\nTRI\nL+A+B\n800 0.1 0.5 0.9\n</DOMAIN>\n");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.graph.CurveCount, 4);
    EXPECT_EQ(r.Curve(0).Kind, 1);
    EXPECT_EQ(r.Curve(0).Name, "FCC_A1");
    // "1000 1200 0.1" gives two points at x = 0.1, one for each temperature, and the lines follow
    // in file order.
    EXPECT_EQ(Points(r.Curve(0)), (PointPairs{{0.1, 1000}, {0.1, 1200}, {0.2, 900}, {0.2, 1100}}));
    EXPECT_EQ(r.Curve(1).Kind, 2);
    EXPECT_EQ(r.Curve(2).Kind, 2);
    EXPECT_EQ(r.Curve(1).Name, "LIQUID+FCC");
    EXPECT_EQ(r.Curve(2).Name, "LIQUID+FCC");
    // The first composition of a BI line goes to the first curve and the second to the next, both
    // at the line's temperature.
    EXPECT_EQ(Points(r.Curve(1)), (PointPairs{{0.1, 1300}, {0.15, 1250}}));
    EXPECT_EQ(Points(r.Curve(2)), (PointPairs{{0.3, 1300}, {0.35, 1250}}));
    EXPECT_EQ(r.Curve(3).Kind, 3);
    EXPECT_EQ(Points(r.Curve(3)), (PointPairs{{0.1, 800}, {0.5, 800}, {0.9, 800}}));
    for (const SGraph& c : r.graph.Curves) {
        EXPECT_FALSE(c.TieLine);
        EXPECT_TRUE(c.Visible);
    }
    // A title stands before the reactions, so a single data line gives two entries.
    ASSERT_EQ(r.graph.Reactions.size(), 2u);
    EXPECT_EQ(r.graph.Reactions[0], "THREE-PHASE REACTIONS");
    EXPECT_EQ(r.graph.Reactions[1], platform::Format("%7.2lf  %6.3lf  %6.3lf  %6.3lf  ", 800.0, 0.1, 0.5, 0.9));
}

TEST(BinReader, BlocksOfAKindMustFollowEachOther) {
    // A blank line between two blocks goes with the pre-pass; another line ends the section.
    Read blank(Head() + "<DOMAIN>\nBI\nA\n1 0.1 0.2\n</DOMAIN>\n\n<DOMAIN>\nBI\nB\n2 0.3 0.4\n</DOMAIN>\n");
    // A BI block makes two curves: 4 shows that both blocks were read, and 2 below that only the
    // first was.
    EXPECT_EQ(blank.graph.CurveCount, 4);
    Read other(Head() + "<DOMAIN>\nBI\nA\n1 0.1 0.2\n</DOMAIN>\nsomething\n<DOMAIN>\nBI\nB\n2 0.3 0.4\n</DOMAIN>\n");
    EXPECT_EQ(other.graph.CurveCount, 2);
    // A kind line without a kind keeps the previous block's kind ...
    Read keep(Head() + "<DOMAIN>\nTRI\nA\n1 0.1 0.2 0.3\n</DOMAIN>\n<DOMAIN>\n???\nB\n2 0.3 0.4 0.5\n</DOMAIN>\n");
    ASSERT_EQ(keep.graph.CurveCount, 2);
    EXPECT_EQ(keep.Curve(1).Kind, 3);
    EXPECT_EQ(keep.graph.Reactions.size(), 3u);
    // ... and ends the section when no block had one.
    Read none(Head() + "<DOMAIN>\n???\nA\n1 0.1 0.2\n</DOMAIN>\n");
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.graph.CurveCount, 0);
    // "TRIBI" names both: the later test wins.
    Read both(Head() + "<DOMAIN>\nMONO BI TRI\nX\n1 0.1 0.2 0.3\n</DOMAIN>\n");
    EXPECT_EQ(both.Curve(0).Kind, 3);
}

// The numbers start at zero in a block, and a line replaces only those it gives. "1000" leaves
// both compositions at 0, the next line sets all three numbers, and "not numbers" gives none, so
// 900, 0.2 and 0.3 are used again.
TEST(BinReader, MissingNumbersReadAsZeroThenKeepThePreviousLine) {
    Read r(Head() + "<DOMAIN>\nBI\nA\n1000\n900 0.2 0.3\nnot numbers\n</DOMAIN>\n");
    ASSERT_EQ(r.graph.CurveCount, 2);
    EXPECT_EQ(Points(r.Curve(0)), (PointPairs{{0, 1000}, {0.2, 900}, {0.2, 900}}));
    EXPECT_EQ(Points(r.Curve(1)), (PointPairs{{0, 1000}, {0.3, 900}, {0.3, 900}}));
    // A three-phase block without data still adds its reaction line.
    Read tri(Head() + "<DOMAIN>\nTRI\nE\n</DOMAIN>\n");
    ASSERT_EQ(tri.graph.Reactions.size(), 2u);
    // The temperature 0 in its seven places and two blanks, with no composition after it.
    EXPECT_EQ(tri.graph.Reactions[1], "   0.00  ");
}

TEST(BinReader, LargeBlocksReadOnSeveralThreadsKeepTheNumbersOfTheLinesBefore) {
    // Blocks of many lines are read in pieces on several threads: lines with
    // missing numbers, alone and in runs longer than a piece, must still keep
    // what the lines before them gave, across the pieces' starts. A file this
    // large is read in rounds, whose lines are packed once read: the run of
    // lines without numbers crosses rounds, and small blocks between them take
    // their rooms in rounds of their own.
    std::mt19937 random(5);
    std::string text = Head();
    std::vector<PointPairs> curves;
    // Pairs of kind and number of data lines, 1 for MONO and 2 for BI. Six MONO and two BI blocks
    // make 6 + 2 * 2 = 10 curves, and the block without lines still counts as an empty one. Only
    // the blocks of 150000 lines are long enough to hold the run without numbers.
    const std::vector<std::pair<int, int>> blocks = {{1, 150000}, {1, 1500}, {1, 1}, {1, 0}, {1, 30000},
                                                     {1, 1500}, {2, 150000}, {2, 700}};
    for (const auto& [kind, count] : blocks) {
        text += kind == 1 ? "<DOMAIN>\nMONO\nA\n" : "<DOMAIN>\nBI\nB\n";
        // The expected values follow the rule of the reader in its simplest form: zero at the
        // start of a block, then a column changes only when a line gives it. Declared outside the
        // block loop, they would carry over from one block to the next.
        double v[3] = {0, 0, 0};
        PointPairs mono, left, right;
        for (int r = 0; r < count; ++r) {
            // A run of lines without numbers from line 60000 to 100000.
            const int given = r >= 60000 && r < 100000 ? 0 : random() % 10 == 0 ? static_cast<int>(random() % 3) : 3;
            std::string line;
            // Outside the long run about one line in ten gets 0, 1 or 2 numbers and the others get
            // three. Missing numbers are thus always the last ones of a line.
            for (int c = 0; c < given; ++c) {
                const std::string number = platform::Format("%.4f", (random() % 20000000) / 1e4);
                line += number + " ";
                // The expected value is read back from the printed digits, because the quotient
                // before printing may differ from it in the last bits.
                v[c] = std::strtod(number.c_str(), nullptr);
            }
            // A line without numbers gets a word, so that it is a data line that cannot be read
            // and not a blank one.
            text += (given == 0 ? "none" : line) + "\n";
            if (kind == 1) {
                mono.emplace_back(v[2], v[0]);
                mono.emplace_back(v[2], v[1]);
            } else {
                left.emplace_back(v[1], v[0]);
                right.emplace_back(v[2], v[0]);
            }
        }
        text += "</DOMAIN>\n";
        if (kind == 1) {
            curves.push_back(mono);
        } else {
            curves.push_back(left);
            curves.push_back(right);
        }
    }
    // Checks the test's own data: if the blocks are made smaller than the packing needs, it fails
    // here and not at the packed bytes below.
    ASSERT_GE(text.size(), platform::kPackFrom);
    for (unsigned workers : {1u, 7u}) {
        platform::SetWorkerCount(workers);
        Read r(text);
        ASSERT_EQ(r.graph.CurveCount, static_cast<int>(curves.size()));
        for (size_t c = 0; c < curves.size(); ++c)
            EXPECT_TRUE(Points(r.Curve(static_cast<int>(c))) == curves[c]) << "curve " << c << ", " << workers << " threads";
        // The bytes of the lines read were packed as the read went, and read back whole.
        EXPECT_GT(r.lines.PackedBytes(), text.size() / 4);
        EXPECT_EQ(r.lines, platform::SplitLines(text));
    }
    // The worker count outlives the test, so the setting of 7 must not reach the tests that
    // follow.
    platform::SetWorkerCount(0);
}

// The stored x is the mole fraction of the second component: (0.5 / 3) / (0.5 / 1 + 0.5 / 3) =
// 0.25. The four curves come from the MONO, TRI, LINE and author data in turn, so the conversion
// is checked for each of these sources.
TEST(BinReader, MassUnitsStoreMoleFractions) {
    Read r(Head("W K", "1", "3") + "<DOMAIN>\nMONO\nA\n1000 1200 0.5\n</DOMAIN>\n"
                                 "<DOMAIN>\nTRI\nE\n700 0.5 0.5 0.5\n</DOMAIN>\n"
                                 "<LINE>\nL1\n600 0.5\n</LINE>\n"
                                 "<BIBLIO>\nK1 Name\n-\nlabel\nref\n</BIBLIO>\n<PTS>\nK1 650 0.5\n</PTS>\n");
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.graph.MoleDisplay);
    // Every composition of a data line: 0.5 by mass with masses 1 and 3 is 0.25 by mole.
    for (int c = 0; c < 4; ++c)
        for (const GraphPoint& p : r.Curve(c).Points) EXPECT_NEAR(p.x, 0.25, 1e-15) << "curve " << c;
    // The second number of a MONO line is a temperature and must not be converted with the
    // composition.
    EXPECT_EQ(r.Curve(0).Points[1].y, 1200);
    // The reaction text shows the converted compositions too, although the display is by mass.
    EXPECT_EQ(r.graph.Reactions[1], platform::Format("%7.2lf  %6.3lf  %6.3lf  %6.3lf  ", 700.0, 0.25, 0.25, 0.25));
}

TEST(BinReader, LegendLines) {
    Read r(Head() + "<LEGEND>\ng 1200 0.5 LIQUID\n  d 800 0.2 <-FCC  \n</LEGEND>\n");
    // Legend lines are stored as they stand, with their outer blanks.
    EXPECT_EQ(r.graph.Labels, (std::vector<std::string>{"g 1200 0.5 LIQUID", "  d 800 0.2 <-FCC  "}));
    Read empty(Head() + "<LEGEND>\n</LEGEND>\n");
    EXPECT_TRUE(empty.graph.Labels.empty());
    // Without its end line the legend runs to the end of the file.
    Read open(Head() + "<LEGEND>\ng 1 0.5 A\n");
    EXPECT_EQ(open.graph.Labels.size(), 1u);
}

TEST(BinReader, LineBlocks) {
    Read r(Head() + "<LINE>\n  Curie line \n1043 0.1\n1000 0.2\n</LINE>\n<LINE>\nT0\n900 0.5\n</LINE>\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.outcome.HasLines);
    ASSERT_EQ(r.graph.CurveCount, 2);
    EXPECT_EQ(r.Curve(0).Kind, 4);
    // Unlike the name of a domain, this one is not trimmed.
    EXPECT_EQ(r.Curve(0).Name, "  Curie line ");  // the whole name line
    EXPECT_EQ(r.Curve(0).Flags & 1, 1);
    EXPECT_EQ(Points(r.Curve(0)), (PointPairs{{0.1, 1043}, {0.2, 1000}}));
    EXPECT_EQ(r.table.LineNames, (std::vector<std::string>{"  Curie line ", "T0"}));
    // The next read starts the list again.
    r.Again();
    // Were the names only added, the second read would make this 4.
    EXPECT_EQ(r.table.LineNames.size(), 2u);
    Read none(Head());
    EXPECT_FALSE(none.outcome.HasLines);
}

// An entry has four lines: key and name, a line that is not used, the label and the reference. A
// key takes the point lines that contain it, so "A10 900 0.2" counts for A1 as well as for A10.
// The key "a1" repeats "A1" in another case and is dropped.
TEST(BinReader, BibliographyAndPointsMakeOneCurveAndRecordPerAuthor) {
    Read r(Head() +
           "<BIBLIO>\nA1 Martin\nnot read\nMartin 1957\nJ. Less-Common Met. 1\n"
           "a1 Again\nx\nrepeated key, skipped\nref\n"
           "NONE Nobody\nx\nNobody 2000\nref\n"
           "A10 Dupont\nx\nDupont 1988\nZ. Metallkd. 79\n</BIBLIO>\n"
           "<PTS>\nA1 1000 0.1\nA10 900 0.2\nA1 950 0.15\n</PTS>\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.outcome.HasBiblio);
    // A1 also takes the lines of A10; the author without points gets no curve.
    ASSERT_EQ(r.graph.CurveCount, 2);
    EXPECT_EQ(Points(r.Curve(0)), (PointPairs{{0.1, 1000}, {0.2, 900}, {0.15, 950}}));
    EXPECT_EQ(Points(r.Curve(1)), (PointPairs{{0.2, 900}}));
    const SGraph& a = r.Curve(0);
    EXPECT_EQ(a.Kind, 5);
    EXPECT_EQ(a.Name, "");
    EXPECT_EQ(a.Flags, 0);  // neither line nor symbols until the user shows them
    EXPECT_EQ(a.Shape, 0);
    EXPECT_EQ(a.EdgeColour, 0x008000);
    EXPECT_EQ(a.LineColour, 0x008000);
    EXPECT_EQ(a.FillColour, 0xFFFFFF);
    EXPECT_EQ(a.SymbolSize, 1);
    EXPECT_EQ(a.LegendText, "Martin");
    // Author index 2 (Dupont, after the skipped repeat): the third colour and shape.
    EXPECT_EQ(r.Curve(1).Shape, 2);
    EXPECT_EQ(r.Curve(1).EdgeColour, 0x800000);

    ASSERT_EQ(r.points.AuthorRecords.size(), 2u);
    const SUnAuteur& m = *r.points.AuthorRecords[0];
    EXPECT_FALSE(m.Shown);
    EXPECT_FALSE(m.Filled);
    EXPECT_EQ(m.Index, 0);
    EXPECT_EQ(m.Symbol, 0);
    EXPECT_EQ(m.Size, 1);
    EXPECT_EQ(m.ListPosition, -1);
    EXPECT_EQ(m.LegendText, "Martin");
    EXPECT_EQ(m.Label, "Martin 1957");
    EXPECT_EQ(m.Reference, "J. Less-Common Met. 1");
    // Two counts differ here. The record's Index counts the authors that got a curve, so Dupont is
    // 1, while the shape and colour above use the place in the bibliography, where Nobody also
    // counts.
    EXPECT_EQ(r.points.AuthorRecords[1]->Index, 1);
    EXPECT_EQ(r.points.AuthorList, (std::vector<std::string>{"Martin 1957", "Dupont 1988"}));
    // The first author is selected after a read, and the journal shown is that author's reference.
    EXPECT_EQ(r.points.SelectedAuthor, 0);
    EXPECT_EQ(r.points.Journal, "J. Less-Common Met. 1");
}

TEST(BinReader, AuthorsOfAPreviousFileNeverStay) {
    Read r(Head() + "<BIBLIO>\nA1 Martin\n-\nM\nR\n</BIBLIO>\n<PTS>\nA1 1000 0.1\n</PTS>\n");
    ASSERT_EQ(r.points.AuthorRecords.size(), 1u);
    // The second file has no bibliography at all, so the author lists must be emptied even when
    // that section is not found.
    r.lines = platform::SplitLines(Head());
    ASSERT_TRUE(r.Again());
    EXPECT_TRUE(r.points.AuthorRecords.empty());
    EXPECT_TRUE(r.points.AuthorList.empty());
    EXPECT_EQ(r.points.SelectedAuthor, -1);
    EXPECT_FALSE(r.outcome.HasBiblio);
}

TEST(BinReader, LongNamesAndKeysAreKeptWhole) {
    const std::string key(300, 'K'), name(2000, 'n'), word(100, 'w');
    // The key of 300 letters runs straight into 100 more, so it is found inside a longer word, and
    // the numbers must still be read after the end of that word.
    Read r(Head() + "<BIBLIO>\n" + key + " " + name + "\n-\nlabel\nref\n</BIBLIO>\n<PTS>\n" + key + word + " 800 0.3\n</PTS>\n");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.graph.CurveCount, 1);
    EXPECT_EQ(r.Curve(0).LegendText, name);
    EXPECT_EQ(Points(r.Curve(0)), (PointPairs{{0.3, 800}}));
}

TEST(BinReader, StableMarkerAndCommentsLeaveTheList) {
    Read r("# a comment\nSTABLE please\n<COM\nold\n</COM>\n" + Head());
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.outcome.StableMarked);
    // The marker was the second line of the text. It becomes the first once the "#" line is gone,
    // and the block opened by "<COM", here without its bracket, leaves the list too.
    EXPECT_EQ(r.lines.front(), "STABLE please");
    for (const std::string_view l : r.lines) EXPECT_EQ(l.find("old"), std::string::npos);
    // A rewritten list without the marker on its line 0 clears the flag.
    r.lines.erase(r.lines.begin());
    // This read begins with the flag still set from the first one, so the reader has to clear it
    // itself.
    r.Again();
    EXPECT_FALSE(r.outcome.StableMarked);
    Read first(Head());
    EXPECT_FALSE(first.outcome.StableMarked);
}

// A missing end tag is accepted and the data up to the end of the file count. A missing line that
// the section needs, such as the kind or name of a block or one of an author's four lines, makes
// the read return false, as does a missing or incomplete header.
TEST(BinReader, TruncatedFilesStopWithoutReadingPastTheEnd) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"no header", "<DOMAIN>\nBI\nA\n1 2 3\n</DOMAIN>\n", false},
        {"header cut short", "<HEAD>\nAl-Cu\ncomment\nX K\nAl 1\n", false},
        {"header only tag", "<HEAD>", false},
        {"domain without name", Head() + "<DOMAIN>\nBI", false},
        {"domain without kind", Head() + "<DOMAIN>", false},
        {"domain without end", Head() + "<DOMAIN>\nBI\nA\n1 0.1 0.2", true},
        {"line without name", Head() + "<LINE>", false},
        {"line without end", Head() + "<LINE>\nL\n1 0.1", true},
        {"biblio as last line", Head() + "<BIBLIO>", false},
        {"biblio entry cut short", Head() + "<BIBLIO>\nA1 Martin\n-\nlabel", false},
        {"biblio without end", Head() + "<BIBLIO>\nA1 Martin\n-\nlabel\nref", true},
        {"points without end", Head() + "<BIBLIO>\nA1 M\n-\nl\nr\n</BIBLIO>\n<PTS>\nA1 1 0.5", true},
        {"empty list", "", false},
    };
    for (const Case& c : cases) {
        Read r(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.what;
    }
    Read open(Head() + "<DOMAIN>\nBI\nA\n1 0.1 0.2");
    // The last data line is kept although neither a line end nor an end tag follows it.
    EXPECT_EQ(open.graph.CurveCount, 2);
    Read pts(Head() + "<BIBLIO>\nA1 M\n-\nl\nr\n</BIBLIO>\n<PTS>\nA1 1 0.5");
    EXPECT_EQ(pts.graph.CurveCount, 1);
}

TEST(BinReader, AMolarMassThatIsNoNumberRaises) {
    LineList lines = platform::SplitLines(Head("X K", "abc"));
    TDiagramGraph g(10, 10);
    TableElementStore table;
    PointsStore points;
    double mass[3] = {1, 1, 1};
    BinReadOutcome outcome;
    // A mass that cannot be read is reported by an exception, not by the false of a truncated
    // file. It is caught by hand so that its text can be checked, which must name the faulty word.
    try {
        ReadBinLines(lines, g, mass, table, points, outcome);
        FAIL() << "no error";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }
}

TEST(BinReader, ExampleFileReadsWhole) {
    LineList lines = platform::LoadLines(MV_SOURCE_DIR "/examples/eutectic.bin");
    TDiagramGraph g(10, 10);
    TableElementStore table;
    PointsStore points;
    double mass[3] = {1, 1, 1};
    BinReadOutcome outcome;
    ASSERT_TRUE(ReadBinLines(lines, g, mass, table, points, outcome));
    // Indexed by the curve's Kind: 1 to 3 for the domains, 4 for lines and 5 for authors, so room
    // 0 stays unused.
    int kinds[6] = {};
    for (const SGraph& c : g.Curves) ++kinds[c.Kind];
    // A BI block gives two curves, so six of them stand for three blocks.
    EXPECT_EQ(kinds[2], 6);  // liquidus, solidus and solvus pairs
    EXPECT_EQ(kinds[3], 1);
    EXPECT_EQ(kinds[4], 1);
    EXPECT_EQ(kinds[5], 2);
    // One record for each of the two author curves counted above.
    EXPECT_EQ(points.AuthorRecords.size(), 2u);
    EXPECT_FALSE(g.Labels.empty());
}
