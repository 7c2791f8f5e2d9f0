// The periodic table and the system list: the 118 element buttons, pushing
// elements to name a system, incompatible elements, and picking a system from
// the list by mouse and keyboard.
#include "dialogs/element_table.h"
#include "dialogs/properties_fixture.h"
#include "platform/canvas.h"
#include "platform/types.h"
#include "shell/interf_diagram.h"

#include <QPainter>
#include <QTest>
#include <set>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Drives the properties dialog with simulated mouse and key events and reads back the element
// states, labels, list and defaults. An index text begins with the line of known elements and each
// later line is a system, so list entry 0 is the text's second line. Pushing buttons leads to a
// listed system and choosing an entry pushes its buttons; both end in the same state array, label
// and check mark. The state digits are 0 unknown, 1 available, 2 pushed and 3 incompatible. Tests
// that push or click call OpenIndex first, which leaves the dialog on screen.
class SystemSelection : public PropertiesTest {
protected:
    // Opens an index (its show runs the mode switch) and shows the dialog on
    // screen so that the test can click it.
    void OpenIndex(const std::string& text) {
        // The dialog's answer has to be set up before the file is opened, because opening an index
        // shows the dialog. A failing ASSERT below leaves only this helper; the calling test goes
        // on.
        NextShow(false);
        OpenFile(QString::fromStdString(Database(text)));
        ASSERT_TRUE(d->DatabaseLoaded);
        dlg->show();
        dlg->PageControl1->SetActivePage(dlg->TabSheet1);
        QCoreApplication::processEvents();
    }
    TSpeedButton* Button(const char* symbol) {
        for (TSpeedButton* b : dlg->ElementButtons)
            if (b->Caption() == symbol) return b;
        ADD_FAILURE() << symbol;
        return nullptr;
    }
    // A button's tag is the atomic number, counted from 1, while ElementState is counted from 0:
    // Fe has tag 26 and its state is at index 25.
    int State(const char* symbol) { return dlg->ElementState[static_cast<size_t>(Tag(Button(symbol)) - 1)]; }
    void Push(const char* symbol) { QTest::mouseClick(Button(symbol), Qt::LeftButton); }
    std::string States(std::initializer_list<const char*> symbols) {
        std::string s;
        for (const char* e : symbols) s += std::to_string(State(e));
        return s;
    }
    QPoint Entry(int i, int x) {
        // The rectangle is in the viewport's coordinates, so clicks go to list->viewport(). An x
        // of 5 falls on the check strip, an x of 60 on the text.
        const QRect r = dlg->PhasesCheckListBox->visualItemRect(dlg->PhasesCheckListBox->item(i));
        return QPoint(x, r.center().y());
    }
    // Counts the runs of the list's handler behind each of its events.
    int CountRuns(const std::function<void()>& act) {
        TCheckListBox* list = dlg->PhasesCheckListBox;
        int n = 0;
        // n adds up all four events, so a result of 1 means that the gesture ran one handler once,
        // whichever event carried it. The wrappers still call the saved handlers, so the dialog
        // reacts as usual.
        const auto click = list->OnClick, check = list->OnClickCheck, dbl = list->OnDblClick;
        const auto key = list->OnKeyPress;
        list->OnClick = [&] { ++n, click(); };
        list->OnClickCheck = [&] { ++n, check(); };
        list->OnDblClick = [&] { ++n, dbl(); };
        list->OnKeyPress = [&](QChar c) { ++n, key(c); };
        act();
        // The wrappers hold references to n and the saved handlers, all locals of this call; left
        // in place they would dangle after the return.
        list->OnClick = click, list->OnClickCheck = check, list->OnDblClick = dbl, list->OnKeyPress = key;
        return n;
    }
};

}  // namespace

TEST_F(PropertiesTest, TheTableHoldsTheElementsInTheirPlaces) {
    ASSERT_EQ(dlg->ElementButtons.size(), 118u);
    ASSERT_EQ(dlg->SymbolList.size(), 118u);
    // 18 columns of 30 pixels make 540, so the offset centres the table on its page. Iron, at
    // column 7 and row 3, starts at x = 210 + offset and y = 3 * 30 + 16 = 106.
    const int offset = (dlg->TabSheet1->width() - 540) / 2;
    const struct {
        int z;
        const char *symbol, *hint;
        int column, row;
    } cases[] = {
        {1, "H", "Hydrogen [1]", 0, 0},      {2, "He", "Helium [2]", 17, 0},
        {26, "Fe", "Iron [26]", 7, 3},       {57, "La", "Lanthanum [57]", 2, 5},
        {58, "Ce", "Cerium [58]", 2, 8},     {76, "Os", "Osmium [76]", 7, 5},
        {89, "Ac", "Actinium [89]", 2, 6},   {103, "Lr", "Lawrencium [103]", 15, 9},
        {118, "Uuo", "Ununoctium [118]", 17, 6},
    };
    for (const auto& c : cases) {
        const TSpeedButton* b = dlg->ElementButtons[static_cast<size_t>(c.z - 1)];
        EXPECT_EQ(b->Caption().toStdString(), c.symbol);
        EXPECT_EQ(b->objectName().toStdString(), c.symbol);
        EXPECT_EQ(dlg->SymbolList[static_cast<size_t>(c.z - 1)], c.symbol);
        EXPECT_EQ(b->Hint().toStdString(), c.hint);
        EXPECT_EQ(Tag(b), c.z);
        EXPECT_EQ(b->geometry(), QRect(c.column * 30 + offset, c.row * 30 + 16, 30, 30)) << c.symbol;
    }
    // No two buttons share a place; a fresh table is all disabled and available.
    std::set<std::pair<int, int>> places;
    for (const ElementRow& r : ElementRows()) places.insert({r.Column, r.Row});
    EXPECT_EQ(places.size(), 118u);
    for (size_t i = 0; i < 118; ++i) {
        EXPECT_FALSE(dlg->ElementButtons[i]->isEnabled());
        EXPECT_EQ(dlg->ElementState[i], 1);
    }
}

TEST_F(SystemSelection, PushedElementsNameASystemAndMarkTheIncompatibleOnes) {
    OpenIndex("Al-Cu-Mg-Zn-Qq\r\nAl-Cu\r\nAl-Mg\r\nCu-Zn\r\n");
    // The unknown symbol is ignored; the others are available, the rest unknown.
    EXPECT_EQ(States({"Al", "Cu", "Mg", "Zn", "Fe"}), "11110");
    EXPECT_FALSE(Button("Fe")->isEnabled());

    Push("Al");
    // Al occurs in Al-Cu and Al-Mg, so Cu and Mg stay available; no listed system holds both Al
    // and Zn, so Zn turns incompatible.
    EXPECT_EQ(States({"Al", "Cu", "Mg", "Zn"}), "2113");
    EXPECT_EQ(Button("Al")->FontColor(), clBlue);
    EXPECT_TRUE(Button("Al")->font().bold());
    EXPECT_EQ(Button("Zn")->FontColor(), clRed);
    EXPECT_EQ(Button("Zn")->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(Button("Cu")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(dlg->ValiderSpeedButton->isEnabled());  // one element names no system
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Al");

    Push("Cu");
    // The whole selection counts, not pairs: Al-Mg is listed, but no system holds Al, Cu and Mg
    // together, so Mg goes from 1 to 3. Zn stays at 3 although Cu-Zn is listed.
    EXPECT_EQ(States({"Al", "Cu", "Mg", "Zn"}), "2233");
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Al-Cu");
    EXPECT_TRUE(dlg->ValiderSpeedButton->isEnabled());
    EXPECT_EQ(dlg->PhasesCheckListBox->ItemIndex(), 0);
    EXPECT_TRUE(dlg->PhasesCheckListBox->Checked(0));
    EXPECT_EQ(dlg->TitreEdit->Text(), "Al-Cu");  // the binary page's defaults follow

    // A red element springs back and changes nothing.
    Push("Zn");
    EXPECT_FALSE(Button("Zn")->Down());
    EXPECT_EQ(States({"Al", "Cu", "Mg", "Zn"}), "2233");
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Al-Cu");

    // Releasing every element makes the known ones available again.
    Push("Cu");
    Push("Al");
    EXPECT_EQ(States({"Al", "Cu", "Mg", "Zn", "Fe"}), "11110");
    EXPECT_FALSE(dlg->ValiderSpeedButton->isEnabled());
    EXPECT_FALSE(dlg->PhasesCheckListBox->Checked(0));
}

TEST_F(SystemSelection, ASelectionNamesItsSystemInAlphabeticalOrderWhateverTheCase) {
    OpenIndex("Fe-Ni-Cr\r\nNi-Fe\r\nFE-NI\r\n");
    Push("Ni");
    Push("Fe");
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Fe-Ni");
    // The name is put in alphabetical order and matched without regard to case. Ni-Fe holds the
    // same elements and stands first, so a match by elements alone could have given 0.
    EXPECT_EQ(dlg->PhasesCheckListBox->ItemIndex(), 1);  // FE-NI, not Ni-Fe
    EXPECT_FALSE(dlg->PhasesCheckListBox->Checked(0));
    EXPECT_TRUE(dlg->PhasesCheckListBox->Checked(1));
    EXPECT_EQ(dlg->LbComp1->Caption(), "Fe");
    EXPECT_EQ(dlg->LbComp2->Caption(), "Ni");
    EXPECT_EQ(State("Cr"), 3);
}

TEST_F(SystemSelection, AListEntryPushesItsKnownElements) {
    OpenIndex("Al-Cu-Mg\r\nCu-Al\r\nAl-Fe\r\nAl-Mg\r\n");
    TCheckListBox* list = dlg->PhasesCheckListBox;
    dlg->PageControl1->SetActivePage(dlg->TabSheet2);
    QCoreApplication::processEvents();
    EXPECT_EQ(CountRuns([&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Entry(0, 60)); }), 1);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Cu-Al");  // as listed
    EXPECT_EQ(dlg->LbComp1->Caption(), "Al");           // sorted
    EXPECT_EQ(dlg->LbComp2->Caption(), "Cu");
    EXPECT_EQ(States({"Al", "Cu", "Mg"}), "223");
    EXPECT_TRUE(list->Checked(0));
    EXPECT_TRUE(dlg->ValiderSpeedButton->isEnabled());

    // An element the database does not know is not pushed.
    list->SetItemIndex(1);
    dlg->PhasesCheckListBoxClick();
    EXPECT_EQ(State("Fe"), 0);
    EXPECT_FALSE(Button("Fe")->Down());
    EXPECT_TRUE(Button("Al")->Down());
    EXPECT_FALSE(list->Checked(0));
    EXPECT_TRUE(list->Checked(1));

    // The check strip, a character key and a keyboard move: one run each, and
    // the entry that ends up selected is the chosen system.
    EXPECT_EQ(CountRuns([&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Entry(2, 5)); }), 1);
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Al-Mg");
    EXPECT_TRUE(list->Checked(2));
    list->setFocus();
    EXPECT_EQ(CountRuns([&] { QTest::keyClick(list, Qt::Key_Up); }), 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "Al-Fe");
    // Two entries begin with A, so a type-ahead search could move on to Al-Mg; the selection has
    // to stay on Al-Fe.
    EXPECT_EQ(CountRuns([&] { QTest::keyClick(list, Qt::Key_A); }), 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(list->Checked(1));
}

TEST_F(SystemSelection, TheListDrawsEachEntrysCheckPicture) {
    OpenIndex("Al-Cu\r\nAl-Cu\r\n");
    TCheckListBox* list = dlg->PhasesCheckListBox;
    for (bool checked : {false, true}) {
        list->SetChecked(0, checked);
        QImage image(200, 13, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter p(&image);
        TCanvas canvas(p);
        canvas.Brush.Color = clWhite;
        // The rectangle covers the text alone; the check picture goes to the left of it, from x =
        // 0, outside the rectangle passed in.
        list->DrawItem(canvas, 0, TRect(TCheckListBox::kCheckWidth, 0, 200, 13), false);
        p.end();
        EXPECT_EQ(image.copy(0, 0, 13, 13), dlg->ListeCoche[checked ? 1 : 0]);
        EXPECT_EQ(image.pixel(14, 6), qRgb(255, 255, 255));  // the strip is white
        int dark = 0;
        for (int x = TCheckListBox::kCheckWidth; x < 200; ++x)
            for (int y = 0; y < 13; ++y) dark += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10);  // the entry's text
    }
    // Were the two pictures alike, the comparison in the loop could not tell a checked entry from
    // an unchecked one.
    EXPECT_NE(dlg->ListeCoche[0], dlg->ListeCoche[1]);
}

TEST_F(SystemSelection, ShowingTheIndexAgainClearsTheSelection) {
    OpenIndex("Al-Cu-Mg\r\nAl-Cu\r\n");
    Push("Al");
    Push("Cu");
    ASSERT_EQ(dlg->PropertiesMode, 2);
    // OpenIndex left the dialog visible, and Qt sends a show event only when a hidden widget is
    // shown, so it is hidden before the click brings it back.
    dlg->hide();
    NextShow(false);
    d->TB_ElementClick();
    // The selection goes but the database stays: Al, Cu and Mg are available, and Fe, which the
    // index does not name, is still 0.
    EXPECT_EQ(States({"Al", "Cu", "Mg", "Fe"}), "1110");
    EXPECT_FALSE(Button("Al")->Down());
    EXPECT_EQ(Button("Al")->FontColor(), clBlack);
    EXPECT_FALSE(dlg->PhasesCheckListBox->Checked(0));
    EXPECT_EQ(dlg->LabelSysteme->Caption(), "");
    EXPECT_FALSE(dlg->ValiderSpeedButton->isEnabled());
    EXPECT_EQ(dlg->MinXEdit->Text(), "0");
    EXPECT_EQ(dlg->MaxYEdit->Text(), "1");
}
