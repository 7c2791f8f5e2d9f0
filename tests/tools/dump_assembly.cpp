// "assembly": what opening an assembly list gave: the .T3D file written (null
// when none) and the listed files accepted, in list order.
#include "platform/encoding.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

namespace {

void DumpAssembly(JsonWriter& json, TDiagram& d) {
    if (d.CurrentKind != fkAsb) return;
    json.Key("assembly").BeginObject();
    json.Key("output");
    if (d.AssemblyOutput.empty()) json.Null();
    else json.String(platform::FromPath(d.AssemblyOutput));
    json.Key("accepted").BeginArray();
    for (const std::string& entry : d.AssemblyAccepted) json.String(platform::FromPath(entry));
    json.EndArray();
    json.EndObject();
}

const DumpSection registered(60, DumpAssembly);

}  // namespace
