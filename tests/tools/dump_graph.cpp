// dump's "graph" key: the 2D model after the load (points as stored, in data
// units; axis values in display units), its curve styles and filled domains,
// the view (the main form's drawing area, the plot and outer rectangles as the
// model keeps them, the zoom, layout, base inversion, the read-out line's text
// and the cursor of the drawing area) and the author records of the
// experimental-points dialog.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

#include <algorithm>
#include <utility>

namespace {

// Writes one whole value, braces included, so the caller must have written its key just before.
// DumpGraph does so in a separate statement; Rect, Texts, Points, Polygons and Curves are used the
// same way.
void Axis(JsonWriter& json, double min, double max, double step, int ticks, bool automatic) {
    json.BeginObject();
    json.Key("min").Number(min);
    json.Key("max").Number(max);
    json.Key("step").Number(step);
    json.Key("ticks").Int(ticks);
    json.Key("auto").Bool(automatic);
    json.EndObject();
}

// [left, top, right, bottom]
void Rect(JsonWriter& json, const platform::TRect& r) {
    json.BeginArray();
    json.Int(r.Left);
    json.Int(r.Top);
    json.Int(r.Right);
    json.Int(r.Bottom);
    json.EndArray();
}

// Serves the label, reaction, transition and legend lists alike; an empty list gives [] rather
// than a missing key.
void Texts(JsonWriter& json, const std::vector<std::string>& list) {
    json.BeginArray();
    for (const std::string& s : list) json.Cp1252(s);
    json.EndArray();
}

// Writes [x, y] pairs, at most count of them and never past the end of the vector. With count 5
// and 3 stored points it writes 3 pairs; with count 2 it writes the first 2 and leaves out the
// rest.
void Points(JsonWriter& json, const std::vector<GraphPoint>& points, size_t count) {
    json.BeginArray();
    for (size_t i = 0; i < count && i < points.size(); ++i) {
        json.BeginArray();
        json.Number(points[i].x);
        json.Number(points[i].y);
        json.EndArray();
    }
    json.EndArray();
}

// The filled domains of one list, in list order.
void Polygons(JsonWriter& json, const std::vector<UneSurface>& list) {
    json.BeginArray();
    for (const UneSurface& u : list) {
        json.BeginObject();
        json.Key("name").Cp1252(u.Name);
        // Colours go out as the stored integers, not split into components; the same holds for the
        // curves, the grid, the axes and the authors.
        json.Key("fill").Int(u.FillColour);
        json.Key("line_colour").Int(u.LineColour);
        json.Key("line_style").Int(u.LineStyle);
        json.Key("line_width").Int(u.LineWidth);
        json.Key("points");
        // The clamp must come before the cast: a PointCount of -1 turned straight into size_t
        // would be a huge number, and Points would then write the whole vector. With max(0, -1)
        // the count is 0 and the array is empty.
        Points(json, u.Points, static_cast<size_t>(std::max(0, u.PointCount)));
        json.EndObject();
    }
    json.EndArray();
}

// Used for the model's own curves and, in a ternary section, for the display copy, so both come
// out with the same keys and can be compared.
void Curves(JsonWriter& json, const std::vector<SGraph>& curves) {
    json.BeginArray();
    for (const SGraph& c : curves) {
        json.BeginObject();
        json.Key("kind").Int(c.Kind);
        json.Key("name").Cp1252(c.Name);
        json.Key("tie").Bool(c.TieLine);
        json.Key("visible").Bool(c.Visible);
        // The width as stored: the isotherm page writes a width list's index.
        json.Key("line").BeginObject();
        json.Key("style").Int(c.LineStyle);
        json.Key("width").Int(c.LineWidth);
        json.Key("colour").Int(c.LineColour);
        json.EndObject();
        json.Key("symbols").BeginObject();
        // Only the bit of value 2 counts here: Flags 3 gives true, Flags 5 gives false.
        json.Key("shown").Bool((c.Flags & 2) != 0);
        json.Key("filled").Bool(c.Filled);
        json.Key("shape").Int(c.Shape);
        json.Key("edge").Int(c.EdgeColour);
        json.Key("fill").Int(c.FillColour);
        json.Key("size").Int(c.SymbolSize);
        json.EndObject();
        json.Key("points");
        Points(json, c.Points, c.Points.size());
        json.EndObject();
    }
    json.EndArray();
}

// A ternary section's own keys: its temperature text, the display copy and the
// view flags the transforms keep.
void Ternary(JsonWriter& json, const TDiagramGraph& g) {
    // Opens no object of its own: these keys land directly in the one the caller has open, beside
    // "curves", so they must not repeat a name used there.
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

// Adds the whole "graph" object, or nothing at all when the diagram has no 2D model, so a consumer
// tests for the key itself. The drawing rectangle, read-out and cursor come from the TDiagram, the
// authors from Stores(), the rest from the graph.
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
    json.Key("axes").BeginObject();
    json.Key("style").Int(g->AxisStyle);
    json.Key("width").Int(g->AxisWidth);
    json.Key("colour").Int(g->AxisColour);
    json.EndObject();
    json.Key("polygons").BeginObject();
    // Pointers keep the six vectors from being copied. The array order is the order of the keys in
    // the output, and a further list needs the bound 6 raised too, or the initialiser does not
    // compile.
    const std::pair<const char*, const std::vector<UneSurface>*> lists[6] = {
        {"mono", &g->MonoSurfaces}, {"mono_twins", &g->MonoTwins}, {"bi", &g->BiSurfaces},
        {"bi_twins", &g->BiTwins},  {"tri", &g->TriSurfaces},      {"tri_twins", &g->TriTwins}};
    for (const auto& l : lists) {
        json.Key(l.first);
        Polygons(json, *l.second);
    }
    json.EndObject();
    json.Key("view").BeginObject();
    json.Key("draw_rect");
    Rect(json, d.DrawRect);
    json.Key("plot_rect");
    Rect(json, g->PlotRect);
    json.Key("outer_rect");
    Rect(json, g->OuterRect);
    json.Key("zoomed").Bool(g->Zoomed);
    json.Key("layout").Int(g->Layout);
    json.Key("base_inverted").Bool(g->BaseInverted);
    json.Key("readout").Cp1252(d.ReadOut);
    // Client is tested before its cursor is asked for. "arrow" stands for everything that is not a
    // cross, including other shapes and a null Client.
    json.Key("cursor").String(d.Client && d.Client->cursor().shape() == Qt::CrossCursor ? "cross" : "arrow");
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
    // These records belong to the dialog store, not to the graph, and are written in the store's
    // order for binary and ternary graphs alike.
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
        json.Key("filled").Bool(a->Filled);
        json.Key("size").Int(a->Size);
        json.Key("list_position").Int(a->ListPosition);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// Building this constant hands DumpGraph to the tool. Nothing else in this namespace calls the
// function, so removing the constant would drop the "graph" key.
const DumpSection kGraph(20, DumpGraph);

}  // namespace
