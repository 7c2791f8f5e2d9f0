// The six pages of the graph-property dialog and their controls, with their
// names, tags and places in the form's 659 by 533 client area.
#include "dialogs/u_table_element.h"

#include <QPainter>

using namespace platform;

namespace {

// Places a control in its parent's coordinates and returns it with its own type, so that a control
// can be created, placed and stored in one expression.
template <class W>
W* At(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

// Chains like At, so a control can be tagged inside the expression that creates it.
template <class W>
W* Tagged(W* w, int tag) {
    SetTag(w, tag);
    return w;
}

// A tag of 0 means the caption has none, and SetTag is then not called. Labels that no member
// keeps are created with an empty name; their parent owns them.
TLabel* Label(const char* name, const QString& text, QWidget* parent, int x, int y, int w = 90, int tag = 0) {
    auto* l = At(new TLabel(QString::fromLatin1(name), text, parent), x, y, w, 16);
    if (tag) SetTag(l, tag);
    return l;
}

TEdit* Edit(const char* name, QWidget* parent, int x, int y, int w) {
    return At(new TEdit(QString::fromLatin1(name), QString(), parent), x, y, w, 21);
}

// The items go in before the index because the index refers to them. An index of -1 asks for no
// selection, as for lists whose entries are not known yet.
TComboBox* List(const char* name, QWidget* parent, const QStringList& items, int index, int x, int y, int w = 110) {
    auto* c = At(new TComboBox(QString::fromLatin1(name), parent), x, y, w, 22);
    c->SetItems(items);
    c->SetItemIndex(index);
    return c;
}

// A drop-down list with an edit field: the name lists.
TComboBox* NameList(const char* name, QWidget* parent, int x, int y, int w = 180) {
    // Every name list starts with the single entry "All" selected. NoInsert keeps text typed into
    // the edit field from being added to the list when Enter is pressed.
    auto* c = List(name, parent, {QStringLiteral("All")}, 0, x, y, w);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The colour is set at once, so a list never shows without a starting value; callers may select
// another one afterwards.
TColorBox* Colors(const char* name, QWidget* parent, int color, int x, int y, int w = 110) {
    auto* c = At(new TColorBox(QString::fromLatin1(name), parent), x, y, w, 22);
    c->SetSelected(color);
    return c;
}

// Creates a sheet and adds it to its page control straight away, so the order of the calls is the
// order of the tabs.
TTabSheet* Page(TPageControl* pc, const char* name, const QString& caption, int tag = 0) {
    auto* p = new TTabSheet(QString::fromLatin1(name), caption, pc);
    if (tag) SetTag(p, tag);
    pc->AddPage(p);
    return p;
}

// Index 0 is the visible state in this list and the true state in the next. Callers select by
// index, so changing the order of either would turn their starting values round.
const QStringList kVisibleInvisible = {QStringLiteral("Visible"), QStringLiteral("Invisible")};
const QStringList kTrueFalse = {QStringLiteral("True"), QStringLiteral("False")};
// Shared by the isotherm page and the hidden binary curves tab. The X axis of the binary page has
// its own four texts, set in BuildBinaryPage.
const QStringList kUnits = {QStringLiteral("x - Mole Fraction"), QStringLiteral("w - Mass Fraction"),
                            QStringLiteral("%x - Mole Percent"), QStringLiteral("%w - Mass Percent")};
// Shared by the style groups of the binary, isotherm and 3D pages. "Manual" must stay at index 2,
// the value autoCol_BClick compares with.
const QStringList kStyles = {QStringLiteral("Automatic (Color)"), QStringLiteral("Automatic (B&W)"),
                             QStringLiteral("Manual")};

// The symbol-shape lists: six entries, drawn by the isotherm page's ptSTypeDrawItem.
TComboBox* ShapeList(const char* name, QWidget* parent, int x, int y) {
    // The digits only give the list six entries. The drawing handler is not attached here: the
    // caller does it with SetOwnerDraw, as BuildIsothermPage does for ptSType.
    return List(name, parent, {"0", "1", "2", "3", "4", "5"}, -1, x, y, 70);
}

// The text is one more than the index: entry 0 reads "1" and entry 4 reads "5". Nothing is
// selected at the start.
TComboBox* SizeList(const char* name, QWidget* parent, int x, int y) {
    return List(name, parent, {"1", "2", "3", "4", "5"}, -1, x, y, 70);
}

// Style, thickness and colour of a pen, in a row at y.
void PenRow(TDlgTableElement* d, QWidget* parent, int y, TablePart<TComboBox>* style, TablePart<TComboBox>* thick,
            TablePart<TColorBox>* color,
            const char* styleName, const char* thickName, const char* colorName, int thickIndex = 0) {
    // Captions sit 3 pixels below the lists to share their middle line: a label is 16 high and a
    // list 22, and (22 - 16) / 2 = 3. The three controls are returned through the pointers, so the
    // members they point to are set when the row is done.
    Label("", QStringLiteral("Style"), parent, 10, y + 3, 60, 6063);
    *style = At(MakePenStyleList(d, styleName, parent), 70, y, 80, 22);
    (*style)->SetItemIndex(0);
    // thickIndex is a position, not a width: the axes row passes 1 and so starts on the entry "2",
    // while the default 0 starts on "1".
    Label("", QStringLiteral("Thickness"), parent, 165, y + 3, 70, 6062);
    *thick = At(MakePenWidthList(d, thickName, parent), 235, y, 80, 22);
    (*thick)->SetItemIndex(thickIndex);
    // The colour starts as black. A row that needs another one selects it after this call, as the
    // grid rows do with grey.
    Label("", QStringLiteral("Color"), parent, 330, y + 3, 50, 6064);
    *color = Colors(colorName, parent, clBlack, 380, y);
}

// The title and information rows at the top of a property page.
void TitleRows(QWidget* page, const char* labels[2], const char* edits[2], int width, TLabel** l, TEdit** e) {
    // Row 0 is the title and row 1 the information, 28 pixels lower: the edits land at y 10 and
    // 38, their labels at 12 and 40. The caller's arrays l and e must hold two entries each.
    for (int i = 0; i < 2; ++i) {
        l[i] = Label(labels[i], i == 0 ? QStringLiteral("Title") : QStringLiteral("Information"), page, 10, 12 + 28 * i,
                     80, i == 0 ? 6051 : 60511);
        e[i] = Edit(edits[i], page, 95, 10 + 28 * i, width);
    }
}

// Draws the box for one check state: 0 is an empty box, 1 a black tick, and 2 the same tick with
// box and tick in grey.
QImage CheckPicture(int state) {
    QImage image(13, 13, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(state == 2 ? QColor(128, 128, 128) : Qt::black);
    // A one-pixel outline of a 12 by 12 rectangle covers pixels 0 to 12, so the frame lies exactly
    // on the edge of the 13 by 13 image.
    p.drawRect(0, 0, 12, 12);
    if (state != 0) {
        QPen pen(state == 2 ? QColor(128, 128, 128) : Qt::black, 2);
        p.setPen(pen);
        // The tick is two strokes meeting at (5, 9): a short one down from the left and a long one
        // up to the right.
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return image;
}

}  // namespace

// The digits are only entry texts; CbPenStyleDrawItem paints the entries, with the entry's index
// as its guide. The caller places the list and selects an entry.
TComboBox* MakePenStyleList(TDlgTableElement* dlg, const char* name, QWidget* parent) {
    auto* c = new TComboBox(QString::fromLatin1(name), parent);
    c->SetItems({"0", "1", "2", "3", "4"});
    // The handler keeps the bare dialog pointer, so the dialog must live as long as the list. That
    // holds when the list's parent chain leads up to the dialog, as it does for the lists built
    // below.
    c->SetOwnerDraw(16, [dlg](TCanvas& cv, int i, const TRect& r, bool s) { dlg->CbPenStyleDrawItem(cv, i, r, s); });
    return c;
}

// Works like MakePenStyleList, with seven entries painted by CbPenWidthDrawItem. Entry i carries
// the text i + 1, so index 0 is the thickness "1".
TComboBox* MakePenWidthList(TDlgTableElement* dlg, const char* name, QWidget* parent) {
    auto* c = new TComboBox(QString::fromLatin1(name), parent);
    c->SetItems({"1", "2", "3", "4", "5", "6", "7"});
    c->SetOwnerDraw(16, [dlg](TCanvas& cv, int i, const TRect& r, bool s) { dlg->CbPenWidthDrawItem(cv, i, r, s); });
    return c;
}

// Creates the whole dialog in order: the bottom buttons, the page control with its six sheets,
// then the contents of each sheet. It creates controls without looking for existing ones, so a
// second call would build a second set.
void TDlgTableElement::BuildPages() {
    // All three buttons are 100 wide at y 500. With x at 335, 440 and 545 they stand 5 pixels
    // apart.
    auto button = [this](const char* name, const QString& caption, int tag, int x) {
        auto* b = At(new TSpeedButton(QString::fromLatin1(name), caption, this), x, 500, 100, 26);
        SetTag(b, tag);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    AppliquerSpeedButton = button("AppliquerSpeedButton", QStringLiteral("Appliquer"), 1202, 335);
    ValiderSpeedButton = button("ValiderSpeedButton", QStringLiteral("Valider"), 1200, 440);
    // Starts disabled, and nothing in the page builders shown below this point enables it.
    ValiderSpeedButton->setEnabled(false);
    AnnulerSpeedButton = button("AnnulerSpeedButton", QStringLiteral("Annuler"), 1201, 545);
    // The handlers capture the dialog itself, and the buttons are its children, so they do not
    // outlive it.
    AppliquerSpeedButton->OnClick = [this] { AppliquerSpeedButtonClick(); };
    ValiderSpeedButton->OnClick = [this] { ValiderSpeedButtonClick(); };
    AnnulerSpeedButton->OnClick = [this] { AnnulerSpeedButtonClick(); };

    // Leaves 4 pixels on each side of the 659 wide client area (4 + 651 = 655) and ends at y 494,
    // just above the buttons at 500.
    PageControl1 = At(new TPageControl(QStringLiteral("PageControl1"), this), 4, 4, 651, 490);
    // TabSheet1 must be set before SetBinaryPageDefaults runs, since that method asks whether this
    // tab is visible.
    TabSheet1 = Page(PageControl1, "TabSheet1", QStringLiteral("Eléments périodiques"), 6010);
    TabSheet2 = Page(PageControl1, "TabSheet2", QStringLiteral("Système"), 6030);
    TabSheet3 = Page(PageControl1, "TabSheet3", QStringLiteral("Graph Properties (Binary)"), 6050);
    TabSheet4 = Page(PageControl1, "TabSheet4", QStringLiteral("Graph Properties of isotherm"), 6070);
    TabSheet5 = Page(PageControl1, "TabSheet5", QStringLiteral("(Transition de phases)"));
    TabSheetT3D = Page(PageControl1, "TabSheetT3D", QStringLiteral("Graph Properties (Ternary 3D)"), 6083);
    // The pages take the page control's client size now, so that the element
    // buttons can be centred on theirs.
    PageControl1->resize(651, 490);
    // The sheets are 8 narrower and 28 lower than the control. The builders count on this size:
    // the large settings boxes end at y 454, which leaves 8 of the 462 free.
    for (TTabSheet* p : {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheetT3D}) p->resize(643, 462);

    // The builders use the sheets created above as parents, so they can only run after all six
    // exist.
    BuildSystemPages();
    BuildBinaryPage();
    BuildIsothermPage();
    BuildTransitionPage();
    BuildTernary3DPage();
}

// Fills the first two sheets: the system name under the elements, and the list of phases. The
// element buttons themselves are not created here.
void TDlgTableElement::BuildSystemPages() {
    // As wide as the sheet, so that centring the text centres it on the page. The caption starts
    // empty; UpdateComponentLabels and SetBinaryPageDefaults read the system name from it.
    LabelSysteme = At(new TLabel(QStringLiteral("LabelSysteme"), QString(), TabSheet1), 0, 330, 643, 20);
    LabelSysteme->setAlignment(Qt::AlignCenter);
    // font() gives a read-only reference, so a copy is made bold and set back.
    QFont bold = LabelSysteme->font();
    bold.setBold(true);
    LabelSysteme->setFont(bold);

    PhasesCheckListBox = At(new TCheckListBox(QStringLiteral("PhasesCheckListBox"), TabSheet2), 8, 8, 300, 440);
    // The 13 is also the side of the pictures made by CheckPicture; keep the two in step if either
    // changes.
    PhasesCheckListBox->SetOwnerDraw(
        13, [this](TCanvas& c, int i, const TRect& r, bool s) { MyCheckListBoxDrawItem(c, i, r, s); });
    // The index in ListeCoche is the check state itself, so the pictures must be stored in the
    // order 0, 1, 2.
    for (int s = 0; s < 3; ++s) ListeCoche[static_cast<size_t>(s)] = CheckPicture(s);
    // Click, check and double click all lead to the same handler, so it must cope with being
    // called more than once for one action of the user.
    PhasesCheckListBox->OnClick = [this] { PhasesCheckListBoxClick(); };
    PhasesCheckListBox->OnClickCheck = [this] { PhasesCheckListBoxClick(); };
    PhasesCheckListBox->OnDblClick = [this] { PhasesCheckListBoxClick(); };
    PhasesCheckListBox->OnKeyPress = [this](QChar key) { PhasesCheckListBoxKeyPress(key); };
}

// Builds the title rows, the component swap, the style group and the settings box with its tabs.
// The handlers attached here are in the page's own source, next to UpdateComponentLabels.
void TDlgTableElement::BuildBinaryPage() {
    QWidget* p = TabSheet3;
    {
        // TitleRows writes plain pointers, so the results pass through local arrays before they
        // reach the members. Index 0 is the title and index 1 the information in all four arrays.
        const char* labels[2] = {"LabelTitre_B", "LabelInfo_B"};
        const char* edits[2] = {"TitreEdit", "EditCommentaire"};
        TLabel* l[2];
        TEdit* e[2];
        TitleRows(p, labels, edits, 300, l, e);
        LabelTitre_B = l[0], LabelInfo_B = l[1], TitreEdit = e[0], EditCommentaire = e[1];
    }

    // A copy of the dialog's own font, so both component labels keep its family and size.
    QFont bold = font();
    bold.setBold(true);
    // Both captions are empty until UpdateComponentLabels fills them.
    LbComp1 = Label("LbComp1", QString(), p, 420, 12, 70);
    LbComp2 = Label("LbComp2", QString(), p, 555, 12, 70);
    for (TLabel* l : {LbComp1, LbComp2}) {
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: red"));
        l->setAlignment(Qt::AlignCenter);
    }
    // Stands between the two labels with 10 pixels on each side: the first label ends at 490, the
    // button spans 500 to 545, and the second label starts at 555.
    BtEchangeEl = At(new TSpeedButton(QStringLiteral("BtEchangeEl"), QStringLiteral("<->"), p), 500, 8, 45, 24);
    BtEchangeEl->GroupIndex = 6061;
    BtEchangeEl->AllowAllUp = true;
    // Lets the button stay down to show that the components are swapped; UpdateComponentLabels
    // lifts it again.
    BtEchangeEl->setCheckable(true);
    BtEchangeEl->OnClick = [this] { BtEchangeElClick(); };

    // No style is selected here. The handler shows or hides the settings box, so the box follows
    // the style from the first click on.
    autoCol_B = At(new TRadioGroup(QStringLiteral("autoCol_B"), QStringLiteral("Style"), p), 10, 64, 620, 58);
    autoCol_B->SetColumns(3);
    autoCol_B->SetItems(kStyles);
    autoCol_B->OnClick = [this] { autoCol_BClick(); };

    GroupBoxSettings_B =
        Tagged(At(new TGroupBox(QStringLiteral("GroupBoxSettings_B"), QStringLiteral("Settings"), p), 10, 126, 620, 328),
               6076);
    // The inner page control is a child of the box, so its position counts from the box's corner
    // and it is hidden and shown together with it.
    PageControl_B = At(new TPageControl(QStringLiteral("PageControl_B"), GroupBoxSettings_B), 8, 18, 604, 302);
    TabAxes_B = Page(PageControl_B, "TabAxes_B", QStringLiteral("Axes"));
    TabGrid_B = Page(PageControl_B, "TabGrid_B", QStringLiteral("Grid"), 6066);
    TabPoints_B = Page(PageControl_B, "TabPoints_B", QStringLiteral("Points"));
    TabBackground_B = Page(PageControl_B, "TabBackground_B", QStringLiteral("Background"), 6077);
    TabMono_B = Page(PageControl_B, "TabMono_B", QStringLiteral("Monophasic"), 6078);
    TabBi_B = Page(PageControl_B, "TabBi_B", QStringLiteral("Biphasic"), 6079);
    TabTri_B = Page(PageControl_B, "TabTri_B", QStringLiteral("Triphasic"), 6080);
    TabCurves_B = Page(PageControl_B, "TabCurves_B", QStringLiteral("Curves"));
    // These five sheets are created like the others and only their tabs are hidden, so the members
    // for the controls on them can still be set below.
    for (TTabSheet* t : {TabBackground_B, TabMono_B, TabBi_B, TabTri_B, TabCurves_B}) t->SetTabVisible(false);

    // Axes: the X group, the arrows naming the rows between the groups, the Y group.
    auto axisGroup = [this](const char* name, const QString& caption, int tag, int x, Part<TEdit>* title,
                            Part<TComboBox>* unit, Part<TCheckBox>* manual, Part<TEdit>* min, Part<TEdit>* max,
                            const char* names[5]) {
        // Builds one axis group and returns its controls through the pointers. The five names are
        // read by position: title, unit, manual, minimum, maximum. The limits start disabled to
        // match the unchecked Manual box, and their parent is the group, so y counts from its top.
        auto* g = Tagged(At(new TGroupBox(QString::fromLatin1(name), caption, TabAxes_B), x, 8, 230, 200), tag);
        *title = Edit(names[0], g, 10, 22, 210);
        *unit = List(names[1], g, {}, -1, 10, 54, 210);
        *manual = At(new TCheckBox(QString::fromLatin1(names[2]), QStringLiteral("Manual"), g), 10, 88, 120, 20);
        // Both axis groups use this same tag, so the two Manual boxes share one caption text.
        SetTag(*manual, 6059);
        *min = Edit(names[3], g, 10, 120, 120);
        *max = Edit(names[4], g, 10, 152, 120);
        (*min)->setEnabled(false);
        (*max)->setEnabled(false);
        return g;
    };
    // Positions matter here, not names: swapping two entries would give a control the wrong name
    // without any error.
    const char* xNames[5] = {"TitreXEdit", "UniteXComboBox", "EchelleXCheckBox", "MinXEdit", "MaxXEdit"};
    const char* yNames[5] = {"TitreYEdit", "UniteYComboBox", "EchelleYCheckBox", "MinYEdit", "MaxYEdit"};
    // The X group ends at 238 and the Y group starts at 356, which leaves room for the arrow
    // labels from 245 to 350.
    GroupBoxX_B = axisGroup("GroupBoxX_B", QStringLiteral(" X-Horizontal "), 6052, 8, &TitreXEdit, &UniteXComboBox,
                            &EchelleXCheckBox, &MinXEdit, &MaxXEdit, xNames);
    GroupBoxY_B = axisGroup("GroupBoxY_B", QStringLiteral(" Y-Vertical "), 6053, 356, &TitreYEdit, &UniteYComboBox,
                            &EchelleYCheckBox, &MinYEdit, &MaxYEdit, yNames);
    // Filled here because the axes offer different units. SetBinaryPageDefaults picks entries 0
    // and 2 by index, so "mol" and "% mol" must keep their places.
    UniteXComboBox->SetItems({QStringLiteral("mol"), QStringLiteral("poids"), QStringLiteral("% mol"),
                              QStringLiteral("% poids")});
    UniteXComboBox->SetItemIndex(0);
    UniteYComboBox->SetItems({QStringLiteral("T / K")});
    UniteYComboBox->SetItemIndex(0);
    // Each arrow label lines up with a row of the groups: group top 8, plus the row's y, plus 2.
    // The title row gives 8 + 22 + 2 = 32 and the maximum row 8 + 152 + 2 = 162, so moving a row
    // means moving its label.
    LabelTitleArrow_B = Label("LabelTitleArrow_B", QStringLiteral("<- Title ->"), TabAxes_B, 245, 32, 105, 6054);
    LabelUnitArrow_B = Label("LabelUnitArrow_B", QStringLiteral("<- Unit ->"), TabAxes_B, 245, 64, 105, 6055);
    LabelScaleArrow_B = Label("LabelScaleArrow_B", QStringLiteral("<- Echelle ->"), TabAxes_B, 245, 98, 105, 6056);
    LabelMinArrow_B = Label("LabelMinArrow_B", QStringLiteral("<- Min ->"), TabAxes_B, 245, 130, 105, 6057);
    LabelMaxArrow_B = Label("LabelMaxArrow_B", QStringLiteral("<- Max ->"), TabAxes_B, 245, 162, 105, 6058);
    for (TLabel* l : {LabelTitleArrow_B, LabelUnitArrow_B, LabelScaleArrow_B, LabelMinArrow_B, LabelMaxArrow_B})
        l->setAlignment(Qt::AlignCenter);
    // Attached after the lists have their starting entries, so the filling above cannot run a
    // handler. The axis titles therefore stay empty until a unit is picked or
    // SetBinaryPageDefaults copies them.
    EchelleXCheckBox->OnClick = [this] { EchelleXCheckBoxClick(); };
    EchelleYCheckBox->OnClick = [this] { EchelleYCheckBoxClick(); };
    UniteXComboBox->OnChange = [this] { UniteXComboBoxChange(); };
    UniteYComboBox->OnChange = [this] { UniteYComboBoxChange(); };

    // Grid.
    LabelGridVisible_B = Label("LabelGridVisible_B", QStringLiteral("Visible"), TabGrid_B, 10, 14, 70, 6060);
    gridVisible_B = List("gridVisible_B", TabGrid_B, kTrueFalse, 0, 90, 10);
    LabelGridStyle_B = Label("LabelGridStyle_B", QStringLiteral("Style"), TabGrid_B, 10, 46, 70, 6063);
    // The pen controls are placed one below the other here instead of through PenRow, which lays
    // them out side by side.
    gridStyle_B = At(MakePenStyleList(this, "gridStyle_B", TabGrid_B), 90, 42, 110, 22);
    gridStyle_B->SetItemIndex(0);
    LabelGridThick_B = Label("LabelGridThick_B", QStringLiteral("Thickness"), TabGrid_B, 10, 78, 70, 6062);
    gridThick_B = At(MakePenWidthList(this, "gridThick_B", TabGrid_B), 90, 74, 110, 22);
    gridThick_B->SetItemIndex(0);
    LabelGridColor_B = Label("LabelGridColor_B", QStringLiteral("Color"), TabGrid_B, 10, 110, 70, 6064);
    // Grey rather than the black used for other lines.
    gridColor_B = Colors("gridColor_B", TabGrid_B, clGray, 90, 106);

    // Points.
    Button1 = Tagged(At(new TButton(QStringLiteral("Button1"), QStringLiteral("Visualization Points"), TabPoints_B),
                        10, 10, 200, 26),
                     6075);
    // The same handler serves the button on the isotherm page, so it has no sign of its own of
    // which page was used.
    Button1->OnClick = [this] { Button_VisualisationPointsClick(); };

    // What the hidden tabs hold.
    CbShowGrille =
        At(new TCheckBox(QStringLiteral("CbShowGrille"), QStringLiteral("Grille"), TabBackground_B), 10, 10, 120, 20);
    UnitLabel_B = Label("UnitLabel_B", QStringLiteral("Unit:"), TabCurves_B, 10, 14, 60, 60512);
    // Offers the long unit names of kUnits, not the short ones of the X axis list, so an index
    // means the same unit as in the isotherm page's lists.
    Unit_B = List("Unit_B", TabCurves_B, kUnits, 0, 80, 10, 160);
    ptName_B = NameList("ptName_B", TabCurves_B, 10, 44);
    ptSType_B = ShapeList("ptSType_B", TabCurves_B, 10, 76);
    ptSSize_B = SizeList("ptSSize_B", TabCurves_B, 90, 76);
    ptCEdge_B = Colors("ptCEdge_B", TabCurves_B, clBlack, 10, 108);
    ptCFill_B = Colors("ptCFill_B", TabCurves_B, clBlack, 130, 108);
}

// Builds the isotherm page in the same pattern as the binary one. Its settings are split by kind
// of region, and most tabs hold a name list with a pen row below it.
void TDlgTableElement::BuildIsothermPage() {
    QWidget* p = TabSheet4;
    {
        const char* labels[2] = {"LabelTitre_T", "LabelInfo_T"};
        const char* edits[2] = {"Title1", "Title2"};
        TLabel* l[2];
        TEdit* e[2];
        // The edits can be 400 wide here. On the binary page they stop at 395 to leave room for
        // the component labels from 420 on.
        TitleRows(p, labels, edits, 400, l, e);
        LabelTitre_T = l[0], LabelInfo_T = l[1], Title1 = e[0], Title2 = e[1];
    }
    autoCol = At(new TRadioGroup(QStringLiteral("autoCol"), QStringLiteral("Style"), p), 10, 64, 620, 58);
    autoCol->SetColumns(3);
    autoCol->SetItems(kStyles);
    autoCol->OnClick = [this] { autoColClick(); };
    unitLabel = Label("unitLabel", QStringLiteral("Unit:"), p, 10, 132, 60, 60512);
    // The page's own unit list stays visible when the settings box is hidden; axesUnit on the Axes
    // tab offers the same four entries.
    unit = List("unit", p, kUnits, 0, 80, 128, 180);

    GroupBoxSettings_T =
        Tagged(At(new TGroupBox(QStringLiteral("GroupBoxSettings_T"), QStringLiteral("Settings"), p), 10, 158, 620, 296),
               6076);
    // Hidden at the start, in contrast to the binary page's box, which this builder's counterpart
    // leaves as created.
    GroupBoxSettings_T->setVisible(false);
    PageControl_T = At(new TPageControl(QStringLiteral("PageControl_T"), GroupBoxSettings_T), 8, 18, 604, 270);
    TabAxes_T = Page(PageControl_T, "TabAxes_T", QStringLiteral("Axes"));
    TabBackground_T = Page(PageControl_T, "TabBackground_T", QStringLiteral("Background"), 6077);
    TabMono_T = Page(PageControl_T, "TabMono_T", QStringLiteral("Monophasic"), 6078);
    TabBi_T = Page(PageControl_T, "TabBi_T", QStringLiteral("Biphasic"), 6079);
    TabTri_T = Page(PageControl_T, "TabTri_T", QStringLiteral("Triphasic"), 6080);
    TabLines_T = Page(PageControl_T, "TabLines_T", QStringLiteral("Lines"), 6065);
    TabPoints_T = Page(PageControl_T, "TabPoints_T", QStringLiteral("Points"));
    TabCurves_T = Page(PageControl_T, "TabCurves_T", QStringLiteral("Curves"));
    TabGrid_T = Page(PageControl_T, "TabGrid_T", QStringLiteral("Grid"), 6066);
    TabCurves_T->SetTabVisible(false);

    Label("", QStringLiteral("Unit:"), TabAxes_T, 10, 14, 60, 60512);
    axesUnit = List("axesUnit", TabAxes_T, kUnits, 0, 70, 10, 180);
    // The only pen row here with a thickness index of its own: 1 selects the entry "2", so the
    // axes start thicker than the other lines.
    PenRow(this, TabAxes_T, 44, &axesStyle, &axesThick, &axesColor, "axesStyle", "axesThick", "axesColor", 1);

    Label("", QStringLiteral("Background"), TabBackground_T, 10, 14, 80, 6077);
    BackColor = Colors("BackColor", TabBackground_T, clWhite, 95, 10);

    // A caption with a white colour list beside it, returned so that the member can be set in the
    // same statement. The 3 added to y lines up the caption as in PenRow.
    auto fill = [](QWidget* parent, int y, const char* name, const char* caption, int tag) {
        Label("", QString::fromLatin1(caption), parent, 10, y + 3, 100, tag);
        return Colors(name, parent, clWhite, 110, y);
    };
    monoName = NameList("monoName", TabMono_T, 10, 10);
    // The handler is attached after NameList has selected "All", so that first selection does not
    // reach it.
    monoName->OnChange = [this] { monoNameChange(); };
    Label("", QStringLiteral("LINES"), TabMono_T, 10, 40, 100, 60651);
    PenRow(this, TabMono_T, 58, &monoLStyle, &monoLThick, &monoLColor, "monoLStyle", "monoLThick", "monoLColor");
    monoFColor = fill(TabMono_T, 96, "monoFColor", "FILL ", 60741);

    biName = NameList("biName", TabBi_T, 10, 10);
    biName->OnChange = [this] { biNameChange(); };
    Label("", QStringLiteral("LINES :"), TabBi_T, 10, 40, 100);
    PenRow(this, TabBi_T, 58, &biLStyle, &biLThick, &biLColor, "biLStyle", "biLThick", "biLColor");
    Label("", QStringLiteral("TIE-LINES :"), TabBi_T, 10, 92, 100, 6069);
    // The tie lines have their own visibility and pen, apart from the border lines above, so two
    // pen rows stand on this tab at y 58 and 118.
    biTVisible = List("biTVisible", TabBi_T, kVisibleInvisible, 0, 110, 88);
    PenRow(this, TabBi_T, 118, &biTStyle, &biTThick, &biTColor, "biTStyle", "biTThick", "biTColor");
    biFColor = fill(TabBi_T, 156, "biFColor", "FILL: ", 0);

    triName = NameList("triName", TabTri_T, 10, 10);
    triName->OnChange = [this] { triNameChange(); };
    Label("", QStringLiteral("LINES :"), TabTri_T, 10, 40, 100);
    PenRow(this, TabTri_T, 58, &triLStyle, &triLThick, &triLColor, "triLStyle", "triLThick", "triLColor");
    // Tag 0 makes Label skip SetTag, so this caption keeps the text given here.
    triFColor = fill(TabTri_T, 96, "triFColor", "FILL :", 0);

    lineName = NameList("lineName", TabLines_T, 10, 10);
    lineName->OnChange = [this] { lineNameChange(); };
    Label("", QStringLiteral("Visible"), TabLines_T, 10, 44, 60, 6060);
    lineVisible = List("lineVisible", TabLines_T, kVisibleInvisible, 0, 70, 40);
    PenRow(this, TabLines_T, 72, &lineStyle, &lineThick, &lineColor, "lineStyle", "lineThick", "lineColor");

    ptName = NameList("ptName", TabPoints_T, 10, 10);
    GroupBoxSymbol_T =
        Tagged(At(new TGroupBox(QStringLiteral("GroupBoxSymbol_T"), QStringLiteral("Symbol"), TabPoints_T), 10, 40,
                  200, 60),
               6068);
    ptSType = ShapeList("ptSType", GroupBoxSymbol_T, 10, 24);
    // Replaces the digits of ShapeList with drawn symbols; the size list beside it gets no drawing
    // handler and keeps its numbers.
    ptSType->SetOwnerDraw(20, [this](TCanvas& c, int i, const TRect& r, bool s) { ptSTypeDrawItem(c, i, r, s); });
    ptSSize = SizeList("ptSSize", GroupBoxSymbol_T, 100, 24);
    GroupBoxColor_T =
        Tagged(At(new TGroupBox(QStringLiteral("GroupBoxColor_T"), QStringLiteral("Color"), TabPoints_T), 220, 40,
                  300, 60),
               6064);
    Label("", QStringLiteral("Edge"), GroupBoxColor_T, 10, 27, 40, 6073);
    // The width 95 replaces the usual 110 so that both pairs fit in the 300 wide box: the second
    // list ends at 195 + 95 = 290.
    ptCEdge = Colors("ptCEdge", GroupBoxColor_T, clBlack, 50, 24, 95);
    Label("", QStringLiteral("Fill"), GroupBoxColor_T, 155, 27, 40, 6074);
    ptCFill = Colors("ptCFill", GroupBoxColor_T, clBlack, 195, 24, 95);
    Button_VisualisationPoints =
        Tagged(At(new TButton(QStringLiteral("Button_VisualisationPoints"), QStringLiteral("Visualization Points"),
                              TabPoints_T),
                  10, 110, 200, 26),
               6075);
    Button_VisualisationPoints->OnClick = [this] { Button_VisualisationPointsClick(); };

    Label("", QStringLiteral("Visible"), TabGrid_T, 10, 14, 60, 6060);
    gridVisible = List("gridVisible", TabGrid_T, kTrueFalse, 0, 70, 10);
    PenRow(this, TabGrid_T, 42, &gridStyle, &gridThick, &gridColor, "gridStyle", "gridThick", "gridColor");
    // Must follow PenRow, which has just selected black.
    gridColor->SetSelected(clGray);
}

// The labels created directly here have no tag, so they keep their texts in every language; only
// those that PenRow adds carry one.
void TDlgTableElement::BuildTransitionPage() {
    QWidget* p = TabSheet5;
    Label("", QStringLiteral("Titre :"), p, 10, 12, 80);
    EditTitreTransition = Edit("EditTitreTransition", p, 95, 10, 400);
    Label("", QStringLiteral("Commentaire"), p, 10, 40, 80);
    EditCommentTransition = Edit("EditCommentTransition", p, 95, 38, 400);
    GroupBoxTemp_P = At(new TGroupBox(QStringLiteral("GroupBoxTemp_P"), QStringLiteral("Temperature : "), p), 10, 66,
                        620, 60);
    Label("", QStringLiteral("Titre :"), GroupBoxTemp_P, 10, 27, 50);
    EditTitreAxeTempTransition = Edit("EditTitreAxeTempTransition", GroupBoxTemp_P, 60, 24, 250);
    Label("", QStringLiteral("Unite :"), GroupBoxTemp_P, 330, 27, 50);
    // "T / K" is the only entry, selected at the start, and the handler is attached after that.
    UniteTempTransitionComboBox = List("UniteTempTransitionComboBox", GroupBoxTemp_P, {QStringLiteral("T / K")}, 0,
                                       380, 24, 200);
    UniteTempTransitionComboBox->OnChange = [this] { UniteTempTransitionComboBoxChange(); };

    GroupBoxSettings_P = At(new TGroupBox(QStringLiteral("GroupBoxSettings_P"), QStringLiteral("Settings"), p), 10,
                            136, 620, 316);
    PageControl3 = At(new TPageControl(QStringLiteral("PageControl3"), GroupBoxSettings_P), 8, 18, 604, 290);
    TabGrid_P = Page(PageControl3, "TabGrid_P", QStringLiteral("Grid"));
    TabBackground_P = Page(PageControl3, "TabBackground_P", QStringLiteral("Background"));
    TabLines_P = Page(PageControl3, "TabLines_P", QStringLiteral("Lines"));

    Label("", QStringLiteral("Visible"), TabGrid_P, 10, 14, 60);
    // Index 1 is "False", so this grid starts switched off, while the binary and isotherm grids
    // start with "True".
    gridVisibleTrans = List("gridVisibleTrans", TabGrid_P, kTrueFalse, 1, 70, 10);
    PenRow(this, TabGrid_P, 42, &gridStyleTrans, &gridThickTrans, &gridColorTrans, "gridStyleTrans",
           "gridThickTrans", "gridColorTrans");
    // As on the isotherm page, grey has to be selected after PenRow has set black.
    gridColorTrans->SetSelected(clGray);

    Label("", QStringLiteral("Background"), TabBackground_P, 10, 14, 80);
    BackColorTrans = Colors("BackColorTrans", TabBackground_P, clWhite, 95, 10);

    lineNameTrans = NameList("lineNameTrans", TabLines_P, 10, 10);
    // The pen row below belongs to the line chosen in this list, with "All" as the first choice.
    lineNameTrans->OnChange = [this] { lineNameTransChange(); };
    Label("", QStringLiteral("Visible"), TabLines_P, 10, 44, 60);
    lineVisibleTrans = List("lineVisibleTrans", TabLines_P, kVisibleInvisible, 0, 70, 40);
    PenRow(this, TabLines_P, 72, &lineStyleTrans, &lineThickTrans, &lineColorTrans, "lineStyleTrans",
           "lineThickTrans", "lineColorTrans");
}

// Builds the page for the 3D diagram. Few handlers are attached here; the last call is
// ConnectTernary3DPage, once the controls are in place.
void TDlgTableElement::BuildTernary3DPage() {
    QWidget* p = TabSheetT3D;
    RadioGroupStyleT3D =
        At(new TRadioGroup(QStringLiteral("RadioGroupStyleT3D"), QStringLiteral("Style"), p), 10, 10, 620, 58);
    RadioGroupStyleT3D->SetColumns(3);
    RadioGroupStyleT3D->SetItems(kStyles);
    GroupBoxManuelT3D = Tagged(
        At(new TGroupBox(QStringLiteral("GroupBoxManuelT3D"), QStringLiteral("Settings"), p), 10, 76, 620, 378), 6076);
    // Starts hidden like the isotherm page's box, so only the style group is seen at first.
    GroupBoxManuelT3D->setVisible(false);
    PageControlT3D = At(new TPageControl(QStringLiteral("PageControlT3D"), GroupBoxManuelT3D), 8, 18, 604, 352);
    TabSheetAxesT3D = Page(PageControlT3D, "TabSheetAxesT3D", QStringLiteral("Axes"));
    TabSheetBackGroungT3D = Page(PageControlT3D, "TabSheetBackGroungT3D", QStringLiteral("Background"), 6077);
    TabSheetLinesT3D = Page(PageControlT3D, "TabSheetLinesT3D", QStringLiteral("Lines"), 6065);
    TabSheetPointT3D = Page(PageControlT3D, "TabSheetPointT3D", QStringLiteral("Points"));

    Label("", QStringLiteral("Unit"), TabSheetAxesT3D, 10, 14, 80, 60512);
    // Offers only the two fractions. They match the first two entries of kUnits in text and index;
    // the percent units have no entry here.
    ComboBoxMoleMasseT3D = List("ComboBoxMoleMasseT3D", TabSheetAxesT3D,
                                {QStringLiteral("x - Mole Fraction"), QStringLiteral("w - Mass Fraction")}, 0, 95, 10,
                                160);
    Label("", QStringLiteral("Visibility"), TabSheetAxesT3D, 10, 46, 80, 6081);
    ComboBoxVisibiliteAxesT3D = List("ComboBoxVisibiliteAxesT3D", TabSheetAxesT3D, kVisibleInvisible, 0, 95, 42);

    Label("", QStringLiteral("Fill Color"), TabSheetBackGroungT3D, 10, 14, 80, 6064);
    ColorBoxFondT3D = Colors("ColorBoxFondT3D", TabSheetBackGroungT3D, clWhite, 95, 10);

    // Only some captions of the lines and points tabs carry a tag; the others
    // keep their English design text in every language.
    QWidget* l = TabSheetLinesT3D;
    Label("", QStringLiteral("Name"), l, 10, 14, 80, 6067);
    // Starts empty with nothing selected. It is a plain list, so unlike the name lists of the
    // other pages it has no "All" entry and no edit field.
    ComboBoxNameLignesT3D = List("ComboBoxNameLignesT3D", l, {}, -1, 95, 10, 200);
    Label("", QStringLiteral("Visibility"), l, 10, 46, 80);
    ComboBoxLignesVisiblesT3D = List("ComboBoxLignesVisiblesT3D", l, kVisibleInvisible, 0, 95, 42);
    Label("", QStringLiteral("Style"), l, 10, 78, 80);
    // Built directly and not with PenRow, because this tab stacks its settings in rows 32 pixels
    // apart. PenRow would also select an entry, which is not done here.
    ComboBoxStyleLignesT3D = At(MakePenStyleList(this, "ComboBoxStyleLignesT3D", l), 95, 74, 110, 22);
    Label("", QStringLiteral("Thickness"), l, 10, 110, 80, 6062);
    ComboBoxLignesEpaisseurT3D = At(MakePenWidthList(this, "ComboBoxLignesEpaisseurT3D", l), 95, 106, 110, 22);
    Label("", QStringLiteral("Color"), l, 10, 142, 80);
    ColorBoxLignesT3D = Colors("ColorBoxLignesT3D", l, clBlack, 95, 138);
    Label("", QStringLiteral("Smoothing"), l, 10, 174, 80, 6082);
    // Index 0 is "Yes", so the list starts with smoothing on.
    ComboBoxLigneLissageT3D = List("ComboBoxLigneLissageT3D", l, {QStringLiteral("Yes"), QStringLiteral("No")}, 0, 95,
                                   170);

    QWidget* pt = TabSheetPointT3D;
    Label("", QStringLiteral("Name"), pt, 10, 14, 80);
    // Empty until the points are known, like the list of lines.
    ComboBoxNamePointT3D = List("ComboBoxNamePointT3D", pt, {}, -1, 95, 10, 200);
    Label("", QStringLiteral("Visibility"), pt, 10, 46, 80);
    ComboBoxPointVisibleT3D = List("ComboBoxPointVisibleT3D", pt, kVisibleInvisible, 0, 95, 42);
    // Symbol and colour in two groups side by side, one row per setting, wide
    // enough for the French captions.
    auto* symbol =
        Tagged(At(new TGroupBox(QStringLiteral("GroupBoxSymbolT3D"), QStringLiteral("Symbol"), pt), 10, 74, 250, 90),
               6068);
    Label("", QStringLiteral("Type"), symbol, 10, 27, 90);
    ComboBoxFormePointT3D = ShapeList("ComboBoxFormePointT3D", symbol, 105, 24);
    // Uses the same painter as the isotherm page's ptSType, so a change in ptSTypeDrawItem shows
    // on both pages.
    ComboBoxFormePointT3D->SetOwnerDraw(
        20, [this](TCanvas& c, int i, const TRect& r, bool s) { ptSTypeDrawItem(c, i, r, s); });
    Label("", QStringLiteral("Size"), symbol, 10, 59, 90, 6071);
    ComboBoxTaillePointT3D = SizeList("ComboBoxTaillePointT3D", symbol, 105, 56);
    auto* color =
        Tagged(At(new TGroupBox(QStringLiteral("GroupBoxColorT3D"), QStringLiteral("Color"), pt), 270, 74, 300, 90),
               6064);
    Label("", QStringLiteral("Edge"), color, 10, 27, 100, 6073);
    // Both colour lists start at 115, clear of the 100 wide captions that begin at 10, and end at
    // 235 inside the 300 wide box.
    ColorBoxPointArretesT3D = Colors("ColorBoxPointArretesT3D", color, clBlack, 115, 24, 120);
    Label("", QStringLiteral("Fill"), color, 10, 59, 100, 6074);
    ColorBoxPointRemplissageT3D = Colors("ColorBoxPointRemplissageT3D", color, clBlack, 115, 56, 120);
    // Kept last so that every control of the page exists when it runs.
    ConnectTernary3DPage();
}
