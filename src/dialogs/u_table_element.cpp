// The graph-property dialog: its life, the mode switch run at every show, OK,
// Apply and Cancel, the unit lists, the pen lists and what it shows of the
// readers' store.
#include "dialogs/u_table_element.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram3d/exp_records.h"
#include "diagram3d/ternaire3D.h"
#include "platform/canvas.h"
#include "platform/encoding.h"
#include "platform/file_kinds.h"
#include "platform/types.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace platform;

namespace {

// Without a diagram there is no language file to read, so the number itself is shown: 30033 gives
// "Message N° 30033".
QString Localised(int message) {
    return Diagram ? MessageText(Diagram->LanguageFile, message) : QStringLiteral("Message N° %1").arg(message);
}

// The entry a combo box of `count` entries holds after SetItemIndex(index).
int HeldIndex(int index, int count) { return index >= 0 && index < count ? index : -1; }

// The text an edit holds after SetText(FromCp1252(text)).
QString HeldText(const std::string& text) { return FromCp1252(text).left(32767); }

// Visibility and input are switched on together because HidePage switches both off. A page made
// visible by SetTabVisible alone could stay disabled.
void ShowPage(TTabSheet* page) {
    page->SetTabVisible(true);
    page->SetEnabled(true);
}

void HidePage(TTabSheet* page) {
    page->SetTabVisible(false);
    page->SetEnabled(false);
}

// A name list: its first entry as it stands, then the reader's names.
void FillNameList(TComboBox* box, const std::vector<std::string>& names) {
    // Row 0 is kept because it may already hold the translated word; "All" serves only an empty
    // box. A box holding "Tout" and an old name, given the names a and b, ends as "Tout", a, b, so
    // name k of the vector sits at row k + 1.
    const QString first = box->count() > 0 ? box->itemText(0) : QStringLiteral("All");
    QStringList items{first};
    for (const std::string& n : names) items << FromCp1252(n);
    // The refill and the return to row 0 are not choices of the user, so the box must not signal
    // them.
    const QSignalBlocker block(box);
    box->SetItems(items);
    box->SetItemIndex(0);
}

void SetEditQuietly(TEdit* edit, const std::string& text) {
    // Blocks the edit's signals, so that text coming from the store is not taken for typing.
    const QSignalBlocker block(edit);
    edit->SetText(FromCp1252(text));
}

}  // namespace

void RefillStyleGroup(TRadioGroup* group, int index) {
    // The old entries go first, otherwise a second call would append three more. The index is set
    // last because it needs the new entries to exist.
    group->ClearItems();
    for (int n : {30033, 30034, 30035}) group->AddItem(Localised(n));
    group->SetItemIndex(index);
}

TDlgTableElement::TDlgTableElement() : TForm(QStringLiteral("DlgTableElement")) {
    // The form itself now, so that its caption follows the language from the start.
    SetTag(this, 6000);
    SetCaption(QStringLiteral("Sélection système"));
    // A single border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(659, 533);
    OnShow = [this] { FormShow(); };
    PropertiesMode = 0;
    PageToOpen = 0;
}

TDlgTableElement::~TDlgTableElement() {
    FormDestroy();
}

// The pages are made once, at first need, and until then the setters record their calls in
// deferred_. The order counts: BuildPages makes the controls, FormCreate works on them, and
// ReplayDeferred then applies what was asked for earlier, so that those requests win over the
// initial values.
void TDlgTableElement::EnsurePages() {
    if (pagesBuilt_) return;
    // Set first: the builders reach the controls they have just made.
    pagesBuilt_ = true;
    BuildPages();
    PhasesCheckListBox->clear();
    FormCreate();
    ReplayDeferred();
}

void TDlgTableElement::BeforeLanguageSwitch() {
    // Only one language file can wait in deferred_. If one is already waiting, the pages are made
    // now, so that it is applied first and the new switch then finds real controls instead of
    // overwriting the waiting request.
    if (!pagesBuilt_ && deferred_.translateAt != 0) EnsurePages();
}

void TDlgTableElement::setVisible(bool visible) {
    // Controls made once the form is visible would stay hidden.
    if (visible) EnsurePages();
    TForm::setVisible(visible);
}

// Each kind of call has one slot with its latest arguments and the number of its latest call.
// Replaying in the order of these numbers gives the pages the same final state as if they had
// existed all along. With the grid call numbered 4 and the label call numbered 5, the grid is set
// first.
void TDlgTableElement::ReplayDeferred() {
    // Emptied before the replay, so that no request is left to run twice. The lambdas below refer
    // to this local copy, which therefore has to live until the last of them has run.
    Deferred d = std::move(deferred_);
    deferred_ = Deferred();
    std::vector<std::pair<unsigned, std::function<void()>>> calls;
    auto add = [&calls](unsigned at, std::function<void()> call) {
        // 0 means that the call was never made: the counter is raised before it is stored, so the
        // first real call gets 1.
        if (at != 0) calls.emplace_back(at, std::move(call));
    };
    add(d.translateAt, [&] {
        if (!d.translateFile.isEmpty()) TranslateForm(d.translateFile, this);
    });
    add(d.unitListsAt, [this] { FillUnitLists(); });
    add(d.isoResetAt, [&] { ResetIsothermControls(d.isoResetFile); });
    add(d.binResetAt, [&] { ResetBinaryControls(d.binResetLanguage); });
    add(d.transResetAt, [this] { ResetTransitionControls(); });
    add(d.showAt, [&] { ShowStoreOnPages(d.shown); });
    // The store took the name when it was given.
    add(d.labelAt, [&] { LabelSysteme->SetCaption(d.label); });
    add(d.gridAt, [&] { CbShowGrille->SetChecked(d.gridOn); });
    // Each stored number comes from its own step of the counter, so no two are equal and the
    // unstable sort cannot swap calls.
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& c : calls) c.second();
}

void TDlgTableElement::SetLabelSysteme(const QString& name) {
    // The store is written at once even when the label does not exist yet, so readers of the store
    // need not wait for the pages.
    Stores().table.LabelSysteme = ToCp1252(name);
    if (!pagesBuilt_) {
        // Two copies are kept: label is what the replay shows, heldLabel is what PullStore reads.
        // A later ShowStore replaces only heldLabel, as its own replay brings the newer caption.
        deferred_.label = deferred_.heldLabel = name;
        deferred_.labelAt = ++deferred_.calls;
        return;
    }
    LabelSysteme->SetCaption(name);
}

// Brings back into the store the system label, the axis units and the transition texts as the
// controls hold them; the store's other fields are not touched. Before the pages exist, the held
// values stand in for the controls, so the caller gets the same answer either way.
void TDlgTableElement::PullStore() {
    TableElementStore& t = Stores().table;
    if (!pagesBuilt_) {
        const Deferred& d = deferred_;
        t.LabelSysteme = ToCp1252(d.heldLabel);
        t.UniteXIndex = d.heldX;
        t.UniteYIndex = d.heldY;
        t.TitreTransition = ToCp1252(d.heldTitre);
        t.CommentTransition = ToCp1252(d.heldComment);
        t.TitreAxeTempTransition = ToCp1252(d.heldAxeTemp);
        t.UniteTempTransitionIndex = d.heldTemp;
        return;
    }
    t.LabelSysteme = ToCp1252(LabelSysteme->Caption());
    t.UniteXIndex = UniteXComboBox->ItemIndex();
    t.UniteYIndex = UniteYComboBox->ItemIndex();
    t.TitreTransition = ToCp1252(EditTitreTransition->Text());
    t.CommentTransition = ToCp1252(EditCommentTransition->Text());
    t.TitreAxeTempTransition = ToCp1252(EditTitreAxeTempTransition->Text());
    t.UniteTempTransitionIndex = UniteTempTransitionComboBox->ItemIndex();
}

void TDlgTableElement::ShowStore() {
    const TableElementStore& t = Stores().table;
    if (pagesBuilt_) return ShowStoreOnPages(t);
    Deferred& d = deferred_;
    // A copy, because the store may change before the pages are made and they must show what it
    // held at this call.
    d.shown = t;
    d.showAt = ++d.calls;
    // The unit lists hold four entries, the temperature lists one until the
    // language fills them with three.
    const int temperatures = d.unitListsAt != 0 ? 3 : 1;
    d.heldLabel = FromCp1252(t.LabelSysteme);
    d.heldX = HeldIndex(t.UniteXIndex, 4);
    // The held index follows what the list would accept. A stored index of 2 becomes -1 while the
    // list has one entry, and stays 2 once the request for three entries has been recorded.
    d.heldY = HeldIndex(t.UniteYIndex, temperatures);
    d.heldTemp = HeldIndex(t.UniteTempTransitionIndex, temperatures);
    d.heldTitre = HeldText(t.TitreTransition);
    d.heldComment = HeldText(t.CommentTransition);
    d.heldAxeTemp = HeldText(t.TitreAxeTempTransition);
}

// During a replay t is the copy made by ShowStore and not the live store, so everything here must
// be read from t.
void TDlgTableElement::ShowStoreOnPages(const TableElementStore& t) {
    LabelSysteme->SetCaption(FromCp1252(t.LabelSysteme));
    UniteXComboBox->SetItemIndex(t.UniteXIndex);
    UniteYComboBox->SetItemIndex(t.UniteYIndex);
    // The isotherm page.
    SetEditQuietly(Title1, t.Title1);
    SetEditQuietly(Title2, t.Title2);
    unit->SetItemIndex(t.UnitIndex);
    axesUnit->SetItemIndex(t.AxesUnitIndex);
    FillNameList(monoName, t.MonoNames);
    FillNameList(biName, t.BiNames);
    FillNameList(triName, t.TriNames);
    FillNameList(lineName, t.LineNames);
    FillNameList(ptName, t.PtNames);
    // The transition page.
    SetEditQuietly(EditTitreTransition, t.TitreTransition);
    SetEditQuietly(EditCommentTransition, t.CommentTransition);
    SetEditQuietly(EditTitreAxeTempTransition, t.TitreAxeTempTransition);
    UniteTempTransitionComboBox->SetItemIndex(t.UniteTempTransitionIndex);
    FillNameList(lineNameTrans, t.TransitionLineNames);
}

void TDlgTableElement::SetShowGrid(bool on) {
    // Nothing goes to the store here, so a grid choice made early exists only in deferred_ until
    // the pages are made.
    if (pagesBuilt_) return CbShowGrille->SetChecked(on);
    deferred_.gridOn = on;
    deferred_.gridAt = ++deferred_.calls;
}

void TDlgTableElement::ResetIsothermControls(const QString& languageFile) {
    if (!pagesBuilt_) {
        deferred_.isoResetFile = languageFile;
        deferred_.isoResetAt = ++deferred_.calls;
        return;
    }
    Title1->SetText(QString());
    Title2->SetText(QString());
    RefillStyleGroup(autoCol, 0);
    // The isotherm page starts with its unit choice hidden and disabled, whereas
    // ResetBinaryControls shows and enables its own.
    unit->setEnabled(false);
    unit->setVisible(false);
    unitLabel->setVisible(false);
    PageControl_T->SetActivePageIndex(0);
    axesStyle->SetItemIndex(0);
    axesThick->SetItemIndex(1);
    axesColor->SetSelected(clBlack);
    gridVisible->SetItems({MessageText(languageFile, 30030), MessageText(languageFile, 30031)});
    for (TComboBox* c : {gridVisible, gridStyle, gridThick}) c->SetItemIndex(0);
    gridColor->SetSelected(clGray);
    BackColor->SetSelected(clWhite);
    // Cutting each list down to its first entry drops the names of whatever was shown before;
    // FillNameList adds new ones behind that entry later.
    for (TComboBox* c : {monoName, biName, triName, lineName, ptName}) {
        c->SetItems({MessageText(languageFile, 30032)});
        c->SetItemIndex(0);
    }
    for (TComboBox* c : {monoLStyle, monoLThick, biLStyle, biLThick, biTVisible, biTStyle, biTThick, triLStyle,
                         triLThick, lineVisible, lineStyle, lineThick})
        c->SetItemIndex(0);
    for (TColorBox* c : {monoLColor, biLColor, biTColor, triLColor, lineColor}) c->SetSelected(clBlack);
    for (TColorBox* c : {monoFColor, biFColor, triFColor}) c->SetSelected(clWhite);
    // The point boxes start without a choice, whereas the line boxes above start on their first
    // entry.
    for (TComboBox* c : {ptSType, ptSSize}) c->SetItemIndex(-1);
    // An index of -1 leaves the colour box empty; SetSelected could only choose some colour.
    for (TColorBox* c : {ptCEdge, ptCFill}) c->setCurrentIndex(-1);
}

void TDlgTableElement::ResetBinaryControls(int language) {
    if (!pagesBuilt_) {
        deferred_.binResetLanguage = language;
        deferred_.binResetAt = ++deferred_.calls;
        return;
    }
    TitreEdit->SetText(QString());
    EditCommentaire->SetText(QString());
    // Entry 2 is also what BinarySetUp chooses, whereas the isotherm group starts on entry 0 in
    // both its reset and its set-up.
    RefillStyleGroup(autoCol_B, 2);
    Unit_B->setEnabled(true);
    Unit_B->setVisible(true);
    UnitLabel_B->setVisible(true);
    PageControl_B->SetActivePageIndex(0);
    TitreXEdit->SetText(QString());
    TitreYEdit->SetText(QString());
    // The texts follow the language number passed in and not the member Language, because a
    // deferred reset has to use the number given at the time of the call.
    gridVisible_B->SetItems(language == 1 ? QStringList{QStringLiteral("Vrai"), QStringLiteral("Faux")}
                                          : QStringList{QStringLiteral("True"), QStringLiteral("False")});
    for (TComboBox* c : {gridVisible_B, gridStyle_B, gridThick_B}) c->SetItemIndex(0);
    gridColor_B->SetSelected(clGray);
    ptName_B->SetItems({language == 1 ? QStringLiteral("Tout") : QStringLiteral("All")});
    ptName_B->SetItemIndex(0);
    for (TComboBox* c : {ptSType_B, ptSSize_B}) c->SetItemIndex(-1);
    for (TColorBox* c : {ptCEdge_B, ptCFill_B}) c->setCurrentIndex(-1);
}

void TDlgTableElement::ResetTransitionControls() {
    if (!pagesBuilt_) {
        deferred_.transResetAt = ++deferred_.calls;
        return;
    }
    // These boxes keep their entries and only return to the first one; the line list below is the
    // one that loses its names.
    for (TComboBox* c : {gridVisibleTrans, gridStyleTrans, gridThickTrans}) c->SetItemIndex(0);
    gridColorTrans->SetSelected(clGray);
    BackColorTrans->SetSelected(clWhite);
    lineNameTrans->SetItems({QStringLiteral("All")});
    lineNameTrans->SetItemIndex(0);
    for (TComboBox* c : {lineVisibleTrans, lineStyleTrans, lineThickTrans}) c->SetItemIndex(0);
    lineColorTrans->SetSelected(clBlack);
}

// ---- the mode switch ----

void TDlgTableElement::ShowOnlyPages(std::initializer_list<TTabSheet*> shown) {
    // Pages missing from the given list are hidden and also disabled, so a later set-up has to
    // bring them back through ShowPage and not by making the tab visible alone.
    for (TTabSheet* p : {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheetT3D}) {
        bool on = false;
        for (TTabSheet* s : shown) on = on || s == p;
        if (on) ShowPage(p);
        else HidePage(p);
    }
}

void TDlgTableElement::BinarySetUp() {
    // The page is shown before it is made active on the next line, since an earlier mode may have
    // left it hidden and disabled.
    ShowOnlyPages({TabSheet3});
    PageControl1->SetActivePage(TabSheet3);
    for (TTabSheet* t : {TabBackground_B, TabMono_B, TabBi_B, TabTri_B, TabCurves_B}) t->SetTabVisible(false);
    RefillStyleGroup(autoCol_B, 2);
    // Hidden as well as disabled; the modes that use Apply have to switch both on again, as
    // IsothermSetUp does.
    AppliquerSpeedButton->setVisible(false);
    AppliquerSpeedButton->setEnabled(false);
    gridVisible_B->SetItems(GridPair());
    gridVisible_B->SetItemIndex(0);
}

QStringList TDlgTableElement::GridPair() const {
    return Language == 1 ? QStringList{QStringLiteral("Vrai"), QStringLiteral("Faux")}
                         : QStringList{QStringLiteral("True"), QStringLiteral("False")};
}

void TDlgTableElement::IsothermSetUp() {
    ShowOnlyPages({TabSheet4});
    PageControl1->SetActivePage(TabSheet4);
    TabCurves_T->SetTabVisible(false);
    AppliquerSpeedButton->setVisible(true);
    AppliquerSpeedButton->setEnabled(true);
    RefillStyleGroup(autoCol, 0);
    gridVisible->SetItems(GridPair());
    gridVisible->SetItemIndex(0);
    const QString all = Language == 1 ? QStringLiteral("Tout") : QStringLiteral("All");
    for (TComboBox* list : {monoName, biName, triName, lineName, ptName}) {
        const QSignalBlocker block(list);
        if (list->count() == 0) list->addItem(all);
        else list->setItemText(0, all);
        list->SetItemIndex(0);
    }
}

void TDlgTableElement::SystemSetUp() {
    BtEchangeEl->SetDown(false);
    // With no system selected, any choice made in the list differs from SelectedSystem when
    // Confirm compares them. FormShow has already saved the old value for Cancel.
    SelectedSystem = -1;
    ShowPage(TabSheet2);
    ShowPage(TabSheet1);
    HidePage(TabSheetT3D);
    PageControl1->SetActivePage(TabSheet1);
    for (TTabSheet* t : {TabSheet3, TabSheet4, TabSheet5}) t->SetTabVisible(false);
    AppliquerSpeedButton->setVisible(false);
    AppliquerSpeedButton->setEnabled(false);
}

void TDlgTableElement::FormShow() {
    EnsurePages();
    // What Cancel puts back (see AnnulerSpeedButtonClick).
    showing_ = true;
    // These values have to be taken before the switch below: SystemSetUp sets SelectedSystem to
    // -1, and mode 2 also clears the label and the element states.
    atShow_.selected = SelectedSystem;
    atShow_.entry = PhasesCheckListBox->ItemIndex();
    atShow_.states = ElementState;
    atShow_.label = LabelSysteme->Caption();
    atShow_.comp1 = LbComp1->Caption();
    atShow_.comp2 = LbComp2->Caption();

    switch (PropertiesMode) {
    case 0:
        BtEchangeEl->SetDown(false);
        BinarySetUp();
        ValiderSpeedButton->setEnabled(true);
        UpdateComponentLabels();
        SetBinaryPageDefaults(true);
        break;
    case 1:
        BinarySetUp();
        ValiderSpeedButton->setEnabled(true);
        break;
    case 2:
        SystemSetUp();
        MinXEdit->SetText(QStringLiteral("0"));
        MaxXEdit->SetText(QStringLiteral("1"));
        EchelleXCheckBox->SetChecked(false);
        MinYEdit->SetText(QStringLiteral("0"));
        MaxYEdit->SetText(QStringLiteral("1"));
        EchelleYCheckBox->SetChecked(false);
        SetLabelSysteme(QString());
        for (int i = 0; i < PhasesCheckListBox->count(); ++i) PhasesCheckListBox->SetChecked(i, false);
        for (size_t z = 0; z < ElementButtons.size(); ++z) {
            ElementButtons[z]->SetDown(false);
            // A state of 0 is kept and any other falls back to 1, so states 0, 1 and 3 become 0, 1
            // and 1. PaintElementStates has to follow, as the buttons do not follow the array by
            // themselves.
            if (ElementState[z] != 0) ElementState[z] = 1;
        }
        PaintElementStates();
        // SystemSetUp has just made TabSheet1 active, so another page has to be opened after it.
        if (PageToOpen == 2) PageControl1->SetActivePage(TabSheet2);
        // In this mode OK starts disabled; the other modes handled here enable it.
        ValiderSpeedButton->setEnabled(false);
        break;
    case 3:
        // Values 1 and 2 open the system pages. Any other value, such as the 0 that Confirm leaves
        // behind, goes to the properties of the current graph.
        if (PageToOpen == 1) {
            SystemSetUp();
        } else if (PageToOpen == 2) {
            SystemSetUp();
            PageControl1->SetActivePage(TabSheet2);
        } else {
            for (TTabSheet* t : {TabSheet2, TabSheet1, TabSheetT3D}) HidePage(t);
            // Without a diagram or a graph the isotherm page is the fallback.
            if (Diagram && Diagram->Graph && Diagram->Graph->IsBinary) BinarySetUp();
            else IsothermSetUp();
        }
        ValiderSpeedButton->setEnabled(true);
        break;
    case 4:
        BtEchangeEl->SetDown(false);
        if (Diagram && Diagram->Graph && Diagram->Graph->IsBinary) BinarySetUp();
        else IsothermSetUp();
        ValiderSpeedButton->setEnabled(true);
        UpdateComponentLabels();
        SetBinaryPageDefaults(true);
        break;
    case 5:
        ShowPage(TabSheet5);
        PageControl1->SetActivePage(TabSheet5);
        for (TTabSheet* t : {TabSheet3, TabSheet2, TabSheet1, TabSheet4}) HidePage(t);
        TabSheetT3D->SetTabVisible(false);
        AppliquerSpeedButton->setVisible(true);
        AppliquerSpeedButton->setEnabled(true);
        ValiderSpeedButton->setEnabled(true);
        break;
    case 6:
        // The page shows its tab and takes input even after a show of the
        // database pages had hidden and disabled it.
        ShowPage(TabSheetT3D);
        PageControl1->SetActivePage(TabSheetT3D);
        for (TTabSheet* t : {TabSheet3, TabSheet2, TabSheet1, TabSheet4, TabSheet5}) t->SetTabVisible(false);
        AppliquerSpeedButton->setVisible(true);
        AppliquerSpeedButton->setEnabled(true);
        ValiderSpeedButton->setEnabled(true);
        // In this mode PageToOpen is not a page number: it gives the entry to select in the style
        // group.
        RefillStyleGroup(RadioGroupStyleT3D, PageToOpen);
        break;
    default:
        break;
    }
}

// ---- OK, Apply, Cancel ----

void TDlgTableElement::Confirm(bool closes) {
    const int chosen = PhasesCheckListBox->ItemIndex();
    // Mode 2 reports a change whatever was chosen, while mode 3 compares. If system 4 was selected
    // and is still chosen, opening on the graph properties gives no change; opening on a system
    // page has set SelectedSystem to -1, so the same 4 counts as a change.
    if (PropertiesMode == 2) {
        SystemChanged = true;
        SelectedSystem = chosen;
    } else if (PropertiesMode == 3) {
        SystemChanged = SelectedSystem != chosen;
        SelectedSystem = chosen;
    } else if (PropertiesMode == 6) {
        CommitTernary3DPage();
    }
    if (closes) {
        // OK ends the show, so the UndoShow calls that may follow find nothing to put back. Apply
        // skips this, and a later Cancel can still restore the saved values.
        showing_ = false;
        SetModalResult(mrOk);
    }
    PageToOpen = 0;
    // The 3D page was committed above, and the two pages below belong to 2D diagrams.
    if (PropertiesMode == 6) return;
    const TDiagramGraph* g = Diagram ? Diagram->Graph : nullptr;
    // The transition page needs both a binary graph and the kind fkPha. Everything else goes to
    // the isotherm page, including a binary graph of another kind and a missing graph.
    if (g && g->IsBinary && Diagram->CurrentKind == fkPha) ApplyTransitionPage();
    else ApplyIsothermPage();
}

void TDlgTableElement::ValiderSpeedButtonClick() { Confirm(true); }

void TDlgTableElement::AppliquerSpeedButtonClick() { Confirm(false); }

int TDlgTableElement::ShowModal() {
    EnsurePages();
    const int result = TForm::ShowModal();
    PageToOpen = 0;
    // Covers the ways of closing that do not pass through the Cancel button. After that button the
    // undo has already run, and the cleared showing_ makes this second call do nothing.
    if (result != mrOk) UndoShow();
    showing_ = false;
    return result;
}

void TDlgTableElement::UndoShow() {
    // Makes the undo run at most once per show, and not at all after OK.
    if (!showing_) return;
    showing_ = false;
    // The show set SelectedSystem to -1 and the user may have picked another
    // system: put both back, so that no later OK reloads the system on show
    // or loads one the user cancelled.
    SelectedSystem = atShow_.selected;
    // If the list still holds the same entry, the element states, label and component captions are
    // left as they stand; SelectedSystem has been put back already.
    if (PhasesCheckListBox->ItemIndex() == atShow_.entry) return;
    PhasesCheckListBox->SetItemIndex(atShow_.entry);
    // At most one entry ends up checked: the restored one, or none when the saved entry is -1.
    for (int i = 0; i < PhasesCheckListBox->count(); ++i) PhasesCheckListBox->SetChecked(i, i == atShow_.entry);
    // The periodic table shows the system the list holds again.
    ElementState = atShow_.states;
    PaintElementStates();
    // Goes through the setter so that the store gets the old name back together with the caption.
    SetLabelSysteme(atShow_.label);
    LbComp1->SetCaption(atShow_.comp1);
    LbComp2->SetCaption(atShow_.comp2);
}

void TDlgTableElement::AnnulerSpeedButtonClick() {
    PageToOpen = 0;
    UndoShow();
    SetModalResult(mrCancel);
}

// ---- unit lists and pen lists ----

void TDlgTableElement::FillUnitLists() {
    if (!pagesBuilt_) {
        // The start's language was applied to every form just before: the
        // pages take its texts when they are made (a later switch makes them
        // first: see BeforeLanguageSwitch).
        deferred_.translateFile = Diagram ? Diagram->LanguageFile : QString();
        // The translation takes the lower number, so the replay applies it before it fills the
        // unit lists.
        deferred_.translateAt = ++deferred_.calls;
        deferred_.unitListsAt = ++deferred_.calls;
        return;
    }
    // Setting new entries may lose the choice, so the index is read first and set again
    // afterwards. It is the position that is kept and not the text: entry 1 stays entry 1.
    auto refill = [](TComboBox* box, const QStringList& items) {
        const int index = box->ItemIndex();
        box->SetItems(items);
        box->SetItemIndex(index);
    };
    const QStringList temperatures = {QStringLiteral("T/K - Temperature"), QStringLiteral("t/°C - Temperature"),
                                      QStringLiteral("t/°F - Temperature")};
    refill(UniteYComboBox, temperatures);
    refill(UniteTempTransitionComboBox, temperatures);
    refill(UniteXComboBox, {QStringLiteral("x - Mole fraction"), QStringLiteral("w - Mass fraction"),
                            QStringLiteral("%x - Mole percent"), QStringLiteral("%w - Mass percent")});
}

void TDlgTableElement::CbPenStyleDrawItem(TCanvas& canvas, int index, const TRect& rect, bool) {
    canvas.FillRect(rect);
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    // The row number itself is used as the pen style. An index outside the range, such as -1 for
    // no choice, is drawn as a solid line.
    canvas.Pen.Style = index >= psSolid && index <= psDashDotDot ? index : psSolid;
    canvas.Brush.Style = bsClear;
    // The line runs through the middle of the row: Top 10 and Bottom 26 give y = 18.
    const int y = rect.Top + (rect.Bottom - rect.Top) / 2;
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
    // Pen and brush are put back to solid so that this row's style does not carry over to what is
    // drawn next on the same canvas.
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
}

void TDlgTableElement::CbPenWidthDrawItem(TCanvas& canvas, int index, const TRect& rect, bool) {
    canvas.FillRect(rect);
    canvas.Pen.Color = clBlack;
    // Row 0 stands for a width of 1 and row 2 for a width of 3, so the list index is always one
    // less than the width drawn.
    canvas.Pen.Width = index + 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    const int y = rect.Top + (rect.Bottom - rect.Top) / 2;
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
    // The width is reset for the same reason as the style in CbPenStyleDrawItem: the next drawing
    // on this canvas should not inherit a thick pen.
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
}

// ---- shared ----

void TDlgTableElement::Button_VisualisationPointsClick() {
    if (Diagram) Diagram->Pointsexprimentaux1Click();
    // Rebuilt from nothing after the points command has returned, so that authors no longer in the
    // model disappear. The entries are copies stored under the model's author keys, and an index
    // for which the model gives no author is skipped.
    WorkAuthors.clear();
    for (int i = 0; i < TheModel.GetAuthorCount(); ++i)
        if (const SUnAuteur* a = TheModel.GetAuthor(i)) WorkAuthors[TheModel.GetAuthorKey(i)] = *a;
}
