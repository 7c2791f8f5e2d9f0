// 2D view commands, the properties driver and the page resets before every load.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/u_dlg_choixSub.h"
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_table_element.h"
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

void TDiagram::Normal1Click() {}
void TDiagram::Special1Click() {}
void TDiagram::Pointsexprimentaux1Click() {}

void TDiagram::TB_ElementClick() {
    DlgTableElement->PageToOpen = 1;
    ShowPropertiesDialog();
}

void TDiagram::TB_ListeClick() {
    DlgTableElement->PageToOpen = 2;
    ShowPropertiesDialog();
}

void TDiagram::TB_BIN_BaseClick() {}
void TDiagram::TB_BIN_XWClick() {}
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

void TDiagram::TB_TER_SubClick() {}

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

void TDiagram::TB_TER_NBClick() {}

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
    if (DatabaseLoaded) {
        fill();
        if (dlg->ShowModal() != platform::mrOk) return;
        if (!dlg->SystemChanged) {
            if (g.IsBinary) ApplyBinaryProperties();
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
    ApplyBinaryProperties();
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

    TDlgTableElement* d = DlgTableElement;
    if (!d) return;
    d->Title1->SetText(QString());
    d->Title2->SetText(QString());
    RefillStyleGroup(d->autoCol, 0);
    d->unit->setEnabled(false);
    d->unit->setVisible(false);
    d->unitLabel->setVisible(false);
    d->PageControl_T->SetActivePageIndex(0);
    d->axesStyle->SetItemIndex(0);
    d->axesThick->SetItemIndex(1);
    d->axesColor->SetSelected(platform::clBlack);
    d->gridVisible->SetItems({MessageText(LanguageFile, 30030), MessageText(LanguageFile, 30031)});
    for (platform::TComboBox* c : {d->gridVisible, d->gridStyle, d->gridThick}) c->SetItemIndex(0);
    d->gridColor->SetSelected(platform::clGray);
    d->BackColor->SetSelected(platform::clWhite);
    for (platform::TComboBox* c : {d->monoName, d->biName, d->triName, d->lineName, d->ptName}) {
        c->SetItems({MessageText(LanguageFile, 30032)});
        c->SetItemIndex(0);
    }
    for (platform::TComboBox* c : {d->monoLStyle, d->monoLThick, d->biLStyle, d->biLThick, d->biTVisible, d->biTStyle,
                                   d->biTThick, d->triLStyle, d->triLThick, d->lineVisible, d->lineStyle,
                                   d->lineThick})
        c->SetItemIndex(0);
    for (platform::TColorBox* c : {d->monoLColor, d->biLColor, d->biTColor, d->triLColor, d->lineColor})
        c->SetSelected(platform::clBlack);
    for (platform::TColorBox* c : {d->monoFColor, d->biFColor, d->triFColor}) c->SetSelected(platform::clWhite);
    for (platform::TComboBox* c : {d->ptSType, d->ptSSize}) c->SetItemIndex(-1);
    for (platform::TColorBox* c : {d->ptCEdge, d->ptCFill}) c->setCurrentIndex(-1);
}

void TDiagram::ResetBinaryPage() {
    TDiagramGraph& g = *Graph;
    TDlgTableElement* d = DlgTableElement;
    if (d) {
        d->TitreEdit->SetText(QString());
        d->EditCommentaire->SetText(QString());
        RefillStyleGroup(d->autoCol_B, 2);
        d->Unit_B->setEnabled(true);
        d->Unit_B->setVisible(true);
        d->UnitLabel_B->setVisible(true);
        d->PageControl_B->SetActivePageIndex(0);
        d->TitreXEdit->SetText(QString());
        d->TitreYEdit->SetText(QString());
    }
    DefaultAxes(g);
    DefaultGrid(g);
    if (!d) return;
    d->gridVisible_B->SetItems(Language == 1 ? QStringList{QStringLiteral("Vrai"), QStringLiteral("Faux")}
                                             : QStringList{QStringLiteral("True"), QStringLiteral("False")});
    for (platform::TComboBox* c : {d->gridVisible_B, d->gridStyle_B, d->gridThick_B}) c->SetItemIndex(0);
    d->gridColor_B->SetSelected(platform::clGray);
    d->ptName_B->SetItems({Language == 1 ? QStringLiteral("Tout") : QStringLiteral("All")});
    d->ptName_B->SetItemIndex(0);
    for (platform::TComboBox* c : {d->ptSType_B, d->ptSSize_B}) c->SetItemIndex(-1);
    for (platform::TColorBox* c : {d->ptCEdge_B, d->ptCFill_B}) c->setCurrentIndex(-1);
}

void TDiagram::ResetTransitionPage() {
    TDiagramGraph& g = *Graph;
    DefaultGrid(g);
    g.Background = 0xFFFFFF;
    Stores().table.TransitionLineNames.clear();
    TDlgTableElement* d = DlgTableElement;
    if (!d) return;
    for (platform::TComboBox* c : {d->gridVisibleTrans, d->gridStyleTrans, d->gridThickTrans}) c->SetItemIndex(0);
    d->gridColorTrans->SetSelected(platform::clGray);
    d->BackColorTrans->SetSelected(platform::clWhite);
    d->lineNameTrans->SetItems({QStringLiteral("All")});
    d->lineNameTrans->SetItemIndex(0);
    for (platform::TComboBox* c : {d->lineVisibleTrans, d->lineStyleTrans, d->lineThickTrans}) c->SetItemIndex(0);
    d->lineColorTrans->SetSelected(platform::clBlack);
}
