// The open road: File > Open, recent files, drops, hand-off names, the load
// dispatcher's failures and the database road's folder search.
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/profile.h"
#include "shell/interf_diagram.h"
#include "shell/interf_liste.h"
#include "shell/language.h"
#include "support/forms_fixture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
using platform::Request;

namespace {

// Fixture for tests that open files: each starts with the form already shown and a temporary
// folder of its own. Its helpers write input files, choose a system in the element table and read
// back the recent files as they stand in the settings file, so tests check what was stored and not
// just the menu.
class OpenRoad : public FormsTest {
protected:
    // The base set-up runs before Start, and the folder is made last because only the tests' own
    // files need it.
    void SetUp() override {
        FormsTest::SetUp();
        Start();
        dir = MakeTempFolder();
    }
    // A file of kind 0: opening it loads nothing but walks the whole road.
    QString Text(const char* name, const std::string& body = "hello\r\n") {
        const std::string path = dir + "/" + name;
        WriteFile(path, body);
        return QString::fromStdString(path);
    }
    // A database index at base/base.dia whose system `system` is chosen.
    void ChooseSystem(const std::string& base, const char* system) {
        // The index file's name also leads to the data: base/base.dia with the system Al-Cu is
        // searched in base/base/Al/Cu.
        d->DlgOpenDiag.FileName = QString::fromStdString(base + "/base.dia");
        DlgTableElement->PhasesCheckListBox->SetItems({system});
        DlgTableElement->PhasesCheckListBox->SetItemIndex(0);
    }
    // A ternary section the reader takes.
    static std::string Section() {
        // The three elements of the system line each have a line of their own below, and the block
        // is closed. A header cut short is refused, as the last test shows.
        return "<HEAD>\r\nAl-Cu-Mg\r\nIsothermal section\r\nX K\r\nAl 26.98\r\nCu 63.55\r\nMg 24.305\r\n"
               "700\r\n</HEAD>\r\n";
    }
    std::string Recent(int i) {
        char key[8];
        // Two digits with a leading zero: 3 gives F_03. The buffer has room for this and the
        // closing zero, and snprintf would cut anything longer.
        std::snprintf(key, sizeof key, "F_%02d", i);
        return GetPrivateProfileString("Historique", key, "<none>", SettingsFile());
    }
    // Has no closing slash; whoever builds a path adds it.
    std::string dir;
};

}  // namespace

TEST_F(OpenRoad, FileOpenOfAnUnknownKindShowsItsPathAndEntersTheRecentFiles) {
    const QString f = Text("notes.txt");
    // The answer has to be queued before the click, since the dialog asks for it during the call.
    seam.ExpectOpenFile(f);
    d->Ouvrir1Click();
    EXPECT_EQ(d->StatusBar->PanelText(0), f);
    EXPECT_EQ(d->DlgOpenDiag.FileName, f);
    EXPECT_EQ(Recent(0), f.toStdString());
    EXPECT_EQ(d->F_Recents->Count(), 1);
    EXPECT_TRUE(d->F_Recents->isEnabled());
    EXPECT_EQ(d->F_Recents->Items(0)->Caption(), f);
    // The dialog's starting folder receives the whole path, file name included.
    EXPECT_EQ(d->DlgOpenDiag.InitialDir, f);
    // Kind 0 has no reader, so the result stays false although nothing went wrong and no message
    // is due.
    EXPECT_FALSE(d->LastReadResult);
    // The load enabled what every load enables.
    EXPECT_TRUE(d->Trac1->isEnabled());
    EXPECT_TRUE(d->Voir1->isEnabled());
}

TEST_F(OpenRoad, CancelledOpenDialogOpensNothing) {
    d->Ouvrir1Click();  // the seam answers Cancel
    // Shows that the dialog was really asked; without this the test would also pass if the click
    // did nothing.
    EXPECT_EQ(seam.Count(Request::OpenFile), 1);
    EXPECT_EQ(Recent(0), "<none>");
}

TEST_F(OpenRoad, ReopeningMovesAFileToTheTopAndAnEleventhDropsTheOldest) {
    std::vector<QString> files;
    for (int i = 0; i < 11; ++i) files.push_back(Text(("f" + std::to_string(i) + ".txt").c_str()));
    // Ten files fill the list. The newest is on top, so slot i holds files[9 - i].
    for (int i = 0; i < 10; ++i) d->OpenDataFile(files[i]);
    EXPECT_EQ(Recent(0), files[9].toStdString());
    EXPECT_EQ(Recent(9), files[0].toStdString());

    // files[3] stood in slot 6. It moves to slot 0, slots 0 to 5 shift down by one, and slots 7 to
    // 9 stay, which is why files[0] is still last.
    d->OpenDataFile(files[3]);
    EXPECT_EQ(Recent(0), files[3].toStdString());
    EXPECT_EQ(Recent(1), files[9].toStdString());
    EXPECT_EQ(Recent(9), files[0].toStdString());

    // An eleventh name pushes every entry down one slot: files[0] falls out of slot 9 and files[1]
    // takes its place.
    d->OpenDataFile(files[10]);
    EXPECT_EQ(Recent(0), files[10].toStdString());
    EXPECT_EQ(Recent(9), files[1].toStdString());
    // Each slot is searched, so the dropped file cannot have survived further up.
    for (int i = 0; i < 10; ++i) EXPECT_NE(Recent(i), files[0].toStdString());
    EXPECT_EQ(d->F_Recents->Count(), 10);
}

TEST_F(OpenRoad, RecentFilesMatchWithoutRegardToCaseAndCloseGaps) {
    const QString f = Text("Data.txt");
    // The list is written by hand with F_01 and F_02 missing and the path in capitals. Opening the
    // file must match F_03 despite the case, put the path as given in slot 0 and close the gap by
    // moving /x/a.bin to slot 1.
    WriteFile(SettingsFile(), "[Historique]\r\nF_00=/x/a.bin\r\nF_03=" + f.toUpper().toStdString() + "\r\n");
    d->OpenDataFile(f);
    EXPECT_EQ(Recent(0), f.toStdString());
    EXPECT_EQ(Recent(1), "/x/a.bin");
    EXPECT_EQ(Recent(2), "<none>");
    // A key beyond the new list keeps what it held.
    EXPECT_EQ(Recent(3), f.toUpper().toStdString());
}

TEST_F(OpenRoad, ARecentItemOpensItsFile) {
    const QString f = Text("a.txt");
    const QString g = Text("b.txt");
    d->OpenDataFile(f);
    d->OpenDataFile(g);
    ASSERT_EQ(d->F_Recents->Count(), 2);
    // The second file was opened last and is on top, so item 1 is the first file. Choosing it goes
    // through the whole road again and brings it back to slot 0.
    d->F_Recents->Items(1)->Click();
    EXPECT_EQ(d->StatusBar->PanelText(0), f);
    EXPECT_EQ(Recent(0), f.toStdString());
}

TEST_F(OpenRoad, HandOffFilesOpenMaximisedOutsideTheRecentFilesWithAnEmptyPanel) {
    const QString f = Text("TempDia.bin", "<HEAD>\r\n");
    // Filled in beforehand, so that its being emptied can be seen.
    d->DlgOpenDiag.InitialDir = "/somewhere";
    d->OpenDataFile(f);
    // The state is a set of flags, so the bit is tested and not the whole value.
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(d->StatusBar->PanelText(0).isEmpty());
    EXPECT_TRUE(d->DlgOpenDiag.InitialDir.isEmpty());
    EXPECT_EQ(Recent(0), "<none>");
    // The items of this menu are set when it opens, so it is opened before its entry is read.
    d->Voir1Click();
    EXPECT_FALSE(d->Donnees1->isEnabled());
}

TEST_F(OpenRoad, PictureNamesStayOutOfTheRecentFiles) {
    d->OpenDataFile(Text("shot.bmp"));
    EXPECT_EQ(Recent(0), "<none>");
    EXPECT_TRUE(d->StatusBar->PanelText(0).isEmpty());
}

TEST_F(OpenRoad, AnUnreadableFileIsReportedAndTheProgramGoesOn) {
    const QString missing = QString::fromStdString(dir + "/missing.bin");
    seam.ExpectOpenFile(missing);
    // Through the event loop, as a menu click arrives.
    QMetaObject::invokeMethod(d, [this] { d->Ouvrir1Click(); }, Qt::QueuedConnection);
    // Runs the queued click. The exception leaves the click inside the event loop, where the
    // application turns it into a report instead of passing it to the test.
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.Count(Request::ExceptionReport), 1);
    // The start and the end of the message are fixed; the words between them are left open.
    EXPECT_TRUE(seam.Messages()[0].startsWith("Cannot open file \"" + missing + "\""));
    EXPECT_TRUE(seam.Messages()[0].endsWith("."));
    // Nothing after the failed read ran.
    EXPECT_EQ(Recent(0), "<none>");
    // The program still answers.
    d->OpenDataFile(Text("ok.txt"));
    EXPECT_EQ(Recent(0), dir + "/ok.txt");
}

TEST_F(OpenRoad, AFolderGivenAsFileIsAnUnreadableFile) {
    // Called directly, the road throws to its caller. This path names nothing that exists, while
    // the next one is a real folder with a known extension. On POSIX systems a folder can be
    // opened for reading, so a successful open alone does not prove a file.
    EXPECT_THROW(d->OpenDataFile(QString::fromStdString(MakeTempFolder() + "/x.bin")), EFOpenError);
    const std::string folder = MakeTempFolder() + "/d.bin";
    ::mkdir(folder.c_str(), 0700);
    EXPECT_THROW(d->OpenDataFile(QString::fromStdString(folder)), EFOpenError);
}

TEST_F(OpenRoad, AnEmptyFileStopsTheLoadWithAMessage) {
    d->OpenDataFile(Text("empty.bin", ""));
    EXPECT_TRUE(d->FileLines->empty());
    // The kind follows from the extension and is set even though no line was read.
    EXPECT_EQ(d->CurrentKind, fkBin);
    EXPECT_FALSE(d->LastReadResult);
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0],
              QString::fromStdString("Le fichier " + dir + "/empty.bin n'a pas pu être lu : le fichier est vide."));
    // Unlike a file that cannot be opened, an empty one does not throw: the road runs to its end
    // and the file is listed.
    EXPECT_EQ(Recent(0), dir + "/empty.bin");
}

TEST_F(OpenRoad, DropsOfUnsupportedOrSeveralFilesAreRefused) {
    const struct {
        QStringList files;
        const char* message;
    } cases[] = {
        {{"/x/README"}, "L'extension  n'est pas supportée."},
        {{"/x/a.png"}, "L'extension .png n'est pas supportée."},
        {{"/x.bin/readme"}, "L'extension  n'est pas supportée."},
        {{"/x/a.bin", "/x/b.bin"}, "On ne peut pas ouvrir plusieurs fichiers à la fois."},
    };
    for (const auto& c : cases) {
        // A known name is put in place for each case, so that a refusal which still changed it
        // would show.
        d->DlgOpenDiag.FileName = "/kept.bin";
        seam.Clear();
        // None of these paths exists, so the answer comes from the names alone. In /x.bin/readme
        // the dot belongs to the folder and gives no extension; two files are refused although
        // .bin is a supported one.
        d->HandleDropFiles(c.files);
        ASSERT_EQ(seam.Messages().size(), 1u);
        EXPECT_EQ(seam.Messages()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(seam.Seen()[0].type, MsgDlgType::Information);
        EXPECT_EQ(d->DlgOpenDiag.FileName, "/kept.bin");
    }
    EXPECT_EQ(Recent(0), "<none>");
}

TEST_F(OpenRoad, DropsOfKnownOrPartialExtensionsReachTheOpenRoad) {
    // ".t" is a piece of a listed extension: it passes and, being of kind 0, loads nothing.
    const QString partial = Text("x.t");
    d->HandleDropFiles({partial});
    EXPECT_TRUE(seam.Messages().empty());
    EXPECT_EQ(d->DlgOpenDiag.FileName, partial);
    EXPECT_EQ(Recent(0), partial.toStdString());
    // Capitals must not matter: Y.BIN is taken as the same kind as y.bin. Its one line keeps it
    // from being an empty file.
    const QString upper = Text("Y.BIN", "#\r\n");
    d->HandleDropFiles({upper});
    EXPECT_EQ(d->CurrentKind, fkBin);
    EXPECT_EQ(Recent(0), upper.toStdString());
}

TEST_F(OpenRoad, TheDatabaseRoadSearchesTheSystemsFolder) {
    const std::string base = MakeTempFolder();
    WriteFile(base + "/base.dia", "Al-Cu-Mg\r\nAl-Cu\r\n");
    // The choice stays in force for all the steps below; what changes between them is the content
    // of the system's folder.
    ChooseSystem(base, "Al-Cu");

    // No data file: the error box, and nothing loads.
    EXPECT_FALSE(d->LoadDatabaseSystem());
    ASSERT_EQ(seam.Seen().size(), 1u);
    EXPECT_EQ(seam.Seen()[0].kind, Request::MessageBox);
    EXPECT_EQ(seam.Seen()[0].text, MessageText(d->LanguageFile, 30001));
    EXPECT_EQ(seam.Seen()[0].caption, MessageText(d->LanguageFile, 30000));
    // The mask keeps the icon bits of the flags, so the check does not depend on which buttons the
    // box shows.
    EXPECT_EQ(seam.Seen()[0].flags & 0xF0, unsigned(MB_ICONERROR));

    // One data file loads at once.
    WriteFile(base + "/base/Al/Cu/one.ter", Section());
    // Forgets the error box, so that the counts that follow belong to this load.
    seam.Clear();
    EXPECT_TRUE(d->LoadDatabaseSystem());
    EXPECT_EQ(d->StatusBar->PanelText(0).toStdString(), base + "/base/Al/Cu/one.ter");
    EXPECT_EQ(d->CurrentKind, fkTer);
    // With a single candidate there is nothing to choose, so no dialog may appear.
    EXPECT_EQ(seam.Count(Request::Modal), 0);
    // The database road neither renames the open dialog's file nor adds a recent file.
    EXPECT_EQ(d->DlgOpenDiag.FileName.toStdString(), base + "/base.dia");
    EXPECT_EQ(Recent(0), "<none>");

    // Several: the file-choice dialog; Cancel loads nothing.
    WriteFile(base + "/base/Al/Cu/two.LUK", "y\r\n");
    seam.ExpectModal(mrCancel);
    EXPECT_FALSE(d->LoadDatabaseSystem());
    // The capitals in two.LUK do not keep it out of the search. The list can still be read after
    // Cancel because the dialog object outlives its showing.
    EXPECT_EQ(DlgListe->ListeFichier->count(), 2);
    EXPECT_EQ(DlgListe->ListeFichier->item(0)->text(), "two.LUK");  // *.luk comes first
    // OK with the second entry loads it.
    seam.ExpectModal(mrOk, [](QWidget*) { DlgListe->ListeFichier->SetItemIndex(1); });
    // Entry 1 is one.ter. It is selected while the dialog is up, so the load must read the choice
    // after the dialog closes.
    EXPECT_TRUE(d->LoadDatabaseSystem());
    EXPECT_EQ(d->StatusBar->PanelText(0).toStdString(), base + "/base/Al/Cu/one.ter");
}

TEST_F(OpenRoad, TheDatabaseRoadReportsABadRangeNumber) {
    const std::string base = MakeTempFolder();
    // A data file is present, so the road gets past its search and as far as the range edits.
    WriteFile(base + "/base/Fe/Ni/a.ter", Section());
    ChooseSystem(base, "Fe-Ni");
    DlgTableElement->EchelleXCheckBox->SetChecked(true);
    // A comma is no decimal sign here. The other edit holds a valid number, so this text alone
    // must cause the error.
    DlgTableElement->MinXEdit->SetText("0,2");
    DlgTableElement->MaxXEdit->SetText("1");
    EXPECT_THROW(d->LoadDatabaseSystem(), EConvertError);
}

TEST_F(OpenRoad, APathWithALineBreakLeavesTheRecentFilesAsTheyWere) {
    // A file name may hold line breaks here; written into the settings file it
    // would plant lines of its own (a recent entry, another section).
    const QString before = Text("before.txt");
    d->OpenDataFile(before);
    // The whole settings file is compared, so a planted line is noticed wherever it lands, even
    // under another section.
    const std::string settings = ReadFile(SettingsFile());
    // The first name carries line feeds and would add a recent entry; the second uses carriage
    // returns alone and would open another section. Both files exist and open normally, so it is
    // the name that keeps them off the list.
    for (const char* name : {"a\nF_05=planted\n.txt", "b\r[global]\rEditeur_texte=planted\r.txt"}) {
        d->OpenDataFile(Text(name));
        EXPECT_EQ(ReadFile(SettingsFile()), settings);
        EXPECT_EQ(Recent(0), before.toStdString());
        EXPECT_EQ(Recent(1), "<none>");
        EXPECT_EQ(d->F_Recents->Count(), 1);
    }
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(OpenRoad, ABadRangeNumberIsReportedInTheOrderOfTheEdits) {
    const std::string base = MakeTempFolder();
    WriteFile(base + "/base/Fe/Ni/a.ter", Section());
    ChooseSystem(base, "Fe-Ni");
    DlgTableElement->EchelleXCheckBox->SetChecked(true);
    DlgTableElement->EchelleYCheckBox->SetChecked(true);
    // The edits are read as X minimum, X maximum, Y minimum, Y maximum, and the first bad one is
    // named. In the last row both b and c are bad, and b is reported because the X maximum comes
    // earlier.
    const struct {
        const char *minX, *maxX, *minY, *maxY, *reported;
    } cases[] = {
        {"a", "b", "0", "1", "a"},
        {"0", "1", "c", "d", "c"},
        {"0", "b", "c", "1", "b"},
    };
    for (const auto& c : cases) {
        DlgTableElement->MinXEdit->SetText(c.minX);
        DlgTableElement->MaxXEdit->SetText(c.maxX);
        DlgTableElement->MinYEdit->SetText(c.minY);
        DlgTableElement->MaxYEdit->SetText(c.maxY);
        // Caught by hand, not with EXPECT_THROW, because the text of the error has to be compared.
        try {
            d->LoadDatabaseSystem();
            // Reached only if the load returned without throwing.
            ADD_FAILURE() << "no error for " << c.reported;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + c.reported + "' is not a valid floating point value");
        }
    }
}

TEST_F(OpenRoad, ADropIsOpenedOnceTheDropHasEnded) {
    // The drag's source waits for the drop to end: a message box or a long
    // load must not run inside it.
    auto* mime = new QMimeData;
    // Two files give a refusal, whose message is easy to watch for and needs nothing on disk.
    mime->setUrls({QUrl::fromLocalFile("/x/a.bin"), QUrl::fromLocalFile("/x/b.bin")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The drop is accepted and over, yet no message has appeared: the work is still waiting in the
    // event loop, and the next call lets it run.
    EXPECT_TRUE(seam.Messages().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0], QString::fromUtf8("On ne peut pas ouvrir plusieurs fichiers à la fois."));
    // The drag events only point to the data and do not own it, so the test frees it once they are
    // done with.
    delete mime;
}

TEST_F(OpenRoad, ARecentItemChosenInItsMenuOpensItsFile) {
    // The menu is rebuilt while its own item's choice runs.
    const QString f = Text("a.txt");
    const QString g = Text("b.txt");
    d->OpenDataFile(f);
    d->OpenDataFile(g);
    QMenu* menu = d->F_Recents->SubMenu();
    menu->popup(QPoint(50, 50));
    QCoreApplication::processEvents();
    // Highlighting the entry and sending Return takes the menu's own route to a choice, where the
    // item's click is delivered from inside the menu's event handling.
    menu->setActiveAction(d->F_Recents->Items(1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->StatusBar->PanelText(0), f);
    EXPECT_EQ(Recent(0), f.toStdString());
    // The rebuilt list must hold the same two files in their new order. The items are fetched
    // again from the menu, as those from before the choice may be gone.
    ASSERT_EQ(d->F_Recents->Count(), 2);
    EXPECT_EQ(d->F_Recents->Items(0)->Caption(), f);
}

TEST_F(OpenRoad, EveryRefusedFileIsNamedInOneMessageWithWhatTheReaderMissed) {
    // The length is given because the text holds zero bytes: two for the mark and two for each of
    // eight characters make 18. Without it the string would end at the first zero, after three
    // bytes.
    const std::string utf16("\xFF\xFE<\0H\0E\0A\0D\0>\0\r\0\n\0", 18);
    // Each body fails at a different step: text that is not plain, tags in small letters, which do
    // not count as tags, a header never closed, and a sound header followed by an open block.
    const struct {
        const char* name;
        std::string body;
        const char* reason;  // "" for a reader that gives none
    } cases[] = {
        {"utf16.bin", utf16, " : ce n'est pas un fichier texte."},
        {"lower.bin", "<head>\r\nA-B\r\nc\r\nX K\r\nA 1\r\nB 1\r\n</head>\r\n", " : pas de bloc <HEAD>."},
        {"cut.ter", "<HEAD>\r\nA-B-C\r\n", " : bloc <HEAD> incomplet."},
        {"open.bin",
         "<HEAD>\r\nA-B\r\nc\r\nX K\r\nA 1\r\nB 1\r\n</HEAD>\r\n<BIBLIO>\r\nK1 Name\r\nx\r\n",
         " : bloc <BIBLIO> non fermé."},
        // A reader that says nothing of why still gets the message.
        {"chart.pha", "anything\r\n", "."},
    };
    for (const auto& c : cases) {
        // Messages pile up across cases, so the count of one holds only after this.
        seam.Clear();
        const QString path = Text(c.name, c.body);
        d->OpenDataFile(path);
        EXPECT_FALSE(d->LastReadResult) << c.name;
        ASSERT_EQ(seam.Messages().size(), 1u) << c.name;
        // The reason carries its own separator: " : " and the words, or just a full stop when the
        // reader gives none.
        EXPECT_EQ(seam.Messages()[0], "Le fichier " + path + " n'a pas pu être lu" + QString::fromUtf8(c.reason))
            << c.name;
        // The road after the dispatcher goes on as for any file.
        EXPECT_EQ(d->StatusBar->PanelText(0), path);
        EXPECT_EQ(Recent(0), dir + "/" + c.name);
    }
}
