// The controls keep the form library's rules on which settings fire events.
#include "platform/vcl.h"

#include "platform/colors.h"
#include "platform/seam.h"
#include "platform/types.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <utility>
#include <vector>

using namespace platform;

TEST(RadioGroup, SettingTheSelectionFromCodeRunsTheClickHandler) {
    QWidget host;
    TRadioGroup g("G", "Group", &host);
    int clicks = 0;
    g.OnClick = [&] { ++clicks; };
    EXPECT_EQ(g.ItemIndex(), -1);  // no selection at design
    g.SetItems({"a", "b", "c"});
    EXPECT_EQ(g.ItemIndex(), -1);
    g.SetItemIndex(0);
    EXPECT_EQ(clicks, 1);
    g.SetItemIndex(0);  // the same entry again: nothing changes
    EXPECT_EQ(clicks, 1);
    g.SetItemIndex(7);  // past the end: the last entry
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(g.Button(2)->isChecked());
    EXPECT_FALSE(g.Button(0)->isChecked());
    g.SetItemIndex(-1);  // no selection, no click
    EXPECT_EQ(g.ItemIndex(), -1);
    EXPECT_EQ(clicks, 2);
}

TEST(RadioGroup, EmptyingTheEntriesLeavesNoSelectionSoTheNextChoiceClicks) {
    QWidget host;
    TRadioGroup g("G", "", &host);
    g.SetItems({"Automatic", "Manual"});
    g.SetItemIndex(0);
    int clicks = 0;
    g.OnClick = [&] { ++clicks; };
    g.ClearItems();
    EXPECT_EQ(g.ItemIndex(), -1);
    g.AddItem("Automatic");
    g.AddItem("Manual");
    g.SetItemIndex(0);  // the same position as before, yet a new selection
    EXPECT_EQ(clicks, 1);
    g.SetItemIndex(5);
    EXPECT_EQ(g.ItemIndex(), 1);
    g.Button(0)->click();  // a user's click
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_EQ(clicks, 3);
}

TEST(Controls, WhichSettingsFromCodeFireEvents) {
    QWidget host;
    int fired = 0;
    TCheckBox check("C", "c", &host);
    check.OnClick = [&] { ++fired; };
    check.SetChecked(true);
    check.SetChecked(true);
    EXPECT_EQ(fired, 1);  // a check box clicks when its state changes
    fired = 0;
    TEdit edit("E", "", &host);
    edit.OnChange = [&] { ++fired; };
    edit.SetText("x");
    edit.SetText("x");
    EXPECT_EQ(fired, 1);  // an edit changes when its text does
    fired = 0;
    TComboBox combo("B", &host);
    combo.OnChange = [&] { ++fired; };
    combo.SetItems({"a", "b"});
    combo.SetItemIndex(1);
    EXPECT_EQ(fired, 0);  // a list set from code stays quiet
    EXPECT_EQ(combo.Text(), "b");
    TListBox list("L", &host);
    list.OnClick = [&] { ++fired; };
    list.SetItems({"a", "b"});
    list.SetItemIndex(1);
    EXPECT_EQ(fired, 0);
    TTrackBar bar("T", &host);
    bar.setRange(0, 10);
    bar.OnChange = [&] { ++fired; };
    bar.SetPosition(4);
    EXPECT_EQ(fired, 1);
}

TEST(Controls, RadioMenuItemsUncheckEachOther) {
    QWidget host;
    QMenu menu(&host);
    TMenuItem a("A", "a", &host), b("B", "b", &host);
    for (TMenuItem* m : {&a, &b}) {
        m->SetRadioItem(true, 1);
        menu.addAction(m);
    }
    a.SetChecked(true);
    b.Click();
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.Checked());
}

TEST(Controls, TimersRestartWhenSetAndFireOnDemand) {
    QObject owner;
    TTimer t("T", 1000, false, &owner);
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(t.Enabled());
    t.SetEnabled(true);
    EXPECT_TRUE(t.Enabled());
    t.SetInterval(50);
    EXPECT_EQ(t.Interval(), 50);
    t.Fire();
    EXPECT_EQ(ticks, 1);
}

TEST(Controls, ModalResultEndsAModalShow) {
    TForm f("F");
    TButton ok("Ok", "OK", &f);
    ok.OnClick = [&] { f.SetModalResult(1); };
    QMetaObject::invokeMethod(&ok, [&] { ok.click(); }, Qt::QueuedConnection);
    // Without an answerer the real modal loop runs; the queued click ends it.
    EXPECT_EQ(f.exec(), 1);
    EXPECT_EQ(f.ModalResult(), 1);
}

TEST(Controls, ClosingAModalFormIsACancel) {
    // The close box ends a modal show as the Cancel button would.
    TForm f("F");
    QMetaObject::invokeMethod(&f, [&] { f.close(); }, Qt::QueuedConnection);
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(f.ModalResult(), mrCancel);
    // A result set by the form still ends the show with that result.
    QMetaObject::invokeMethod(&f, [&] { f.SetModalResult(mrOk); }, Qt::QueuedConnection);
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(f.ModalResult(), mrOk);
}

TEST(Controls, TextsShowAsTheyStandNotAsMarkup) {
    // A label or status panel showing a file's path or text shows every
    // character of it, '<' and '&' included.
    QWidget host;
    const QString text = QStringLiteral("/data/<b>Fe</b>-<i>Ni</i>.bin");
    TLabel label("L", text, &host);
    TStatusBar bar("S", &host);
    bar.AddPanel(400);
    bar.SetPanelText(0, text);
    auto* panel = bar.findChild<QLabel*>("S_panel0");
    ASSERT_NE(panel, nullptr);
    for (QLabel* l : {static_cast<QLabel*>(&label), panel})
        EXPECT_GE(l->sizeHint().width(), QFontMetrics(l->font()).horizontalAdvance(text)) << l->objectName().toStdString();
}

// A filter of the "Text|*.ext" form, as Qt's file dialog expects it: each name
// once, followed by the patterns the filter applies.
TEST(FileFilters, EachNameShowsItsPatternsOnce) {
    const struct {
        const char* vcl;
        const char* qt;
    } cases[] = {
        {"Text|*.txt;*.log|All|*.*", "Text (*.txt *.log);;All (*.*)"},
        {"Isotherm (*.ter)|*.ter|Metafile|*.wmf", "Isotherm (*.ter);;Metafile (*.wmf)"},
        {"Fichier Ternaire 3D (*.T3D)|*.T3D", "Fichier Ternaire 3D (*.T3D)"},
        // Blanks around the parts, as the English open filter has them.
        {"Sorbex2 file (*.gra) |*.gra| Binary File (*.bin)|*.bin", "Sorbex2 file (*.gra);;Binary File (*.bin)"},
        // The patterns shown are those applied, whatever the name said.
        {"Binary (*.bin)|*.bin;*.BIN", "Binary (*.bin *.BIN)"},
        // Parentheses without patterns belong to the name.
        {"Tables (old)|*.tab", "Tables (old) (*.tab)"},
        {"|*.x", "*.x"},
    };
    for (const auto& c : cases) EXPECT_EQ(QtFilterFromVcl(QString::fromUtf8(c.vcl)), QString::fromUtf8(c.qt)) << c.vcl;
}

TEST(Controls, ColourBoxesListTheSixteenColoursAndRunNoHandlerFromCode) {
    QWidget host;
    TColorBox box("C", &host);
    const char* names[16] = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                             "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    const int colours[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                             clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    ASSERT_EQ(box.count(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(box.itemText(i), names[i]);
        EXPECT_EQ(box.itemData(i).toInt(), colours[i]);
    }
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    box.SetSelected(clTeal);
    EXPECT_EQ(box.currentText(), "Teal");
    EXPECT_EQ(box.Selected(), clTeal);
    box.SetSelected(0x123456);  // not listed: no entry, the value kept
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.Selected(), 0x123456);
    EXPECT_EQ(changes, 0);
    emit box.activated(9);  // the user picks Red
    EXPECT_EQ(box.Selected(), clRed);
    EXPECT_EQ(changes, 1);
    // Each entry shows a swatch of its colour in a black frame, in every box.
    TColorBox other("D", &host);
    for (int i = 0; i < 16; ++i) {
        for (const TColorBox* b : {&box, &other}) {
            const QImage swatch = b->itemIcon(i).pixmap(QSize(16, 12)).toImage();
            ASSERT_EQ(swatch.size(), QSize(16, 12));
            EXPECT_EQ(swatch.pixelColor(0, 0), QColor(Qt::black)) << names[i];
            EXPECT_EQ(swatch.pixelColor(8, 6), ToQColor(colours[i])) << names[i];
        }
    }
}

TEST(Controls, AnOwnerDrawnDropDownDrawsItsEntriesThroughItsHandler) {
    QWidget host;
    TComboBox box("C", &host);
    box.SetItems({"a", "b", "c"});
    std::vector<std::pair<int, int>> drawn;  // index, height
    box.SetOwnerDraw(16, [&](TCanvas&, int index, const TRect& r, bool) { drawn.emplace_back(index, r.Height()); });
    host.show();
    box.showPopup();
    ASSERT_TRUE(box.view()->isVisible());
    EXPECT_EQ(box.view()->sizeHintForRow(0), 16);
    drawn.clear();
    box.view()->viewport()->grab();
    box.hidePopup();
    ASSERT_FALSE(drawn.empty());
    std::vector<int> rows;
    for (const auto& [index, height] : drawn) {
        rows.push_back(index);
        EXPECT_EQ(height, 16);
    }
    for (int i = 0; i < 3; ++i) EXPECT_NE(std::find(rows.begin(), rows.end(), i), rows.end()) << i;
}

TEST(Controls, HidingATabKeepsThePageInFrontAndRunsNoHandler) {
    QWidget host;
    TPageControl pages("P", &host);
    TTabSheet* a = new TTabSheet("A", "a", &pages);
    TTabSheet* b = new TTabSheet("B", "b", &pages);
    TTabSheet* c = new TTabSheet("C", "c", &pages);
    c->SetTabVisible(false);  // before it joins its page control
    for (TTabSheet* p : {a, b, c}) pages.AddPage(p);
    int changes = 0;
    pages.OnChange = [&] { ++changes; };
    EXPECT_FALSE(pages.isTabVisible(2));
    pages.SetActivePage(b);
    a->SetTabVisible(false);
    EXPECT_EQ(pages.ActivePage(), b);
    b->SetTabVisible(false);  // also the tab of the page in front
    EXPECT_EQ(pages.ActivePage(), b);
    b->SetTabVisible(true);
    EXPECT_FALSE(a->TabVisible());
    EXPECT_FALSE(pages.isTabVisible(0));
    a->SetTabVisible(true);
    EXPECT_TRUE(pages.isTabVisible(0));
    EXPECT_EQ(changes, 0);
}

TEST(Controls, ASpeedButtonsCaptionColourLeavesItsDisabledLook) {
    QWidget host;
    TSpeedButton b("B", "Fe", &host);
    const QColor disabled = b.palette().color(QPalette::Disabled, QPalette::ButtonText);
    b.SetFontColor(clBlue);
    EXPECT_EQ(b.palette().color(QPalette::Active, QPalette::ButtonText), ToQColor(clBlue));
    EXPECT_EQ(b.palette().color(QPalette::Disabled, QPalette::ButtonText), disabled);
}

TEST(Controls, ACheckListsCheckHandlerActsOnTheEntryWhoseBoxWasClicked) {
    QWidget host;
    TCheckListBox list("L", &host);
    list.SetItems({"a", "b", "c"});
    for (int i = 0; i < 3; ++i) list.SetChecked(i, false);
    list.SetItemIndex(0);
    std::vector<std::pair<int, bool>> seen;
    list.OnClickCheck = [&] { seen.emplace_back(list.ItemIndex(), list.Checked(list.ItemIndex())); };
    // What the list view does when the user clicks the box of entry 2.
    list.item(2)->setCheckState(Qt::Checked);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(2, true));
    // Setting a mark from code runs nothing.
    list.SetChecked(1, true);
    EXPECT_EQ(seen.size(), 1u);
}

// Enter clicks the OK-kind button and Escape the cancel-kind one, from an
// edit as from the form; Enter on a focused button clicks that button; a form
// without such a button, or with it hidden or disabled, takes neither key.
TEST(Controls, EnterAndEscapeClickTheFormsOkAndCancelKindButtons) {
    const struct {
        int key;
        bool onButton;    // the focus on the plain button
        bool withKinds;   // the buttons carry their kinds
        bool disableThem;
        const char* clicked;
    } cases[] = {
        {Qt::Key_Return, false, true, false, "ok"},
        {Qt::Key_Enter, false, true, false, "ok"},
        {Qt::Key_Escape, false, true, false, "cancel"},
        {Qt::Key_Return, true, true, false, "apply"},
        {Qt::Key_Escape, true, true, false, "cancel"},
        {Qt::Key_Return, false, false, false, ""},
        {Qt::Key_Escape, false, false, false, ""},
        {Qt::Key_Return, false, true, true, ""},
        {Qt::Key_Escape, false, true, true, ""},
    };
    for (const auto& c : cases) {
        TForm f("F");
        TEdit edit("Edit", "", &f);
        TBitBtn ok("Ok", "OK", &f), apply("Apply", "Apply", &f), cancel("Cancel", "Cancel", &f);
        std::string clicked;
        ok.OnClick = [&] { clicked += "ok"; };
        apply.OnClick = [&] { clicked += "apply"; };
        cancel.OnClick = [&] { clicked += "cancel"; };
        if (c.withKinds) {
            ok.SetKind(TButtonKind::OK);
            cancel.SetKind(TButtonKind::Cancel);
        }
        ok.setEnabled(!c.disableThem);
        cancel.setEnabled(!c.disableThem);
        f.show();
        f.activateWindow();
        QWidget* target = c.onButton ? static_cast<QWidget*>(&apply) : &edit;
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        EXPECT_EQ(clicked, c.clicked) << "key " << c.key << (c.onButton ? " on a button" : " in an edit")
                                      << (c.withKinds ? "" : ", no kinds") << (c.disableThem ? ", disabled" : "");
        EXPECT_TRUE(f.isVisible()) << "the form closes only through its buttons' handlers";
    }
}

// A tag stays with its object: set, changed, 0 when never set, and gone with
// the object (an object made later at the same address has none).
TEST(Tags, BelongToTheirObjectUntilItIsDestroyed) {
    QObject kept;
    EXPECT_EQ(platform::Tag(&kept), 0);
    EXPECT_EQ(platform::Tag(nullptr), 0);
    platform::SetTag(&kept, 2500);
    EXPECT_EQ(platform::Tag(&kept), 2500);
    platform::SetTag(&kept, 2501);
    EXPECT_EQ(platform::Tag(&kept), 2501);
    // The later object is made in the same storage, so it has the same address.
    alignas(QObject) unsigned char storage[sizeof(QObject)];
    auto* gone = new (storage) QObject;
    platform::SetTag(gone, 7);
    EXPECT_EQ(platform::Tag(gone), 7);
    gone->~QObject();
    auto* next = new (storage) QObject;
    ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(gone));
    EXPECT_EQ(platform::Tag(next), 0);
    next->~QObject();
    EXPECT_EQ(platform::Tag(&kept), 2501);
}
