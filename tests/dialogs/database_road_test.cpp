// The database road: an index fills the table and the list, the chosen system's
// data file is found in the index's folder tree and loaded.
#include "diagram2d/TDiagramGraph.h"
#include "dialogs/properties_fixture.h"
#include "shell/interf_diagram.h"
#include "shell/interf_liste.h"
#include "shell/language.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

class DatabaseRoad : public PropertiesTest {
protected:
    void SetUp() override {
        PropertiesTest::SetUp();
        index = Database(
            "Al-Cu-Mg-Zn\r\n"
            "\r\n"
            "Al-Cu-Mg   one section\r\n"
            "   \r\n"
            "cu-zn\ttwo sections\r\n"
            "Mg-Zn\r\n"
            "..\r\n"
            "Zn-Mg\r\n");
        folder = index.substr(0, index.size() - 4);
        WriteFile(folder + "/AL/cu/MG/one.ter", Section("Al-Cu-Mg"));  // another case than the index
        WriteFile(folder + "/Cu/Zn/a.ter", Section("Cu-Zn"));
        WriteFile(folder + "/Cu/Zn/b.ter", Section("Cu-Zn"));
        ::mkdir((folder + "/Mg").c_str(), 0700);
        ::mkdir((folder + "/Mg/Zn").c_str(), 0700);
        ::mkdir((folder + "/Mg/Zn/fake.ter").c_str(), 0700);  // a folder, not a data file
        WriteFile(folder + "/../escape.ter", Section("Al-Cu-Mg"));
        WriteFile(folder + "/Zn/Mg/refused.ter", "not a section\r\n");
        NextShow(false);
        OpenFile(QString::fromStdString(index));
        seam.Clear();
    }
    // Properties > OK with list entry `entry` picked.
    void Choose(int entry) {
        NextShow(true, [this, entry] {
            dlg->PhasesCheckListBox->SetItemIndex(entry);
            dlg->PhasesCheckListBoxClick();
        });
        d->TB_ListeClick();
    }
    QString Panel() const { return d->StatusBar->PanelText(0); }
    bool NoDataFileBox() const {
        for (const QString& m : seam.Messages())
            if (m == MessageText(d->LanguageFile, 30001)) return true;
        return false;
    }
    std::string index, folder;
};

}  // namespace

TEST_F(DatabaseRoad, TheIndexFillsTheTableAndTheList) {
    EXPECT_TRUE(d->DatabaseLoaded);
    EXPECT_EQ(d->DatabasePath.toStdString(), index);
    EXPECT_EQ(dlg->PropertiesMode, 2);
    // Lines holding no word add no system; a trailing comment is not read.
    EXPECT_EQ(dlg->PhasesCheckListBox->Items(), QStringList({"Al-Cu-Mg", "cu-zn", "Mg-Zn", "..", "Zn-Mg"}));
    EXPECT_TRUE(d->TB_Element->isEnabled());
    EXPECT_TRUE(d->TB_Liste->isEnabled());
}

TEST_F(DatabaseRoad, OneDataFileLoadsAtOnceAndKeepsWhatItsReaderRead) {
    Choose(0);
    EXPECT_EQ(Panel().toStdString(), folder + "/AL/cu/MG/one.ter");
    EXPECT_EQ(dlg->PropertiesMode, 3);
    EXPECT_EQ(seam.Count(Request::Modal), 1);  // the dialog; no file choice
    // The load's reset emptied the title edit: the reader's title stays.
    EXPECT_EQ(d->Graph->Title, "Al-Cu-Mg");
    EXPECT_EQ(d->DlgOpenDiag.FileName.toStdString(), index);
}

TEST_F(DatabaseRoad, SeveralDataFilesAreChosenInTheFileChoiceDialog) {
    NextShow(true, [this] {
        dlg->PhasesCheckListBox->SetItemIndex(1);
        dlg->PhasesCheckListBoxClick();
    });
    seam.ExpectModal(mrOk, [](QWidget*) { DlgListe->ListeFichier->SetItemIndex(1); });
    d->TB_ListeClick();
    EXPECT_EQ(DlgListe->ListeFichier->count(), 2);
    EXPECT_EQ(Panel().toStdString(), folder + "/Cu/Zn/" + DlgListe->ListeFichier->item(1)->text().toStdString());
    EXPECT_EQ(dlg->PropertiesMode, 3);
}

TEST_F(DatabaseRoad, NoDataFileShowsTheBoxAndKeepsTheMode) {
    // A missing system folder, a folder named like a data file, a name that
    // would leave the database's tree, a file the reader refuses.
    for (int entry : {2, 3, 4}) {
        SCOPED_TRACE(entry);
        seam.Clear();
        Choose(entry);
        EXPECT_EQ(dlg->PropertiesMode, 2);
        EXPECT_EQ(NoDataFileBox(), entry != 4);
    }
    EXPECT_EQ(Panel().toStdString(), folder + "/Zn/Mg/refused.ter");  // the refused file was read
}

TEST_F(DatabaseRoad, CancelledChoiceDoesNotReloadOnTheNextOk) {
    Choose(0);
    ASSERT_EQ(dlg->SelectedSystem, 0);
    d->Graph->Title = "page settings";
    // The element page opened, another system picked, then Cancel.
    NextShow(false, [this] {
        EXPECT_EQ(dlg->SelectedSystem, -1);
        dlg->PhasesCheckListBox->SetItemIndex(1);
        dlg->PhasesCheckListBoxClick();
    });
    d->TB_ElementClick();
    EXPECT_EQ(dlg->SelectedSystem, 0);
    EXPECT_EQ(dlg->PhasesCheckListBox->ItemIndex(), 0);
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Al-Cu-Mg");
    // Properties > OK: the same system, nothing reloaded.
    seam.Clear();
    NextShow(true);
    d->Trac1Click();
    EXPECT_FALSE(dlg->SystemChanged);
    EXPECT_EQ(d->Graph->Title, "page settings");
    EXPECT_EQ(seam.Count(Request::Modal), 1);
    // An OK in the element page always reloads.
    NextShow(true);
    d->TB_ElementClick();
    EXPECT_TRUE(dlg->SystemChanged);
    EXPECT_EQ(d->Graph->Title, "Al-Cu-Mg");
}

TEST_F(DatabaseRoad, AnIndexThatCannotBeReadLeavesTheTableAsItWas) {
    const auto states = dlg->ElementState;
    const QStringList systems = dlg->PhasesCheckListBox->Items();
    const std::string dir = MakeTempFolder();
    WriteFile(dir + "/nofolder.dia", "Fe-Ni\r\nFe-Ni\r\n");
    WriteFile(dir + "/empty.dia", "");
    WriteFile(dir + "/empty/.keep", "");
    for (const char* name : {"/nofolder.dia", "/empty.dia"}) {
        OpenFile(QString::fromStdString(dir + name));
        EXPECT_FALSE(d->LastReadResult) << name;
        EXPECT_FALSE(d->DatabaseLoaded) << name;
        EXPECT_EQ(dlg->ElementState, states) << name;
        EXPECT_EQ(dlg->PhasesCheckListBox->Items(), systems) << name;
    }
    EXPECT_EQ(seam.Count(Request::Modal), 0);
}
