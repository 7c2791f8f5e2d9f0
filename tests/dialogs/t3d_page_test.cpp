// The ternary-3D page of the graph-property dialog, as a user sees it.
#include "diagram3d/ternaire3D.h"
#include "dialogs/properties_fixture.h"
#include "platform/vcl.h"
#include "shell/interf_diagram.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks the captions and layout of the ternary 3D page and what its controls write to TheModel.
// NextShow must come before Trac1Click: it sets the answer, true for OK and false for cancel, and
// may take a callback that works the controls while the dialog is up. Results leave the callback
// through captured locals and are checked after the click returns. Describe turns the model's
// authors and lines into one text, so that a stray or leftover edit shows as a difference.
const QString kTwoLines = QStringLiteral(MV_SOURCE_DIR "/tests/drive/two_lines.t3d");

class Ternary3DPage : public PropertiesTest {};

// Every label of `w`'s subtree whose caption is wider than the label, and
// every widget that reaches past its parent's right or bottom edge.
void CollectCut(const QWidget* w, QStringList& cut) {
    // Each child is compared with its direct parent, and the recursion at the end brings in the
    // deeper levels. A widget that is skipped takes its whole subtree with it.
    for (const QObject* o : w->children()) {
        const auto* c = qobject_cast<const QWidget*>(o);
        // The tab bar's own scroll buttons are the toolkit's.
        if (!c || c->isWindow() || qobject_cast<const QTabBar*>(c)) continue;
        const QString name = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                        : c->objectName();
        if (const auto* l = qobject_cast<const QLabel*>(c)) {
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->width())
                cut << QStringLiteral("caption \"%1\" in %2").arg(l->text(), w->objectName());
        }
        // right() is x + width - 1, so in a parent 100 wide a child may end at 99, while 100 is
        // already past the edge. Direct children of a tab widget are exempt, but its pages are
        // still searched.
        if (!qobject_cast<const QTabWidget*>(w) && (c->geometry().right() >= w->width() ||
                                                    c->geometry().bottom() >= w->height()))
            cut << QStringLiteral("%1 past the edge of %2").arg(name, w->objectName());
        CollectCut(c, cut);
    }
}

// The captions of the labels and group boxes under `w`, in the order made.
QStringList Captions(const QWidget* w) {
    QStringList out;
    for (const QObject* o : w->children()) {
        if (const auto* l = qobject_cast<const QLabel*>(o)) out << l->text();
        // A group's title comes before its contents. Labels inside other kinds of container are
        // not collected, since only group boxes are entered.
        if (const auto* g = qobject_cast<const QGroupBox*>(o)) {
            out << g->title();
            out << Captions(g);
        }
    }
    return out;
}

}  // namespace

TEST_F(Ternary3DPage, NoCaptionOrControlIsCutInEitherLanguage) {
    OpenFile(kTwoLines);
    for (int language : {0, 1}) {
        SCOPED_TRACE("language " + std::to_string(language));
        d->Language = language;
        d->ApplyLanguage(language);
        QStringList cut;
        NextShow(false, [&] {
            dlg->RadioGroupStyleT3D->SetItemIndex(2);
            // The pages take their size from the page control when it lays
            // them out, which a picture of the dialog makes it do.
            for (TTabSheet* page : {dlg->TabSheetAxesT3D, dlg->TabSheetBackGroungT3D, dlg->TabSheetLinesT3D,
                                    dlg->TabSheetPointT3D}) {
                dlg->PageControlT3D->SetActivePage(page);
                dlg->grab();
            }
            // children() includes the pages that are not in front, so one walk after all four have
            // been laid out covers them all.
            CollectCut(dlg->GroupBoxManuelT3D, cut);
        });
        d->Trac1Click();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(Ternary3DPage, InFrenchOnlyTheTaggedCaptionsAreTranslated) {
    d->Language = 1;
    d->ApplyLanguage(1);
    // Member pointers let the table name pages that are looked up in dlg only in the loop. The
    // English captions, such as Visibility and Color, are part of the expected result: translating
    // one would fail the test.
    const struct {
        TTabSheet* TDlgTableElement::*page;
        QString tab;
        QStringList captions;
    } cases[] = {
        {&TDlgTableElement::TabSheetAxesT3D, "Axes", {"Unité :", "Visibilité"}},
        {&TDlgTableElement::TabSheetBackGroungT3D, "Arrière-plan", {"Couleur"}},
        {&TDlgTableElement::TabSheetLinesT3D,
         "Lignes",
         {"Nom", "Visibility", "Style", "Epaisseur", "Color", "Lissage"}},
        {&TDlgTableElement::TabSheetPointT3D,
         "Points",
         {"Name", "Visibility", "Symbole", "Type", "Taille", "Couleur", "Contour", "Remplissage"}},
    };
    for (const auto& c : cases) {
        const TTabSheet* page = dlg->*c.page;
        SCOPED_TRACE(page->objectName().toStdString());
        EXPECT_EQ(page->Caption(), c.tab);
        EXPECT_EQ(Captions(page), c.captions);
    }
    EXPECT_EQ(dlg->GroupBoxManuelT3D->title(), QStringLiteral("Paramètres"));
}

namespace {

// An author's and a line's every field, to compare a model before and after.
std::string Describe(const ternaire3D& m) {
    // A field left out of this text would escape both tests that compare models, so a new editable
    // field has to be added here too.
    std::string out;
    for (const auto& [key, a] : m.GetAuthors())
        out += key + ":" + std::to_string(a.Shown) + std::to_string(a.Filled) + "," + std::to_string(a.EdgeColor) +
               "," + std::to_string(a.FillColor) + "," + std::to_string(a.Symbol) + "," + std::to_string(a.Size) +
               ";";
    for (const auto& l : m.GetExpLines())
        out += l->GetName() + ":" + std::to_string(l->GetColor()) + "," + std::to_string(l->GetEpaisseur()) + "," +
               std::to_string(l->GetStyle()) + "," + std::to_string(l->IsVisible()) +
               std::to_string(l->GetLissage()) + ";";
    return out;
}

// A user's choice of entry `index` in a list or colour box.
void Choose(QComboBox* box, int index) {
    // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so the
    // signal is sent by hand to reach the handlers tied to it.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace

TEST_F(Ternary3DPage, WithNoLineOrAuthorSelectedNoEditGoesAnywhere) {
    OpenFile(kTwoLines);
    // The lines and authors as a manual OK without edits leaves them.
    NextShow(true, [&] { dlg->RadioGroupStyleT3D->SetItemIndex(2); });
    d->Trac1Click();
    // The reference is taken after an OK without edits, so whatever that OK itself writes is not
    // mistaken for an effect of the edits below.
    const std::string before = Describe(TheModel);
    // Without this, two empty descriptions would compare equal and prove nothing.
    ASSERT_NE(before.find("SOLVUS"), std::string::npos);

    const struct {
        TComboBox* TDlgTableElement::*list;
        int entry;
    } edits[] = {
        {&TDlgTableElement::ComboBoxLignesVisiblesT3D, 0},
        {&TDlgTableElement::ComboBoxStyleLignesT3D, 3},
        {&TDlgTableElement::ComboBoxLignesEpaisseurT3D, 6},
        {&TDlgTableElement::ComboBoxLigneLissageT3D, 0},
        {&TDlgTableElement::ComboBoxFormePointT3D, 4},
        {&TDlgTableElement::ComboBoxTaillePointT3D, 4},
        {&TDlgTableElement::ComboBoxPointVisibleT3D, 0},
    };
    NextShow(true, [&] {
        dlg->RadioGroupStyleT3D->SetItemIndex(2);
        // Both name lists must start with nothing selected, or the edits below would have a
        // target. A failing ASSERT here leaves only the callback, not the test.
        ASSERT_EQ(dlg->ComboBoxNameLignesT3D->ItemIndex(), -1);
        ASSERT_EQ(dlg->ComboBoxNamePointT3D->ItemIndex(), -1);
        for (const auto& e : edits) Choose(dlg->*e.list, e.entry);
        for (TColorBox* box : {dlg->ColorBoxLignesT3D, dlg->ColorBoxPointArretesT3D, dlg->ColorBoxPointRemplissageT3D})
            Choose(box, 10);
    });
    d->Trac1Click();
    EXPECT_EQ(Describe(TheModel), before);
}

TEST_F(Ternary3DPage, AFileOpenedWhileTheDialogIsHiddenIsTheOneShownAndCommitted) {
    OpenFile(kTwoLines);
    // Edits by hand on the first file, cancelled.
    NextShow(false, [&] {
        dlg->RadioGroupStyleT3D->SetItemIndex(2);
        // The line is chosen before its colour, and the author before the size, because an edit
        // with no selection goes nowhere.
        Choose(dlg->ComboBoxNameLignesT3D, 1);
        Choose(dlg->ColorBoxLignesT3D, 10);
        Choose(dlg->ComboBoxNamePointT3D, 0);
        Choose(dlg->ComboBoxTaillePointT3D, 4);
    });
    d->Trac1Click();
    // Another file with one author and one line.
    const std::string path = MakeTempFolder() + "/one_line.t3d";
    WriteFile(path,
              "<HEAD>\r\nA-B-C\r\none line\r\nX K\r\nAL 27\r\nCU 63.5\r\nZN 65.4\r\n500 1000\r\n"
              "<DOMAIN>\r\nMONOPHASE\r\nFCC_A1\r\n500\r\n0.8 0.1 0.1 0 0 0\r\n0.1 0.8 0.1 0 0 0\r\n"
              "0.1 0.1 0.8 0 0 0\r\n1000\r\n0.8 0.1 0.1 0 0 0\r\n0.1 0.8 0.1 0 0 0\r\n0.1 0.1 0.8 0 0 0\r\n"
              "</DOMAIN>\r\n<PTS>\r\nDUPONT 0.6 0.2 0.2 600\r\n</PTS>\r\n"
              "<LINE>\r\nOnly\r\n0.7 0.2 0.1 900\r\n0.5 0.3 0.2 800\r\n</LINE>\r\n");
    OpenFile(QString::fromStdString(path));
    // Taken before the dialog is shown, so the OK below has to leave the model just as the reader
    // filled it; a colour or size left over from the first file would break the match.
    const std::string asRead = Describe(TheModel);
    QStringList lines, authors;
    NextShow(true, [&] {
        dlg->RadioGroupStyleT3D->SetItemIndex(2);
        lines = dlg->ComboBoxNameLignesT3D->Items();
        authors = dlg->ComboBoxNamePointT3D->Items();
    });
    d->Trac1Click();
    EXPECT_EQ(lines, QStringList{QStringLiteral("ONLY")});
    EXPECT_EQ(authors, QStringList{QStringLiteral("NON RENSEIGNE 1")});
    EXPECT_EQ(Describe(TheModel), asRead);
}
