// The settings file: what a first start reads, what closing writes, and when.
#include "platform/profile.h"
#include "shell/interf_diagram.h"
#include "shell/u_diag_pref.h"
#include "platform/utiles.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {
// The tests compare the settings file with the form at two moments, the start and the close. To
// check reading, a test writes the file, calls Start and looks at the form and the preferences
// dialog; to check writing, it changes the form, calls CloseAndDestroy and reads the keys back
// through Get. The fixture already holds a form when a test begins, but the settings are taken at
// Start, so a file written before that call counts. A further start within one test needs Rebuild
// first.
std::string Get(const std::string& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "<missing>", file);
}
}  // namespace

using Settings = FormsTest;

TEST_F(Settings, FirstStartUsesTheDefaults) {
    Start();
    EXPECT_EQ(d->Language, 1);
    EXPECT_EQ(d->x(), 100);
    EXPECT_EQ(d->y(), 100);
    EXPECT_EQ(d->width(), 700);
    EXPECT_EQ(d->height(), 410);
    // Checked with ASSERT because the lines below index the list. Entries are stored as
    // name=value, with letters A to P for indexes 0 to 15, so index 7 is ColorH.
    ASSERT_EQ(d->ColorDialog1.CustomColors.size(), 16u);
    EXPECT_EQ(d->ColorDialog1.CustomColors[0], "ColorA=DDEBFF");
    EXPECT_EQ(d->ColorDialog1.CustomColors[7], "ColorH=C0D8D6");
    EXPECT_EQ(d->ColorDialog1.CustomColors[15], "ColorP=87B4B0");
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "notepad.exe");
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex(), 0);
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex(), 0);
    // A stored horizontal choice 0 means the coarsest step, in effect from the start.
    EXPECT_TRUE(seam.Messages().empty());
    // The folder is the user's own, not shared.
    struct stat st {};
    ASSERT_EQ(::stat(SettingsFolder().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: all rights for the owner, none
    // for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(d->IniPath.toStdString(), SettingsFile());
}

TEST_F(Settings, StoredValuesAreReadAtStart) {
    WriteFile(SettingsFile(),
              "[global]\r\nLangue=0\r\nEditeur_texte=/usr/bin/gedit\r\n[Form]\r\nTop=40\r\nLeft=30\r\n"
              "Height=500\r\nWidth=800\r\n[ColorDialog]\r\nColorB=123456\r\n[Parametres]\r\nMaillage3D_H=3\r\n"
              "Maillage3D_V=2\r\n");
    Start();
    EXPECT_EQ(d->Language, 0);
    // Left is the x position and Top the y position; the different values 30 and 40 would reveal a
    // swap.
    EXPECT_EQ(d->x(), 30);
    EXPECT_EQ(d->y(), 40);
    EXPECT_EQ(d->width(), 800);
    EXPECT_EQ(d->height(), 500);
    EXPECT_EQ(d->ColorDialog1.CustomColors[1], "ColorB=123456");
    // Only ColorB is in the file: each colour falls back on its own, so its neighbour keeps the
    // default.
    EXPECT_EQ(d->ColorDialog1.CustomColors[2], "ColorC=C8FFCC");
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "/usr/bin/gedit");
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_H->ItemIndex(), 3);
    EXPECT_EQ(DlgDiagPref->RadioGroupMaillage3D_V->ItemIndex(), 2);
}

TEST_F(Settings, NonNumericValuesFallBackToTheirDefaults) {
    WriteFile(SettingsFile(), "[global]\r\nlangue=en\r\n[Form]\r\nTop=high\r\nWidth=\r\n");
    Start();
    EXPECT_EQ(d->Language, 1);
    EXPECT_EQ(d->y(), 100);
    // The Width key is present but empty, which counts as not numeric: the default 700 is used,
    // not 0.
    EXPECT_EQ(d->width(), 700);
}

TEST_F(Settings, CloseWritesWhatTheTableSays) {
    Start();
    // Four different numbers, so that a value written under the wrong key shows: x 20 goes to
    // Left, y 30 to Top.
    d->move(20, 30);
    d->resize(640, 420);
    DlgDiagPref->EditOuvrirTxt->SetText("/opt/editor");
    DlgDiagPref->RadioGroupMaillage3D_H->SetItemIndex(4);
    d->ColorDialog1.CustomColors[0] = "ColorA=ABCDEF";
    CloseAndDestroy();
    const std::string f = SettingsFile();
    EXPECT_EQ(Get(f, "Form", "Top"), "30");
    EXPECT_EQ(Get(f, "Form", "Left"), "20");
    EXPECT_EQ(Get(f, "Form", "Height"), "420");
    EXPECT_EQ(Get(f, "Form", "Width"), "640");
    EXPECT_EQ(Get(f, "Form", "InitMax"), "0");
    // The entry is split at its equals sign: the name becomes the key and only the digits are
    // stored as the value.
    EXPECT_EQ(Get(f, "ColorDialog", "ColorA"), "ABCDEF");
    EXPECT_EQ(Get(f, "ColorDialog", "ColorP"), "87B4B0");
    EXPECT_EQ(Get(f, "Parametres", "Maillage3D_H"), "4");
    // A choice nobody touched is written as well, with the value in effect.
    EXPECT_EQ(Get(f, "Parametres", "Maillage3D_V"), "0");
    EXPECT_EQ(Get(f, "global", "Editeur_texte"), "/opt/editor");
    EXPECT_EQ(Get(f, "global", "Langue"), "1");
}

TEST_F(Settings, MaximisedCloseWritesInitMaxAndKeepsTheStoredBounds) {
    WriteFile(SettingsFile(), "[Form]\r\nTop=11\r\nLeft=12\r\nHeight=300\r\nWidth=400\r\n");
    ShowOnScreen();
    // Without a maximised window the close would write its bounds, and the checks below would test
    // another case.
    ASSERT_TRUE(d->isMaximized());
    CloseAndDestroy();
    const std::string f = SettingsFile();
    EXPECT_EQ(Get(f, "Form", "InitMax"), "1");
    // The size of the maximised window must not replace these four, or the normal bounds would be
    // lost for later starts.
    EXPECT_EQ(Get(f, "Form", "Top"), "11");
    EXPECT_EQ(Get(f, "Form", "Left"), "12");
    EXPECT_EQ(Get(f, "Form", "Height"), "300");
    EXPECT_EQ(Get(f, "Form", "Width"), "400");
}

TEST_F(Settings, ClosingBeforeTheFormWasShownWritesNothing) {
    WriteFile(SettingsFile(), "[Form]\r\nTop=11\r\n");
    // Start was not called, so the form has not taken over the stored values; writing now would
    // put its own in their place.
    CloseAndDestroy();
    // Compares the whole file, so an added key would fail the test as much as a changed one.
    EXPECT_EQ(ReadFile(SettingsFile()), "[Form]\r\nTop=11\r\n");
}

TEST_F(Settings, ASettingsFolderThatIsALinkIsNotTrusted) {
    // A folder planted as a symbolic link (to somebody else's files) is refused:
    // reported once, defaults used, nothing written there.
    const std::string elsewhere = MakeTempFolder();
    WriteFile(elsewhere + "/morvanel.ini", "[global]\r\nEditeur_texte=/tmp/evil.sh\r\n");
    // The fixture's form goes first, as its settings folder is about to be replaced; Rebuild then
    // creates one that meets the link.
    TearDown();
    std::filesystem::remove_all(SettingsFolder());
    // symlink fails if the path exists, which is why the folder was removed just before.
    ASSERT_EQ(::symlink(elsewhere.c_str(), SettingsFolder().c_str()), 0);
    Rebuild();
    Start();
    EXPECT_EQ(DlgDiagPref->EditOuvrirTxt->Text(), "notepad.exe");
    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Votre répertoire temporaire n'est pas accessible. "
                                          "Veuillez contacter votre administrateur système."));
    CloseAndDestroy();
    // The close must leave the file behind the link byte for byte as it was, and the next check
    // requires that no second file appeared beside it.
    EXPECT_EQ(ReadFile(elsewhere + "/morvanel.ini"), "[global]\r\nEditeur_texte=/tmp/evil.sh\r\n");
    EXPECT_FALSE(std::ifstream(elsewhere + "/morvanel.eng").good());
}

TEST_F(Settings, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
    Start();
    // A folder in place of the file: no write can replace it, even as root.
    ::unlink(SettingsFile().c_str());
    // mkdir needs the name to be free, hence the unlink before it.
    ASSERT_EQ(::mkdir(SettingsFile().c_str(), 0700), 0);
    // Drops what was reported earlier, so the count below covers the close alone.
    seam.Clear();
    CloseAndDestroy();
    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The message must name the path, so that the user can tell which file failed.
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(SettingsFile()))) << messages[0].toStdString();
}

TEST_F(Settings, StoredBoundsLargerThanTheScreenOrOffItGiveWayToTheDesignBounds) {
    // The largest 32-bit int: adding a width or height to it would overflow, so the bounds check
    // has to cope with such values.
    const char* const big = "2147483647";
    const struct {
        const char *top, *left, *height, *width;
        // Size and position are judged separately, each as a pair. Height 300 with width -5 gives
        // the design size 700 by 410 but keeps the position 30, 40; top 40 with an impossible left
        // gives position 100, 100 but keeps the size 300 by 200. With left -150 and width 300,
        // half the window is still on the screen.
        QRect shown;
    } cases[] = {
        {"40", "30", big, big, QRect(30, 40, 700, 410)},
        {"40", "30", "300", "-5", QRect(30, 40, 700, 410)},
        {"-100000", "-100000", "200", "300", QRect(100, 100, 300, 200)},
        {big, big, big, big, QRect(100, 100, 700, 410)},
        {"40", "-2147483648", "200", "300", QRect(100, 100, 300, 200)},
        // Partly off the screen but on it: kept as stored.
        {"40", "-150", "200", "300", QRect(-150, 40, 300, 200)},
    };
    for (const auto& c : cases) {
        // Each row needs a form that has not started yet, and the file must be in place before
        // Start reads it.
        Rebuild();
        WriteFile(SettingsFile(), std::string("[Form]\r\nTop=") + c.top + "\r\nLeft=" + c.left + "\r\nHeight=" +
                                      c.height + "\r\nWidth=" + c.width + "\r\n");
        Start();
        EXPECT_EQ(QRect(d->x(), d->y(), d->width(), d->height()), c.shown) << c.top << " " << c.left;
    }
    // What closing writes back is the window as it was.
    CloseAndDestroy();
    // These are the values of the last row: a position partly off the screen survives the close
    // unchanged.
    EXPECT_EQ(Get(SettingsFile(), "Form", "Left"), "-150");
    EXPECT_EQ(Get(SettingsFile(), "Form", "Width"), "300");
}

TEST_F(Settings, TheFileIsReadOnceAtStartAndKeptInStepWithTheWrites) {
    // Much that the program does not know, kept line for line.
    std::string foreign = "; kept\r\n[Other]\r\n";
    for (int i = 0; i < 2000; ++i) foreign += "k" + std::to_string(i) + " = v\r\n";
    WriteFile(SettingsFile(), foreign + "[FORM]\r\nWIDTH=321\r\n[global]\r\nlangue=0\r\n");
    // The counter runs on across tests, so only differences from this value mean anything.
    const size_t before = ProfileFileReads();
    Start();
    EXPECT_EQ(ProfileFileReads() - before, 1u);
    // The file spells these names [FORM], WIDTH and langue: sections and keys are matched without
    // regard to case.
    EXPECT_EQ(d->width(), 321);
    EXPECT_EQ(d->Language, 0);

    // Writes (recent files, language) and the reads after them use the copy held.
    d->AddRecentFile("/data/one.bin");
    d->ApplyLanguage(1);
    // The menu is emptied and built again, so the entry found below comes from the stored list and
    // not from the item added before.
    d->ClearRecentMenu();
    d->BuildRecentMenu();
    ASSERT_EQ(d->F_Recents->Count(), 1);
    EXPECT_EQ(d->F_Recents->Items(0)->Caption(), "/data/one.bin");
    CloseAndDestroy();
    EXPECT_EQ(ProfileFileReads() - before, 1u);

    // On disk: every write there, every other line as it was.
    const std::string text = ReadFile(SettingsFile());
    // The comment, the unknown section and its 2000 keys, spaces around the equals sign included,
    // must still open the file unchanged.
    EXPECT_EQ(text.substr(0, foreign.size()), foreign);
    EXPECT_NE(text.find("[FORM]\r\nWIDTH=321\r\n"), std::string::npos);
    // The new language replaces the value on the existing line, which keeps its lower-case key.
    EXPECT_NE(text.find("langue=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("F_00=/data/one.bin\r\n"), std::string::npos);

    // A change made by another program is seen.
    WriteFile(SettingsFile(), "[global]\r\nLangue=0\r\nEditeur_texte=vi\r\n");
    EXPECT_EQ(Get(SettingsFile(), "global", "Editeur_texte"), "vi");
    // One more read and no more: the outside change makes the held copy out of date, and the Get
    // above loads the file again.
    EXPECT_EQ(ProfileFileReads() - before, 2u);
}
