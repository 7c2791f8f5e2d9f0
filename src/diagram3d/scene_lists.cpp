#include "diagram3d/scene_lists.h"

#include "diagram3d/cut3d.h"
#include "diagram3d/remesh.h"
#include "diagram3d/surface.h"
#include "diagram3d/ternaire3D.h"
#include "platform/parallel.h"
#include "platform/prefault.h"

#include <cmath>
#include <exception>
#include <optional>
#include <thread>

namespace {

void EnsureSurface(ternaire3D& model, domaine3D& d) {
    if (d.SurfaceBuilt) return;
    d.Triangles.clear();
    BuildDomainSurface(model, d);
    d.SurfaceBuilt = true;
}

// What a refused model keeps: no domain, no cut input, no tie-line.
void DropGeometry(ternaire3D& model) {
    model.Domains.clear();
    model.CutTriangles.clear();
    model.TieLineEnds.clear();
}

bool Refuse(ternaire3D& model) {
    DropGeometry(model);
    if (Hooks3D().CompileLists) Hooks3D().CompileLists(model);
    if (Hooks3D().OverBudget) Hooks3D().OverBudget(model);
    return false;
}

// Counts the surfaces still to build; false when they would take the model's
// triangles past the budget.
bool SurfacesFit(const ternaire3D& model) {
    std::vector<long> counts(model.Domains.size());
    platform::ParallelFor(counts.size(), [&](size_t i) {
        const domaine3D& d = model.Domains[i];
        counts[i] = d.SurfaceBuilt ? static_cast<long>(d.Triangles.size()) : CountDomainSurface(model, d);
    });
    MeshBudget triangles;
    for (long n : counts)
        if (!triangles.Charge(n)) return false;
    return true;
}

void AppendTriangles(std::vector<Triangle>& to, const std::vector<Triangle>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Where T lies between Tmin (0) and Tmax (1); the middle without a usable range.
double RangeFraction(const ternaire3D& model, double T) {
    if (!model.HasTemperatureRange()) return 0.5;
    return (T - model.Tmin) / (model.Tmax - model.Tmin);
}

}  // namespace

WaitBoxScope::WaitBoxScope() {
    if (Hooks3D().ShowWait) Hooks3D().ShowWait("Chargement");
}
WaitBoxScope::~WaitBoxScope() {
    if (Hooks3D().HideWait) Hooks3D().HideWait();
}

AnimationPauseScope::AnimationPauseScope()
    : wasRunning_(Hooks3D().StopAnimation ? Hooks3D().StopAnimation() : false) {}
AnimationPauseScope::~AnimationPauseScope() {
    if (wasRunning_ && Hooks3D().StartAnimation) Hooks3D().StartAnimation();
}

SceneHooks& Hooks3D() {
    static SceneHooks hooks;
    return hooks;
}

std::string DomainLabel(const domaine3D& d) { return d.Name1 + "  " + d.Name2 + "  " + d.Name3; }

bool BuildModel(ternaire3D& model) {
    bool fits = true;
    {
        WaitBoxScope wait;
        MeshBudget points;
        fits = RemeshAllDomains(model, points, false);
        for (domaine3D& d : model.Domains) {
            if (!fits) break;
            if (Hooks3D().AddDomainLabel) Hooks3D().AddDomainLabel(DomainLabel(d));
            d.Color = d.Kind == 'B' ? 0x00FFFF : 0x0000FF;
        }
    }
    // The message comes after the wait box is gone.
    return fits ? CompileDomainLists(model) : Refuse(model);
}

void InvalidateSurfaces(ternaire3D& model) {
    WaitBoxScope wait;
    for (domaine3D& d : model.Domains) d.SurfaceBuilt = false;
}

bool RemeshAllDomains(ternaire3D& model, MeshBudget& points, bool again) {
    // Each domain's sections are its own: the domains are re-meshed side by
    // side, each as it would be alone.
    platform::ParallelFor(model.Domains.size(), [&](size_t i) {
        if (points.Exceeded()) return;
        domaine3D& d = model.Domains[i];
        if (again) {
            d.SurfaceBuilt = false;
            d.Triangles.clear();
            RemoveAllSections(d);
        }
        RemeshDomain(model, d, &points);
    });
    return !points.Exceeded();
}

bool RemeshDomains(ternaire3D& model) {
    {
        WaitBoxScope wait;
        MeshBudget points;
        if (RemeshAllDomains(model, points, true)) return true;
    }
    return Refuse(model);
}

bool CompileDomainLists(ternaire3D& model) {
    AnimationPauseScope pause;
    std::optional<WaitBoxScope> wait(std::in_place);
    model.CutTriangles.clear();
    if (!SurfacesFit(model)) {
        wait.reset();
        return Refuse(model);
    }
    ComputePlaneEquation(*model.Plane);
    // Each surface joins the sections of its own domain: they are built side by
    // side, each exactly as alone.
    platform::ParallelFor(model.Domains.size(), [&](size_t i) { EnsureSurface(model, model.Domains[i]); });
    // The cut takes each drawn triangle once: the transparent domains as list 11
    // gets them, the opaque ones with list 12. A million triangles are copied
    // into room made once.
    std::vector<const domaine3D*> drawn;
    size_t total = 0;
    for (const bool transparent : {true, false})
        for (const domaine3D& d : model.Domains)
            if (d.Visible && d.Transparent == transparent) {
                drawn.push_back(&d);
                total += d.Triangles.size();
            }
    model.CutTriangles.reserve(total);
    model.TieLineEnds.clear();
    for (const domaine3D& d : model.Domains) {
        if (d.Kind != 'B') continue;
        for (const SectionNode* level = d.Levels; level; level = level->NextLevel) {
            const coupe3D& s = *level->Section;
            std::vector<point3D> ends;
            const size_t n = std::min({static_cast<size_t>(std::max(0, s.Count)), s.Curve1.size(), s.Curve2.size()});
            ends.reserve(2 * n);
            for (size_t i = 0; i < n; ++i) {
                point3D p;
                model.ToDisplayUnit(s.Curve1[i], p);
                ends.push_back(p);
                model.ToDisplayUnit(s.Curve2[i], p);
                ends.push_back(p);
            }
            model.TieLineEnds.push_back(std::move(ends));
        }
    }
    // The lists only read the domains: the cut's copy is made on another
    // thread meanwhile (the lists' compile is mostly the driver's own work).
    std::exception_ptr copyFailed;
    std::thread copier([&] {
        try {
            platform::PrefaultForWrite(model.CutTriangles.data(), total * sizeof(Triangle));
            for (const domaine3D* d : drawn) AppendTriangles(model.CutTriangles, d->Triangles);
        } catch (...) {
            copyFailed = std::current_exception();
        }
    });
    try {
        if (Hooks3D().CompileLists) Hooks3D().CompileLists(model);
    } catch (...) {
        copier.join();
        throw;
    }
    copier.join();
    if (copyFailed) std::rethrow_exception(copyFailed);
    return true;
}

void HsvToRgb(double h, double s, double v, ColorRGBA& out) {
    if (h == 360.0) h = 0.0;
    const double h60 = h / 60.0;
    const int sector = static_cast<int>(h60);
    const double f = h60 - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 1: out.r = q, out.g = v, out.b = p; break;
    case 2: out.r = p, out.g = v, out.b = t; break;
    case 3: out.r = p, out.g = q, out.b = v; break;
    case 4: out.r = t, out.g = p, out.b = v; break;
    case 5: out.r = v, out.g = p, out.b = q; break;
    default: out.r = v, out.g = t, out.b = p; break;
    }
}

void ColorVertex(const ternaire3D& model, ColorRGBA& out, double T, int color) {
    const double dT = model.Tmax - model.Tmin;
    switch (model.ColorMode) {
    case 'D': {
        double hue = model.HasTemperatureRange() ? (model.Tmax - T) / dT * 280 - 30 : 110.0;
        // Far outside the range (or not a number) the temperature takes the
        // colour of the nearer end: red above, blue-violet below.
        if (!(hue > -60.0)) hue = -30.0;
        else if (hue > 360.0) hue = 250.0;
        HsvToRgb(hue, 1, 1, out);
        break;
    }
    case 'C': {
        bool white = false;
        if (model.HasTemperatureRange()) {
            const double half = dT * kAltigraphHalfWidth;
            for (int i = 0; i <= 20 && !white; ++i) white = std::fabs(T - (model.Tmin + dT * i / 20)) <= half;
        }
        out.r = out.g = out.b = white ? 1.0 : 0.0;
        break;
    }
    case 'G': out.r = out.g = out.b = RangeFraction(model, T); break;
    default:
        out.r = (color & 0xFF) / 255.0;
        out.g = ((color >> 8) & 0xFF) / 255.0;
        out.b = ((color >> 16) & 0xFF) / 255.0;
        break;
    }
    out.a = 1.0;
}

void ColorTriangle(const ternaire3D& model, const Triangle& t, int color, ColorRGBA out[3]) {
    for (int k = 0; k < 3; ++k) ColorVertex(model, out[k], t.Vertex[k].z, color);
    if (model.ColorMode != 'C') return;
    const bool white = out[0].r + out[1].r + out[2].r > 0.5 || out[0].g + out[1].g + out[2].g > 0.5 ||
                       out[0].b + out[1].b + out[2].b > 0.5;
    for (int k = 0; k < 3; ++k) out[k].r = out[k].g = out[k].b = white ? 1.0 : 0.0;
}
