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

// A two-phase model whose sections fold: at every other level both curves run
// back and forth 999 times between two compositions, at the others straight
// from one to the other. Re-meshed, each folded row's points alternate between
// the two ends while the straight row's nearest points are its first and its
// last, so every pair of levels fans out into about half a million triangles.
// `pairs` pairs of levels; a few pass the model's triangle budget.
inline std::string FoldedModelText(int pairs) {
    std::string t = "<HEAD>\nA-B-C\nfolded\nX K\nA 1\nB 1\nC 1\n500 900\n<DOMAIN>\nBIPHASE\nL|S\n";
    const char* const P = "0.9 0.05 0.05 0.9 0.05 0.05\n";
    const char* const Q = "0.05 0.9 0.05 0.05 0.9 0.05\n";
    for (int k = 0; k < 2 * pairs; ++k) {
        t += std::to_string(500 + 10 * k) + "\n";
        if (k % 2 == 0) {
            for (int i = 0; i < 1000; ++i) t += i % 2 == 0 ? P : Q;
        } else {
            t += P;
            t += Q;
        }
    }
    return t + "</DOMAIN>\n";
}

// Three-phase domains of two sections far apart in temperature, whose corners
// lie far outside the composition triangle, so that every side has the most
// points: with the finest vertical refinement each domain gets tens of
// refinement sections.
inline std::string TallModelText(int domains) {
    std::string t = "<HEAD>\nA-B-C\ntall\nX K\nA 1\nB 1\nC 1\n10 1000\n";
    for (int k = 0; k < domains; ++k) {
        t += "<DOMAIN>\nTRIPHASE\nL|S|T\n";
        for (const char* T : {"10\n", "1000\n"})
            t += std::string(T) + "9.9 -4.9 -4 0 0 0\n-4.9 9.9 -4 0 0 0\n-4.9 -4 9.9 0 0 0\n";
        t += "</DOMAIN>\n";
    }
    return t;
}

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
