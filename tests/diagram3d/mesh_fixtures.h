#pragma once
// Small domains for the re-meshing, surface and scene tests, built the way the
// reader leaves them: scene x, y in the data unit, z the section temperature.
#include "diagram3d/geometry3d.h"
#include "diagram3d/mesh_settings.h"
#include "diagram3d/read_t3d.h"
#include "diagram3d/ternaire3D.h"
#include "platform/textfile.h"

#include <string>
#include <vector>

// A section of `curve1` and `curve2` (scene points) at temperature t.
inline coupe3D* MakeSection(double t, std::vector<point3D> c1, std::vector<point3D> c2 = {}) {
    if (c2.empty()) c2.assign(c1.size(), point3D());
    for (point3D& p : c1) p.z = t;
    for (point3D& p : c2) p.z = t;
    return new coupe3D(t, static_cast<int>(c1.size()), c1.data(), c2.data());
}

// A domain of one side: every level's side 1 is the given row (scene points),
// at the level's temperature; the other sides are empty.
inline domaine3D SideDomain(const std::vector<std::pair<double, std::vector<point3D>>>& levels) {
    domaine3D d;
    d.Kind = 'M';
    int n = 0;
    for (const auto& level : levels) {
        coupe3D* s = MakeSection(level.first, level.second);
        s->Side1 = level.second;
        for (point3D& p : s->Side1) p.z = level.first;
        n = static_cast<int>(level.second.size());
        AddSection(d, s);
    }
    d.SetSideCounts(n, 0, 0, 0);
    return d;
}

// A model with a temperature range and mole fractions shown as they are.
inline void SetHead(ternaire3D& m, double tmin, double tmax) {
    m.Tmin = tmin;
    m.Tmax = tmax;
    m.DataUnit = m.DisplayUnit = 'X';
    m.MassA = m.MassB = m.MassC = 1.0;
}

// The model of a .t3d text.
inline void ReadText(ternaire3D& m, const std::string& text) { ReadT3DLines(false, platform::SplitLines(text), m); }

// Sets the mesh step for one test and puts the previous one back after it.
class MeshStepScope {
public:
    explicit MeshStepScope(double step) : saved_(GetMeshStep()) { SetMeshStep(step); }
    ~MeshStepScope() { SetMeshStep(saved_); }

private:
    double saved_;
};

inline std::vector<double> Temperatures(const domaine3D& d) {
    std::vector<double> t;
    for (const SectionNode* l = d.Levels; l; l = l->NextLevel) t.push_back(l->Section->T);
    return t;
}
