// The graph-property dialog makes its pages on first need: a start and the
// loads of 2D files leave them unmade, and once made (by a show, or by any
// use of a control) they hold exactly what a dialog made with its form holds
// after the same starts, loads and language switches.
#include "dialogs/u_table_element.h"
#include "diagram2d/dialog_stores.h"
#include "platform/encoding.h"
#include "support/forms_fixture.h"
#include "shell/interf_diagram.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QString Join(const QStringList& items) { return items.join(QLatin1Char('|')); }

// Every named control of the dialog with what it shows, one line each (in
// sorted order: controls remade by a refill come last in the form's list).
QStringList Controls(TDlgTableElement* dlg) {
    QStringList lines{QStringLiteral("title ") + dlg->windowTitle()};
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        const QString parent = w->parentWidget() ? w->parentWidget()->objectName() : QString();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || parent.startsWith(QLatin1String("qt_")))
            continue;
        QString line = QStringLiteral("%1 %2 in %3 enabled %4 hidden %5 tip %6 |")
                           .arg(QString::fromLatin1(w->metaObject()->className()), name, parent)
                           .arg(w->isEnabled())
                           .arg(w->isHidden())
                           .arg(w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) line += l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) line += e->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
            line += QStringLiteral("%1 at %2 '%3'").arg(Join(items)).arg(c->currentIndex()).arg(c->currentText());
        }
        if (auto* c = qobject_cast<TColorBox*>(w)) line += QStringLiteral(" colour %1").arg(c->Selected());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            line += QStringLiteral("%1 checked %2 down %3").arg(b->text()).arg(b->isChecked()).arg(b->isDown());
        if (auto* g = qobject_cast<TRadioGroup*>(w))
            line += QStringLiteral("%1: %2 at %3").arg(g->Caption(), Join(g->Items())).arg(g->ItemIndex());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            line += g->title();
        if (auto* t = qobject_cast<TTabSheet*>(w))
            line += QStringLiteral("%1 tab %2").arg(t->Caption()).arg(t->TabVisible());
        if (auto* p = qobject_cast<TPageControl*>(w))
            line += p->ActivePage() ? p->ActivePage()->objectName() : QStringLiteral("none");
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                line += l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? "+" : "-");
            line += QStringLiteral(" row %1").arg(l->currentRow());
        }
        lines << line;
    }
    std::sort(lines.begin() + 1, lines.end());
    return lines;
}

// What PullStore and the readers leave in the dialog's store.
std::string Store() {
    const TableElementStore& t = Stores().table;
    std::string s = t.LabelSysteme + "|" + std::to_string(t.UniteXIndex) + "|" + std::to_string(t.UniteYIndex) +
                    "|" + t.Title1 + "|" + t.Title2 + "|" + std::to_string(t.UnitIndex) + "|" + t.TitreTransition +
                    "|" + t.CommentTransition + "|" + t.TitreAxeTempTransition + "|" +
                    std::to_string(t.UniteTempTransitionIndex) + "|";
    for (const auto& n : t.TransitionLineNames) s += n + ",";
    return s;
}

// The lines only one of `a` and `b` holds, marked with the side.
std::string Differences(const QStringList& a, const QStringList& b) {
    std::string out;
    for (const QString& l : a)
        if (!b.contains(l)) out += "early: " + l.toStdString() + "\n";
    for (const QString& l : b)
        if (!a.contains(l)) out += "late:  " + l.toStdString() + "\n";
    return out;
}

std::string Example(const char* name) { return std::string(MV_SOURCE_DIR) + "/examples/" + name; }

class PagesOnFirstNeed : public FormsTest {
protected:
    struct Session {
        QStringList afterLoads, afterShow;
        std::string store;
        bool builtByLoads = false;
    };
    // A start in `language`, the loads of `files`, then a switch to `switchTo`
    // (-1 none), with the pages made right after the forms (`early`) or left
    // to the first need; then what the pages show, and after the show that
    // opening the dialog runs.
    Session Run(bool early, int language, const std::vector<std::string>& files, int switchTo) {
        WriteFile(SettingsFile(), "[global]\r\nLangue=" + std::to_string(language) + "\r\n");
        Rebuild();
        TDlgTableElement* dlg = DlgTableElement;
        if (early) dlg->EnsurePages();
        Start();
        for (const std::string& f : files) OpenFile(QString::fromStdString(f));
        if (switchTo >= 0) d->ApplyLanguage(switchTo);
        Session s;
        s.builtByLoads = dlg->PagesBuilt();
        s.store = Store();
        dlg->EnsurePages();
        s.afterLoads = Controls(dlg);
        dlg->FormShow();
        s.afterShow = Controls(dlg);
        return s;
    }
};

TEST_F(PagesOnFirstNeed, LateBuiltPagesShowWhatEarlyBuiltOnesShow) {
    const std::string bin = Example("eutectic.bin"), pha = Example("transitions.pha"), gra = Example("ag_cu.gra"),
                      section = Example("bi_pb_sn_400K.gra"), ter = Example("bi_pb_sn_420K.ter");
    const struct {
        int language;
        std::vector<std::string> files;
        int switchTo;
    } cases[] = {
        {1, {}, -1},
        {0, {bin}, -1},
        {1, {bin}, -1},
        // The transition chart's titles and unit, held while the pages wait,
        // go back into the store at the next load.
        {1, {pha, bin}, -1},
        {0, {bin, pha, bin}, -1},
        {1, {bin, pha}, -1},
        {1, {gra, section, bin}, -1},
        // A ternary section's load applies the isotherm page, which makes the pages.
        {0, {ter}, -1},
        // A switch after the start makes the pages in the new language.
        {1, {bin}, 0},
        {0, {pha}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + ", " + std::to_string(c.files.size()) +
                     " files, switch " + std::to_string(c.switchTo));
        const Session early = Run(true, c.language, c.files, c.switchTo);
        const Session late = Run(false, c.language, c.files, c.switchTo);
        EXPECT_EQ(late.builtByLoads, c.switchTo >= 0 || c.files == std::vector<std::string>{ter});
        EXPECT_EQ(late.store, early.store);
        EXPECT_EQ(Differences(early.afterLoads, late.afterLoads), "");
        EXPECT_EQ(Differences(early.afterShow, late.afterShow), "");
        EXPECT_EQ(late.afterShow.size(), early.afterShow.size());
    }
}

TEST_F(PagesOnFirstNeed, StartsWithBinaryTransitionAndGraphFilesLeaveThemUnmade) {
    for (const char* f : {"eutectic.bin", "transitions.pha", "ag_cu.gra", "ag_cu.luk", "bi_pb_sn_400K.gra"}) {
        SCOPED_TRACE(f);
        Rebuild();
        Start();
        OpenFile(QString::fromStdString(Example(f)));
        EXPECT_TRUE(d->LastReadResult);
        EXPECT_FALSE(DlgTableElement->PagesBuilt());
    }
}

TEST_F(PagesOnFirstNeed, AnyUseOfAControlOrAShowMakesThePages) {
    Start();
    OpenFile(QString::fromStdString(Example("eutectic.bin")));
    TDlgTableElement* dlg = DlgTableElement;
    ASSERT_FALSE(dlg->PagesBuilt());
    // A control member reads as the control's pointer, made on the spot.
    EXPECT_EQ(dlg->UniteXComboBox->objectName(), QStringLiteral("UniteXComboBox"));
    EXPECT_TRUE(dlg->PagesBuilt());
    EXPECT_EQ(dlg->ElementButtons.size(), 118u);

    Rebuild();
    Start();
    dlg = DlgTableElement;
    EXPECT_EQ(DlgTableElement->ElementButtons.size(), 118u);

    Rebuild();
    Start();
    dlg = DlgTableElement;
    dlg->show();
    EXPECT_TRUE(dlg->PagesBuilt());
    // Made before the form went on screen, the controls show with it.
    EXPECT_TRUE(dlg->PageControl1->isVisible());
    EXPECT_TRUE(dlg->ValiderSpeedButton->isVisible());
    dlg->hide();
}

}  // namespace
