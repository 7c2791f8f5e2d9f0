// 2D view commands, the properties driver and the page resets before every load.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/u_dlg_choixSub.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_select_pt_exp.h"
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/encoding.h"
#include "platform/file_kinds.h"
#include "platform/numbers.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"
#include "shell/language.h"

#include <algorithm>

using platform::FromCp1252;
using platform::ToCp1252;

namespace {

// After a corner move: the sub-triangle command is offered only in the file's
// corner order, unzoomed and equilateral.
void CheckOrientation(TDiagram& d) {
    TDiagramGraph& g = *d.Graph;
    if (!g.SubTriangleOn) d.TB_TER_Sub->setEnabled(false);
    if (g.Names[0] == g.FileNames[0] && g.Names[1] == g.FileNames[1] && g.Names[2] == g.FileNames[2]) {
        if (g.RightAngle) d.TB_TER_Sub->setEnabled(false);
        else if (!g.Zoomed) d.TB_TER_Sub->setEnabled(true);
        g.FileOrientation = true;
        g.CopyUnrotated = true;
    } else {
        g.FileOrientation = false;
    }
}

// A range that is not a number is reported here, where the command runs, and
// ends the apply; the error does not travel through the menu's or the tool
// button's own code.
bool ApplyReported(TDiagram& d) {
    return platform::RunReported([&] { d.ApplyBinaryProperties(); });
}

// What the dialog's OK writes over a binary diagram from the isotherm page
// (its title field, empty for a binary file, and its unit selection), kept
// for the tool-bar commands that press OK on the hidden dialog, and put back
// when the binary apply then refuses a range, so that a refused OK loses
// nothing.
struct BinaryTexts {
    explicit BinaryTexts(const TDiagramGraph& g)
        : title(g.Title), subtitle(g.Subtitle), mole(g.MoleDisplay), percent(g.Percent) {}
    void Restore(TDiagramGraph& g) const {
        g.SetText(0, title, false);
        g.SetText(1, subtitle, false);
        g.MoleDisplay = mole;
        g.Percent = percent;
    }
    std::string title, subtitle;
    bool mole, percent;
};

// The axes and grid every load starts with.
void DefaultAxes(TDiagramGraph& g) {
    g.AxisStyle = 0;
    g.AxisWidth = 2;
    g.AxisColour = 0;
}

void DefaultGrid(TDiagramGraph& g) {
    g.GridOn = true;
    g.GridStyle = 0;
    g.GridWidth = 1;
    g.GridColour = 0x808080;
}

}  // namespace

void TDiagram::Normal1Click() {
    Graph->SetLayout(0);
    Redraw2D();
}

void TDiagram::Special1Click() {
    Graph->SetLayout(1);
    Redraw2D();
}

void TDiagram::PaintBox1Paint() {}

void TDiagram::Pointsexprimentaux1Click() {
    TDlgSelectPtExp* dlg = DlgSelectPtExp;
    TDiagramGraph& g = *Graph;
    dlg->CheckBoxPointFilaire->setEnabled(!Filaire1->Checked());
    if (dlg->ShowModal() == platform::mrOk) {
        g.Legend.clear();
        const int size = g.IsBinary ? 1 : 2;
        for (const auto& a : Stores().points.AuthorRecords) {
            g.SetCurveSymbols(a->Index, a->Shown, a->Filled, a->Symbol, a->EdgeColor, a->FillColor, size);
            if (a->Shown) g.Legend.push_back(std::to_string(a->Index));
        }
    } else if (!g.IsBinary && g.SubTriangleOn) {
        g.ApplySubTriangle();
    }
    Redraw2D();
    // The wireframe belongs to the 3D view: a 2D diagram hides the check box,
    // which may still be checked from an earlier 3D file.
    if (FileKindFromName(DlgOpenDiag.FileName) == fkT3d && !Filaire1->Checked() &&
        dlg->CheckBoxPointFilaire->Checked())
        Filaire1Click();
}

void TDiagram::TB_ElementClick() {
    DlgTableElement->PageToOpen = 1;
    ShowPropertiesDialog();
}

void TDiagram::TB_ListeClick() {
    DlgTableElement->PageToOpen = 2;
    ShowPropertiesDialog();
}

void TDiagram::TB_BIN_BaseClick() {
    TDlgTableElement* dlg = DlgTableElement;
    TDiagramGraph& g = *Graph;
    const BinaryTexts kept(g);
    dlg->BtEchangeElClick();
    dlg->BtEchangeEl->SetDown(!dlg->BtEchangeEl->Down());
    g.BaseInverted = dlg->BtEchangeEl->Down();
    dlg->ValiderSpeedButtonClick();
    kept.Restore(g);
    Redraw2D();
}

void TDiagram::TB_BIN_XWClick() {
    TDlgTableElement* dlg = DlgTableElement;
    const std::string title = Graph->Title;
    platform::TComboBox* unit = dlg->UniteXComboBox;
    unit->SetItemIndex(unit->ItemIndex() == 0 ? 1 : 0);
    dlg->TitreXEdit->SetText(unit->Text());
    dlg->ValiderSpeedButtonClick();
    dlg->EditCommentaire->SetText(dlg->TitreXEdit->Text());
    dlg->TitreEdit->SetText(FromCp1252(title));
    // The page's Y title is filled only when the dialog is shown: before the
    // first show it is empty, after a Cancel it may hold what was cancelled.
    dlg->TitreYEdit->SetText(FromCp1252(Graph->YTitle));
    ApplyReported(*this);
}

// Never enabled: black and white is offered for ternary sections only.
void TDiagram::TB_BIN_NBClick() {}

void TDiagram::TB_TER_EquiClick() {
    TDiagramGraph& g = *Graph;
    g.FileOrientation = true;
    g.RightAngle = false;
    if (g.SubTriangleOn) {
        g.MakeDisplayCopy();
        g.SubTriangleOn = false;
    }
    g.ResetOrientation();
    if (!g.Zoomed) TB_TER_Sub->setEnabled(true);
    g.CopyUnrotated = true;
    Redraw2D();
}

void TDiagram::TB_TER_OrthoClick() {
    Graph->RightAngle = true;
    if (!Graph->SubTriangleOn) TB_TER_Sub->setEnabled(false);
    Redraw2D();
}

void TDiagram::TB_TER_DroiteClick() {
    Graph->RotateRight();
    CheckOrientation(*this);
    Redraw2D();
}

void TDiagram::TB_TER_GaucheClick() {
    Graph->RotateLeft();
    CheckOrientation(*this);
    Redraw2D();
}

void TDiagram::TB_TER_BaseClick() {
    Graph->SwapBase();
    CheckOrientation(*this);
    Redraw2D();
}

void TDiagram::TB_TER_SubClick() {
    TDiagramGraph& g = *Graph;
    if (!g.SubTriangleOn) {
        ChoixSubTernaire->show();
        return;
    }
    g.ApplySubTriangle();
    g.RightAngle = false;
    Redraw2D();
}

void TDiagram::TB_TER_XWClick() {
    TDiagramGraph& g = *Graph;
    g.MoleDisplay = !g.MoleDisplay;
    static const char* const kTexts[4] = {"x - Mole fraction", "w - Mass fraction", "%x - Mole Percent",
                                          "%w - Mass Percent"};
    const int index = (g.MoleDisplay ? 0 : 1) + (g.Percent ? 2 : 0);
    g.SetText(1, kTexts[index], false);
    Stores().table.UnitIndex = index;
    Stores().table.AxesUnitIndex = index;
    Redraw2D();
}

void TDiagram::TB_TER_NBClick() {
    TDlgTableElement* dlg = DlgTableElement;
    // Black and white, or colour again from black and white; setting the
    // entry runs the group's own click.
    const int style = dlg->autoCol->ItemIndex() == 1 ? 0 : 1;
    dlg->autoCol->SetItemIndex(style);
    TB_TER_NB->SetImageIndex(15 + style);
    dlg->AppliquerSpeedButtonClick();
}

void TDiagram::MaskOff1Click() {
    Graph->MaskOn = !Graph->MaskOn;
    Redraw2D();
}

void TDiagram::PopupMenu_FicheTerPopup() {
    MaskOff1->setEnabled(Graph->Zoomed);
    ZoomOut1->setEnabled(Graph->Zoomed);
}

void TDiagram::ShowPropertiesDialog() {
    TDlgTableElement* dlg = DlgTableElement;
    TDiagramGraph& g = *Graph;
    auto fill = [&] {
        dlg->TitreEdit->SetText(FromCp1252(g.Title));
        dlg->EditCommentaire->SetText(FromCp1252(g.Subtitle));
        dlg->MinXEdit->SetText(FromCp1252(platform::FloatToStr(g.XMin)));
        dlg->MaxXEdit->SetText(FromCp1252(platform::FloatToStr(g.XMax)));
        dlg->MinYEdit->SetText(FromCp1252(platform::FloatToStr(g.YMin)));
        dlg->MaxYEdit->SetText(FromCp1252(platform::FloatToStr(g.YMax)));
    };
    const BinaryTexts before(g);
    auto apply = [&] {
        if (ApplyReported(*this)) return;
        before.Restore(*Graph);
        Redraw2D();
    };
    if (DatabaseLoaded) {
        fill();
        if (dlg->ShowModal() != platform::mrOk) return;
        if (!dlg->SystemChanged) {
            if (g.IsBinary) apply();
            dlg->PropertiesMode = 3;
        } else if (LoadDatabaseSystem()) {
            dlg->PropertiesMode = 3;
        }
        return;
    }
    if (g.IsBinary) fill();
    if (dlg->ShowModal() != platform::mrOk) return;
    if (!Graph->IsBinary) return;
    dlg->PropertiesMode = CurrentKind == fkT3d ? 6 : CurrentKind == fkPha ? 5 : 1;
    apply();
}

void TDiagram::ApplyBinaryProperties() {
    TDlgTableElement* d = DlgTableElement;
    TDiagramGraph& g = *Graph;
    const bool pha = CurrentKind == fkPha;
    // The ranges first: a range that is not a number stops here, before any
    // of the page reaches the model, so the axes never disagree with the rest.
    auto number = [](platform::TEdit* e) { return platform::StrToFloat(ToCp1252(e->Text())); };
    double xMin = 0, xMax = pha ? g.LastPhaseIndex : 1, yMin = 0, yMax = 0;
    if (d->EchelleXCheckBox->Checked()) {
        xMin = number(d->MinXEdit);
        xMax = number(d->MaxXEdit);
    }
    if (d->EchelleYCheckBox->Checked()) {
        yMin = number(d->MinYEdit);
        yMax = number(d->MaxYEdit);
    }

    switch (d->UniteXComboBox->ItemIndex()) {
    case 0: g.MoleDisplay = true; g.Percent = false; break;
    case 1: g.MoleDisplay = false; g.Percent = false; break;
    case 2: g.MoleDisplay = true; g.Percent = true; break;
    default: g.MoleDisplay = false; g.Percent = true; break;
    }
    if (pha) {
        g.TemperatureUnit = std::max(0, d->UniteTempTransitionComboBox->ItemIndex());
        g.SetText(0, ToCp1252(d->EditTitreTransition->Text()), false);
        g.SetText(1, ToCp1252(d->EditCommentTransition->Text()), false);
        g.SetText(3, ToCp1252(d->EditTitreAxeTempTransition->Text()), false);
    } else {
        g.BaseInverted = d->BtEchangeEl->Down();
        g.TemperatureUnit = std::max(0, d->UniteYComboBox->ItemIndex());
        g.SetText(0, ToCp1252(d->TitreEdit->Text()), false);
        g.SetText(1, ToCp1252(d->EditCommentaire->Text()), false);
        g.SetText(2, ToCp1252(d->TitreXEdit->Text()), false);
        g.SetText(3, ToCp1252(d->TitreYEdit->Text()), false);
        if (d->gridVisible_B->ItemIndex() == 0) {
            g.GridOn = true;
            g.GridStyle = static_cast<unsigned char>(d->gridStyle_B->Text().toInt());
            g.GridWidth = d->gridThick_B->Text().toInt();
            g.GridColour = d->gridColor_B->Selected();
        } else {
            g.GridOn = false;
        }
    }
    g.SetAxis(0, false, xMin, xMax, 0);
    if (d->EchelleYCheckBox->Checked()) g.SetAxis(1, false, yMin, yMax, 0);
    else g.SetAxis(1, true, 0, 0, 0);
    g.ComputeTicks();
    Redraw2D();
}
// What the load reset of the isotherm page puts back in the model, its store
// and the sub-triangle window (the page's own controls are its dialog's).
void TDiagram::ResetIsothermPage() {
    TDiagramGraph& g = *Graph;
    g.SubOutline = false;
    SubTriangleStore& sub = Stores().subTriangle;
    sub = SubTriangleStore();
    if (ChoixSubTernaire) {
        for (platform::TEdit* e : {ChoixSubTernaire->EditX1, ChoixSubTernaire->EditX2, ChoixSubTernaire->EditX3,
                                   ChoixSubTernaire->EditY1, ChoixSubTernaire->EditY2, ChoixSubTernaire->EditY3,
                                   ChoixSubTernaire->EditZ1, ChoixSubTernaire->EditZ2, ChoixSubTernaire->EditZ3})
            e->SetText(QString());
        ChoixSubTernaire->EditNomPt1->SetText(QStringLiteral("P"));
        ChoixSubTernaire->EditNomPt2->SetText(QStringLiteral("Q"));
        ChoixSubTernaire->EditNomPt3->SetText(QStringLiteral("R"));
    }
    TableElementStore& t = Stores().table;
    t.Title1.clear();
    t.Title2.clear();
    t.UnitIndex = t.AxesUnitIndex = -1;
    t.MonoNames.clear();
    t.BiNames.clear();
    t.TriNames.clear();
    t.LineNames.clear();
    t.PtNames.clear();
    DefaultAxes(g);
    DefaultGrid(g);
    g.MaskOn = true;
    g.Background = 0xFFFFFF;
    for (std::vector<UneSurface>* list :
         {&g.MonoSurfaces, &g.MonoTwins, &g.BiSurfaces, &g.BiTwins, &g.TriSurfaces, &g.TriTwins})
        std::vector<UneSurface>().swap(*list);

    if (DlgTableElement) DlgTableElement->ResetIsothermControls(LanguageFile);
}

void TDiagram::ResetBinaryPage() {
    TDiagramGraph& g = *Graph;
    DefaultAxes(g);
    DefaultGrid(g);
    if (DlgTableElement) DlgTableElement->ResetBinaryControls(Language);
}

void TDiagram::ResetTransitionPage() {
    TDiagramGraph& g = *Graph;
    DefaultGrid(g);
    g.Background = 0xFFFFFF;
    Stores().table.TransitionLineNames.clear();
    if (DlgTableElement) DlgTableElement->ResetTransitionControls();
}
