// dump's "graph" key: the 2D model after the load (points as stored, in data
// units; axis values in display units) and the author records of the
// experimental-points dialog.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

void Axis(JsonWriter& json, double min, double max, double step, int ticks, bool automatic) {
    json.BeginObject();
    json.Key("min").Number(min);
    json.Key("max").Number(max);
    json.Key("step").Number(step);
    json.Key("ticks").Int(ticks);
    json.Key("auto").Bool(automatic);
    json.EndObject();
}

void Texts(JsonWriter& json, const std::vector<std::string>& list) {
    json.BeginArray();
    for (const std::string& s : list) json.Cp1252(s);
    json.EndArray();
}

void Curves(JsonWriter& json, const std::vector<SGraph>& curves) {
    json.BeginArray();
    for (const SGraph& c : curves) {
        json.BeginObject();
        json.Key("kind").Int(c.Kind);
        json.Key("name").Cp1252(c.Name);
        json.Key("tie").Bool(c.TieLine);
        json.Key("visible").Bool(c.Visible);
        json.Key("points").BeginArray();
        for (const GraphPoint& p : c.Points) {
            json.BeginArray();
            json.Number(p.x);
            json.Number(p.y);
            json.EndArray();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

// A ternary section's own keys: its temperature text, the display copy and the
// view flags the transforms keep.
void Ternary(JsonWriter& json, const TDiagramGraph& g) {
    json.Key("corner_text").Cp1252(g.CornerText);
    json.Key("display_curves");
    Curves(json, g.DisplayCurves);
    json.Key("flags").BeginObject();
    json.Key("FileOrientation").Bool(g.FileOrientation);
    json.Key("RightAngle").Bool(g.RightAngle);
    json.Key("SubTriangleOn").Bool(g.SubTriangleOn);
    json.Key("MoleDisplay").Bool(g.MoleDisplay);
    json.Key("Percent").Bool(g.Percent);
    json.Key("CopyUnrotated").Bool(g.CopyUnrotated);
    json.Key("SubOutline").Bool(g.SubOutline);
    json.Key("MoleDeclared").Bool(g.MoleDeclared);
    json.EndObject();
    json.Key("file_names").BeginArray();
    for (const std::string& n : g.FileNames) json.Cp1252(n);
    json.EndArray();
    json.Key("spare").Cp1252(g.Spare);
}

void DumpGraph(JsonWriter& json, TDiagram& d) {
    const TDiagramGraph* g = d.Graph;
    if (!g) return;
    json.Key("graph").BeginObject();
    json.Key("binary").Bool(g->IsBinary);
    json.Key("title").Cp1252(g->Title);
    json.Key("subtitle").Cp1252(g->Subtitle);
    json.Key("names").BeginArray();
    for (const std::string& n : g->Names) json.Cp1252(n);
    json.EndArray();
    json.Key("mass").BeginArray();
    for (double m : g->Mass) json.Number(m);
    json.EndArray();
    json.Key("x");
    Axis(json, g->XMin, g->XMax, g->XStep, g->XTicks, g->XAuto);
    json.Key("y");
    Axis(json, g->YMin, g->YMax, g->YStep, g->YTicks, g->YAuto);
    json.Key("x_title").Cp1252(g->XTitle);
    json.Key("y_title").Cp1252(g->YTitle);
    json.Key("mole_display").Bool(g->MoleDisplay);
    json.Key("percent").Bool(g->Percent);
    json.Key("temperature_unit").Int(g->TemperatureUnit);
    json.Key("information").Cp1252(g->Information);
    json.Key("last_phase_index").Int(g->LastPhaseIndex);
    json.Key("background").Int(g->Background);
    json.Key("grid").BeginObject();
    json.Key("on").Bool(g->GridOn);
    json.Key("style").Int(g->GridStyle);
    json.Key("width").Int(g->GridWidth);
    json.Key("colour").Int(g->GridColour);
    json.EndObject();
    json.Key("view").BeginObject();
    json.Key("base_inverted").Bool(g->BaseInverted);
    json.EndObject();
    json.Key("curves");
    Curves(json, g->Curves);
    if (!g->IsBinary) Ternary(json, *g);
    json.Key("labels");
    Texts(json, g->Labels);
    json.Key("reactions");
    Texts(json, g->Reactions);
    json.Key("transitions");
    Texts(json, g->Transitions);
    json.Key("legend");
    Texts(json, g->Legend);
    json.Key("authors").BeginArray();
    for (const auto& a : Stores().points.AuthorRecords) {
        json.BeginObject();
        json.Key("index").Int(a->Index);
        json.Key("legend").Cp1252(a->LegendText);
        json.Key("label").Cp1252(a->Label);
        json.Key("reference").Cp1252(a->Reference);
        json.Key("symbol").Int(a->Symbol);
        json.Key("edge").Int(a->EdgeColor);
        json.Key("fill").Int(a->FillColor);
        json.Key("shown").Bool(a->Shown);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

const DumpSection kGraph(20, DumpGraph);

}  // namespace
