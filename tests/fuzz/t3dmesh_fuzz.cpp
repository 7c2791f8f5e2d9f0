// The .t3d reader followed by the model build on any bytes: re-meshing with
// and without vertical refinement, surfaces in both composition units, and the
// cut's input and tie-line ends gathered. Nothing may crash, hang, or leave a
// normal that is not a number. The triangle budget is a tenth of the
// program's, so that a model just inside it still builds in well under a
// second here; the budget's logic is the same at any size.
#include "diagram3d/mesh_settings.h"
#include "diagram3d/read_t3d.h"
#include "diagram3d/remesh.h"
#include "diagram3d/scene_lists.h"
#include "platform/textfile.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    ternaire3D model;
    try {
        ReadT3DLines(false, lines, model);
    } catch (const std::exception&) {
        return 0;
    }
    SetMeshStep(0.875);
    SetModelTriangleBudget(kModelTriangleBudget / 10);
    BuildModel(model);
    for (double level : {2.0, 0.0}) {
        model.VerticalLevel = level;
        model.DisplayUnit = model.DisplayUnit == 'W' ? 'X' : 'W';
        RemeshDomains(model);
        CompileDomainLists(model);
    }
    for (const domaine3D& d : model.Domains)
        for (const Triangle& t : d.Triangles)
            for (const point3D& n : t.Normal)
                if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) __builtin_trap();
    return 0;
}
