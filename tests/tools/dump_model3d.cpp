// "model3d": the 3D ternary model as read (head, domains with their sections,
// points, authors, lines), with the mesh settings it was built with and the
// number of surface triangles of each domain.
#include "diagram3d/cut3d.h"
#include "diagram3d/mesh_settings.h"
#include "diagram3d/ternaire3D.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

// A zero character gives an empty string; without the test it would give a one-character string
// holding NUL, which the writer would print as an escape.
std::string Letter(char c) { return c ? std::string(1, c) : std::string(); }

// The plane, the mesh and what the cut list draws for the plane as it stands
// (its equation computed on a copy), active or not; the iso-lines.
void DumpCut(JsonWriter& json, const ternaire3D& m) {
    const PartieCoupe3D& cut = m.Cut;
    // m is const, but Plane is a pointer, so computing on *m.Plane would still change the model;
    // the copy keeps the dump from altering what it reports. The equation must be filled in before
    // a to d are written and before ComputeCutGeometry gets the plane.
    PlanCoupe3D plane = *m.Plane;
    ComputePlaneEquation(plane);
    json.Key("cut").BeginObject();
    json.Key("plane").BeginObject();
    json.Key("kind").Cp1252(Letter(plane.Kind));
    json.Key("temperature").Number(plane.Temperature);
    json.Key("active").Bool(plane.Active);
    json.Key("side").Bool(plane.Side);
    json.Key("secant").Bool(plane.Secant);
    json.Key("equation").BeginArray().Number(plane.a).Number(plane.b).Number(plane.c).Number(plane.d).EndArray();
    json.EndObject();
    json.Key("computed").Bool(m.CutComputed);
    json.Key("levels").BeginArray();
    for (double t : cut.Mesh.levels) json.Number(t);
    json.EndArray();
    json.Key("layers").Int(static_cast<long long>(cut.Mesh.layers.size()));
    json.Key("filed").Int(static_cast<long long>(cut.FiledCount()));
    const CutGeometry g = ComputeCutGeometry(cut, plane);
    json.Key("segments").Int(static_cast<long long>(g.SegmentCount()));
    json.Key("face").Int(static_cast<long long>(g.face.CornerCount()));
    json.Key("iso").BeginObject();
    json.Key("on").Bool(cut.IsoLinesOn);
    json.Key("step").Number(cut.IsoLineStep);
    std::vector<double> temperatures;
    // The temperatures are worked out here from the step, even when "on" is false. "lists" below
    // counts the segment lists already held in the cut, so the two numbers need not agree.
    IsoLineTemperatures(cut, cut.IsoLineStep, temperatures);
    json.Key("temperatures").BeginArray();
    for (double t : temperatures) json.Number(t);
    json.EndArray();
    json.Key("lists").Int(static_cast<long long>(cut.IsoLineSegments.size()));
    json.EndObject();
    json.EndObject();
}

// Reads the global TheModel and ignores the diagram it is given. There is no test of the file
// kind, so "model3d" is written for 2D files too, with whatever the model then holds.
void DumpModel3D(JsonWriter& json, TDiagram&) {
    const ternaire3D& m = TheModel;
    json.Key("model3d").BeginObject();
    json.Key("unit").Cp1252(Letter(m.DataUnit));
    json.Key("display_unit").Cp1252(Letter(m.DisplayUnit));
    json.Key("color_mode").Cp1252(Letter(m.ColorMode));
    json.Key("base_inverted").Bool(m.BaseInverted);
    json.Key("names").BeginArray().Cp1252(m.NameA).Cp1252(m.NameB).Cp1252(m.NameC).EndArray();
    json.Key("mass").BeginArray().Number(m.MassA).Number(m.MassB).Number(m.MassC).EndArray();
    json.Key("tmin").Number(m.Tmin);
    json.Key("tmax").Number(m.Tmax);
    json.Key("mesh_step").Number(GetMeshStep());
    json.Key("vertical_level").Number(m.VerticalLevel);
    json.Key("domains").BeginArray();
    for (const domaine3D& d : m.Domains) {
        json.BeginObject();
        json.Key("kind").Cp1252(Letter(d.Kind));
        json.Key("phases").BeginArray().Cp1252(d.Name1).Cp1252(d.Name2).Cp1252(d.Name3).EndArray();
        json.Key("color").Int(d.Color);
        json.Key("visible").Bool(d.Visible);
        json.Key("triangles").Int(static_cast<long long>(d.Triangles.size()));
        json.Key("transparent").Bool(d.Transparent);
        json.Key("alpha").Number(d.Alpha);
        json.Key("sections").BeginArray();
        // The sections form a list of lists: NextLevel leads from level to level, Sibling along
        // one level. The output is flat, with the nodes of a level before those of the next: a
        // level of 1 node followed by one of 2 gives 3 entries. A domain with null Levels gives
        // [].
        for (const SectionNode* level = d.Levels; level; level = level->NextLevel) {
            for (const SectionNode* n = level; n; n = n->Sibling) {
                json.BeginObject();
                json.Key("t").Number(n->Section->T);
                json.Key("curves").BeginArray();
                // Sizes only, Curve1 then Curve2: [12, 0] means 12 entries in the first and none
                // in the second.
                json.Int(static_cast<long long>(n->Section->Curve1.size()));
                json.Int(static_cast<long long>(n->Section->Curve2.size()));
                json.EndArray();
                json.EndObject();
            }
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    // Here "points" is a count, unlike the coordinate arrays under "graph"; the same key inside
    // "lines" is a count too.
    json.Key("points").Int(static_cast<long long>(m.GetExpPoints().size()));
    json.Key("authors").BeginArray();
    for (const auto& entry : m.GetAuthors()) {
        json.BeginObject();
        json.Key("key").Cp1252(entry.first);
        json.Key("shown").Bool(entry.second.Shown);
        json.Key("symbol").Int(entry.second.Symbol);
        json.Key("edge").Int(entry.second.EdgeColor);
        json.Key("fill").Int(entry.second.FillColor);
        json.Key("size").Int(entry.second.Size);
        json.Key("filled").Bool(entry.second.Filled);
        json.Key("legend").Cp1252(entry.second.LegendText);
        json.Key("label").Cp1252(entry.second.Label);
        json.Key("reference").Cp1252(entry.second.Reference);
        json.EndObject();
    }
    json.EndArray();
    json.Key("lines").BeginArray();
    for (const auto& line : m.GetExpLines()) {
        json.BeginObject();
        json.Key("name").Cp1252(line->Name);
        json.Key("points").Int(line->GetPointCount());
        json.Key("visible").Bool(line->Visible);
        json.Key("color").Int(line->Color);
        json.Key("width").Int(line->Epaisseur);
        json.Key("style").Int(line->Style);
        json.Key("smooth").Bool(line->Lissage);
        json.EndObject();
    }
    json.EndArray();
    // DumpCut starts with a key, so it has to run while the "model3d" object is still open.
    DumpCut(json, m);
    json.EndObject();
}

// The only link between DumpModel3D and the tool: without this constant the function would not be
// reached.
const DumpSection registered(50, DumpModel3D);

}  // namespace
