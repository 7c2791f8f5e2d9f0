// The 3D model: its reset, the unit conversions of scene positions, and the
// operations on experimental points, authors and lines.
#include "diagram3d/mesh_settings.h"
#include "diagram3d/ternaire3D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// x and y come out of floating-point conversions and get a tolerance; z is compared exactly
// because a conversion must carry the temperature through untouched.
void ExpectAt(const point3D& p, const point3D& want, const char* what) {
    EXPECT_NEAR(p.x, want.x, 1e-12) << what;
    EXPECT_NEAR(p.y, want.y, 1e-12) << what;
    EXPECT_EQ(p.z, want.z) << what;
}

SUnAuteur Author(const std::string& label) {
    SUnAuteur a;
    a.Label = label;
    a.Reference = "REF " + label;
    return a;
}

}  // namespace

// TheModel is global and outlives each test, so the fields are first moved away from their
// defaults; otherwise a reset that did nothing could pass.
TEST(Model3D, ResetModelStartsAfresh) {
    TheModel.ColorMode = 'G';
    TheModel.Projection = 'O';
    TheModel.TieLineMode = true;
    TheModel.CutComputed = true;
    TheModel.BaseInverted = true;
    TheModel.VerticalLevel = 3;
    TheModel.Plane->Active = true;
    TheModel.Plane->Kind = 'T';
    TheModel.AddExpPoint("A", point4D(1, 0, 0, 900));
    TheModel.AddAuthor("A", Author("a"));
    TheModel.AddLine(new ligne4D("L"));
    TheModel.Domains.emplace_back();

    ResetModel();
    EXPECT_EQ(TheModel.ColorMode, 'M');
    EXPECT_EQ(TheModel.Projection, 'P');
    EXPECT_FALSE(TheModel.TieLineMode);
    EXPECT_FALSE(TheModel.CutComputed);
    EXPECT_FALSE(TheModel.BaseInverted);
    EXPECT_EQ(TheModel.VerticalLevel, 0.0);
    EXPECT_EQ(GetVerticalLevel(), 0.0);
    EXPECT_TRUE(TheModel.Domains.empty());
    EXPECT_EQ(TheModel.GetExpPoints().size(), 0u);
    EXPECT_EQ(TheModel.GetAuthorCount(), 0);
    EXPECT_EQ(TheModel.GetLineCount(), 0);
    ASSERT_NE(TheModel.Plane, nullptr);
    EXPECT_FALSE(TheModel.Plane->Active);
    EXPECT_EQ(TheModel.Plane->Kind, 'X');

    // The free functions and the model's field are one value: the getter saw the reset above, and
    // the setter must show in the field.
    SetVerticalLevel(2);
    EXPECT_EQ(TheModel.VerticalLevel, 2.0);
}

TEST(Model3D, UnitConversions) {
    ternaire3D m;
    m.MassA = 10;
    m.MassB = 20;
    m.MassC = 30;
    const point3D centre = ScenePoint(1.0 / 3, 1.0 / 3, 1.0 / 3);
    // Corner A, a pure component: its fraction is 1 by mole and by mass alike, so both directions
    // must leave it in place.
    const point3D a(0, 25, 950);
    point3D out;

    // Mole data shown by mass: (1/3, 1/3, 1/3) goes to (1/6, 1/3, 1/2).
    m.DataUnit = 'X';
    m.DisplayUnit = 'W';
    point3D p = centre;
    p.z = 950;
    m.ToDisplayUnit(p, out);
    // Each mole fraction is weighted by its mass and divided by the sum: 10, 20 and 30 over 60
    // give 1/6, 1/3 and 1/2.
    point3D want = ScenePoint(1.0 / 6, 1.0 / 3, 0.5);
    want.z = 950;
    ExpectAt(out, want, "X shown as W");
    m.ToMoleDisplay(p, out);
    ExpectAt(out, p, "X shown as X");
    m.ToDisplayUnit(a, out);
    ExpectAt(out, a, "corner A by mass");

    // Mass data shown by mole: the way back.
    m.DataUnit = 'W';
    m.DisplayUnit = 'X';
    // Dividing instead of multiplying undoes it: 1/6 over 10, 1/3 over 20 and 1/2 over 30 are all
    // 1/60, hence equal thirds.
    m.ToDisplayUnit(want, out);
    ExpectAt(out, p, "W shown as X");
    m.ToMassDisplay(want, out);
    ExpectAt(out, want, "W shown as W");
    m.ToDisplayUnit(a, out);
    ExpectAt(out, a, "corner A by mole");

    // A letter that is neither: converted by both displays.
    m.DataUnit = 'x';
    m.ToMassDisplay(p, out);
    ExpectAt(out, want, "x shown as W");
    m.ToMoleDisplay(want, out);
    ExpectAt(out, p, "x shown as X");

    // Equal masses: mass and mole displays agree.
    m.MassA = m.MassB = m.MassC = 42;
    // The unit is still 'x', so both calls really convert; a common mass cancels out of the ratios
    // and the results agree.
    const point3D q(3.5, -2.25, 800);
    point3D byMass, byMole;
    m.ToMassDisplay(q, byMass);
    m.ToMoleDisplay(q, byMole);
    ExpectAt(byMass, byMole, "equal masses");

    // Experimental points: only the scene coordinates are written.
    m.MassA = 10;
    m.MassB = 20;
    m.MassC = 30;
    m.DataUnit = 'X';
    point4D e(1.0 / 3, 1.0 / 3, 1.0 / 3, 950);
    // 950 lies midway between 900 and 1000, which puts the point at scene height 0, the value
    // expected of shown.Z below.
    e.Project(900, 1000);
    // The fractions and temperature are deliberately unlike those of e, so that overwriting them
    // would be noticed.
    point4D shown(0.9, 0.9, 0.9, 1);
    m.ToMassDisplay(e, shown);
    EXPECT_NEAR(shown.X, want.x, 1e-12);
    EXPECT_NEAR(shown.Y, want.y, 1e-12);
    EXPECT_DOUBLE_EQ(shown.Z, 0.0);
    EXPECT_EQ(shown.CoordA, 0.9);
    EXPECT_EQ(shown.Temperature, 1);
}

TEST(Model3D, MassesThatCannotConvertLeaveThePosition) {
    // A head without masses (or with a zero one) must not divide by zero: the
    // position is shown as stored.
    const point3D p = ScenePoint(0.2, 0.3, 0.5);
    // One bad mass of the three is enough to refuse the conversion. NaN needs its own case because
    // every ordered comparison with it is false, so a test for "zero or less" would let it
    // through.
    for (double bad : {0.0, -5.0, std::nan("")}) {
        ternaire3D m;
        m.MassA = 10;
        m.MassB = bad;
        m.MassC = 30;
        // For either data unit one of the displays has to convert and the other only copies, so
        // both letters are needed to reach both conversions.
        for (char data : {'X', 'W'}) {
            m.DataUnit = data;
            point3D out;
            m.ToMassDisplay(p, out);
            ExpectAt(out, p, "mass display");
            m.ToMoleDisplay(p, out);
            ExpectAt(out, p, "mole display");
            EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
        }
    }
}

TEST(Model3D, AuthorsAreKeyedInByteOrder) {
    ternaire3D m;
    int enabled = 0;
    // The hook captures a local by reference, so it has to be put back to an empty set of hooks
    // before the test ends.
    MenuHooks().EnablePointsMenu = [&] { ++enabled; };
    m.AddAuthor("a", Author("lower"));
    m.AddAuthor("B", Author("upper"));
    m.AddAuthor("\xC9T", Author("accented"));  // a CP1252 byte above 127 sorts last
    m.AddAuthor("B", Author("second B"));      // the first record stays
    MenuHooks() = ModelMenuHooks();
    // The hook runs on every AddAuthor, including the second "B" that stores nothing.
    EXPECT_EQ(enabled, 4);

    ASSERT_EQ(m.GetAuthorCount(), 3);
    // Bytes compare as unsigned: 'B' is 0x42, 'a' is 0x61 and the accented letter 0xC9. A signed
    // comparison would put the last one first, and a comparison ignoring case would put "a" before
    // "B".
    EXPECT_EQ(m.GetAuthorKey(0), "B");
    EXPECT_EQ(m.GetAuthorKey(1), "a");
    EXPECT_EQ(m.GetAuthorKey(2), "\xC9T");
    EXPECT_EQ(m.GetAuthor(0)->Label, "upper");
    EXPECT_EQ(m.GetAuthorJournal(1), "REF lower");

    std::vector<std::string> names = {"kept"};
    m.GetAuthorNames(names);  // appends
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "upper", "lower", "accented"}));

    m.SetAuthorVisible(1, true);
    m.SetAuthorFillColor(1, 0x123456);
    m.SetAuthorSymbol(1, 4);
    EXPECT_TRUE(m.GetAuthor(1)->Shown);
    EXPECT_EQ(m.GetAuthorFillColor(1), 0x123456);
    EXPECT_EQ(m.GetAuthorSymbol(1), 4);

    // Out of range reads nothing and writes nothing.
    EXPECT_EQ(m.GetAuthor(3), nullptr);
    EXPECT_EQ(m.GetAuthor(-1), nullptr);
    EXPECT_EQ(m.GetAuthorKey(3), "");
    m.SetAuthorSymbol(3, 5);

    // ReplaceAuthors copies whole records and leaves the menu alone.
    AuthorMap copy = m.GetAuthors();
    copy["B"].Label = "edited";
    enabled = 0;
    MenuHooks().EnablePointsMenu = [&] { ++enabled; };
    m.ReplaceAuthors(copy);
    // The argument is the map being replaced, so emptying the target before copying would lose all
    // the authors.
    m.ReplaceAuthors(m.GetAuthors());  // its own map: unchanged
    MenuHooks() = ModelMenuHooks();
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(m.GetAuthorCount(), 3);
    EXPECT_EQ(m.GetAuthor(0)->Label, "edited");
    // The model holds its own records; later edits of the caller's map must not reach it.
    copy["B"].Label = "later";
    EXPECT_EQ(m.GetAuthor(0)->Label, "edited");
}

TEST(Model3D, DefaultAuthorsContinueTheSequence) {
    ternaire3D m;
    m.AddExpPoint("X", point4D(0.1, 0.2, 0.7, 900));
    m.AddExpPoint("Y", point4D(0.3, 0.3, 0.4, 950));
    m.AddExpPoint("X", point4D(0.5, 0.2, 0.3, 1000));
    m.AddExpPoint("K", point4D(0.5, 0.2, 0.3, 1000));
    m.AddAuthor("K", Author("known"));

    // The points of one key keep the order they were added in.
    auto range = m.GetExpPoints().equal_range("X");
    // The points form a multimap, and equal keys stay in insertion order, which keeps the 900
    // point ahead of the 1000 one.
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.Temperature, 900);
    EXPECT_EQ(std::next(range.first)->second.Temperature, 1000);

    // Keys are visited in order K, X, Y. K already has a record and is skipped, and X gets one
    // author despite its two points. The argument is the first Index to give, so X takes 3 and Y
    // 4, while the number in the label counts from 1.
    m.CreateDefaultAuthors(3);
    ASSERT_EQ(m.GetAuthorCount(), 3);
    const SUnAuteur& x = m.GetAuthors().at("X");
    const SUnAuteur& y = m.GetAuthors().at("Y");
    EXPECT_EQ(x.Label, "NON RENSEIGNE 1");
    EXPECT_EQ(x.LegendText, "NON RENSEIGNE 1");
    EXPECT_EQ(x.Reference, "NON RENSEIGNE 1");
    EXPECT_EQ(x.Index, 3);
    // The colour follows the Index, not the label's number: 3 is the fourth colour and 4 the
    // fifth.
    EXPECT_EQ(x.FillColor, 0x00FF00);  // lime
    EXPECT_EQ(x.Symbol, 1);
    EXPECT_EQ(x.Size, 2);
    EXPECT_FALSE(x.Shown);
    EXPECT_TRUE(x.Filled);
    EXPECT_EQ(y.Label, "NON RENSEIGNE 2");
    EXPECT_EQ(y.Index, 4);
    EXPECT_EQ(y.FillColor, 0xFFFFFF);  // white
    EXPECT_EQ(y.Symbol, 1);
    EXPECT_EQ(m.GetAuthors().at("K").Label, "known");

    m.ResetAuthorIndices();
    for (const auto& e : m.GetAuthors()) EXPECT_EQ(e.second.Index, 0) << e.first;

    // The symbol changes every five authors and wraps after 5.
    const int symbols[][2] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {24, 5}, {25, 0}, {29, 0}, {30, 1}};
    for (const auto& s : symbols) EXPECT_EQ(AuthorSymbol(s[0]), s[1]) << s[0];
}

TEST(Model3D, LineRecords) {
    ligne4D line("VALLEY");
    EXPECT_EQ(line.GetEpaisseur(), 3);
    EXPECT_FALSE(line.IsVisible());
    EXPECT_FALSE(line.GetLissage());
    // A line without points is the one case here where GetPoint returns null; once it has any,
    // indices are clamped instead.
    EXPECT_EQ(line.GetPoint(0), nullptr);

    line.SetStyle(2);
    EXPECT_EQ(line.GetStyle(), 0x5555);
    line.SetStyle(7);  // no such style
    EXPECT_EQ(line.GetStyle(), 0x5555);
    const int patterns[] = {0xFFFF, 0x3F3F, 0x5555, 0x2727, 0x5757};
    // The loop ends on index 4, which leaves the pattern 0x5757 that the assigned copy is checked
    // for below.
    for (int i = 0; i < 5; ++i) {
        line.SetStyle(i);
        EXPECT_EQ(line.GetStyle(), patterns[i]);
    }

    for (int i = 0; i < 3; ++i) line.AddPoint(std::make_shared<point4D>(0.1 * i, 0, 1 - 0.1 * i, 900 + i));
    // An index below 0 gives the first point, and 3 or 8, past the end of three points, gives the
    // last.
    EXPECT_EQ(line.GetPoint(-1)->Temperature, 900);
    EXPECT_EQ(line.GetPoint(0)->Temperature, 900);
    EXPECT_EQ(line.GetPoint(1)->Temperature, 901);
    EXPECT_EQ(line.GetPoint(3)->Temperature, 902);
    EXPECT_EQ(line.GetPoint(8)->Temperature, 902);

    // Assign shares the vertices: a change through one line shows in the other.
    ligne4D copy;
    copy.Assign(line);
    EXPECT_EQ(copy.GetName(), "VALLEY");
    EXPECT_EQ(copy.GetStyle(), 0x5757);
    ASSERT_EQ(copy.GetPointCount(), 3);
    copy.GetPoint(1)->Temperature = 1234;
    EXPECT_EQ(line.GetPoint(1)->Temperature, 1234);
}

TEST(Model3D, LinesReplacedKeepTheirVertices) {
    ternaire3D m;
    auto* a = new ligne4D("A");
    a->AddPoint(std::make_shared<point4D>(1, 0, 0, 900));
    a->SetVisible(true);
    m.AddLine(a);
    m.AddLine(new ligne4D("B"));

    std::vector<std::string> names = {"old"};
    // Unlike GetAuthorNames, which appends, this drops what the vector held.
    m.GetLineNames(names);  // replaces
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(m.IsLineVisible(0));
    m.SetLineVisible(1, true);
    EXPECT_TRUE(m.IsLineVisible(1));
    EXPECT_FALSE(m.IsLineVisible(2));
    EXPECT_EQ(m.GetLine(2), nullptr);

    // A working copy, then the model's own lines handed back: the new lines share
    // the vertices, which outlive the lines they came from.
    LineVector work;
    for (int i = 0; i < m.GetLineCount(); ++i) {
        work.push_back(std::make_unique<ligne4D>());
        // Assign copies the line's own settings but shares its vertices, so hiding work[0] later
        // does not touch the model until ReplaceLines.
        work.back()->Assign(*m.GetLine(i));
    }
    // The argument is the model's own list, so the new lines must be built before the old ones are
    // destroyed.
    m.ReplaceLines(m.GetExpLines());
    ASSERT_EQ(m.GetLineCount(), 2);
    EXPECT_EQ(m.GetLine(0)->GetPoint(0)->Temperature, 900);
    work[0]->SetVisible(false);
    m.ReplaceLines(work);
    // The working lines are destroyed here, and the checks after it pass only if the model made
    // lines of its own.
    work.clear();
    ASSERT_EQ(m.GetLineCount(), 2);
    EXPECT_FALSE(m.IsLineVisible(0));
    EXPECT_EQ(m.GetLine(0)->GetPointCount(), 1);
    EXPECT_EQ(m.GetLine(0)->GetPoint(0)->CoordA, 1.0);
    m.ReplaceLines(std::vector<ligne4D*>());
    EXPECT_EQ(m.GetLineCount(), 0);
}
