// View > Lines over a 3D diagram: the window's marks come from the lines,
// Valider writes them back, Annuler does not, and either close switches to
// wire frames while the box asks for it.
#include "diagram2d/dialog_stores.h"
#include "diagram3d/exp_records.h"
#include "diagram3d/ternaire3D.h"
#include "diagram3d/u_delg_select_lignesT3D.h"
#include "platform/seam.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <gtest/gtest.h>

namespace {

class LineWindow : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        OpenFile(QStringLiteral(MV_SOURCE_DIR "/tests/drive/walls.t3d"));
        const bool visible[3] = {true, false, true};
        for (int i = 0; i < 3; ++i) {
            auto* line = new ligne4D("L" + std::to_string(i));
            line->Visible = visible[i];
            TheModel.AddLine(line);
        }
        FillLineList(TheModel);
    }
    std::vector<bool> Visible() const {
        std::vector<bool> v;
        for (int i = 0; i < TheModel.GetLineCount(); ++i) v.push_back(TheModel.IsLineVisible(i));
        return v;
    }
    // Runs the menu command; `act` sees the marks shown, changes them and closes.
    std::vector<bool> Shown(std::function<void(TFormSelectionLigneT3D&)> act) {
        std::vector<bool> marks;
        seam.ExpectModal(platform::mrNone, [&](QWidget*) {
            TFormSelectionLigneT3D& w = *FormSelectionLigneT3D;
            for (int i = 0; i < w.CbListLigne->count(); ++i) marks.push_back(w.CbListLigne->Checked(i));
            act(w);
        });
        d->MenuLigneT3DClick();
        return marks;
    }
};

}  // namespace

TEST_F(LineWindow, ValiderWritesTheMarksAndAnnulerKeepsTheLines) {
    d->Plein1Click();
    ASSERT_FALSE(d->Filaire1->Checked());
    const std::vector<bool> shown = Shown([](TFormSelectionLigneT3D& w) {
        EXPECT_TRUE(w.CheckBoxLigneFilaire->isEnabled());
        w.CbListLigne->SetChecked(0, false);
        w.CbListLigne->SetChecked(1, true);
        w.BtValider->Click();
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(d->Filaire1->Checked());  // the wire-frame box was checked

    Shown([](TFormSelectionLigneT3D& w) {
        // Already in wire frames: the box has nothing to do.
        EXPECT_FALSE(w.CheckBoxLigneFilaire->isEnabled());
        w.CheckBox_All->SetChecked(true);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.CbListLigne->Checked(i));
        w.BtAnnuler->Click();
    });
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true}));
}

TEST_F(LineWindow, AnnulerStillSwitchesToWireFramesWhileTheBoxIsChecked) {
    d->Plein1Click();
    Shown([](TFormSelectionLigneT3D& w) { w.BtAnnuler->Click(); });
    EXPECT_TRUE(d->Filaire1->Checked());
    d->Plein1Click();
    Shown([](TFormSelectionLigneT3D& w) {
        w.CheckBoxLigneFilaire->SetChecked(false);
        w.BtAnnuler->Click();
    });
    EXPECT_FALSE(d->Filaire1->Checked());
}

// A click on the wire-frame box sets every mark as "Tout" stands, whichever
// way the box turns.
TEST_F(LineWindow, TheWireFrameBoxSetsEveryMarkAsToutStands) {
    d->Plein1Click();
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "Tout checked" : "Tout unchecked");
        Shown([all](TFormSelectionLigneT3D& w) {
            w.CheckBox_All->SetChecked(all);
            w.CbListLigne->SetChecked(1, !all);
            for (const bool box : {false, true}) {
                w.CheckBoxLigneFilaire->SetChecked(box);
                for (int i = 0; i < 3; ++i) EXPECT_EQ(w.CbListLigne->Checked(i), all) << i;
                w.CbListLigne->SetChecked(1, !all);
            }
            w.BtAnnuler->Click();
        });
        d->Plein1Click();
    }
}
