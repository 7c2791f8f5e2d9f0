// The model side of the scene's display lists: the build after a read, the
// cut's input and tie-line ends gathered while compiling, the rebuilds after a
// change of mesh or unit, and the vertex colours.
#include "diagram3d/remesh.h"
#include "diagram3d/scene_lists.h"
#include "diagram3d/surface.h"
#include "diagram3d/mesh_fixtures.h"
#include "platform/parallel.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

const char* const kModel =
    "<HEAD>\nA-B-C\ntest\nX K\nA 10\nB 20\nC 30\n500 700\n"
    "<DOMAIN>\nTRIPHASE\nLIQUID|FCC_A1|HCP_A3\n"
    "520\n0.5 0.3 0.2 0 0 0\n0.3 0.5 0.2 0 0 0\n0.3 0.3 0.4 0 0 0\n"
    "560\n0.5 0.3 0.2 0 0 0\n0.3 0.5 0.2 0 0 0\n0.3 0.3 0.4 0 0 0\n"
    "</DOMAIN>\n"
    "<DOMAIN>\nBIPHASE\nLIQUID|FCC_A1\n"
    "550\n0.6 0.2 0.2 0.7 0.1 0.2\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
    "600\n0.6 0.2 0.2 0.7 0.1 0.2\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
    "650\n0.6 0.2 0.2 0.7 0.1 0.2\n0.5 0.3 0.2 0.6 0.2 0.2\n0.4 0.4 0.2 0.5 0.3 0.2\n"
    "</DOMAIN>\n";

// Records what the rebuilds ask of the windows; the hooks are put back after.
class SceneListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Hooks3D();
        SceneHooks& h = Hooks3D();
        h.ShowWait = [this](const std::string& text) {
            ++shown;
            waitText = text;
        };
        h.HideWait = [this] { ++hidden; };
        h.StopAnimation = [this] {
            ++stops;
            return animationRunning;
        };
        h.StartAnimation = [this] { ++starts; };
        h.AddDomainLabel = [this](const std::string& l) { labels.push_back(l); };
        h.CompileLists = [this](ternaire3D&) { ++compiles; };
        ReadText(model, kModel);
    }
    void TearDown() override { Hooks3D() = saved_; }

    ternaire3D model;
    MeshStepScope step{0.5};
    int shown = 0, hidden = 0, stops = 0, starts = 0, compiles = 0;
    bool animationRunning = false;
    std::string waitText;
    std::vector<std::string> labels;

private:
    SceneHooks saved_;
};

ColorRGBA Color(const ternaire3D& m, double T, int color = 0) {
    ColorRGBA c;
    ColorVertex(m, c, T, color);
    return c;
}

}  // namespace

TEST_F(SceneListsTest, BuildModelColoursAndLabelsEveryDomainThenCompiles) {
    BuildModel(model);
    ASSERT_EQ(model.Domains.size(), 2u);
    EXPECT_EQ(model.Domains[0].Color, 0x0000FF);  // red
    EXPECT_EQ(model.Domains[1].Color, 0x00FFFF);  // yellow
    // The two-phase label ends in the two separating blanks and the blank third name.
    EXPECT_EQ(labels, (std::vector<std::string>{"LIQUID  FCC_A1  HCP_A3", "LIQUID  FCC_A1   "}));
    for (const domaine3D& d : model.Domains) {
        EXPECT_TRUE(d.SurfaceBuilt);
        EXPECT_FALSE(d.Triangles.empty());
    }
    EXPECT_EQ(compiles, 1);
    EXPECT_EQ(shown, 2);  // the re-meshing, then the compiling
    EXPECT_EQ(hidden, shown);
    EXPECT_EQ(waitText, "Chargement");
}

TEST_F(SceneListsTest, TheCutTakesEveryDrawnTriangleOnceTransparentOnesFirst) {
    BuildModel(model);
    domaine3D& tri = model.Domains[0];
    domaine3D& bi = model.Domains[1];
    bi.Transparent = true;
    CompileDomainLists(model);
    ASSERT_EQ(model.CutTriangles.size(), tri.Triangles.size() + bi.Triangles.size());
    EXPECT_TRUE(SamePoint(model.CutTriangles.front().Vertex[0], bi.Triangles.front().Vertex[0]));
    EXPECT_TRUE(SamePoint(model.CutTriangles.back().Vertex[2], tri.Triangles.back().Vertex[2]));

    // Hidden domains enter neither the cut nor lists 11 to 13; their surfaces and
    // the tie-lines of list 14 are kept all the same.
    tri.Visible = bi.Visible = false;
    CompileDomainLists(model);
    EXPECT_TRUE(model.CutTriangles.empty());
    ASSERT_EQ(model.TieLineEnds.size(), 3u);  // one list a level of the two-phase domain
    for (const std::vector<point3D>& ends : model.TieLineEnds) ASSERT_EQ(ends.size(), 6u);
    const coupe3D& lowest = *bi.Levels->Section;
    EXPECT_TRUE(SamePoint(model.TieLineEnds[0][0], lowest.Curve1[0]));
    EXPECT_TRUE(SamePoint(model.TieLineEnds[0][1], lowest.Curve2[0]));
    EXPECT_TRUE(SamePoint(model.TieLineEnds[0][2], lowest.Curve1[1]));
}

TEST_F(SceneListsTest, SurfacesAreKeptUntilInvalidatedAndTheTieLinesFollowTheUnit) {
    BuildModel(model);
    domaine3D& d = model.Domains[0];
    const size_t built = d.Triangles.size();
    d.Triangles.resize(1);  // what a rebuild would replace
    CompileDomainLists(model);
    EXPECT_EQ(d.Triangles.size(), 1u);
    const point3D moleEnd = model.TieLineEnds[0][0];

    model.DisplayUnit = 'W';
    InvalidateSurfaces(model);
    CompileDomainLists(model);
    EXPECT_EQ(d.Triangles.size(), built);
    EXPECT_FALSE(SamePoint(model.TieLineEnds[0][0], moleEnd));
    EXPECT_EQ(model.TieLineEnds[0][0].z, moleEnd.z);
}

TEST_F(SceneListsTest, CompilingPausesARunningAnimationOnly) {
    animationRunning = false;
    CompileDomainLists(model);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 0);
    animationRunning = true;
    CompileDomainLists(model);
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(starts, 1);
}

TEST_F(SceneListsTest, RemeshingRedoesTheRefinementFromTheFilesSections) {
    model.VerticalLevel = 4;  // threshold 5 K
    BuildModel(model);
    const domaine3D& bi = model.Domains[1];
    EXPECT_EQ(Temperatures(bi).size(), 33u);  // 550 to 650 by 3.125 K
    model.VerticalLevel = 0;
    RemeshDomains(model);
    EXPECT_EQ(Temperatures(bi), (std::vector<double>{550, 600, 650}));
    EXPECT_FALSE(bi.SurfaceBuilt);
    EXPECT_EQ(hidden, shown);
}

TEST(ColorVertex, FollowsTheColouringMode) {
    ternaire3D m;
    SetHead(m, 300, 700);
    struct Case {
        char mode;
        double T;
        double r, g, b;
    };
    const double sixth = 1.0 / 6.0;
    const Case cases[] = {
        // Colour gradient: red at the top (its green below 0 until drawn), hue 250
        // at the bottom, hue 110 in the middle.
        {'D', 700, 1, -0.5, 0}, {'D', 300, sixth, 0, 1}, {'D', 500, sixth, 1, 0},
        // Grey gradient: black to white.
        {'G', 300, 0, 0, 0}, {'G', 700, 1, 1, 1}, {'G', 400, 0.25, 0.25, 0.25},
        // Altigraph: white bands on the 21 levels 20 K apart, black between them.
        {'C', 360, 1, 1, 1}, {'C', 364, 1, 1, 1}, {'C', 370, 0, 0, 0},
        // Monochrome: the domain's colour, red the low byte.
        {'M', 500, 0x59 / 255.0, 0x88 / 255.0, 0xB3 / 255.0}, {'U', 500, 0x59 / 255.0, 0x88 / 255.0, 0xB3 / 255.0},
    };
    for (const Case& c : cases) {
        m.ColorMode = c.mode;
        const ColorRGBA col = Color(m, c.T, 0xB38859);
        EXPECT_NEAR(col.r, c.r, 1e-12) << c.mode << " " << c.T;
        EXPECT_NEAR(col.g, c.g, 1e-12) << c.mode << " " << c.T;
        EXPECT_NEAR(col.b, c.b, 1e-12) << c.mode << " " << c.T;
        EXPECT_EQ(col.a, 1.0);
    }
}

TEST(ColorVertex, GivesColoursOutsideTheRangeAndWithoutOne) {
    ternaire3D m;
    SetHead(m, 300, 700);
    m.ColorMode = 'D';
    const ColorRGBA hot = Color(m, 5000), cold = Color(m, -5000), odd = Color(m, std::nan(""));
    EXPECT_EQ(hot.r, 1.0);
    EXPECT_EQ(cold.b, 1.0);
    for (const ColorRGBA& c : {hot, cold, odd}) EXPECT_TRUE(std::isfinite(c.r + c.g + c.b));
    SetHead(m, 700, 700);
    for (char mode : {'D', 'G', 'C'}) {
        m.ColorMode = mode;
        const ColorRGBA c = Color(m, 700);
        EXPECT_TRUE(std::isfinite(c.r + c.g + c.b)) << mode;
    }
}

TEST(ColorTriangle, AnAltigraphTriangleIsWhiteAsSoonAsOneVertexIs) {
    ternaire3D m;
    SetHead(m, 300, 700);
    m.ColorMode = 'C';
    Triangle t(point3D(0, 0, 360), point3D(0, 0, 370), point3D(0, 0, 371));
    ColorRGBA c[3];
    ColorTriangle(m, t, 0, c);
    for (const ColorRGBA& v : c) EXPECT_EQ(v.r + v.g + v.b, 3.0);
    t.Vertex[0].z = 372;
    ColorTriangle(m, t, 0, c);
    for (const ColorRGBA& v : c) EXPECT_EQ(v.r + v.g + v.b, 0.0);
}

TEST(HsvToRgb, TakesThreeSixtyDegreesAsZero) {
    ColorRGBA a, b;
    HsvToRgb(360, 1, 1, a);
    HsvToRgb(0, 1, 1, b);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
    HsvToRgb(200, 0.5, 0.8, a);  // sector 3: (p, q, v)
    EXPECT_NEAR(a.r, 0.4, 1e-12);
    EXPECT_NEAR(a.g, 0.8 * (1 - 0.5 * (200.0 / 60 - 3)), 1e-12);
    EXPECT_NEAR(a.b, 0.8, 1e-12);
}

TEST(RemeshModelAfterSettingChange, RemeshesTheModelWithTheNewStep) {
    const SceneHooks saved = Hooks3D();
    Hooks3D() = SceneHooks();
    MeshStepScope step(0.875);
    ResetModel();
    ReadText(TheModel, kModel);
    BuildModel(TheModel);
    const size_t coarse = TheModel.Domains[0].Triangles.size();
    SetMeshStep(0.375);
    RemeshModelAfterSettingChange();
    EXPECT_GT(TheModel.Domains[0].Triangles.size(), 2 * coarse);
    EXPECT_TRUE(TheModel.Domains[0].SurfaceBuilt);
    ResetModel();
    Hooks3D() = saved;
}

TEST(RemeshModelAfterSettingChange, WithoutA3DDiagramShowsNoWaitBox) {
    const SceneHooks saved = Hooks3D();
    Hooks3D() = SceneHooks();
    int waits = 0, compiles = 0;
    Hooks3D().ShowWait = [&](const std::string&) { ++waits; };
    Hooks3D().HideWait = [] {};
    Hooks3D().CompileLists = [&](ternaire3D&) { ++compiles; };
    MeshStepScope step(0.875);
    ResetModel();
    SetMeshStep(0.375);
    RemeshModelAfterSettingChange();
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(compiles, 0);
    // With a diagram the boxes and the lists come as before.
    ReadText(TheModel, kModel);
    BuildModel(TheModel);
    waits = compiles = 0;
    SetMeshStep(0.875);
    RemeshModelAfterSettingChange();
    EXPECT_GT(waits, 0);
    EXPECT_EQ(compiles, 1);
    ResetModel();
    Hooks3D() = saved;
}

// ---- the triangle budget ----

TEST_F(SceneListsTest, AModelWhoseSurfacesWouldPassTheBudgetIsRefusedBeforeTheyAreMade) {
    int refused = 0;
    Hooks3D().OverBudget = [&](ternaire3D& m) {
        ++refused;
        EXPECT_TRUE(m.Domains.empty());
    };
    ternaire3D folded;
    ReadText(folded, FoldedModelText(3));
    // What the surfaces would hold: the fixture does pass the budget.
    ternaire3D probe;
    ReadText(probe, FoldedModelText(3));
    for (domaine3D& d : probe.Domains) RemeshDomain(probe, d);
    long wanted = 0;
    for (const domaine3D& d : probe.Domains) wanted += CountDomainSurface(probe, d);
    ASSERT_GT(wanted, kModelTriangleBudget);

    EXPECT_FALSE(BuildModel(folded));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(folded.Domains.empty());
    EXPECT_TRUE(folded.CutTriangles.empty());
    EXPECT_TRUE(folded.TieLineEnds.empty());
    // The empty lists replace the previous file's, after the wait box is gone.
    EXPECT_GE(compiles, 1);
    EXPECT_EQ(shown, hidden);

    // One pair of levels fits: built whole, as counted.
    ternaire3D one;
    ReadText(one, FoldedModelText(1));
    EXPECT_TRUE(BuildModel(one));
    EXPECT_EQ(refused, 1);
    ASSERT_EQ(one.Domains.size(), 1u);
    EXPECT_GT(one.Domains[0].Triangles.size(), 400000u);
    EXPECT_EQ(static_cast<long>(one.Domains[0].Triangles.size()), CountDomainSurface(one, one.Domains[0]));
}

TEST_F(SceneListsTest, TheFinestVerticalRefinementStopsAtTheBudgetOfPoints) {
    int refused = 0;
    Hooks3D().OverBudget = [&](ternaire3D&) { ++refused; };
    ternaire3D tall;
    ReadText(tall, TallModelText(12));
    tall.VerticalLevel = 4;
    MeshBudget points;
    size_t made = 0;
    for (domaine3D& d : tall.Domains) {
        if (!RemeshDomain(tall, d, &points)) break;
        ++made;
    }
    EXPECT_TRUE(points.Exceeded());
    EXPECT_LE(points.Used(), kModelTriangleBudget);
    EXPECT_GT(made, 0u);
    EXPECT_LT(made, tall.Domains.size());

    ternaire3D again;
    ReadText(again, TallModelText(12));
    again.VerticalLevel = 4;
    EXPECT_FALSE(BuildModel(again));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(again.Domains.empty());
    // Without refinement the same file fits, and a later change of level that
    // passes the budget is refused the same way.
    ternaire3D plain;
    ReadText(plain, TallModelText(12));
    EXPECT_TRUE(BuildModel(plain));
    EXPECT_EQ(plain.Domains.size(), 12u);
    plain.VerticalLevel = 4;
    EXPECT_FALSE(RemeshDomains(plain));
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(plain.Domains.empty());
}

namespace {

// Everything the build leaves, bit for bit and in order: every domain's
// sections and triangles with their normals, the cut's input, the tie-line ends.
struct BuildPrint {
    std::uint64_t hash = 1469598103934665603ull;
    size_t values = 0, triangles = 0, sections = 0;
    void Add(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
        ++values;
    }
    void Add(const point3D& p) {
        Add(p.x);
        Add(p.y);
        Add(p.z);
    }
    void Add(const std::vector<Triangle>& ts) {
        for (const Triangle& t : ts)
            for (int k = 0; k < 3; ++k) {
                Add(t.Vertex[k]);
                Add(t.Normal[k]);
            }
    }
    explicit BuildPrint(const ternaire3D& m) {
        for (const domaine3D& d : m.Domains) {
            for (const SectionNode* level = d.Levels; level; level = level->NextLevel, ++sections)
                for (int k = 1; k <= 4; ++k)
                    for (const point3D& p : level->Section->GetSide(k)) Add(p);
            Add(d.Triangles);
            triangles += d.Triangles.size();
        }
        Add(m.CutTriangles);
        for (const std::vector<point3D>& ends : m.TieLineEnds)
            for (const point3D& p : ends) Add(p);
    }
    bool operator==(const BuildPrint& o) const {
        return hash == o.hash && values == o.values && triangles == o.triangles && sections == o.sections;
    }
};

struct WorkerCountScope {
    explicit WorkerCountScope(unsigned n) { platform::SetWorkerCount(n); }
    ~WorkerCountScope() { platform::SetWorkerCount(0); }
};

}  // namespace

TEST_F(SceneListsTest, DomainsBuiltOnSeveralThreadsAreTheOnesOneThreadBuilds) {
    MeshStepScope fine{0.875};
    // Without and with refinement sections; then a re-mesh, and the cut's input
    // gathered again with one domain transparent and one hidden.
    size_t fileSections = 0;
    for (const double level : {0.0, 3.0}) {
        std::vector<BuildPrint> prints;
        for (const unsigned workers : {1u, 6u}) {
            WorkerCountScope scope(workers);
            ternaire3D m;
            ReadT3D(false, std::string(MV_SOURCE_DIR) + "/examples/bi_pb_sn.t3d", m);
            ASSERT_GE(m.Domains.size(), 3u);
            m.VerticalLevel = level;
            ASSERT_TRUE(BuildModel(m));
            prints.emplace_back(m);
            ASSERT_TRUE(RemeshDomains(m));
            m.Domains[0].Transparent = true;
            m.Domains[1].Visible = false;
            ASSERT_TRUE(CompileDomainLists(m));
            prints.emplace_back(m);
        }
        ASSERT_EQ(prints.size(), 4u);
        EXPECT_GT(prints[0].triangles, 1000u) << level;
        if (level == 0) fileSections = prints[0].sections;
        else EXPECT_GT(prints[0].sections, fileSections) << "refinement sections";
        EXPECT_TRUE(prints[0] == prints[2]) << "first build, level " << level;
        EXPECT_TRUE(prints[1] == prints[3]) << "re-mesh, level " << level;
    }
}
