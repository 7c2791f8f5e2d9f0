// The domain window over two FCC_A1 domains (one entry) and a liquid: what an
// entry writes back, the cut brought up to date where it shows, the opacity
// edit's reports, and settings that last one showing only.
#include "diagram3d/UnitAffichage3D.h"
#include "diagram3d/cut3d.h"
#include "diagram3d/ternaire3D.h"
#include "platform/seam.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <gtest/gtest.h>

namespace {

const char* const kDomains = MV_SOURCE_DIR "/tests/drive/domains.t3d";

class DomainWindow : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        OpenFile(QString::fromUtf8(kDomains));
        ASSERT_EQ(TheModel.Domains.size(), 3u);
        ASSERT_EQ(w().CheckListBox1->count(), 2);
    }
    TFormAffichage3D& w() { return *FormAffichage3D; }
    // A click on entry i of the list.
    void ClickEntry(int i) {
        w().CheckListBox1->setCurrentRow(i);
        w().CheckListBox1DblClick();
    }
    // The domains' temperatures that the cut's mesh was built from.
    std::vector<double> Levels() const { return TheModel.Cut.Mesh.levels; }
};

}  // namespace

TEST_F(DomainWindow, AnEntrySetsEveryDomainOfItsLabel) {
    w().show();
    EXPECT_FALSE(w().GroupBox1->isVisibleTo(&w()));
    ClickEntry(0);
    EXPECT_TRUE(w().GroupBox1->isVisibleTo(&w()));
    EXPECT_EQ(w().GroupBox1->title(), QStringLiteral("FCC_A1      "));
    EXPECT_EQ(w().EditNivTransp->Text(), QStringLiteral("0.5"));
    w().TrackBarNivTransp->SetPosition(3);
    EXPECT_EQ(w().EditNivTransp->Text(), QStringLiteral("0.3"));
    w().CheckBoxTransparence->SetChecked(true);
    w().ColorBox1->SetSelected(platform::clLime);
    w().ColorBox1Change();
    w().CheckListBox1->SetChecked(0, false);
    w().BitBtnAppliquerClick();
    EXPECT_TRUE(w().isVisible());
    for (int i = 0; i < 3; ++i) {
        const domaine3D& d = TheModel.Domains[static_cast<size_t>(i)];
        const bool fcc = i < 2;
        EXPECT_EQ(d.Color, fcc ? platform::clLime : 0x0000FF) << i;
        EXPECT_EQ(d.Visible, !fcc) << i;
        EXPECT_EQ(d.Transparent, fcc) << i;
        EXPECT_EQ(d.Alpha, fcc ? 0.3 : 0.5) << i;
    }
    // Only the liquid's triangles are drawn, so only they reach the cut.
    EXPECT_EQ(TheModel.CutTriangles.size(), TheModel.Domains[2].Triangles.size());
    w().BitBtnValiderClick();
    EXPECT_FALSE(w().isVisible());
}

// While the cut shows, a change of the domains rebuilds it from those left
// visible; otherwise it is only marked for the next need.
TEST_F(DomainWindow, TheCutFollowsTheVisibleDomainsWhileItShows) {
    struct Case {
        bool plane, isoLines;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "plane " << c.plane << ", iso-lines " << c.isoLines);
        for (domaine3D& d : TheModel.Domains) d.Visible = true;
        PlanCoupe3D& plane = *TheModel.Plane;
        plane.Kind = 'T';
        plane.Temperature = 600;
        plane.Active = c.plane;
        TheModel.Cut.IsoLinesOn = c.isoLines;
        TheModel.Cut.IsoLineStep = 100;
        RebuildCut(TheModel, true);
        const std::vector<double> allLevels = Levels();
        const size_t allFiled = TheModel.Cut.FiledCount();
        const size_t allIso = TheModel.Cut.IsoLineSegments.size();
        TheModel.Cut.Recompile = false;

        w().show();
        w().CheckListBox1->SetChecked(0, false);
        w().BitBtnValiderClick();
        ASSERT_FALSE(TheModel.Domains[0].Visible);
        if (c.plane || c.isoLines) {
            EXPECT_TRUE(TheModel.CutComputed);
            EXPECT_TRUE(TheModel.Cut.Recompile);
            EXPECT_LT(TheModel.Cut.FiledCount(), allFiled);
            EXPECT_NE(Levels(), allLevels);
            EXPECT_EQ(Levels().front(), 500);
            EXPECT_EQ(Levels().back(), 1000);
            if (c.isoLines) {
                EXPECT_NE(TheModel.Cut.IsoLineSegments.size(), allIso);
            }
        } else {
            EXPECT_FALSE(TheModel.CutComputed);
            EXPECT_EQ(Levels(), allLevels);
            EXPECT_EQ(TheModel.Cut.FiledCount(), allFiled);
        }
    }
}

TEST_F(DomainWindow, TheWriteBackLeavesTheAnimationAsItFoundIt) {
    for (const bool running : {true, false}) {
        d->Timer_Animation->SetEnabled(running);
        w().show();
        w().BitBtnAppliquerClick();
        EXPECT_EQ(d->Timer_Animation->Enabled(), running);
    }
}

TEST_F(DomainWindow, AnOpacityThatIsNoNumberIsReportedAtEachChangeAndKeepsTheSlot) {
    w().show();
    ClickEntry(1);
    w().TrackBarNivTransp->SetPosition(2);
    seam.Clear();
    w().EditNivTransp->SetText(QStringLiteral("x"));
    w().EditNivTransp->SetText(QString());
    w().EditNivTransp->SetText(QStringLiteral("0.7z"));
    EXPECT_EQ(seam.Count(platform::Request::ExceptionReport), 3);
    ASSERT_EQ(seam.Messages().size(), 3u);
    EXPECT_EQ(seam.Messages()[0], QStringLiteral("'x' is not a valid floating point value."));
    EXPECT_EQ(w().WorkingSlots().alpha[1], 0.2);
    w().BitBtnAppliquerClick();
    EXPECT_EQ(TheModel.Domains[2].Alpha, 0.2);
}

TEST_F(DomainWindow, SettingsLastOneShowingAndTheDetailsStartHidden) {
    w().show();
    ClickEntry(0);
    w().ColorBox1->SetSelected(platform::clLime);
    w().ColorBox1Change();
    w().CheckBox_All->SetChecked(false);
    w().BitBtnAnnulerClick();
    EXPECT_EQ(TheModel.Domains[0].Color, 0x0000FF);
    EXPECT_TRUE(TheModel.Domains[0].Visible);

    w().show();
    EXPECT_FALSE(w().GroupBox1->isVisibleTo(&w()));
    EXPECT_EQ(w().WorkingSlots().color[0], 0x0000FF);
    EXPECT_TRUE(w().CheckListBox1->Checked(0) && w().CheckListBox1->Checked(1));
    // The toggle inverts each mark whichever way it is clicked.
    w().CheckListBox1->SetChecked(1, false);
    w().CheckBox_Toggle->SetChecked(true);
    EXPECT_TRUE(!w().CheckListBox1->Checked(0) && w().CheckListBox1->Checked(1));
    w().CheckBox_Toggle->SetChecked(false);
    EXPECT_TRUE(w().CheckListBox1->Checked(0) && !w().CheckListBox1->Checked(1));
    w().BitBtnValiderClick();
    EXPECT_TRUE(TheModel.Domains[0].Visible && TheModel.Domains[1].Visible);
    EXPECT_FALSE(TheModel.Domains[2].Visible);
}

// A file opened while the window shows fills the list anew: the entries get
// their own domains' settings, none of the previous file's, also where the
// labels come back the same (the file opened again).
TEST_F(DomainWindow, AFileOpenedWhileTheWindowShowsGetsItsOwnSettings) {
    const struct {
        const char* file;
        int entries;
        size_t domains;
    } cases[] = {
        // The same label, FCC_A1, comes first in the new list.
        {"walls.t3d", 1, 1u},
        {"domains.t3d", 2, 3u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        OpenFile(QString::fromUtf8(kDomains));
        w().show();
        ClickEntry(0);
        w().ColorBox1->SetSelected(platform::clLime);
        w().ColorBox1Change();
        OpenFile(QStringLiteral(MV_SOURCE_DIR "/tests/drive/") + QString::fromLatin1(c.file));
        ASSERT_EQ(w().CheckListBox1->count(), c.entries);
        ASSERT_TRUE(w().isVisible());
        w().BitBtnAppliquerClick();
        ASSERT_EQ(TheModel.Domains.size(), c.domains);
        for (const domaine3D& dom : TheModel.Domains) EXPECT_EQ(dom.Color, 0x0000FF);
        EXPECT_FALSE(w().GroupBox1->isVisibleTo(&w()));
        EXPECT_EQ(w().WorkingSlots().visible.size(), static_cast<size_t>(c.entries));
        w().BitBtnAnnulerClick();
    }
}
