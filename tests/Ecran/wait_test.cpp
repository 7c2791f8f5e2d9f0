// The wait box: the other windows take no input while it is up and get it back
// whatever happens, its animation and its elapsed time.
#include "Ecran/u_wait.h"
#include "diagram3d/UnitCourbeIso.h"
#include "diagram3d/UnitEclairage3D.h"
#include "platform/exceptions.h"
#include "shell/interf_diagram.h"
#include "shell/interf_liste.h"
#include "shell/u_diag_pref.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using namespace platform;

namespace {

// Windows on screen while the box comes and goes: two tool windows and the
// file-choice dialog, one of them already disabled. (The main window stays
// hidden: its OpenGL view has no place in these tests.)
class WaitBox : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Start();
        for (QWidget* w : Shown()) w->show();
        FormCourbeNiveau->setEnabled(false);  // already disabled: must stay so
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        for (QWidget* w : Shown()) w->hide();
        FormsTest::TearDown();
    }
    static std::vector<QWidget*> Shown() { return {FormEclairage3D, FormCourbeNiveau, DlgListe}; }
    void ExpectInputBlocked() {
        EXPECT_TRUE(Dlg_wait->isVisible());
        EXPECT_TRUE(Dlg_wait->Waiting());
        EXPECT_FALSE(FormEclairage3D->isEnabled());
        EXPECT_FALSE(DlgListe->isEnabled());
    }
    void ExpectInputBack() {
        EXPECT_FALSE(Dlg_wait->isVisible());
        EXPECT_FALSE(Dlg_wait->Waiting());
        EXPECT_FALSE(Dlg_wait->Timer1->Enabled());
        EXPECT_TRUE(FormEclairage3D->isEnabled());
        EXPECT_TRUE(DlgListe->isEnabled());
        EXPECT_FALSE(FormCourbeNiveau->isEnabled());
        EXPECT_TRUE(d->isEnabled());
        EXPECT_TRUE(Dlg_wait->DisabledWindows.empty());
    }
};

}  // namespace

TEST_F(WaitBox, DisablesTheVisibleWindowsUntilHidden) {
    Dlg_wait->Label1->SetCaption("Chargement");
    Dlg_wait->ShowWait();
    ExpectInputBlocked();
    EXPECT_TRUE(Dlg_wait->Timer1->Enabled());
    EXPECT_EQ(Dlg_wait->Timer1->Interval(), 100);
    EXPECT_TRUE(Dlg_wait->isEnabled());
    // Exactly the visible windows that were enabled: not hidden forms, not the box.
    std::set<QWidget*> disabled;
    for (const auto& w : Dlg_wait->DisabledWindows) disabled.insert(w.data());
    EXPECT_EQ(disabled, (std::set<QWidget*>{FormEclairage3D, DlgListe}));
    EXPECT_TRUE(DlgDiagPref->isEnabled());
    EXPECT_TRUE(d->isEnabled());

    Dlg_wait->HideWait();
    ExpectInputBack();
    EXPECT_EQ(Dlg_wait->Label2->Caption(), "");
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(WaitBox, GivesTheWindowsBackWhenTheWorkThrows) {
    EXPECT_THROW(
        {
            WaitScope wait(QStringLiteral("Calcul de Stabilité..."));
            EXPECT_EQ(Dlg_wait->Label1->Caption(), "Calcul de Stabilité...");
            ExpectInputBlocked();
            throw std::runtime_error("the work failed");
        },
        std::runtime_error);
    ExpectInputBack();
}

TEST_F(WaitBox, NestedShowsKeepTheBoxUpUntilTheOutermostHide) {
    {
        WaitScope outer(QStringLiteral("Chargement"));
        {
            WaitScope inner(QStringLiteral("Impression en cours ..."));
            ExpectInputBlocked();
        }
        ExpectInputBlocked();
    }
    ExpectInputBack();
}

TEST_F(WaitBox, HideWithoutShowIsRefusedAndChangesNothing) {
    EXPECT_THROW(Dlg_wait->HideWait(), EAssertionFailed);
    EXPECT_TRUE(FormEclairage3D->isEnabled());
    EXPECT_TRUE(DlgListe->isEnabled());
    // A pair after a refused hide works as usual.
    Dlg_wait->ShowWait();
    Dlg_wait->HideWait();
    ExpectInputBack();
}

TEST_F(WaitBox, AnimatesFramesOneToSevenThenZero) {
    Dlg_wait->ShowWait();
    EXPECT_EQ(Dlg_wait->FrameShown, 0);
    std::vector<int> shown;
    std::vector<QImage> pictures;
    for (int tick = 0; tick < 9; ++tick) {
        Dlg_wait->Timer1->Fire();
        shown.push_back(Dlg_wait->FrameShown);
        pictures.push_back(Dlg_wait->Image1->Canvas);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // Each frame differs from the next; white is shown in the form's colour.
    for (int i = 0; i < 8; ++i) EXPECT_NE(pictures[i], pictures[i + 1]) << i;
    const QImage& p = pictures[3];
    ASSERT_EQ(p.size(), QSize(80, 48));
    const QRgb back = Dlg_wait->palette().color(QPalette::Window).rgb();
    EXPECT_EQ(p.pixel(0, 0), back);
    int white = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if ((p.pixel(x, y) | 0xFF000000u) == qRgb(255, 255, 255)) ++white;
    EXPECT_EQ(white, 0);
    Dlg_wait->HideWait();
}

TEST_F(WaitBox, ElapsedTimeRestartsAtEveryShow) {
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    Dlg_wait->ShowWait();
    // As if the work had run for a minute and five seconds.
    Dlg_wait->StartTime = Dlg_wait->StartTime.addSecs(-65);
    Dlg_wait->Timer1->Fire();
    EXPECT_EQ(Dlg_wait->Label2->Caption(), "00:01:05");
    Dlg_wait->HideWait();
    EXPECT_EQ(Dlg_wait->Label2->Caption(), "");

    Dlg_wait->ShowWait();
    Dlg_wait->Timer1->Fire();
    EXPECT_TRUE(time.match(Dlg_wait->Label2->Caption()).hasMatch()) << Dlg_wait->Label2->Caption().toStdString();
    EXPECT_TRUE(Dlg_wait->Label2->Caption().startsWith("00:00:0"));
    Dlg_wait->HideWait();
}
