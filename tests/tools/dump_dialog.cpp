// dump's "dialog" key: what the readers and the open road left for the
// graph-property dialog (its mode, the system name, the isotherm page's title
// and unit, the transition page's edits, unit and line names; -1 for a list
// without selection).
#include "diagram2d/dialog_stores.h"
#include "dialogs/u_table_element.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

void DumpDialog(JsonWriter& json, TDiagram&) {
    const TableElementStore& t = Stores().table;
    json.Key("dialog").BeginObject();
    json.Key("PropertiesMode").Int(DlgTableElement ? DlgTableElement->PropertiesMode : -1);
    json.Key("LabelSysteme").Cp1252(t.LabelSysteme);
    json.Key("Title1").Cp1252(t.Title1);
    json.Key("unit").Int(t.UnitIndex);
    json.Key("EditTitreTransition").Cp1252(t.TitreTransition);
    json.Key("EditCommentTransition").Cp1252(t.CommentTransition);
    json.Key("EditTitreAxeTempTransition").Cp1252(t.TitreAxeTempTransition);
    json.Key("UniteTempTransitionComboBox").Int(t.UniteTempTransitionIndex);
    json.Key("lineNameTrans").BeginArray();
    for (const std::string& n : t.TransitionLineNames) json.Cp1252(n);
    json.EndArray();
    json.EndObject();
}

const DumpSection kDialog(30, DumpDialog);

}  // namespace
