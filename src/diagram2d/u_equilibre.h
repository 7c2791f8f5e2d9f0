#pragma once
// The host form of the equilibrium lookup of the stability rewrite; never shown.
#include <memory>

#include "diagram2d/stability_rewrite.h"
#include "platform/vcl.h"

class TForm1 : public platform::TForm {
    Q_OBJECT
public:
    TForm1();

    // The stable two-phase equilibrium at (x, T): its two phases, named as in the
    // marked file's domain names, and their compositions; -1 when there is none.
    // The pure first component comes second, at 0. Each call stands alone.
    NomEquilibre FindEquilibrium(double x, double T) const;
    // What answers the lookup (the stability road installs the default engine
    // over the curves it probes); none: every answer is "no equilibrium".
    void InstallEngine(std::shared_ptr<const EquilibriumEngine> engine) { engine_ = std::move(engine); }

private:
    std::shared_ptr<const EquilibriumEngine> engine_;
};

extern TForm1* Form1;
