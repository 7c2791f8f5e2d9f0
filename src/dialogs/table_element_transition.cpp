// The transition page of the graph-property dialog: titles, temperature unit,
// the grid, the background and the styles of the transition lines.
#include "dialogs/u_table_element.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/encoding.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

using namespace platform;

namespace {

// The number an entry of a pen list shows ("0" to "4", "1" to "7").
int EntryNumber(const TComboBox* box) { return box->ItemIndex() >= 0 ? box->Text().toInt() : 0; }

}  // namespace

void TDlgTableElement::UniteTempTransitionComboBoxChange() {
    EditTitreAxeTempTransition->SetText(UniteTempTransitionComboBox->Text());
}

void TDlgTableElement::lineNameTransChange() {
    const TDiagramGraph* g = Diagram ? Diagram->Graph : nullptr;
    const std::string name = ToCp1252(lineNameTrans->currentText());
    const SGraph* found = nullptr;
    if (g)
        for (const SGraph& c : g->DisplayCurves)
            if (c.Name == name) {
                found = &c;
                break;
            }
    if (found) {
        lineStyleTrans->SetItemIndex(found->LineStyle);
        lineThickTrans->SetItemIndex(found->LineWidth);
        lineColorTrans->SetSelected(found->LineColour);
        lineVisibleTrans->SetItemIndex(found->Visible ? 0 : 1);
    } else {
        lineVisibleTrans->SetItemIndex(0);
        lineStyleTrans->SetItemIndex(0);
        lineThickTrans->SetItemIndex(0);
        lineColorTrans->SetSelected(clBlack);
    }
}

void TDlgTableElement::ApplyTransitionPage() {
    if (!Diagram || !Diagram->Graph) return;
    TDiagramGraph& g = *Diagram->Graph;

    // 1. Lines: one by name, or from the first line on while they are lines.
    auto restyle = [&](size_t i) {
        for (SGraph* c : {&g.DisplayCurves[i], i < g.Curves.size() ? &g.Curves[i] : nullptr}) {
            if (!c) continue;
            c->LineStyle = static_cast<unsigned char>(lineStyleTrans->ItemIndex() < 0 ? 0 : lineStyleTrans->ItemIndex());
            c->LineWidth = lineThickTrans->ItemIndex() < 0 ? 0 : lineThickTrans->ItemIndex();
            c->LineColour = lineColorTrans->Selected();
            c->Visible = lineVisibleTrans->ItemIndex() == 0;
        }
    };
    const int entry = lineNameTrans->ItemIndex();
    if (entry == 0) {
        size_t i = 0;
        while (i < g.DisplayCurves.size() && g.DisplayCurves[i].Kind <= 3) ++i;
        for (; i < g.DisplayCurves.size() && g.DisplayCurves[i].Kind == 4; ++i) restyle(i);
    } else if (entry > 0) {
        const std::string name = ToCp1252(lineNameTrans->itemText(entry));
        for (size_t i = 0; i < g.DisplayCurves.size(); ++i)
            if (g.DisplayCurves[i].Name == name && g.DisplayCurves[i].Kind == 4) {
                restyle(i);
                break;
            }
    }

    // 2. Background.
    g.Background = BackColorTrans->Selected();

    // 3. Grid: widths here are the entry's number, not its index.
    if (gridVisibleTrans->ItemIndex() == 0) {
        g.GridOn = true;
        g.GridStyle = static_cast<unsigned char>(EntryNumber(gridStyleTrans));
        g.GridWidth = EntryNumber(gridThickTrans);
        g.GridColour = gridColorTrans->Selected();
    } else {
        g.GridOn = false;
    }
}
