// The isotherm page of the graph-property dialog: the style presets, the
// axes, grid and background of a section, the styles of its boundaries and
// lines, its filled domains and its authors' symbols. The page reads its
// controls here; what it writes into the model is diagram2d/isotherm_styles.
#include "dialogs/u_table_element.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/isotherm_styles.h"
#include "platform/canvas.h"
#include "platform/encoding.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

#include <algorithm>

using namespace platform;

namespace {

TDiagramGraph* Model() { return Diagram ? Diagram->Graph : nullptr; }

// The entry a list's user has chosen. In a name list the user may type: a
// text that matches no entry means no entry (-1), whatever was picked before.
int ChosenEntry(const TComboBox* box) {
    const int i = box->currentIndex();
    if (!box->isEditable()) return i;
    const QString text = box->currentText();
    if (i >= 0 && box->itemText(i) == text) return i;
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

isotherm::NameChoice Choice(const TComboBox* box) {
    isotherm::NameChoice c;
    c.entry = ChosenEntry(box);
    if (c.entry > 0) c.name = ToCp1252(box->itemText(c.entry));
    return c;
}

// Curve and polygon pens take the lists' indexes.
isotherm::CurvePen Pen(const TComboBox* style, const TComboBox* thick, const TColorBox* colour) {
    return {std::max(0, style->ItemIndex()), std::max(0, thick->ItemIndex()), colour->Selected()};
}

void ShowPen(TComboBox* style, TComboBox* thick, TColorBox* colour, const isotherm::CurvePen& p) {
    style->SetItemIndex(p.style);
    thick->SetItemIndex(p.width);
    colour->SetSelected(p.colour);
}

// Axes and grid widths take the number an entry shows ("1" is width 1).
bool EntryNumber(const TComboBox* box, int& number) {
    if (box->ItemIndex() < 0) return false;
    number = box->Text().toInt();
    return true;
}

bool HasSelection(const QComboBox* box) { return box->currentIndex() >= 0; }

const SGraph* FirstCurve(const TDiagramGraph& g, const std::string& name, int tie /* -1 any, 0 no, 1 yes */) {
    for (const SGraph& c : g.DisplayCurves)
        if (c.Name == name && (tie < 0 || c.TieLine == (tie == 1))) return &c;
    return nullptr;
}

// The name of the entry a name list's user picked; false when none is chosen.
bool PickedName(const TComboBox* box, std::string& name) {
    const int entry = ChosenEntry(box);
    if (entry < 0) return false;
    name = ToCp1252(box->itemText(entry));
    return true;
}

}  // namespace

// ---- the style group ----

void TDlgTableElement::autoColClick() {
    const bool manual = autoCol->ItemIndex() == 2;
    GroupBoxSettings_T->setVisible(manual);
    GroupBoxSettings_T->setEnabled(manual);
    PageControl_T->setVisible(manual);
    PageControl_T->setEnabled(manual);
    if (manual) PageControl_T->SetActivePage(TabAxes_T);
    unit->setVisible(!manual);
    unit->setEnabled(!manual);
    unitLabel->setVisible(!manual);
}

// ---- the apply and its steps ----

void TDlgTableElement::ApplyIsothermPage() {
    TDiagramGraph* g = Model();
    if (!g) return;
    ApplyStylePreset();
    ApplyIsothermAxes();
    ApplyIsothermGrid();
    ApplyIsothermBackground();
    // A sub-triangle's display copy holds only the curves that reach it:
    // curves, domains and symbols stay as they are while it is shown.
    if (!g->SubTriangleOn) {
        ApplyMonophasicStyle();
        ApplyBiphasicStyle();
        ApplyTriphasicStyle();
        ApplyLineStyle();
        ApplyPointStyle();
    }
    Diagram->Redraw2D();
}

void TDlgTableElement::ApplyStylePreset() {
    const int style = autoCol->ItemIndex();
    if (style != 0 && style != 1) return;
    const isotherm::Preset p = isotherm::AutomaticPreset(style);
    BackColor->SetSelected(p.background);
    for (TComboBox* c : {gridVisible, gridStyle, gridThick}) c->SetItemIndex(0);
    gridColor->SetSelected(p.gridColour);
    monoName->SetItemIndex(p.mono.choice.entry);
    ShowPen(monoLStyle, monoLThick, monoLColor, p.mono.line);
    monoFColor->SetSelected(p.mono.fill);
    biName->SetItemIndex(p.bi.choice.entry);
    ShowPen(biLStyle, biLThick, biLColor, p.bi.line);
    biTVisible->SetItemIndex(p.bi.tieVisible ? 0 : 1);
    ShowPen(biTStyle, biTThick, biTColor, p.bi.tie);
    biFColor->SetSelected(p.bi.fill);
    triName->SetItemIndex(p.tri.choice.entry);
    ShowPen(triLStyle, triLThick, triLColor, p.tri.line);
    triFColor->SetSelected(p.tri.fill);
    lineName->SetItemIndex(p.line.choice.entry);
    ShowPen(lineStyle, lineThick, lineColor, p.line.pen);
    ptName->SetItemIndex(0);
    ptSType->SetItemIndex(-1);
    ptSSize->SetItemIndex(-1);
    for (TColorBox* c : {ptCEdge, ptCFill}) {
        if (p.pointColours) c->SetSelected(clBlack);
        else c->setCurrentIndex(-1);
    }
}

void TDlgTableElement::ApplyIsothermAxes() {
    TDiagramGraph* g = Model();
    if (!g) return;
    int n = 0;
    if (EntryNumber(axesStyle, n)) g->AxisStyle = static_cast<unsigned char>(n);
    if (EntryNumber(axesThick, n)) g->AxisWidth = n;
    g->AxisColour = axesColor->Selected();

    TComboBox* from = autoCol->ItemIndex() == 2 ? axesUnit : unit;
    TComboBox* other = from == axesUnit ? unit : axesUnit;
    const int index = from->ItemIndex();
    if (const isotherm::UnitEntry* u = isotherm::Unit(index)) {
        g->MoleDisplay = u->mole;
        g->Percent = u->percent;
        g->SetText(1, u->text, false);
        other->SetItemIndex(index);
        TableElementStore& t = Stores().table;
        t.UnitIndex = t.AxesUnitIndex = index;
    }
    g->SetText(0, ToCp1252(Title1->Text()), false);
    g->SetText(4, ToCp1252(Title2->Text()), false);
}

void TDlgTableElement::ApplyIsothermGrid() {
    TDiagramGraph* g = Model();
    if (!g) return;
    if (gridVisible->ItemIndex() != 0) {
        g->GridOn = false;
        return;
    }
    g->GridOn = true;
    int n = 0;
    if (EntryNumber(gridStyle, n)) g->GridStyle = static_cast<unsigned char>(n);
    if (EntryNumber(gridThick, n)) g->GridWidth = n;
    g->GridColour = gridColor->Selected();
}

void TDlgTableElement::ApplyIsothermBackground() {
    if (TDiagramGraph* g = Model()) g->Background = BackColor->Selected();
}

void TDlgTableElement::ApplyMonophasicStyle() {
    TDiagramGraph* g = Model();
    if (!g) return;
    isotherm::ApplyDomain(*g, 1, {Choice(monoName), Pen(monoLStyle, monoLThick, monoLColor), monoFColor->Selected()});
}

void TDlgTableElement::ApplyTriphasicStyle() {
    TDiagramGraph* g = Model();
    if (!g) return;
    isotherm::ApplyDomain(*g, 3, {Choice(triName), Pen(triLStyle, triLThick, triLColor), triFColor->Selected()});
}

void TDlgTableElement::ApplyBiphasicStyle() {
    TDiagramGraph* g = Model();
    if (!g) return;
    isotherm::TwoPhaseStyle s;
    s.choice = Choice(biName);
    s.line = Pen(biLStyle, biLThick, biLColor);
    s.tie = Pen(biTStyle, biTThick, biTColor);
    s.tieVisible = biTVisible->ItemIndex() == 0;
    s.fill = biFColor->Selected();
    isotherm::ApplyTwoPhase(*g, s);
}

void TDlgTableElement::ApplyLineStyle() {
    TDiagramGraph* g = Model();
    if (!g) return;
    isotherm::ApplyLines(*g, {Choice(lineName), Pen(lineStyle, lineThick, lineColor), lineVisible->ItemIndex() == 0});
}

void TDlgTableElement::ApplyPointStyle() {
    TDiagramGraph* g = Model();
    if (!g) return;
    isotherm::PointStyle s;
    s.entry = ChosenEntry(ptName);
    s.style = autoCol->ItemIndex();
    s.symbol = ptSType->ItemIndex();
    s.sizeIndex = ptSSize->ItemIndex();
    s.hasEdge = HasSelection(ptCEdge);
    s.hasFill = HasSelection(ptCFill);
    s.edge = ptCEdge->Selected();
    s.fill = ptCFill->Selected();
    isotherm::ApplyPoints(*g, Stores().points.AuthorRecords, s);
}

// ---- the name lists: the picked name's current style into the controls ----

namespace {

// The lines and fill of a domain's tab: from its first polygon (none: the
// first style and width, black, no fill), then the line from its first curve
// (`tie` as FirstCurve's: the two-phase tab looks at boundaries only).
void LoadDomainStyle(const TDiagramGraph* g, int kind, const std::string& name, int tie, TComboBox* style,
                     TComboBox* thick, TColorBox* colour, TColorBox* fill) {
    const UneSurface* u = g ? isotherm::FirstPolygon(*g, kind, name) : nullptr;
    if (u) {
        ShowPen(style, thick, colour, {u->LineStyle, u->LineWidth, u->LineColour});
        fill->SetSelected(u->FillColour);
    } else {
        ShowPen(style, thick, colour, {});
        fill->SetSelected(clWhite);
    }
    if (const SGraph* c = g ? FirstCurve(*g, name, tie) : nullptr)
        ShowPen(style, thick, colour, {c->LineStyle, c->LineWidth, c->LineColour});
}

}  // namespace

void TDlgTableElement::monoNameChange() {
    std::string name;
    if (PickedName(monoName, name)) LoadDomainStyle(Model(), 1, name, -1, monoLStyle, monoLThick, monoLColor, monoFColor);
}

void TDlgTableElement::triNameChange() {
    std::string name;
    if (PickedName(triName, name)) LoadDomainStyle(Model(), 3, name, -1, triLStyle, triLThick, triLColor, triFColor);
}

void TDlgTableElement::biNameChange() {
    std::string name;
    if (!PickedName(biName, name)) return;
    const TDiagramGraph* g = Model();
    LoadDomainStyle(g, 2, name, 0, biLStyle, biLThick, biLColor, biFColor);
    if (const SGraph* t = g ? FirstCurve(*g, name, 1) : nullptr) {
        biTVisible->SetItemIndex(t->Visible ? 0 : 1);
        ShowPen(biTStyle, biTThick, biTColor, {t->LineStyle, t->LineWidth, t->LineColour});
    } else {
        ShowPen(biTStyle, biTThick, biTColor, {});
    }
}

void TDlgTableElement::lineNameChange() {
    std::string name;
    if (!PickedName(lineName, name)) return;
    const TDiagramGraph* g = Model();
    if (const SGraph* c = g ? FirstCurve(*g, name, -1) : nullptr) {
        ShowPen(lineStyle, lineThick, lineColor, {c->LineStyle, c->LineWidth, c->LineColour});
        lineVisible->SetItemIndex(c->Visible ? 0 : 1);
    } else {
        ShowPen(lineStyle, lineThick, lineColor, {});
        lineVisible->SetItemIndex(0);
    }
}

// ---- the symbol-shape lists ----

void TDlgTableElement::ptSTypeDrawItem(TCanvas& canvas, int index, const TRect& rect, bool) {
    canvas.FillRect(rect);
    int h = canvas.TextHeight("W");
    if (h % 2 != 0) ++h;
    const int l = rect.Left + (rect.Width() - h) / 2;
    const int t = rect.Top + (rect.Height() - h) / 2;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    // The binary drawing's symbols in that square, with the list's own
    // triangles: entry 2 points down, entry 3 up (the way a section shows
    // them); any other entry a square.
    const int shape = index == 2 ? 3 : index == 3 ? 2 : index >= 0 && index <= 5 ? index : 0;
    TDiagramGraph::DrawSymbol(canvas, TRect(l, t, l + h, t + h), shape);
    canvas.Brush.Style = bsSolid;
}
