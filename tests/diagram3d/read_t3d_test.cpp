// The .t3d reader: cleaning, head, the three domain kinds with their sections,
// the orientation and splitting of sections, points, authors and lines, the base
// inversion, and the files it refuses.
#include "diagram3d/read_t3d.h"
#include "diagram2d/dialog_stores.h"
#include "platform/exceptions.h"
#include "support/fresh_settings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::LineList;
using platform::SplitLines;

namespace {

// The head has no closing line. The reader takes its lines by position, so a test can append a
// block directly after the temperature range.
const char* const kHead =
    "<HEAD>\n"
    "Al-Cu-Mg\n"
    "calculated\n"
    "X K\n"
    "Al 26.98\n"
    "Cu 63.55\n"
    "Mg 24.31\n"
    "300 1000\n";

// The lines are views into `text`, which must therefore outlive the read. The model is used after
// a temporary `text` is gone, so whatever it keeps has to be its own copy.
ternaire3D Read(const std::string& text, bool inverted = false) {
    ternaire3D m;
    ReadT3DLines(inverted, SplitLines(text), m);
    return m;
}

// The expected point goes through the same ScenePoint projection as the reader's. These tests thus
// check which composition lands where and in what order, not the projection formula.
point3D At(double a, double b, double c, double t) {
    point3D p = ScenePoint(a, b, c);
    p.z = t;
    return p;
}

// x and y come out of arithmetic and get a tolerance; z is the temperature carried over unchanged,
// so it must match exactly.
void ExpectPoint(const point3D& got, const point3D& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_EQ(got.z, want.z) << what;
}

// Goes level by level and, within a level, along the siblings, so sections at one temperature come
// out next to each other. The pointers belong to the domain's nodes and are good only while its
// model lives.
std::vector<const coupe3D*> Sections(const domaine3D& d) {
    std::vector<const coupe3D*> out;
    for (const SectionNode* l = d.Levels; l; l = l->NextLevel)
        for (const SectionNode* n = l; n; n = n->Sibling) out.push_back(n->Section);
    return out;
}

// Gives one entry per section, not per level: two siblings at 1000 would give 1000 twice. A list
// without repeats therefore also proves that no level has siblings.
std::vector<double> Temperatures(const domaine3D& d) {
    std::vector<double> ts;
    for (const coupe3D* s : Sections(d)) ts.push_back(s->T);
    return ts;
}

// The message of the error a read raises ("" when it reads).
std::string ReadError(const std::string& text) {
    // Only the platform's own exceptions become a message; another type would escape and fail the
    // test.
    try {
        Read(text);
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return "";
}

}  // namespace

TEST(ReadT3D, Head) {
    const ternaire3D m = Read(kHead);
    EXPECT_EQ(m.DataUnit, 'X');
    EXPECT_EQ(m.DisplayUnit, 'X');
    EXPECT_EQ(m.TemperatureUnit, 'K');
    EXPECT_EQ(m.NameA, "Al");  // head lines keep their case
    EXPECT_EQ(m.NameB, "Cu");
    EXPECT_EQ(m.NameC, "Mg");
    EXPECT_EQ(m.MassA, 26.98);
    EXPECT_EQ(m.MassB, 63.55);
    EXPECT_EQ(m.MassC, 24.31);
    EXPECT_EQ(m.Tmin, 300);
    EXPECT_EQ(m.Tmax, 1000);

    // Inverting the base exchanges the second and third elements, names together with masses; the
    // first stays in place.
    const ternaire3D inv = Read(kHead, true);
    EXPECT_EQ(inv.NameB, "Mg");
    EXPECT_EQ(inv.MassB, 24.31);
    EXPECT_EQ(inv.NameC, "Cu");
    EXPECT_EQ(inv.MassC, 63.55);

    // Indented head, mass units letter right after the unit, a name longer than
    // the old 11-character field.
    const ternaire3D w = Read(
        "  <HEAD>\n.\n.\n  WC\nALUMINIUM_FROM_A_LONG_DATABASE 26.98\nB 2\nC 3\n500 700\n");
    // The unit line is indented and has no blank between its letters, yet W and C are still told
    // apart.
    EXPECT_EQ(w.DataUnit, 'W');
    EXPECT_EQ(w.TemperatureUnit, 'C');
    EXPECT_EQ(w.NameA, "ALUMINIUM_FROM_A_LONG_DATABASE");
    EXPECT_EQ(w.Tmax, 700);
}

TEST(ReadT3D, NumbersScanAsScanfDoes) {
    // A number ends at the first character that cannot continue it, so "12abc" gives 12, and
    // hexadecimal floats count: 0x1p8 is 1 times 2 to the 8th, 256. A failure stops the scan: in
    // "abc 900" the 900 is never reached and both values stay 0, while "700" alone fills the first
    // and leaves the second 0.
    const struct {
        const char* range;
        double tmin, tmax;
    } cases[] = {
        {"300 1000", 300, 1000},       {"+300\t1e3", 300, 1000},   {"0x1p8 .5e3", 256, 500},
        {"-5 12abc", -5, 12},          {"700", 700, 0},             {"abc 900", 0, 0},
        {"  2.5E+2   1000.", 250, 1000},
        // Plain decimals at the ends of what is read without the general
        // parser, and just past them: the same values.
        {"-0.25 1234.56789012345", -0.25, 1234.56789012345},
        {"0.1234567890123456 -.5", 0.1234567890123456, -0.5},
        {"0.0000000000000000000001 0.00000000000000000000001", 1e-22, 1e-23},
        {"0012.50 1x", 12.5, 1},
        {"--5 7", 0, 0},
    };
    for (const auto& c : cases) {
        const ternaire3D m = Read(std::string("<HEAD>\n.\n.\nX K\nA 1\nB 2\nC 3\n") + c.range + "\n");
        // Compared without tolerance, so a shortcut for plain decimals must round to the very same
        // double as the compiler does for the literal.
        EXPECT_EQ(m.Tmin, c.tmin) << c.range;
        EXPECT_EQ(m.Tmax, c.tmax) << c.range;
    }
}

TEST(ReadT3D, ALineSNumbersEndWithTheLine) {
    // The lines are views into the file's bytes: the next line's number must
    // not be taken for a missing second one.
    const struct {
        const char* range;
        // The trap is a scan that treats a line break as blank space: "700" followed by 900 on the
        // next line would then give a maximum of 900 instead of 0. The last case does the same
        // with a carriage return in between.
        double tmin, tmax;
    } cases[] = {{"700\n900", 700, 0}, {"+300\n900", 300, 0}, {"700 \r\n900", 700, 0}};
    for (const auto& c : cases) {
        const ternaire3D m = Read(std::string("<HEAD>\n.\n.\nX K\nA 1\nB 2\nC 3\n") + c.range + "\n");
        EXPECT_EQ(m.Tmin, c.tmin) << c.range;
        EXPECT_EQ(m.Tmax, c.tmax) << c.range;
    }
}

// Without a head the model keeps its blank state, unit 0 and no temperature range, but the point
// block is still found.
TEST(ReadT3D, WithoutHeadTheBlocksAreStillRead) {
    const ternaire3D m = Read("<PTS>\nA 0.2 0.3 0.5 900\n</PTS>\n");
    EXPECT_EQ(m.NameA, "");
    EXPECT_EQ(m.MassA, 0.0);
    EXPECT_EQ(m.DataUnit, 0);
    EXPECT_FALSE(m.HasTemperatureRange());
    EXPECT_EQ(m.GetExpPoints().size(), 1u);
}

TEST(ReadT3D, CleaningDropsBlankCommentAndComLines) {
    // The opening and closing lines of a comment block go along with its contents, even when
    // indented. A # counts only as the first non-blank character of a line, and a closing line
    // with no block open is ordinary text.
    LineList lines = SplitLines(
        "first\n"
        "\n"
        "   \t\n"
        "# <PTS> in a comment\n"
        "  #indented comment\n"
        "<COM a block\n"
        "<DOMAIN>\n"
        "  </COM\n"
        "kept # not a comment\n"
        "</COM outside a block is kept\n");
    // Cleans the list in place and keeps the order of the remaining lines.
    RemoveComments(lines);
    EXPECT_EQ(lines, (LineList{"first", "kept # not a comment", "</COM outside a block is kept"}));

    // A domain inside a comment block is not read.
    const ternaire3D m = Read(std::string(kHead) +
                              "<COM\n<DOMAIN>\nMONOPHASE\nFCC\n900\n1 0 0 1 0 0\n0 1 0 0 1 0\n0 0 1 0 0 1\n"
                              "</DOMAIN>\n</COM\n# <PTS>\nA 0.1 0.1 0.8 900\n");
    EXPECT_TRUE(m.Domains.empty());
    // The commented-out opening line is gone before blocks are looked for, so the data line after
    // it belongs to no block and is passed over.
    EXPECT_EQ(m.GetExpPoints().size(), 0u);
}

TEST(ReadT3D, DomainKindsAndNames) {
    // The kind is recognised in either case, and "Domain", which is none of the three, gives X.
    // Names split at a bar or at a blank and are upper-cased. A name that is not given is one
    // blank, not an empty string, and a two-phase domain drops a third name.
    const struct {
        const char* kind;
        const char* names;
        char letter;
        const char* n1;
        const char* n2;
        const char* n3;
    } cases[] = {
        {"BIPHASE", "liquid|fcc_a1", 'B', "LIQUID", "FCC_A1", " "},
        {"BIPHASE", "L|A|EXTRA", 'B', "L", "A", " "},
        {"monophase", "liquid", 'M', "LIQUID", " ", " "},
        {"TRIPHASE", "L|FCC|HCP", 'T', "L", "FCC", "HCP"},
        {"Domain", "L HCP", 'X', "L", "HCP", " "},
    };
    for (const auto& c : cases) {
        // The same three rows serve for every kind: they can be read as three tie-lines or as the
        // corners of a triangle.
        const ternaire3D m = Read(std::string(kHead) + "<DOMAIN>\n" + c.kind + "\n" + c.names +
                                  "\n900\n0.8 0.1 0.1 0.6 0.2 0.2\n0.1 0.8 0.1 0.2 0.6 0.2\n"
                                  "0.1 0.1 0.8 0.2 0.2 0.6\n</DOMAIN>\n");
        ASSERT_EQ(m.Domains.size(), 1u) << c.kind;
        const domaine3D& d = m.Domains[0];
        EXPECT_EQ(d.Kind, c.letter) << c.kind;
        EXPECT_EQ(d.Name1, c.n1) << c.kind;
        EXPECT_EQ(d.Name2, c.n2) << c.kind;
        EXPECT_EQ(d.Name3, c.n3) << c.kind;
        EXPECT_EQ(d.Color, 0x808080);
        EXPECT_TRUE(d.Visible);
        // One section each also shows that the block was not split.
        EXPECT_EQ(Sections(d).size(), 1u) << c.kind;
    }
}

TEST(ReadT3D, SectionsOfATwoPhaseDomain) {
    const ternaire3D m = Read(std::string(kHead) +
                              "<DOMAIN>\nBIPHASE\nLIQUID|FCC\n"
                              "900\n"
                              "0.6 0.2 0.2 0.2 0.6 0.2\n"
                              "0.5 0.2 0.3 0.2 0.5 0.3\n"
                              "0.4 0.2 0.4\n"   // a short scan keeps the values of the line before
                              "1000\n"          // a temperature without points
                              "1100\n"
                              "0.3 0.3 0.4 0.2 0.2 0.6\n"  // one tie-line: kept, not oriented
                              "</DOMAIN>\n");
    // A single tie-line is a closed curve (its ends coincide), so it starts a
    // domain of its own.
    ASSERT_EQ(m.Domains.size(), 2u);
    // Gathers the section of either domain into one list, so that s[0] is the one at 900 and s[1]
    // the one at 1100.
    std::vector<const coupe3D*> s = Sections(m.Domains[0]);
    // The temperature 1000 has no rows under it and leaves no section behind.
    ASSERT_EQ(s.size(), 1u);
    s.push_back(Sections(m.Domains[1]).at(0));
    EXPECT_EQ(s[0]->T, 900);
    ASSERT_EQ(s[0]->Count, 3);
    ASSERT_EQ(s[0]->Curve1.size(), 3u);
    ASSERT_EQ(s[0]->Curve2.size(), 3u);
    // The first tie-line runs the wrong way and the names differ: both curves
    // are reversed, so the pairs stay pairs.
    ExpectPoint(s[0]->Curve1[0], At(0.4, 0.2, 0.4, 900), "curve 1 start");
    // The short third row gives only its first triple. Its second is the one left from the row
    // before, 0.2 0.5 0.3, and the reversal then brings that pair to the front.
    ExpectPoint(s[0]->Curve2[0], At(0.2, 0.5, 0.3, 900), "curve 2 start (carried)");
    ExpectPoint(s[0]->Curve1[2], At(0.6, 0.2, 0.2, 900), "curve 1 end");
    ExpectPoint(s[0]->Curve2[2], At(0.2, 0.6, 0.2, 900), "curve 2 end");
    EXPECT_EQ(s[1]->T, 1100);
    EXPECT_EQ(s[1]->Count, 1);
    ExpectPoint(s[1]->Curve1[0], At(0.3, 0.3, 0.4, 1100), "single tie-line");
    // Centre: the mean of the end tie-lines, at the section's temperature.
    const point3D a = At(0.6, 0.2, 0.2, 900), b = At(0.2, 0.6, 0.2, 900), c = At(0.4, 0.2, 0.4, 900),
                  d = At(0.2, 0.5, 0.3, 900);
    // Only the first and last tie-lines count, four points in all; the middle one, 0.5 0.2 0.3
    // with 0.2 0.5 0.3, has no part in the mean. The reversal does not change the result, since it
    // merely exchanges the two ends.
    EXPECT_NEAR(s[0]->Centre.x, (a.x + b.x + c.x + d.x) / 4, 1e-12);
    EXPECT_EQ(s[0]->Centre.z, 900);
}

// The block's tie-lines run from the A-rich side to the B-rich side, which is the wrong way. There
// are two cures: reversing the order of the rows, or exchanging the two curves. The second is open
// only when both names are the same, since otherwise a curve would end up under the other phase's
// name.
TEST(ReadT3D, TwoPhaseOrientationRules) {
    const std::string block =
        "900\n"
        "0.6 0.2 0.2 0.2 0.6 0.2\n"
        "0.5 0.2 0.3 0.2 0.5 0.3\n"
        "0.4 0.2 0.4 0.2 0.4 0.4\n"
        "</DOMAIN>\n";
    // Same names (a miscibility gap): the curves exchange instead.
    const ternaire3D same = Read(std::string(kHead) + "<DOMAIN>\nBIPHASE\nFCC|FCC\n" + block);
    const coupe3D* s = Sections(same.Domains[0])[0];
    ExpectPoint(s->Curve1[0], At(0.2, 0.6, 0.2, 900), "exchanged curve 1");
    ExpectPoint(s->Curve2[0], At(0.6, 0.2, 0.2, 900), "exchanged curve 2");
    // The last point tells the two cures apart: after an exchange it is still from the third row,
    // but from its second triple.
    ExpectPoint(s->Curve1[2], At(0.2, 0.4, 0.4, 900), "exchanged, not reversed");

    // Given the right way round, nothing changes.
    const ternaire3D right = Read(std::string(kHead) + "<DOMAIN>\nBIPHASE\nFCC|FCC\n" +
                                  "900\n0.2 0.6 0.2 0.6 0.2 0.2\n0.2 0.5 0.3 0.5 0.2 0.3\n</DOMAIN>\n");
    // Here the first row already runs from the B-rich to the A-rich side, so exchanging would
    // spoil it.
    ExpectPoint(Sections(right.Domains[0])[0]->Curve1[0], At(0.2, 0.6, 0.2, 900), "kept");
}

// The first and last rows are the same, which makes the section a loop, so its start may be moved.
// The row richest in A is the third, with 0.7, and it has to become the start in both curves
// together or the tie-lines would no longer join their own partners.
TEST(ReadT3D, ClosedTwoPhaseSectionStartsNearestToA) {
    const ternaire3D m = Read(std::string(kHead) +
                              "<DOMAIN>\nBIPHASE\nL|S\n900\n"
                              "0.1 0.45 0.45 0.08 0.46 0.46\n"
                              "0.3 0.5 0.2 0.28 0.51 0.21\n"
                              "0.7 0.15 0.15 0.68 0.16 0.16\n"
                              "0.3 0.2 0.5 0.28 0.21 0.51\n"
                              "0.1 0.45 0.45 0.08 0.46 0.46\n"
                              "</DOMAIN>\n");
    const coupe3D* s = Sections(m.Domains[0])[0];
    // Still five points: the old closing duplicate is dropped and the new start is repeated at the
    // end instead.
    ASSERT_EQ(s->Count, 5);
    ExpectPoint(s->Curve1[0], At(0.7, 0.15, 0.15, 900), "start");
    ExpectPoint(s->Curve2[0], At(0.68, 0.16, 0.16, 900), "paired start");
    EXPECT_TRUE(SamePoint(s->Curve1.front(), s->Curve1.back()));
    EXPECT_TRUE(SamePoint(s->Curve2.front(), s->Curve2.back()));
    // Every point of the loop is still there, once.
    int farPoints = 0;
    // This point was the old start and stood twice in the file. Finding it twice now would mean
    // that the loop was turned without removing the duplicate.
    for (const point3D& p : s->Curve1) farPoints += SamePoint(p, At(0.1, 0.45, 0.45, 900));
    EXPECT_EQ(farPoints, 1);
}

TEST(ReadT3D, TrianglesAreOrientedAndFollowTheSectionBelow) {
    const ternaire3D m = Read(std::string(kHead) +
                              "<DOMAIN>\nTRIPHASE\nL|A|B\n"
                              "900\n"  // clockwise: the last two points exchange
                              "0.8 0.1 0.1 5 5 5\n"
                              "0.1 0.1 0.8 5 5 5\n"
                              "0.1 0.8 0.1 5 5 5\n"
                              "1000\n"  // the same corners, listed from another one
                              "0.15 0.7 0.15 0 0 0\n"
                              "0.15 0.15 0.7 0 0 0\n"
                              "0.7 0.15 0.15 0 0 0\n"
                              "</DOMAIN>\n");
    // Both triangles must stay in one domain, since each level has a single section; only then is
    // there a section below for the second one to follow.
    ASSERT_EQ(m.Domains.size(), 1u);
    const std::vector<const coupe3D*> s = Sections(m.Domains[0]);
    ASSERT_EQ(s.size(), 2u);
    ExpectPoint(s[0]->Curve1[0], At(0.8, 0.1, 0.1, 900), "p0");
    ExpectPoint(s[0]->Curve1[1], At(0.1, 0.8, 0.1, 900), "p1");
    ExpectPoint(s[0]->Curve1[2], At(0.1, 0.1, 0.8, 900), "p2");
    // Three-phase: the second triple is not read.
    ExpectPoint(s[0]->Curve2[1], point3D(0, 0, 900), "curve 2");
    // The second triangle already turns the right way, so it is rotated and not mirrored. Listed
    // as B, C, A corners, it starts from its third point to bring each corner above the nearest
    // one at 900. Skipping this would twist the walls between the levels.
    ExpectPoint(s[1]->Curve1[0], At(0.7, 0.15, 0.15, 1000), "turned p0");
    ExpectPoint(s[1]->Curve1[1], At(0.15, 0.7, 0.15, 1000), "turned p1");
    ExpectPoint(s[1]->Curve1[2], At(0.15, 0.15, 0.7, 1000), "turned p2");
}

// The first triangle has no section below it to be matched with, so its starting corner has to
// remain the one in the file.
TEST(ReadT3D, FirstTriangleOfABlockKeepsItsOrder) {
    // Against three zero points every turn is equally far; summed in another
    // order, one of these sums comes out an ulp smaller. The order must stay.
    for (bool inverted : {false, true}) {
        const ternaire3D m = Read(std::string(kHead) +
                                      "<DOMAIN>\nMONOPHASE\nL\n900\n"
                                      "0 0.6 0.4 0 0.6 0.4\n"
                                      "0.65 0 0.35 0.65 0 0.35\n"
                                      "0.7 0.1 0.2 0.7 0.1 0.2\n"
                                      "</DOMAIN>\n",
                                  inverted);
        const coupe3D* s = Sections(m.Domains[0])[0];
        // Gives the scene point of a corner as written in the file, with B and C exchanged when
        // the base is inverted, so that one set of numbers serves both passes.
        auto corner = [&](double a, double b, double c) {
            return inverted ? At(a, c, b, 900) : At(a, b, c, 900);
        };
        // Inverted, the triangle turns clockwise and only its last two points exchange.
        ExpectPoint(s->Curve1[0], corner(0, 0.6, 0.4), "p0");
        // Exchanging B and C mirrors the triangle and so changes its turn. The reader then swaps
        // the last two points, which puts the file's second corner at index 2 and its third at
        // index 1.
        ExpectPoint(s->Curve1[inverted ? 2 : 1], corner(0.65, 0, 0.35), "p1");
        ExpectPoint(s->Curve1[inverted ? 1 : 2], corner(0.7, 0.1, 0.2), "p2");
    }
}

TEST(ReadT3D, ShortSectionsNeverReadPastTheirEnd) {
    const ternaire3D m = Read(std::string(kHead) +
                              "<DOMAIN>\nMONOPHASE\nL\n"
                              "900\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n"  // two points: no triangle
                              "1000\n0.8 0.1 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.1 0.8 0 0 0\n"
                              "</DOMAIN>\n"
                              "<DOMAIN>\nTRIPHASE\nL|A|B\n900\n0.5 0.5 0\n</DOMAIN>\n");
    // The three-phase block has one row, so it yields no section, and a block without sections
    // leaves no domain at all.
    ASSERT_EQ(m.Domains.size(), 1u);
    // The two-point section at 900 is dropped, but reading goes on to the complete one at 1000.
    EXPECT_EQ(Temperatures(m.Domains[0]), (std::vector<double>{1000}));
}

TEST(ReadT3D, LongNamesAndLongSectionsReadWhole) {
    // The second name is the first plus "_2", so cutting both at a common length up to 150 would
    // make them equal and change the orientation rule as well.
    const std::string phase(150, 'P');
    std::string text = std::string(kHead) + "<DOMAIN>\nBIPHASE\n" + phase + "|" + phase + "_2\n900\n";
    const int n = 700;
    for (int i = 0; i < n; ++i) {
        // s runs from 0 to 0.5 over the 700 rows, from 0.5 0 0.5 with 0.3 0 0.7 to 0 0.5 0.5 with
        // 0.05 0.25 0.7. The triples sum to 1, and as the ends differ, the curves stay open.
        const double s = 0.5 * i / (n - 1);
        text += std::to_string(0.5 - s) + " " + std::to_string(s) + " 0.5 " + std::to_string(0.3 - s / 2) + " " +
                std::to_string(s / 2) + " 0.7\n";
    }
    text += "</DOMAIN>\n";
    const ternaire3D m = Read(text);
    ASSERT_EQ(m.Domains.size(), 1u);
    EXPECT_EQ(m.Domains[0].Name1, phase);
    EXPECT_EQ(m.Domains[0].Name2, phase + "_2");
    EXPECT_EQ(Sections(m.Domains[0])[0]->Count, n);
}

// At 900 the left triangle comes first, at 1000 the right one. Pairing by order in the file would
// join left to right across the levels, so only a comparison of centres gives two upright domains.
TEST(ReadT3D, SplitPairsSectionsByNearestCentre) {
    // Two triangles per level, one left (B side) and one right (C side); the
    // upper level lists them the other way round.
    const std::string left900 = "0.2 0.7 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.7 0.2 0 0 0\n";
    const std::string right900 = "0.2 0.1 0.7 0 0 0\n0.1 0.1 0.8 0 0 0\n0.1 0.2 0.7 0 0 0\n";
    const std::string left1000 = "0.25 0.65 0.1 0 0 0\n0.1 0.8 0.1 0 0 0\n0.1 0.65 0.25 0 0 0\n";
    const std::string right1000 = "0.25 0.1 0.65 0 0 0\n0.1 0.1 0.8 0 0 0\n0.1 0.25 0.65 0 0 0\n";
    const ternaire3D m = Read(std::string(kHead) + "<DOMAIN>\nMONOPHASE\nA\n900\n" + left900 + "900\n" + right900 +
                              "1000\n" + right1000 + "1000\n" + left1000 + "</DOMAIN>\n");
    ASSERT_EQ(m.Domains.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const std::vector<const coupe3D*> s = Sections(m.Domains[k]);
        ASSERT_EQ(s.size(), 2u) << k;
        EXPECT_EQ(s[0]->T, 900);
        EXPECT_EQ(s[1]->T, 1000);
        // Both domains made from the one block inherit its name.
        EXPECT_EQ(m.Domains[k].Name1, "A");
        // Both sections of a domain lie on the same side.
        EXPECT_EQ(s[0]->Centre.x < 0, s[1]->Centre.x < 0) << k;
        // The order of the domains is that of the first level, left before right, whatever the
        // order higher up.
        EXPECT_EQ(s[0]->Centre.x < 0, k == 0) << k;  // first-level sibling order
    }
}

TEST(ReadT3D, SplitStartsANewDomainWhereTheLevelsChange) {
    // The shift moves the first corner along the side by taking from C what it adds to A: with 0.1
    // the row is 0.7 0.2 0.1, which still sums to 1. This gives a second, distinct triangle at the
    // same temperature.
    auto tri = [](double t, double shift) {
        return std::to_string(t) + "\n" + std::to_string(0.6 + shift) + " 0.2 " + std::to_string(0.2 - shift) +
               " 0 0 0\n0.2 0.6 0.2 0 0 0\n0.2 0.2 0.6 0 0 0\n";
    };
    // Levels with 1, 2, 2 and 1 sections: one run of one, one of two (two
    // domains) and one of one again.
    const ternaire3D m = Read(std::string(kHead) + "<DOMAIN>\nMONOPHASE\nA\n" + tri(900, 0) + tri(1000, 0) +
                              tri(1000, 0.1) + tri(1100, 0) + tri(1100, 0.1) + tri(1200, 0) + "</DOMAIN>\n");
    // The section counts 1, 2, 2, 1 form three runs, and a run gives as many domains as it has
    // sections per level: 1 + 2 + 1 = 4.
    ASSERT_EQ(m.Domains.size(), 4u);
    EXPECT_EQ(Temperatures(m.Domains[0]), (std::vector<double>{900}));
    EXPECT_EQ(Temperatures(m.Domains[1]), (std::vector<double>{1000, 1100}));
    EXPECT_EQ(Temperatures(m.Domains[2]), (std::vector<double>{1000, 1100}));
    EXPECT_EQ(Temperatures(m.Domains[3]), (std::vector<double>{1200}));

    // Single sections split where the curves close or open.
    const std::string open = "0.6 0.2 0.2 0.2 0.6 0.2\n0.5 0.2 0.3 0.2 0.5 0.3\n";
    // The third row repeats the first, which is what makes the section closed.
    const std::string closed = "0.6 0.2 0.2 0.2 0.6 0.2\n0.5 0.2 0.3 0.2 0.5 0.3\n0.6 0.2 0.2 0.2 0.6 0.2\n";
    const ternaire3D b = Read(std::string(kHead) + "<DOMAIN>\nBIPHASE\nL|S\n900\n" + open + "1000\n" + open +
                              "1100\n" + closed + "</DOMAIN>\n");
    // Every level has one section here, so the count gives no reason to split; the change from
    // open at 1000 to closed at 1100 does.
    ASSERT_EQ(b.Domains.size(), 2u);
    EXPECT_EQ(Temperatures(b.Domains[0]), (std::vector<double>{900, 1000}));
    EXPECT_EQ(Temperatures(b.Domains[1]), (std::vector<double>{1100}));
}

// The same composition, 0.2 0.3 0.5, stands in a domain, a point and a line. The three blocks are
// read apart, so each has to apply the exchange, or measured points would sit on the wrong side of
// the diagram.
TEST(ReadT3D, InvertedBaseExchangesBAndCEverywhere) {
    const ternaire3D m = Read(std::string(kHead) +
                                  "<DOMAIN>\nBIPHASE\nL|S\n900\n0.2 0.3 0.5 0.2 0.3 0.5\n</DOMAIN>\n"
                                  "<PTS>\nA 0.2 0.3 0.5 900\n</PTS>\n"
                                  "<LINE>\nl\n0.2 0.3 0.5 900\n</LINE>\n",
                              true);
    ExpectPoint(Sections(m.Domains[0])[0]->Curve1[0], At(0.2, 0.5, 0.3, 900), "domain point");
    const point4D& p = m.GetExpPoints().begin()->second;
    EXPECT_EQ(p.CoordB, 0.5);
    EXPECT_EQ(p.CoordC, 0.3);
    const point4D* v = m.GetLine(0)->GetPoint(0);
    EXPECT_EQ(v->CoordB, 0.5);
    EXPECT_EQ(v->CoordC, 0.3);
}

TEST(ReadT3D, PointsAuthorsAndLines) {
    int pointsMenu = 0, linesMenu = 0;
    // The hooks are shared by the whole program and here hold references to the two local
    // counters, so they must be replaced before this test returns.
    MenuHooks().EnablePointsMenu = [&] { ++pointsMenu; };
    MenuHooks().EnableLinesMenu = [&] { ++linesMenu; };
    std::string text = std::string(kHead) +
                       "<pts>\n"
                       "smith 0.2 0.3 0.5 900\n"
                       "b1 0.1 0.1 0.8 950.5\n"
                       "smith 0.25 0.25 0.5 1000\n"
                       "zz 0.3 0.3 0.4 700\n"
                       "</PTS>\n"
                       "<BIBLIO>\n";
    // Seven entries of four lines each, the second of which is skipped. The key B1 is written b1
    // in the point block, so they meet only after upper-casing. K3 to K7 have no points and must
    // still become authors.
    for (int i = 1; i <= 7; ++i) {
        const std::string key = i == 1 ? "smith" : i == 2 ? "B1" : "K" + std::to_string(i);
        text += key + " legend of " + key + "\nunused\nAuthor " + std::to_string(i) + "\nJournal " +
                std::to_string(i) + "\n";
    }
    text += "</BIBLIO>\n<LINE>\nEutectic valley\n0.3 0.3 0.4 800\n0.2 0.3 0.5 850\n0.1 0.3 0.6 900\n</LINE>\n";
    ternaire3D m = Read(text);
    // Puts empty hooks back right after the first read, so the second read further down runs
    // without any and must cope with that.
    MenuHooks() = ModelMenuHooks();

    // Keys upper-cased, in byte order; "zz" has no entry and gets a default author.
    ASSERT_EQ(m.GetAuthorCount(), 8);
    const std::vector<std::string> keys = {"B1", "K3", "K4", "K5", "K6", "K7", "SMITH", "ZZ"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.GetAuthorKey(i), keys[static_cast<size_t>(i)]);
    // The points hook may be called more than once per author, so only a lower bound is checked;
    // the lines hook is called once for the one line.
    EXPECT_GE(pointsMenu, 8);
    EXPECT_EQ(linesMenu, 1);

    const AuthorMap& a = m.GetAuthors();
    // Colours and symbols by bibliography order: blue, aqua, fuchsia, lime, white, blue, aqua.
    const struct {
        const char* key;
        int fill, symbol;
    } styles[] = {{"SMITH", 0xFF0000, 1}, {"B1", 0xFFFF00, 1}, {"K3", 0xFF00FF, 1}, {"K4", 0x00FF00, 1},
                  {"K5", 0xFFFFFF, 1},    {"K6", 0xFF0000, 2}, {"K7", 0xFFFF00, 2}, {"ZZ", 0xFF00FF, 2}};
    for (const auto& s : styles) {
        const SUnAuteur& r = a.at(s.key);
        EXPECT_EQ(r.FillColor, s.fill) << s.key;
        EXPECT_EQ(r.Symbol, s.symbol) << s.key;
        EXPECT_EQ(r.Index, 0) << s.key;
        EXPECT_EQ(r.EdgeColor, 0) << s.key;
        EXPECT_EQ(r.Size, 2) << s.key;
        EXPECT_FALSE(r.Shown) << s.key;
        EXPECT_TRUE(r.Filled) << s.key;
    }
    EXPECT_EQ(a.at("SMITH").LegendText, "LEGEND OF SMITH");
    EXPECT_EQ(a.at("SMITH").Label, "AUTHOR 1");
    EXPECT_EQ(a.at("SMITH").Reference, "JOURNAL 1");
    // Default authors are numbered by themselves: this is the first without an entry, so it gets 1
    // although it is the eighth author.
    EXPECT_EQ(a.at("ZZ").Label, "NON RENSEIGNE 1");

    ASSERT_EQ(m.GetExpPoints().size(), 4u);
    auto smith = m.GetExpPoints().equal_range("SMITH");
    // Points with the same key are all kept and stay in file order, 900 before 1000, although
    // another author's point stands between them in the file.
    ASSERT_EQ(std::distance(smith.first, smith.second), 2);
    EXPECT_EQ(smith.first->second.Temperature, 900);
    EXPECT_EQ(std::next(smith.first)->second.Temperature, 1000);
    EXPECT_EQ(m.GetExpPoints().find("B1")->second.Temperature, 950.5);

    ASSERT_EQ(m.GetLineCount(), 1);
    const ligne4D* line = m.GetLine(0);
    EXPECT_EQ(line->GetName(), "EUTECTIC VALLEY");
    EXPECT_EQ(line->GetPointCount(), 3);
    EXPECT_EQ(line->GetPoint(2)->CoordC, 0.6);
    EXPECT_EQ(line->GetColor(), 255);
    EXPECT_EQ(line->GetEpaisseur(), 3);
    EXPECT_EQ(line->GetStyle(), 0xFFFF);
    // A line read from a file starts hidden.
    EXPECT_FALSE(line->IsVisible());

    // The lists of the dialogs follow the model.
    EXPECT_EQ(Stores().points.AuthorList.size(), 8u);
    // The dialog's list follows the sorted keys, not the bibliography: B1 sorts first, and it was
    // the second entry.
    EXPECT_EQ(Stores().points.AuthorList[0], "AUTHOR 2");
    EXPECT_EQ(Stores().points.SelectedAuthor, -1);
    EXPECT_EQ(Stores().lines.LineNames, (std::vector<std::string>{"EUTECTIC VALLEY"}));

    // Read again into the same model (as the base inversion does): one copy of each.
    ReadT3DLines(false, SplitLines(text), m);
    EXPECT_EQ(m.GetExpPoints().size(), 4u);
    EXPECT_EQ(m.GetAuthorCount(), 8);
    EXPECT_EQ(m.GetLineCount(), 1);
    EXPECT_EQ(Stores().lines.LineNames.size(), 1u);
}

TEST(ReadT3D, BlockEndsAndTheLastLine) {
    // Without a closing line the points run to the end of the file.
    EXPECT_EQ(Read("<PTS>\nA 0.1 0.1 0.8 900\nB 0.1 0.2 0.7 900\n").GetExpPoints().size(), 2u);
    // The last line never opens a block.
    EXPECT_EQ(Read("<PTS>\nA 0.1 0.1 0.8 900\n</PTS>\n<LINE>").GetLineCount(), 0);
    // Even a domain opening is ignored on the last line, where reading its kind and names would
    // run past the end. With a line after it, as in the refused files below, the block is opened
    // and the read fails.
    EXPECT_EQ(ReadError("x\n<DOMAIN>"), "");
    // A block right after another.
    const ternaire3D m = Read("<LINE>\nL1\n</LINE>\n<LINE>\nL2\n0 0 1 900\n</LINE>\n");
    ASSERT_EQ(m.GetLineCount(), 2);
    // A line block with a name and no vertices still counts as a line, and keeps its place before
    // the next one.
    EXPECT_EQ(m.GetLine(0)->GetPointCount(), 0);
    EXPECT_EQ(m.GetLine(1)->GetPointCount(), 1);
}

TEST(ReadT3D, FilesItRefuses) {
    // Number errors quote the field as the reader sees it: the x comes back as X because point
    // lines are upper-cased first, and two blanks in a row enclose an empty field. The other cases
    // end before something the reader still needs, such as the head's range, an entry's fourth
    // line or a closing line; a point block, in contrast, may end with the file.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"letter in a point", "<PTS>\nA 0.1 x 0.8 900\n</PTS>\n", "'X' is not a valid floating point value"},
        {"two blanks in a point", "<PTS>\nA 0.1  0.8 900\n</PTS>\n", "'' is not a valid floating point value"},
        {"point without numbers", "<PTS>\nA\n</PTS>\n", "'' is not a valid floating point value"},
        {"bad line vertex", "<LINE>\nL\n0.1 0.1 0.8 9OO\n</LINE>\n", "'9OO' is not a valid floating point value"},
        {"comment block not closed", "a\n<COM\nb\n", "List index out of bounds"},
        {"head cut short", "<HEAD>\nsys\ncomment\nX K\nA 1\nB 2\nC 3\n", "List index out of bounds"},
        {"domain cut short", std::string(kHead) + "<DOMAIN>\nBIPHASE\nL|S\n900\n0.2 0.3 0.5 0.2 0.3 0.5\n",
         "List index out of bounds"},
        {"domain head cut short", "<DOMAIN>\nBIPHASE\n", "List index out of bounds"},
        {"entry cut short", "<BIBLIO>\nK legend\nx\nlabel\n", "List index out of bounds"},
        {"line not closed", "<LINE>\nL\n0.1 0.1 0.8 900\n", "List index out of bounds"},
    };
    for (const auto& c : cases) {
        const std::string message = ReadError(c.text);
        // Looks for the text anywhere in the message, so a prefix or suffix does no harm. A file
        // that reads without error gives an empty message and fails here.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

// The one test here that writes a file of its own and reads it back, with carriage returns at the
// line ends; they must not stick to the last field of a line, such as the 15 of the point.
TEST(ReadT3D, ReadsAFileFromDisk) {
    const std::string folder = MakeTempFolder();
    WriteFile(folder + "/s.t3d", "<HEAD>\r\nS\r\nC\r\nW C\r\nA 1\r\nB 2\r\nC 3\r\n10 20\r\n<PTS>\r\nk 0 0 1 15\r\n</PTS>\r\n");
    ternaire3D m;
    ReadT3D(false, folder + "/s.t3d", m);
    EXPECT_EQ(m.DataUnit, 'W');
    EXPECT_EQ(m.NameC, "C");
    EXPECT_EQ(m.GetExpPoints().count("K"), 1u);
    // A file that cannot be opened has its own exception type, apart from the errors in a file's
    // contents.
    EXPECT_THROW(ReadT3D(false, folder + "/missing.t3d", m), platform::EFOpenError);
}

TEST(ReadT3D, TheExampleReads) {
    ternaire3D m;
    ReadT3D(false, MV_SOURCE_DIR "/examples/bi_pb_sn.t3d", m);
    std::string kinds;
    for (const domaine3D& d : m.Domains) kinds += d.Kind;
    // One letter per domain in the order of the model: two two-phase domains, a one-phase and a
    // three-phase one. An unwanted split of a block would lengthen this string.
    EXPECT_EQ(kinds, "BBMT");
    // A lower bound, which catches levels lost in reading or a domain broken into short runs.
    for (const domaine3D& d : m.Domains) EXPECT_GE(d.LevelCount(), 4) << d.Name1;
    EXPECT_EQ(m.GetAuthorCount(), 2);
    EXPECT_EQ(m.GetExpPoints().size(), 9u);
    EXPECT_EQ(m.GetLineCount(), 1);
    EXPECT_TRUE(m.HasTemperatureRange());
}
