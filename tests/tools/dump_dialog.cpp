// dump's keys of the main form and of the graph-property dialog: the kind of
// the last load and status panel 0; the dialog's mode, page request, chosen
// system, system name and what the readers wrote into its pages (-1 for no
// selection); and, once a database index has been read, its element table and
// system list.
#include "dialogs/u_table_element.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

void DumpDialog(JsonWriter& json, TDiagram& d) {
    json.Key("current_kind").Int(d.CurrentKind);
    json.Key("panel0").String(d.StatusBar->PanelText(0));
    const TDlgTableElement* t = DlgTableElement;
    if (!t) return;
    json.Key("dialog").BeginObject();
    json.Key("PropertiesMode").Int(t->PropertiesMode);
    json.Key("PageToOpen").Int(t->PageToOpen);
    json.Key("SelectedSystem").Int(t->SelectedSystem);
    json.Key("SystemChanged").Bool(t->SystemChanged);
    json.Key("LabelSysteme").String(t->LabelSysteme->Caption());
    // What the readers left in the isotherm and transition pages.
    json.Key("Title1").String(t->Title1->Text());
    json.Key("unit").Int(t->unit->ItemIndex());
    json.Key("EditTitreTransition").String(t->EditTitreTransition->Text());
    json.Key("EditCommentTransition").String(t->EditCommentTransition->Text());
    json.Key("EditTitreAxeTempTransition").String(t->EditTitreAxeTempTransition->Text());
    json.Key("UniteTempTransitionComboBox").Int(t->UniteTempTransitionComboBox->ItemIndex());
    json.Key("lineNameTrans").BeginArray();
    for (const QString& item : t->lineNameTrans->Items()) json.String(item);
    json.EndArray();
    json.EndObject();
    if (d.DatabasePath.isEmpty()) return;
    json.Key("database").BeginObject();
    json.Key("path").String(d.DatabasePath);
    json.Key("loaded").Bool(d.DatabaseLoaded);
    json.Key("elements").BeginArray();
    for (size_t i = 0; i < t->ElementButtons.size(); ++i)
        if (t->ElementState[i] != 0) json.Cp1252(t->SymbolList[i]);
    json.EndArray();
    json.Key("states").BeginArray();
    for (int s : t->ElementState) json.Int(s);
    json.EndArray();
    const platform::TCheckListBox* list = t->PhasesCheckListBox;
    json.Key("systems").BeginArray();
    for (int i = 0; i < list->count(); ++i) json.String(list->item(i)->text());
    json.EndArray();
    json.Key("checked").BeginArray();
    for (int i = 0; i < list->count(); ++i) json.Bool(list->Checked(i));
    json.EndArray();
    json.Key("selected").Int(list->ItemIndex());
    json.EndObject();
}

const DumpSection kDialog(10, DumpDialog);

}  // namespace
