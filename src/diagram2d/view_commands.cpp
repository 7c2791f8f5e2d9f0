// 2D view commands, the properties driver and the page resets before every load.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/u_dlg_choixSub.h"
#include "diagram2d/dialog_stores.h"
#include "shell/interf_diagram.h"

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

}  // namespace

void TDiagram::Normal1Click() {}
void TDiagram::Special1Click() {}
void TDiagram::Pointsexprimentaux1Click() {}
void TDiagram::TB_ElementClick() {}
void TDiagram::TB_ListeClick() {}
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
void TDiagram::ShowPropertiesDialog() {}
void TDiagram::ApplyBinaryProperties() {}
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
    g.AxisStyle = 0;
    g.AxisWidth = 2;
    g.AxisColour = 0;
    g.GridOn = true;
    g.GridStyle = 0;
    g.GridWidth = 1;
    g.GridColour = 0x808080;
    g.MaskOn = true;
    g.Background = 0xFFFFFF;
    for (std::vector<UneSurface>* list :
         {&g.MonoSurfaces, &g.MonoTwins, &g.BiSurfaces, &g.BiTwins, &g.TriSurfaces, &g.TriTwins})
        std::vector<UneSurface>().swap(*list);
}
void TDiagram::ResetBinaryPage() {}
// What the load reset of the transition page puts back in the model and its
// store (the page's own controls are its dialog's).
void TDiagram::ResetTransitionPage() {
    TDiagramGraph& g = *Graph;
    g.GridOn = true;
    g.GridStyle = 0;
    g.GridWidth = 1;
    g.GridColour = 0x808080;
    g.Background = 0xFFFFFF;
    Stores().table.TransitionLineNames.clear();
}
