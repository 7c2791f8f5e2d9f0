// The stability rewrite of .bin files marked "STABLE": the road of the open
// routine, its steps 4 to 10 under the wait box.
#include "Ecran/u_wait.h"
#include "diagram2d/stability_rewrite.h"
#include "diagram2d/u_equilibre.h"
#include "shell/interf_diagram.h"

void TDiagram::RunStabilityRewrite() {
    StabilityRoad road;
    road.read = [this] { ReadBinFile(); };
    road.makeLookup = [](const TDiagramGraph& graph) -> EquilibriumLookup {
        Form1->InstallEngine(std::make_shared<TieLineEngine>(graph));
        return [](double x, double T) { return Form1->FindEquilibrium(x, T); };
    };
    road.underWait = [](const std::function<void()>& work) {
        WaitScope wait(QStringLiteral("Calcul de Stabilité..."));
        work();
    };
    Stability = std::make_shared<StabilityRecord>(RunStabilityRoad(*FileLines, *Graph, road));
}
