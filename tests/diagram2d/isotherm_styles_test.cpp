// What the isotherm page writes into a section: curve styles in both curve
// lists, filled domains built, restyled and removed with their twins, and the
// authors' symbols.
#include "diagram2d/isotherm_styles.h"

#include "platform/colors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;
using namespace isotherm;

namespace {

struct Curve {
    int kind;
    const char* name;
    std::vector<GraphPoint> points;
    bool tie = false;
};

// A section of the given curves (in kind order, as the readers leave them),
// with its display copy.
std::unique_ptr<TDiagramGraph> Section(const std::vector<Curve>& curves) {
    auto g = std::make_unique<TDiagramGraph>(100, 100);
    g->IsBinary = false;
    for (const Curve& c : curves) {
        const int n = g->AddCurve(c.kind, c.tie, true, c.name);
        for (const GraphPoint& p : c.points) g->AddCurvePoint(p.x, p.y, n);
    }
    g->MakeDisplayCopy();
    return g;
}

std::vector<GraphPoint> Pts(int n, double base) {
    std::vector<GraphPoint> p;
    for (int i = 0; i < n; ++i) p.push_back({base + 0.01 * i, 0.1 + 0.02 * i});
    return p;
}

bool Same(const std::vector<GraphPoint>& a, const std::vector<GraphPoint>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

const CurvePen kRed{2, 3, clRed};
const CurvePen kTie{1, 0, clBlue};

TwoPhaseStyle TwoPhaseAll(int fill) {
    TwoPhaseStyle s;
    s.choice.entry = 0;
    s.line = kRed;
    s.tie = kTie;
    s.tieVisible = false;
    s.fill = fill;
    return s;
}

TwoPhaseStyle TwoPhaseNamed(const char* name, int fill) {
    TwoPhaseStyle s = TwoPhaseAll(fill);
    s.choice = {1, name};
    return s;
}

}  // namespace

TEST(TwoPhaseDomains, SameNamedBoundariesPairUpInTurnAndTieLinesKeepOutOfIt) {
    // A, A, B, B, A with a tie-line between: the first two A, the two B; the
    // third A finds no unused partner.
    auto g = Section({{1, "M", Pts(3, 0.5)},
                      {2, "A", Pts(2, 0.1)},
                      {2, "A", Pts(2, 0.2), true},
                      {2, "A", Pts(3, 0.3)},
                      {2, "B", Pts(2, 0.4)},
                      {2, "B", Pts(2, 0.5)},
                      {2, "A", Pts(2, 0.6)},
                      {4, "L", Pts(2, 0.7)}});
    g->DisplayCurves[4].Visible = g->Curves[4].Visible = false;  // a hidden boundary stays hidden
    ApplyTwoPhase(*g, TwoPhaseAll(clYellow));
    ASSERT_EQ(g->BiSurfaces.size(), 2u);
    ASSERT_EQ(g->BiTwins.size(), 2u);
    EXPECT_EQ(g->BiSurfaces[0].Name, "A");
    EXPECT_EQ(g->BiSurfaces[0].PointCount, 2 + 3 + 1);
    EXPECT_EQ(g->BiSurfaces[1].Name, "B");
    EXPECT_EQ(g->BiSurfaces[0].FillColour, clYellow);
    EXPECT_EQ(g->BiSurfaces[0].LineColour, clRed);
    EXPECT_EQ(g->BiSurfaces[0].LineStyle, 2);
    EXPECT_EQ(g->BiSurfaces[0].LineWidth, 3);
    EXPECT_TRUE(g->BiTwins[0].Name.empty());
    for (const std::vector<SGraph>* list : {&g->Curves, &g->DisplayCurves}) {
        const std::vector<SGraph>& c = *list;
        EXPECT_EQ(c[1].LineColour, clRed);
        EXPECT_EQ(c[1].LineWidth, 3);
        EXPECT_EQ(c[2].LineColour, clBlue);  // the tie-line's pen and visibility
        EXPECT_FALSE(c[2].Visible);
        EXPECT_TRUE(c[1].Visible);
        EXPECT_FALSE(c[4].Visible);
        EXPECT_EQ(c[0].LineColour, clBlack);  // other kinds untouched
        EXPECT_EQ(c[7].LineColour, clBlack);
    }
    EXPECT_TRUE(g->MonoSurfaces.empty());

    // The same pairs in a run whose names come back in another order.
    auto h = Section({{2, "A", Pts(2, 0.1)}, {2, "B", Pts(2, 0.2)}, {2, "B", Pts(2, 0.3)}, {2, "A", Pts(2, 0.4)}});
    ApplyTwoPhase(*h, TwoPhaseAll(clYellow));
    ASSERT_EQ(h->BiSurfaces.size(), 2u);
    EXPECT_EQ(h->BiSurfaces[0].Name, "A");
    EXPECT_EQ(h->BiSurfaces[1].Name, "B");
    EXPECT_DOUBLE_EQ(h->BiSurfaces[0].Points[2].x, 0.41);  // A's partner is the last curve
}

TEST(TwoPhaseDomains, TheOutlineRunsDownOneBoundaryAndBackUpTheOtherAndItsTwinComesFromTheCurves) {
    auto g = Section({{2, "A", {{0.1, 0.1}, {0.2, 0.1}, {0.3, 0.1}}},
                      {2, "A", {{0.1, 0.3}, {0.2, 0.3}, {0.3, 0.3}, {0.4, 0.3}}}});
    g->RotateRight();  // the drawn polygon takes the turned points, its twin the curves as read
    ApplyTwoPhase(*g, TwoPhaseAll(clYellow));
    ASSERT_EQ(g->BiSurfaces.size(), 1u);
    const UneSurface& drawn = g->BiSurfaces[0];
    const UneSurface& twin = g->BiTwins[0];
    ASSERT_EQ(drawn.PointCount, 8);
    ASSERT_EQ(twin.Points.size(), 8u);
    const std::vector<GraphPoint> expected = {{0.1, 0.1}, {0.2, 0.1}, {0.3, 0.1}, {0.4, 0.3},
                                              {0.3, 0.3}, {0.2, 0.3}, {0.1, 0.3}, {0.1, 0.1}};
    EXPECT_TRUE(Same(twin.Points, expected));
    std::vector<GraphPoint> turned;
    for (const GraphPoint& p : expected) turned.push_back({1 - p.x - p.y, p.x});
    EXPECT_TRUE(Same(drawn.Points, turned));
    // The way back to the file's orientation uses the twin.
    g->ResetOrientation();
    EXPECT_TRUE(Same(g->BiSurfaces[0].Points, expected));
}

TEST(TwoPhaseDomains, ANamedDomainIsRestyledRemovedOrMade) {
    auto g = Section({{2, "A", Pts(2, 0.1)}, {2, "A", Pts(2, 0.2)}, {2, "A", Pts(2, 0.25), true},
                      {2, "B", Pts(2, 0.3)}, {2, "B", Pts(2, 0.4)}});
    ApplyTwoPhase(*g, TwoPhaseAll(clYellow));
    ASSERT_EQ(g->BiSurfaces.size(), 2u);

    // Found, coloured: the pair and every curve of the name restyled.
    TwoPhaseStyle s = TwoPhaseNamed("A", clLime);
    s.line = {4, 6, clGreen};
    s.tie = {3, 1, clTeal};
    ApplyTwoPhase(*g, s);
    EXPECT_EQ(g->BiSurfaces[0].FillColour, clLime);
    EXPECT_EQ(g->BiTwins[0].FillColour, clLime);
    EXPECT_EQ(g->BiTwins[0].LineWidth, 6);
    EXPECT_EQ(g->BiSurfaces[1].FillColour, clYellow);
    EXPECT_EQ(g->Curves[1].LineColour, clGreen);
    EXPECT_EQ(g->DisplayCurves[2].LineColour, clTeal);
    EXPECT_EQ(g->Curves[3].LineColour, clRed);

    // Found, white: only its pair goes, and its twin with it.
    const std::vector<GraphPoint> bTwin = g->BiTwins[1].Points;
    ApplyTwoPhase(*g, TwoPhaseNamed("A", clWhite));
    ASSERT_EQ(g->BiSurfaces.size(), 1u);
    ASSERT_EQ(g->BiTwins.size(), 1u);
    EXPECT_EQ(g->BiSurfaces[0].Name, "B");
    EXPECT_TRUE(Same(g->BiTwins[0].Points, bTwin));

    // Not found, coloured: made from its first two boundaries, appended.
    ApplyTwoPhase(*g, TwoPhaseNamed("A", clAqua));
    ASSERT_EQ(g->BiSurfaces.size(), 2u);
    EXPECT_EQ(g->BiSurfaces[1].Name, "A");
    EXPECT_EQ(g->BiSurfaces[1].FillColour, clAqua);
    EXPECT_EQ(g->BiTwins.size(), 2u);

    // A name of no domain, and no entry chosen: nothing.
    ApplyTwoPhase(*g, TwoPhaseNamed("Z", clAqua));
    TwoPhaseStyle none = TwoPhaseAll(clWhite);
    none.choice.entry = -1;
    ApplyTwoPhase(*g, none);
    EXPECT_EQ(g->BiSurfaces.size(), 2u);

    // White for every domain of the kind: none left.
    ApplyTwoPhase(*g, TwoPhaseAll(clWhite));
    EXPECT_TRUE(g->BiSurfaces.empty());
    EXPECT_TRUE(g->BiTwins.empty());
}

TEST(OneAndThreePhaseDomains, EveryCurveOfTheRunOrOneNameAndItsPolygon) {
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        auto g = Section({{1, "P", Pts(3, 0.1)},
                          {1, "Q", Pts(4, 0.2)},
                          {2, "P", Pts(2, 0.3)},
                          {3, "P", Pts(4, 0.4)},
                          {3, "Q", Pts(4, 0.5)},
                          {4, "Q", Pts(2, 0.6)}});
        const size_t first = kind == 1 ? 0 : 3;
        DomainStyle all{{0, ""}, kRed, clYellow};
        ApplyDomain(*g, kind, all);
        std::vector<UneSurface>& drawn = Drawn(*g, kind);
        std::vector<UneSurface>& twins = Twins(*g, kind);
        ASSERT_EQ(drawn.size(), 2u);
        ASSERT_EQ(twins.size(), 2u);
        EXPECT_EQ(drawn[0].Name, "P");
        EXPECT_EQ(drawn[1].Name, "Q");
        EXPECT_TRUE(Same(drawn[1].Points, g->DisplayCurves[first + 1].Points));  // not closed here
        EXPECT_TRUE(Same(twins[1].Points, g->Curves[first + 1].Points));
        EXPECT_EQ(g->Curves[first].LineWidth, 3);
        EXPECT_EQ(g->DisplayCurves[first + 1].LineStyle, 2);
        EXPECT_EQ(g->Curves[2].LineWidth, 1);  // the two-phase boundary of the same name is not in the run
        EXPECT_TRUE(Drawn(*g, kind == 1 ? 3 : 1).empty());

        // One name, white: its pair goes; its curve of the kind takes the pen.
        ApplyDomain(*g, kind, {{1, "Q"}, {1, 5, clGreen}, clWhite});
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].Name, "P");
        EXPECT_EQ(twins.size(), 1u);
        EXPECT_EQ(g->Curves[first + 1].LineColour, clGreen);
        EXPECT_EQ(g->Curves[5].LineColour, clBlack);  // the line called Q is no domain

        // One name, coloured and found: the pair restyled.
        ApplyDomain(*g, kind, {{1, "P"}, {1, 5, clGreen}, clLime});
        EXPECT_EQ(drawn[0].FillColour, clLime);
        EXPECT_EQ(twins[0].LineColour, clGreen);

        // Not found: the first curve of the name, of any kind, gives the polygon.
        ApplyDomain(*g, kind, {{1, "Q"}, kRed, clAqua});
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_TRUE(Same(drawn[1].Points, g->DisplayCurves[1].Points));

        // White for all: none left.
        ApplyDomain(*g, kind, {{0, ""}, kRed, clWhite});
        EXPECT_TRUE(drawn.empty());
        EXPECT_TRUE(twins.empty());
    }
}

TEST(OneAndThreePhaseDomains, AKindWithoutCurvesIsLeftAlone) {
    // No curve of kind 3 or more: the three-phase polygons stay. With a line
    // after the run's place, the run exists but is empty: they go.
    auto g = Section({{1, "P", Pts(3, 0.1)}});
    g->TriSurfaces.resize(1);
    g->TriTwins.resize(1);
    ApplyDomain(*g, 3, {{0, ""}, kRed, clWhite});
    EXPECT_EQ(g->TriSurfaces.size(), 1u);
    auto h = Section({{1, "P", Pts(3, 0.1)}, {4, "L", Pts(2, 0.2)}});
    h->TriSurfaces.resize(1);
    h->TriTwins.resize(1);
    ApplyDomain(*h, 3, {{0, ""}, kRed, clWhite});
    EXPECT_TRUE(h->TriSurfaces.empty());
    EXPECT_EQ(h->Curves[1].LineWidth, 1);

    // A binary diagram has no display copy: no run, nothing changes.
    TDiagramGraph bin(100, 100);
    const int c = bin.AddCurve(1, false, true, "P");
    bin.AddCurvePoint(0.1, 0.2, c);
    ApplyDomain(bin, 1, {{0, ""}, kRed, clYellow});
    ApplyTwoPhase(bin, TwoPhaseAll(clYellow));
    ApplyLines(bin, {{0, ""}, kRed, false});
    EXPECT_TRUE(bin.MonoSurfaces.empty());
    EXPECT_EQ(bin.Curves[0].LineColour, clBlack);
    EXPECT_TRUE(bin.Curves[0].Visible);
}

TEST(Lines, EveryLineOrTheFirstOfTheName) {
    auto g = Section({{3, "T", Pts(4, 0.1)}, {4, "L", Pts(2, 0.2)}, {4, "L", Pts(2, 0.3)}, {4, "M", Pts(2, 0.4)}});
    ApplyLines(*g, {{1, "L"}, kRed, false});
    EXPECT_FALSE(g->Curves[1].Visible);
    EXPECT_FALSE(g->DisplayCurves[1].Visible);
    EXPECT_EQ(g->Curves[1].LineColour, clRed);
    EXPECT_TRUE(g->Curves[2].Visible);
    ApplyLines(*g, {{1, "T"}, kRed, false});  // a name of no line
    EXPECT_TRUE(g->Curves[0].Visible);
    ApplyLines(*g, {{0, ""}, kTie, true});
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(g->Curves[i].Visible);
        EXPECT_EQ(g->DisplayCurves[i].LineColour, clBlue);
    }
    EXPECT_EQ(g->Curves[0].LineColour, clBlack);
}

namespace {

struct Authors {
    explicit Authors(int n) : g(Section({{1, "P", Pts(3, 0.1)}})) {
        for (int i = 0; i < n; ++i) {
            const int c = g->AddCurve(5, false, true, "");
            g->AddCurvePoint(0.2, 0.2, c);
            auto a = std::make_unique<SUnAuteur>();
            a->Index = c;
            a->Shown = true;
            a->Symbol = i % 6;
            a->Size = 2;
            a->EdgeColor = clRed;
            a->FillColor = clMaroon;
            a->Filled = true;
            a->ListPosition = i + 1;
            list.push_back(std::move(a));
        }
        g->MakeDisplayCopy();
    }
    std::unique_ptr<TDiagramGraph> g;
    std::vector<std::unique_ptr<SUnAuteur>> list;
};

}  // namespace

TEST(PointSymbols, AutomaticColourFillsFromThePointTableWithBlackEdges) {
    Authors a(7);
    PointStyle s;
    s.entry = 0;
    s.style = 0;
    ApplyPoints(*a.g, a.list, s);
    const int fills[7] = {clLime, clBlue, clAqua, clFuchsia, clGreen, clLime, clBlue};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.list[i]->EdgeColor, clBlack);
        EXPECT_EQ(a.list[i]->FillColor, fills[i]);
        EXPECT_TRUE(a.list[i]->Filled);
        EXPECT_EQ(a.list[i]->Symbol, i % 6);  // shape and size stay
        for (const SGraph* c : {&a.g->Curves[i + 1], &a.g->DisplayCurves[i + 1]}) {
            EXPECT_EQ(c->FillColour, fills[i]);
            EXPECT_EQ(c->EdgeColour, clBlack);
            EXPECT_TRUE(c->Filled);
            EXPECT_EQ(c->Flags & 2, 2);
            EXPECT_EQ(c->SymbolSize, 2);
        }
    }
}

TEST(PointSymbols, OneAuthorOrAllAreSetFromWhatTheControlsHold) {
    struct Case {
        const char* what;
        PointStyle style;
        int symbol, size, edge, fill;  // author 1 afterwards
        int otherEdge;                 // author 0 afterwards
    };
    auto style = [](int entry, int page, int symbol, int size, bool hasEdge, int edge, bool hasFill, int fill) {
        PointStyle s;
        s.entry = entry;
        s.style = page;
        s.symbol = symbol;
        s.sizeIndex = size;
        s.hasEdge = hasEdge;
        s.edge = edge;
        s.hasFill = hasFill;
        s.fill = fill;
        return s;
    };
    const Case cases[] = {
        // The chosen author only; a list left without selection keeps its value.
        {"one author, everything chosen", style(2, 2, 4, 2, true, clNavy, true, clWhite), 4, 3, clNavy, clWhite, clRed},
        {"one author, only the edge", style(2, 2, -1, -1, true, clNavy, false, 0), 1, 2, clNavy, clMaroon, clRed},
        {"every author, manual, shape only", style(0, 2, 5, -1, false, 0, false, 0), 5, 2, clRed, clMaroon, clRed},
        {"every author, black and white", style(0, 1, 3, 4, true, clBlack, true, clBlack), 1, 2, clBlack, clBlack,
         clBlack},
        {"no entry chosen", style(-1, 2, 4, 4, true, clNavy, true, clNavy), 1, 2, clRed, clMaroon, clRed},
        {"a position no author holds", style(9, 2, 4, 4, true, clNavy, true, clNavy), 1, 2, clRed, clMaroon, clRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Authors a(2);
        ApplyPoints(*a.g, a.list, c.style);
        const SUnAuteur& one = *a.list[1];
        EXPECT_EQ(one.Symbol, c.symbol);
        EXPECT_EQ(one.Size, c.size);
        EXPECT_EQ(one.EdgeColor, c.edge);
        EXPECT_EQ(one.FillColor, c.fill);
        EXPECT_EQ(one.Filled, c.fill != clWhite);
        EXPECT_EQ(a.list[0]->EdgeColor, c.otherEdge);
        EXPECT_EQ(a.g->DisplayCurves[2].Shape, c.symbol);
    }
}
