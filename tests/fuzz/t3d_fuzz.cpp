// The .t3d reader on any bytes: read straight and with the base inverted into
// one model (as the base inversion reads a file again), then every section and
// point converted to the other unit and every domain copied.
#include "diagram3d/read_t3d.h"
#include "platform/textfile.h"

#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::LineList lines = platform::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    ternaire3D model;
    for (bool inverted : {false, true}) {
        try {
            ReadT3DLines(inverted, lines, model);
        } catch (const std::exception&) {
        }
    }
    for (char unit : {'X', 'W'}) {
        model.DisplayUnit = unit;
        point3D out;
        for (const domaine3D& d : model.Domains) {
            domaine3D copy(d);
            for (const SectionNode* level = copy.Levels; level; level = level->NextLevel) {
                if (CountSiblings(level) < 1) __builtin_trap();
                for (const point3D& p : level->Section->Curve1) model.ToDisplayUnit(p, out);
            }
        }
        for (const auto& entry : model.GetExpPoints()) {
            point4D p = entry.second;
            p.Project(model.Tmin, model.Tmax);
            model.ToMassDisplay(p, p);
            model.ToMoleDisplay(p, p);
        }
    }
    return 0;
}
