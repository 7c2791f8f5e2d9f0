// The working copies of the ternary-3D page in its three styles, on a model of
// seven authors and four lines built here.
#include "diagram3d/t3d_page_styles.h"

#include <gtest/gtest.h>

namespace {

// Colours are held with red in the low byte and blue in the high one, so kRed is 0x0000FF and
// kBlue 0xFF0000. Reading them as RRGGBB would swap the two in every expectation below.
constexpr int kBlue = 0xFF0000, kAqua = 0xFFFF00, kFuchsia = 0xFF00FF, kLime = 0x00FF00, kWhite = 0xFFFFFF;
constexpr int kGray = 0x808080, kSilver = 0xC0C0C0, kRed = 0x0000FF;

// Seven authors whose every field differs from what a style writes, and four
// lines of red, width 5, pattern 0x5757, alternately shown and smoothed; the
// lines share one vertex.
struct SevenAuthorsFourLines {
    ternaire3D model;
    // First vertex of all four lines. It is kept here so that ExpectKept can compare addresses and
    // prove that the copied lines share their vertices with the model's instead of duplicating
    // them.
    std::shared_ptr<point4D> shared = std::make_shared<point4D>(0.2, 0.3, 0.5, 700);

    SevenAuthorsFourLines() {
        // The moduli differ so that the fields vary independently: authors 0, 2, 4 and 6 are
        // shown, while 0, 3 and 6 are filled. A copy that mixed up the two flags would fail.
        for (int i = 0; i < 7; ++i) {
            SUnAuteur a;
            a.Shown = i % 2 == 0;
            a.Filled = i % 3 == 0;
            a.Index = 10 + i;
            a.EdgeColor = kRed;
            a.FillColor = kRed;
            a.Symbol = 5 - i % 5;
            // Sizes run 3, 4, 5, 3, 4, 5, 3 and so never equal the 2 that the colour style writes.
            a.Size = 3 + i % 3;
            a.ListPosition = 20 + i;
            a.LegendText = "LEGEND " + std::to_string(i);
            a.Label = "LABEL " + std::to_string(i);
            a.Reference = "REF " + std::to_string(i);
            // Keys whose byte order is not the insertion order.
            model.AddAuthor(std::string(1, static_cast<char>('G' - i)), a);
        }
        for (int j = 0; j < 4; ++j) {
            auto* l = new ligne4D("LINE " + std::to_string(j));
            l->SetColor(kRed);
            l->SetEpaisseur(5);
            // SetStyle takes an index, while GetStyle returns the pattern: index 4 reads back as
            // 0x5757.
            l->SetStyle(4);
            l->SetVisible(j % 2 == 0);
            l->SetLissage(j % 2 == 1);
            l->AddPoint(shared);
            l->AddPoint(std::make_shared<point4D>(0.1 * j, 0.5, 0.5 - 0.1 * j, 800));
            model.AddLine(l);
        }
    }

    // Author i of the model in key order.
    const SUnAuteur& Model(int i) const { return *model.GetAuthor(i); }
};

// What no style touches: the flags, numbers and texts of an author, and the
// name, vertices, visibility and smoothing of a line (a new object).
void ExpectKept(const SevenAuthorsFourLines& f, const AuthorMap& authors, const LineVector& lines) {
    // The count comes first because the loop dereferences Model(i), and GetAuthor gives null past
    // the last author. A failed ASSERT returns from this helper only, not from the test that
    // called it.
    ASSERT_EQ(authors.size(), 7u);
    int i = 0;
    // Map iteration and GetAuthor(i) both follow key order, so i stays in step with the entries.
    for (const auto& [key, a] : authors) {
        const SUnAuteur& m = f.Model(i);
        EXPECT_EQ(key, f.model.GetAuthorKey(i)) << i;
        EXPECT_EQ(a.Shown, m.Shown) << i;
        EXPECT_EQ(a.Filled, m.Filled) << i;
        EXPECT_EQ(a.Index, m.Index) << i;
        EXPECT_EQ(a.ListPosition, m.ListPosition) << i;
        EXPECT_EQ(a.LegendText, m.LegendText) << i;
        EXPECT_EQ(a.Label, m.Label) << i;
        EXPECT_EQ(a.Reference, m.Reference) << i;
        ++i;
    }
    ASSERT_EQ(lines.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        const ligne4D& l = *lines[static_cast<size_t>(j)];
        const ligne4D& m = *f.model.GetLine(j);
        EXPECT_NE(&l, &m) << j;
        EXPECT_EQ(l.GetName(), m.GetName()) << j;
        EXPECT_EQ(l.IsVisible(), m.IsVisible()) << j;
        EXPECT_EQ(l.GetLissage(), m.GetLissage()) << j;
        ASSERT_EQ(l.GetPointCount(), 2) << j;
        // These two checks compare pointers, not coordinates: the line object is new, but its
        // vertices must be the very ones of the model.
        EXPECT_EQ(l.GetPoint(0), f.shared.get()) << j;
        EXPECT_EQ(l.GetPoint(1), m.GetPoint(1)) << j;
    }
}

TEST(Ternary3DPageStyles, AutomaticColourNumbersAuthorsAndLinesByTheirPlace) {
    SevenAuthorsFourLines f;
    AuthorMap authors;
    LineVector lines;
    t3dpage::ColourStyle(f.model, authors, lines);
    ExpectKept(f, authors, lines);

    // The symbol starts at 1 and rises after every five authors, so places 5 and 6 get 2. Place
    // means key order: place 0 is key "A", which was added last.
    const int symbols[7] = {1, 1, 1, 1, 1, 2, 2};
    // Five fill colours repeat, so place 5 is blue again.
    const int fills[7] = {kBlue, kAqua, kFuchsia, kLime, kWhite, kBlue, kAqua};
    int i = 0;
    for (const auto& entry : authors) {
        const SUnAuteur& a = entry.second;
        EXPECT_EQ(a.Symbol, symbols[i]) << i;
        EXPECT_EQ(a.FillColor, fills[i]) << i;
        EXPECT_EQ(a.EdgeColor, 0) << i;
        EXPECT_EQ(a.Size, 2) << i;
        ++i;
    }
    const int widths[4] = {1, 2, 3, 1};
    const int patterns[4] = {0xFFFF, 0x3F3F, 0x5555, 0x2727};
    const int colours[4] = {kBlue, kAqua, kFuchsia, kLime};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(lines[static_cast<size_t>(j)]->GetEpaisseur(), widths[j]) << j;
        EXPECT_EQ(lines[static_cast<size_t>(j)]->GetStyle(), patterns[j]) << j;
        EXPECT_EQ(lines[static_cast<size_t>(j)]->GetColor(), colours[j]) << j;
    }
    // The model itself is not restyled.
    EXPECT_EQ(f.Model(0).FillColor, kRed);
    EXPECT_EQ(f.model.GetLine(0)->GetColor(), kRed);
}

TEST(Ternary3DPageStyles, AutomaticBlackAndWhiteKeepsSizesWidthsAndPatterns) {
    SevenAuthorsFourLines f;
    AuthorMap authors;
    LineVector lines;
    t3dpage::BlackAndWhiteStyle(f.model, authors, lines);
    ExpectKept(f, authors, lines);

    // Here the symbol changes with each author and runs through 0 to 5, so place 6 wraps to 0.
    const int symbols[7] = {0, 1, 2, 3, 4, 5, 0};
    int i = 0;
    for (const auto& entry : authors) {
        const SUnAuteur& a = entry.second;
        EXPECT_EQ(a.Symbol, symbols[i]) << i;
        EXPECT_EQ(a.EdgeColor, kWhite) << i;
        EXPECT_EQ(a.FillColor, 0) << i;
        // The size is compared with the model's because this style leaves it alone; in key order
        // the sizes are 3, 5, 4, 3, 5, 4, 3.
        EXPECT_EQ(a.Size, f.Model(i).Size) << i;
        ++i;
    }
    const int colours[4] = {0, kGray, kSilver, 0};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(lines[static_cast<size_t>(j)]->GetColor(), colours[j]) << j;
        EXPECT_EQ(lines[static_cast<size_t>(j)]->GetEpaisseur(), 5) << j;
        EXPECT_EQ(lines[static_cast<size_t>(j)]->GetStyle(), 0x5757) << j;
    }
}

TEST(Ternary3DPageStyles, EachStyleStartsAgainFromTheModel) {
    SevenAuthorsFourLines f;
    AuthorMap authors;
    LineVector lines;
    t3dpage::ExactCopies(f.model, authors, lines);
    ExpectKept(f, authors, lines);
    EXPECT_EQ(authors.begin()->second.FillColor, kRed);
    EXPECT_EQ(lines[0]->GetStyle(), 0x5757);

    // Manual edits, then a style: the copies are the model's again.
    authors.begin()->second.Size = 1;
    // Both containers get a surplus entry, so the size checks in ExpectKept fail unless the style
    // empties them before it copies.
    authors["EXTRA"] = SUnAuteur();
    lines[2]->SetColor(kLime);
    lines.push_back(std::make_unique<ligne4D>("EXTRA"));
    t3dpage::BlackAndWhiteStyle(f.model, authors, lines);
    ExpectKept(f, authors, lines);
    EXPECT_EQ(authors.begin()->second.Size, f.Model(0).Size);
    EXPECT_EQ(lines[2]->GetColor(), kSilver);
}

TEST(Ternary3DPageStyles, AModelWithoutAuthorsOrLinesGivesEmptyCopies) {
    ternaire3D empty;
    // The outputs start with stale entries; with nothing to copy, only clearing them can leave
    // them empty.
    AuthorMap authors{{"OLD", SUnAuteur()}};
    LineVector lines;
    lines.push_back(std::make_unique<ligne4D>("OLD"));
    t3dpage::ColourStyle(empty, authors, lines);
    EXPECT_TRUE(authors.empty());
    EXPECT_TRUE(lines.empty());
}

TEST(Ternary3DPageStyles, StyleIndexOfEachPattern) {
    // The lookup needs an exact pattern. 2 is a valid index but not a pattern, and 0xFFFE is one
    // bit away from the first pattern, so both give -1.
    const std::pair<int, int> cases[] = {{0xFFFF, 0}, {0x3F3F, 1}, {0x5555, 2}, {0x2727, 3},
                                         {0x5757, 4}, {0, -1},     {2, -1},      {0xFFFE, -1}};
    for (const auto& [pattern, index] : cases) EXPECT_EQ(t3dpage::StyleIndexOf(pattern), index) << pattern;
}

}  // namespace
