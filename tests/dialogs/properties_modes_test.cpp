// Which pages the graph-property dialog shows for each kind of file, in front
// and with which buttons, and how the localised lists read.
#include "diagram2d/TDiagramGraph.h"
#include "dialogs/properties_fixture.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Opens files of several kinds through the main window, records in a Seen what the dialog offers
// while it is up, and compares that with a table. Look runs in the function given to NextShow,
// after the dialog's show and before Cancel, so it reads the pages as a user would meet them. That
// function must be queued before the action that opens the dialog. The other tests cover state
// that outlives a show: whether a page is enabled, the requested page and the chosen units.
struct Seen {
    QStringList tabs;  // pages whose tab shows
    QString front;
    bool ok = false, apply = false;
    QStringList styles;  // the style group of the page in front
    int style = -1;
    QString grid0, name0;
};

// Only the page in front is read for styles and list texts. Elsewhere the fields keep their
// defaults, style -1 and empty strings, and the case table expects just that.
Seen Look(TDlgTableElement* dlg) {
    Seen s;
    for (TTabSheet* p : {dlg->TabSheet1, dlg->TabSheet2, dlg->TabSheet3, dlg->TabSheet4, dlg->TabSheet5,
                         dlg->TabSheetT3D})
        if (p->TabVisible()) s.tabs << p->objectName();
    // Needs an active page, so it is called only during a show.
    s.front = dlg->PageControl1->ActivePage()->objectName();
    s.ok = dlg->ValiderSpeedButton->isEnabled();
    // isHidden tells the button's own state; isVisible would also depend on the dialog's window
    // being on the screen.
    s.apply = dlg->AppliquerSpeedButton->isEnabled() && !dlg->AppliquerSpeedButton->isHidden();
    TRadioGroup* group = s.front == "TabSheet3" ? dlg->autoCol_B
                         : s.front == "TabSheet4" ? dlg->autoCol
                         : s.front == "TabSheetT3D" ? dlg->RadioGroupStyleT3D
                                                     : nullptr;
    if (group) {
        s.styles = group->Items();
        s.style = group->ItemIndex();
    }
    if (s.front == "TabSheet3") s.grid0 = dlg->gridVisible_B->itemText(0);
    if (s.front == "TabSheet4") {
        s.grid0 = dlg->gridVisible->itemText(0);
        s.name0 = dlg->monoName->currentText();
        // One name stands for all five lists, so the other four are checked against it here.
        // EXPECT is required: ASSERT returns from the function without a value, which does not
        // compile in one that returns a Seen.
        for (TComboBox* c : {dlg->biName, dlg->triName, dlg->lineName, dlg->ptName})
            EXPECT_EQ(c->currentText(), s.name0) << c->objectName().toStdString();
    }
    return s;
}

class DialogModes : public PropertiesTest {};

}  // namespace

TEST_F(DialogModes, EachKindShowsItsPagesInTheCurrentLanguage) {
    const std::string db = Database("Al-Cu-Mg\r\nAl-Cu-Mg\r\n");
    const struct Case {
        int language;
        const char* file;  // relative to examples/, or "db" for the index
        int pageButton;    // 0 Properties, 1 element button, 2 list button
        int mode;
        QStringList tabs;
        const char* front;
        bool ok, apply;
        // -1 when the page in front has no style group; the style checks are then skipped.
        int style;
        const char *grid0, *name0;
    } cases[] = {
        {0, "eutectic.bin", 0, 0, {"TabSheet3"}, "TabSheet3", true, false, 2, "True", ""},
        {1, "eutectic.bin", 0, 0, {"TabSheet3"}, "TabSheet3", true, false, 2, "Vrai", ""},
        {0, "bi_pb_sn_450K.ter", 0, 4, {"TabSheet4"}, "TabSheet4", true, true, 0, "True", "All"},
        {1, "bi_pb_sn_450K.ter", 0, 4, {"TabSheet4"}, "TabSheet4", true, true, 0, "Vrai", "Tout"},
        {0, "bi_pb_sn.t3d", 0, 6, {"TabSheetT3D"}, "TabSheetT3D", true, true, 0, "", ""},
        {1, "db", 1, 2, {"TabSheet1", "TabSheet2"}, "TabSheet1", false, false, -1, "", ""},
        {0, "db", 2, 2, {"TabSheet1", "TabSheet2"}, "TabSheet2", false, false, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " language " + std::to_string(c.language));
        d->Language = c.language;
        d->ApplyLanguage(c.language);
        Seen seen;
        const QString path = c.file == std::string("db") ? QString::fromStdString(db)
                                                         : QStringLiteral(MV_SOURCE_DIR "/examples/") + c.file;
        // Here the load itself shows the dialog, so the answer has to be queued before OpenFile.
        // In the other cases it is queued after the load, just before the button.
        if (c.pageButton == 1) NextShow(false, [&] { seen = Look(dlg); });  // the index opens the element page
        OpenFile(path);
        ASSERT_EQ(dlg->PropertiesMode, c.mode);
        if (c.pageButton != 1) {
            NextShow(false, [&] { seen = Look(dlg); });
            if (c.pageButton == 2) d->TB_ListeClick();
            else d->Trac1Click();
        }
        // Shows that the queued function was used; without it, seen would hold nothing but
        // defaults.
        EXPECT_EQ(seam.Pending(), 0u);
        EXPECT_EQ(seen.tabs, c.tabs);
        EXPECT_EQ(seen.front.toStdString(), c.front);
        EXPECT_EQ(seen.ok, c.ok);
        EXPECT_EQ(seen.apply, c.apply);
        if (c.style >= 0) {
            // The expected texts come from the language file in use, so the same check serves both
            // languages.
            EXPECT_EQ(seen.styles, QStringList({MessageText(d->LanguageFile, 30033), MessageText(d->LanguageFile, 30034),
                                                MessageText(d->LanguageFile, 30035)}));
            EXPECT_EQ(seen.style, c.style);
        }
        EXPECT_EQ(seen.grid0.toStdString(), c.grid0);
        EXPECT_EQ(seen.name0.toStdString(), c.name0);
        // Closing clears the requested page, so the next show does not inherit it from this case.
        EXPECT_EQ(dlg->PageToOpen, 0);
    }
}

TEST_F(DialogModes, ADisabledPageOfAnEarlierShowTakesInputAgain) {
    // The database pages hide and disable the 3D page; a 3D file shown next
    // must still be editable.
    NextShow(false);
    // Opening the index shows the dialog, which uses up the Cancel queued above.
    OpenFile(QString::fromStdString(Database("Al-Cu\r\nAl-Cu\r\n")));
    OpenFile(QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn.t3d"));
    // Starts as false, so the test also fails if the show never runs.
    bool enabled = false;
    NextShow(false, [&] { enabled = dlg->TabSheetT3D->isEnabled() && dlg->TabSheetT3D->TabVisible(); });
    d->Trac1Click();
    EXPECT_TRUE(enabled);
}

TEST_F(DialogModes, OkAndApplyOnTheHiddenDialogAct) {
    // The tool-bar commands press OK and Apply without a show: nothing closes,
    // and the request of a page is cleared as after any close.
    OpenFile(QStringLiteral(MV_SOURCE_DIR "/examples/bi_pb_sn.t3d"));
    // Set by hand to a value other than 0, so that the clearing can be seen. Apply gets its own
    // value below, because OK has already cleared this one.
    dlg->PageToOpen = 2;
    dlg->ValiderSpeedButtonClick();
    EXPECT_EQ(dlg->PageToOpen, 0);
    EXPECT_FALSE(dlg->isVisible());
    dlg->PageToOpen = 1;
    dlg->AppliquerSpeedButtonClick();
    EXPECT_EQ(dlg->PageToOpen, 0);
}

TEST_F(DialogModes, TheUnitListsKeepTheirChoiceAcrossALanguageSwitch) {
    dlg->UniteXComboBox->SetItemIndex(3);
    dlg->UniteYComboBox->SetItemIndex(2);
    d->Language = 0;
    d->ApplyLanguage(0);
    EXPECT_EQ(dlg->UniteXComboBox->ItemIndex(), 3);
    // The index alone could survive on a list that was never translated. The text shows that entry
    // 3 now reads in language 0.
    EXPECT_EQ(dlg->UniteXComboBox->Text(), "%w - Mass percent");
    EXPECT_EQ(dlg->UniteYComboBox->ItemIndex(), 2);
    EXPECT_EQ(dlg->UniteYComboBox->Text(), "t/°F - Temperature");
    // The whole list is compared, in order: index 2 is the third entry, the °F one that the Y list
    // shows above.
    EXPECT_EQ(dlg->UniteTempTransitionComboBox->Items(),
              QStringList({"T/K - Temperature", "t/°C - Temperature", "t/°F - Temperature"}));
}
