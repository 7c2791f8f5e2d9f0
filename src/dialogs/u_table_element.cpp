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

using namespace platform;

namespace {

QString Localised(int message) {
    return Diagram ? MessageText(Diagram->LanguageFile, message) : QStringLiteral("Message N° %1").arg(message);
}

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
    const QString first = box->count() > 0 ? box->itemText(0) : QStringLiteral("All");
    QStringList items{first};
    for (const std::string& n : names) items << FromCp1252(n);
    const QSignalBlocker block(box);
    box->SetItems(items);
    box->SetItemIndex(0);
}

void SetEditQuietly(TEdit* edit, const std::string& text) {
    const QSignalBlocker block(edit);
    edit->SetText(FromCp1252(text));
}

}  // namespace

void RefillStyleGroup(TRadioGroup* group, int index) {
    group->ClearItems();
    for (int n : {30033, 30034, 30035}) group->AddItem(Localised(n));
    group->SetItemIndex(index);
}

TDlgTableElement::TDlgTableElement() : TForm(QStringLiteral("DlgTableElement")) {
    BuildPages();
    OnShow = [this] { FormShow(); };
    PropertiesMode = 0;
    PageToOpen = 0;
    PhasesCheckListBox->clear();
    FormCreate();
}

TDlgTableElement::~TDlgTableElement() {
    FormDestroy();
}

void TDlgTableElement::SetLabelSysteme(const QString& name) {
    LabelSysteme->SetCaption(name);
    Stores().table.LabelSysteme = ToCp1252(name);
}

void TDlgTableElement::PullStore() {
    TableElementStore& t = Stores().table;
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

// ---- the mode switch ----

void TDlgTableElement::ShowOnlyPages(std::initializer_list<TTabSheet*> shown) {
    for (TTabSheet* p : {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheetT3D}) {
        bool on = false;
        for (TTabSheet* s : shown) on = on || s == p;
        if (on) ShowPage(p);
        else HidePage(p);
    }
}

void TDlgTableElement::BinarySetUp() {
    ShowOnlyPages({TabSheet3});
    PageControl1->SetActivePage(TabSheet3);
    for (TTabSheet* t : {TabBackground_B, TabMono_B, TabBi_B, TabTri_B, TabCurves_B}) t->SetTabVisible(false);
    RefillStyleGroup(autoCol_B, 2);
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
    // What Cancel puts back (see AnnulerSpeedButtonClick).
    showing_ = true;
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
            if (ElementState[z] != 0) ElementState[z] = 1;
        }
        PaintElementStates();
        if (PageToOpen == 2) PageControl1->SetActivePage(TabSheet2);
        ValiderSpeedButton->setEnabled(false);
        break;
    case 3:
        if (PageToOpen == 1) {
            SystemSetUp();
        } else if (PageToOpen == 2) {
            SystemSetUp();
            PageControl1->SetActivePage(TabSheet2);
        } else {
            for (TTabSheet* t : {TabSheet2, TabSheet1, TabSheetT3D}) HidePage(t);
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
        RefillStyleGroup(RadioGroupStyleT3D, PageToOpen);
        break;
    default:
        break;
    }
}

// ---- OK, Apply, Cancel ----

void TDlgTableElement::Confirm(bool closes) {
    const int chosen = PhasesCheckListBox->ItemIndex();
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
        showing_ = false;
        SetModalResult(mrOk);
    }
    PageToOpen = 0;
    if (PropertiesMode == 6) return;
    const TDiagramGraph* g = Diagram ? Diagram->Graph : nullptr;
    if (g && g->IsBinary && Diagram->CurrentKind == fkPha) ApplyTransitionPage();
    else ApplyIsothermPage();
}

void TDlgTableElement::ValiderSpeedButtonClick() { Confirm(true); }

void TDlgTableElement::AppliquerSpeedButtonClick() { Confirm(false); }

int TDlgTableElement::ShowModal() {
    const int result = TForm::ShowModal();
    PageToOpen = 0;
    if (result != mrOk) UndoShow();
    showing_ = false;
    return result;
}

void TDlgTableElement::UndoShow() {
    if (!showing_) return;
    showing_ = false;
    // The show set SelectedSystem to -1 and the user may have picked another
    // system: put both back, so that no later OK reloads the system on show
    // or loads one the user cancelled.
    SelectedSystem = atShow_.selected;
    if (PhasesCheckListBox->ItemIndex() == atShow_.entry) return;
    PhasesCheckListBox->SetItemIndex(atShow_.entry);
    for (int i = 0; i < PhasesCheckListBox->count(); ++i) PhasesCheckListBox->SetChecked(i, i == atShow_.entry);
    // The periodic table shows the system the list holds again.
    ElementState = atShow_.states;
    PaintElementStates();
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
    canvas.Pen.Style = index >= psSolid && index <= psDashDotDot ? index : psSolid;
    canvas.Brush.Style = bsClear;
    const int y = rect.Top + (rect.Bottom - rect.Top) / 2;
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
}

void TDlgTableElement::CbPenWidthDrawItem(TCanvas& canvas, int index, const TRect& rect, bool) {
    canvas.FillRect(rect);
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = index + 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    const int y = rect.Top + (rect.Bottom - rect.Top) / 2;
    canvas.MoveTo(rect.Left, y);
    canvas.LineTo(rect.Right, y);
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
}

// ---- shared ----

void TDlgTableElement::Button_VisualisationPointsClick() {
    if (Diagram) Diagram->Pointsexprimentaux1Click();
    WorkAuthors.clear();
    for (int i = 0; i < TheModel.GetAuthorCount(); ++i)
        if (const SUnAuteur* a = TheModel.GetAuthor(i)) WorkAuthors[TheModel.GetAuthorKey(i)] = *a;
}
