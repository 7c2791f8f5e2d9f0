// The binary page of the graph-property dialog: titles, component labels and
// base swap, the axes' units and manual ranges, the grid.
#include "dialogs/u_table_element.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "platform/encoding.h"
#include "platform/utiles.h"
#include "shell/forms.h"
#include "shell/interf_diagram.h"

#include <algorithm>

using namespace platform;

namespace {

std::string Upper(const std::string& s) { return UpperText(s); }

}  // namespace

// Swaps the captions only; a second click restores the order that UpdateComponentLabels gave.
void TDlgTableElement::BtEchangeElClick() {
    const QString first = LbComp1->Caption();
    LbComp1->SetCaption(LbComp2->Caption());
    LbComp2->SetCaption(first);
}

void TDlgTableElement::EchelleXCheckBoxClick() {
    MinXEdit->setEnabled(EchelleXCheckBox->Checked());
    MaxXEdit->setEnabled(EchelleXCheckBox->Checked());
}

void TDlgTableElement::EchelleYCheckBoxClick() {
    MinYEdit->setEnabled(EchelleYCheckBox->Checked());
    MaxYEdit->setEnabled(EchelleYCheckBox->Checked());
}

// Replaces whatever title was typed for the axis with the unit's text.
void TDlgTableElement::UniteXComboBoxChange() { TitreXEdit->SetText(UniteXComboBox->Text()); }

void TDlgTableElement::UniteYComboBoxChange() { TitreYEdit->SetText(UniteYComboBox->Text()); }

void TDlgTableElement::autoCol_BClick() {
    // Entry 2 of kStyles is "Manual"; the two automatic styles hide the settings.
    const bool manual = autoCol_B->ItemIndex() == 2;
    GroupBoxSettings_B->setVisible(manual);
    GroupBoxSettings_B->setEnabled(manual);
    PageControl_B->setVisible(manual);
    PageControl_B->setEnabled(manual);
    if (manual) PageControl_B->SetActivePage(TabAxes_B);
}

void TDlgTableElement::UpdateComponentLabels() {
    // The captions are about to be rewritten in sorted order, so the swap button must come up too.
    BtEchangeEl->SetDown(false);
    const std::string name = ToCp1252(LabelSysteme->Caption());
    if (name.empty()) {
        BtEchangeEl->setEnabled(false);
        return;
    }
    BtEchangeEl->setEnabled(true);
    // A sorted list that ignores case, duplicates included.
    std::vector<std::string> fields;
    // Fields count from 1. The loop ends only on a field containing RIEN, so it depends on FieldAt
    // giving one past the last component.
    for (int k = 1;; ++k) {
        const std::string f = FieldAt(name, k, "-");
        if (f.find("RIEN") != std::string::npos) break;
        const auto at = std::lower_bound(fields.begin(), fields.end(), f, [](const std::string& a, const std::string& b) {
            return Upper(a) < Upper(b);
        });
        // "Fe-C-fe" leaves C and Fe: the second fe matches Fe once case is ignored.
        if (at != fields.end() && Upper(*at) == Upper(f)) continue;
        fields.insert(at, f);
    }
    if (fields.size() < 2) {
        LbComp1->setVisible(false);
        LbComp2->setVisible(false);
        BtEchangeEl->setEnabled(false);
        return;
    }
    LbComp1->setVisible(true);
    LbComp2->setVisible(true);
    // With three or more components only the first two in sorted order are shown.
    LbComp1->SetCaption(FromCp1252(fields[0]));
    LbComp2->SetCaption(FromCp1252(fields[1]));
    BtEchangeEl->setEnabled(true);
}

void TDlgTableElement::SetBinaryPageDefaults(bool keepUnits) {
    // With keepUnits the page is filled even while the elements tab is hidden, and the unit
    // choices stay.
    if (!keepUnits && !TabSheet1->TabVisible()) return;
    const QString name = LabelSysteme->Caption();
    TitreEdit->SetText(name);
    // One hyphen means two components; any other system gets the title but no axis defaults.
    if (CountChar(ToCp1252(name), '-') != 1) return;
    if (!keepUnits) {
        // Without a diagram or graph the unit falls back to entry 0, "mol"; entry 2 is "% mol".
        const bool percent = Diagram && Diagram->Graph && Diagram->Graph->Percent;
        UniteXComboBox->SetItemIndex(percent ? 2 : 0);
        UniteYComboBox->SetItemIndex(0);
    }
    // Copied here as well because with keepUnits no unit changes, yet the titles must still follow
    // the lists.
    TitreXEdit->SetText(UniteXComboBox->Text());
    TitreYEdit->SetText(UniteYComboBox->Text());
}
