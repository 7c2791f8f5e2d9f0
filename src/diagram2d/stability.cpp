// The stability rewrite of .bin files marked "STABLE": the road of the open
// routine, its steps 4 to 10 under the wait box.
#include "Ecran/u_wait.h"
#include "diagram2d/stability_rewrite.h"
#include "diagram2d/u_equilibre.h"
#include "shell/interf_diagram.h"

void TDiagram::RunStabilityRewrite() {
    StabilityRoad road;
    road.read = [this] { ReadBinFile(); };
    // The lookup is Form1's, answered by the default engine over the curves of
    // the first rewrite (without that form, the engine answers directly).
    road.makeLookup = [](const TDiagramGraph& graph) -> EquilibriumLookup {
        auto engine = std::make_shared<TieLineEngine>(graph);
        if (!Form1) return [engine](double x, double T) { return engine->FindEquilibrium(x, T); };
        Form1->InstallEngine(engine);
        return [](double x, double T) { return Form1->FindEquilibrium(x, T); };
    };
    road.underWait = [](const std::function<void()>& work) {
        WaitScope wait(QStringLiteral("Calcul de Stabilité..."));
        work();
    };
    Stability = std::make_shared<StabilityRecord>(RunStabilityRoad(*FileLines, *Graph, road));
}
