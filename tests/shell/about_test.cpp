// The splash window of a start without a file and the About box: the bar's
// ticks and the key that ends the splash, what the box shows from the version
// resource, the clicks that close it, and where it is placed.
#include "platform/version_info.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the About box through its real modal loop; `during` acts on the shown
// box (from inside the loop) and must close it.
int RunAbout(SeamRecorder& seam, TDiagram* d, std::function<void()> during) {
    // `during` waits for the end of the box's FormShow, which lets pending
    // events run once.
    bool shown = false;
    const Handler formShow = Splash_dlg->OnShow;
    Splash_dlg->OnShow = [&] {
        formShow();
        shown = true;
    };
    std::function<void()> act = [&] {
        if (shown) during();
        else QTimer::singleShot(1, act);
    };
    seam.Expect(Request::Modal, [&](Request&) {
        QTimer::singleShot(0, act);
        return -1;  // the real modal loop
    });
    d->Apropos1Click();
    Splash_dlg->OnShow = formShow;
    return Splash_dlg->ModalResult();
}

void Tick(int n) {
    for (int i = 0; i < n; ++i) Splash_dlg->Timer1->Fire();
}

}  // namespace

using Splash = FormsTest;

TEST_F(Splash, FillsItsBarInSevenTicksAndEndsAtTheEighth) {
    BeginStartSplash();
    EXPECT_TRUE(Splash_dlg->isVisible());
    EXPECT_FALSE(Splash_dlg->isModal());
    EXPECT_TRUE(Splash_dlg->ProgressBar1->isVisible());
    EXPECT_TRUE(Splash_dlg->Timer1->Enabled());
    EXPECT_EQ(Splash_dlg->Timer1->Interval(), 100);
    EXPECT_EQ(Splash_dlg->ProgressBar1->maximum(), 7);
    EXPECT_EQ(Splash_dlg->ProgressBar1->palette().color(QPalette::Highlight), QColor(255, 0, 0));
    EXPECT_EQ(Splash_dlg->size(), QSize(740, 560));
    EXPECT_TRUE(Splash_dlg->windowFlags() & Qt::FramelessWindowHint);

    Tick(7);
    EXPECT_EQ(Splash_dlg->ProgressBar1->value(), 7);
    EXPECT_FALSE(Splash_dlg->SplashFinished);
    Tick(1);
    EXPECT_TRUE(Splash_dlg->SplashFinished);
    EXPECT_FALSE(Splash_dlg->Timer1->Enabled());
    EndStartSplash();
    EXPECT_FALSE(Splash_dlg->isVisible());
}

TEST_F(Splash, AKeyThatTypesACharacterEndsItAtTheNextTick) {
    BeginStartSplash();
    Tick(2);
    // Keys that type nothing leave the bar as it is.
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_F5, Qt::Key_Shift}) QTest::keyClick(Splash_dlg, k);
    EXPECT_EQ(Splash_dlg->ProgressBar1->value(), 2);
    QTest::keyClick(Splash_dlg, Qt::Key_Escape);
    EXPECT_EQ(Splash_dlg->ProgressBar1->value(), 7);
    EXPECT_FALSE(Splash_dlg->SplashFinished);
    Tick(1);
    EXPECT_TRUE(Splash_dlg->SplashFinished);
}

TEST_F(Splash, TheAboutBoxShowsTheNameTheVersionOfTheBuildAndTheNotice) {
    BeginStartSplash();
    EXPECT_EQ(Splash_dlg->LbName->text(), "Morvanel");
    EXPECT_EQ(Splash_dlg->LbVersion->text(), MV_PROJECT_VERSION);
    EXPECT_TRUE(Splash_dlg->LbCopy->text().contains("Morvanel")) << Splash_dlg->LbCopy->text().toStdString();
    EXPECT_EQ(Splash_dlg->Label1->text(), "Version");
    EXPECT_TRUE(Splash_dlg->LbName->font().bold());
    EXPECT_EQ(Splash_dlg->LbName->font().families().value(0), "Comic Sans MS");
    EXPECT_EQ(Splash_dlg->LbName->font().pixelSize(), 37);
    EXPECT_FALSE(Splash_dlg->Image1->pixmap().isNull());
    EXPECT_EQ(Splash_dlg->Image1->pixmap().size(), QSize(720, 540));
    EXPECT_EQ(QFontInfo(Splash_dlg->LbName->font()).family(), "Comic Neue");
    EXPECT_TRUE(QFontInfo(Splash_dlg->LbName->font()).bold());

    // What the box looks like: the picture and dark text where the name and
    // the version stand.
    const QImage shot = Splash_dlg->grab().toImage();
    auto darkPixels = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(shot.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(darkPixels(Splash_dlg->LbName->geometry()), 200);
    EXPECT_GT(darkPixels(Splash_dlg->LbVersion->geometry()), 20);
    EXPECT_EQ(darkPixels(QRect(451, 330, 250, 200)), 0);  // white below the texts
    int blue = 0;
    for (int x = 60; x < 390; ++x) blue += shot.pixelColor(x, 13 + 470).blue() > 100 && shot.pixelColor(x, 13 + 470).red() < 80;
    EXPECT_GT(blue, 300);  // the lowest section's front edge
}

TEST_F(Splash, ABuildWithoutVersionResourceShowsQuestionMarks) {
    const bool before = SetVersionResourcePresent(false);
    Splash_dlg->FillVersionLabels();
    SetVersionResourcePresent(before);
    EXPECT_EQ(Splash_dlg->LbName->text(), "?.?");
    EXPECT_EQ(Splash_dlg->LbCopy->text(), "?.?");
    EXPECT_EQ(Splash_dlg->LbVersion->text(), "?");
    // A key the resource lacks.
    EXPECT_EQ(Splash_dlg->GetVersionString("CompanyName"), "?.?");
}

TEST_F(Splash, AfterTheSplashEachClickClosesTheAboutBoxWithoutBar) {
    ShowOnScreen();
    BeginStartSplash();
    Tick(8);
    EndStartSplash();
    const std::vector<QWidget*> targets = {Splash_dlg->Image1, Splash_dlg->LbName, Splash_dlg->Label1,
                                           Splash_dlg->LbVersion, Splash_dlg->LbCopy};
    for (QWidget* target : targets) {
        SCOPED_TRACE(target->objectName().toStdString());
        bool barShown = true, timerOn = true;
        QPoint centre;
        const int result = RunAbout(seam, d, [&] {
            barShown = Splash_dlg->ProgressBar1->isVisible();
            timerOn = Splash_dlg->Timer1->Enabled();
            centre = Splash_dlg->frameGeometry().center();
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_FALSE(Splash_dlg->isVisible());
        EXPECT_FALSE(barShown);
        EXPECT_FALSE(timerOn);
        EXPECT_LE((centre - d->frameGeometry().center()).manhattanLength(), 2);
    }
    // A right click closes nothing: the box waits for a left one.
    bool stillShown = false;
    RunAbout(seam, d, [&] {
        QTest::mouseClick(Splash_dlg->LbName, Qt::RightButton);
        stillShown = Splash_dlg->isVisible();
        Splash_dlg->LbName->Click();
    });
    EXPECT_TRUE(stillShown);
}

TEST_F(Splash, AfterAStartWithAFileTheFirstAboutBoxRunsTheDesignBar) {
    Rebuild({QStringLiteral("/nowhere/none.bin")});
    int maximum = 0, shownTicks = 0;
    bool barShown = false;
    QPoint centre;
    RunAbout(seam, d, [&] {
        barShown = Splash_dlg->ProgressBar1->isVisible();
        maximum = Splash_dlg->ProgressBar1->maximum();
        centre = Splash_dlg->frameGeometry().center();
        while (!Splash_dlg->SplashFinished && shownTicks < 20) {
            Tick(1);
            ++shownTicks;
        }
        Splash_dlg->LbCopy->Click();
    });
    EXPECT_TRUE(barShown);
    EXPECT_EQ(maximum, 5);
    EXPECT_EQ(Splash_dlg->ProgressBar1->value(), 5);
    EXPECT_EQ(shownTicks, 6);
    EXPECT_LE((centre - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 2);
    // The next box shows no bar.
    RunAbout(seam, d, [&] {
        barShown = Splash_dlg->ProgressBar1->isVisible();
        Splash_dlg->Image1->Click();
    });
    EXPECT_FALSE(barShown);
}
