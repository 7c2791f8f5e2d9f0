// dump's "stability" key, present only when the load ran the stability rewrite:
// the first rewrite, the key points in order, and every call of the equilibrium
// lookup with its answer and whether the probing kept it.
#include "diagram2d/stability_rewrite.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

void DumpStability(JsonWriter& json, TDiagram& d) {
    if (!d.Stability) return;
    const StabilityRecord& r = *d.Stability;
    json.Key("stability").BeginObject();
    json.Key("first_rewrite").BeginArray();
    for (const std::string_view l : r.firstRewrite) json.Cp1252(std::string(l));
    json.EndArray();
    json.Key("keys").BeginArray();
    for (const UnPoint_2d& k : r.keys) {
        json.BeginArray();
        json.Number(k.x);
        json.Number(k.y);
        json.EndArray();
    }
    json.EndArray();
    json.Key("probes").BeginArray();
    for (const StabilityProbe& p : r.probes) {
        json.BeginObject();
        json.Key("x").Number(p.x);
        json.Key("t").Number(p.t);
        json.Key("phase1").Cp1252(p.answer.phase1);
        json.Key("phase2").Cp1252(p.answer.phase2);
        json.Key("x1").Number(p.answer.x1);
        json.Key("x2").Number(p.answer.x2);
        json.Key("accepted").Bool(p.accepted);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

const DumpSection kStability(40, DumpStability);

}  // namespace
