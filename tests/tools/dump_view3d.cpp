// "view3d", with a .t3d file open: the model-view matrix the next frame loads
// (column-major, as OpenGL takes it), the projection and the lights that are on
// (0 upper left, 1 upper right, 2 lower left, 3 lower right), whether the frame
// is drawn, and the colour the view is cleared to (r, g, b, a in 0..1).
#include "diagram3d/camera3d.h"
#include "diagram3d/gl_view.h"
#include "diagram3d/ternaire3D.h"
#include "shell/interf_diagram.h"
#include "tools/json.h"
#include "tools/tool_support.h"

#include <cmath>

namespace {

void DumpView3D(JsonWriter& json, TDiagram& d) {
    if (d.CurrentKind != fkT3d) return;
    json.Key("view3d").BeginObject();
    json.Key("modelview").BeginArray();
    for (double v : ViewGL().ModelView) json.Number(v);
    json.EndArray();
    json.Key("projection").String(TheModel.GetProjection() == 'O' ? QStringLiteral("orthographic")
                                                                   : QStringLiteral("perspective"));
    json.Key("lights").BeginArray();
    for (int i = 0; i < 4; ++i)
        if (d.Lumiere3D[i]) json.Int(i);
    json.EndArray();
    json.Key("axes_visible").Bool(d.AxesVisible);
    if (d.DeviceContext) {
        json.Key("clear_color").BeginArray();
        for (int i = 0; i < 4; ++i) json.Number(std::round(d.DeviceContext->ClearColor()[i] * 1e6) / 1e6);
        json.EndArray();
    }
    json.EndObject();
}

const DumpSection registered(60, DumpView3D);

}  // namespace
