// "model3d": the 3D ternary model as read (head, domains with their sections,
// points, authors, lines), with the mesh settings it was built with and the
// number of surface triangles of each domain.
#include "diagram3d/mesh_settings.h"
#include "diagram3d/ternaire3D.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

std::string Letter(char c) { return c ? std::string(1, c) : std::string(); }

void DumpModel3D(JsonWriter& json, TDiagram&) {
    const ternaire3D& m = TheModel;
    json.Key("model3d").BeginObject();
    json.Key("unit").Cp1252(Letter(m.DataUnit));
    json.Key("display_unit").Cp1252(Letter(m.DisplayUnit));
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
        json.Key("sections").BeginArray();
        for (const SectionNode* level = d.Levels; level; level = level->NextLevel) {
            for (const SectionNode* n = level; n; n = n->Sibling) {
                json.BeginObject();
                json.Key("t").Number(n->Section->T);
                json.Key("curves").BeginArray();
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
    json.Key("points").Int(static_cast<long long>(m.GetExpPoints().size()));
    json.Key("authors").BeginArray();
    for (const auto& entry : m.GetAuthors()) {
        json.BeginObject();
        json.Key("key").Cp1252(entry.first);
        json.Key("shown").Bool(entry.second.Shown);
        json.Key("symbol").Int(entry.second.Symbol);
        json.Key("edge").Int(entry.second.EdgeColor);
        json.EndObject();
    }
    json.EndArray();
    json.Key("lines").BeginArray();
    for (const auto& line : m.GetExpLines()) {
        json.BeginObject();
        json.Key("name").Cp1252(line->Name);
        json.Key("points").Int(line->GetPointCount());
        json.Key("visible").Bool(line->Visible);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

const DumpSection registered(50, DumpModel3D);

}  // namespace
