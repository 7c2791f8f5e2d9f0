/*
 * Hands each lookup to the installed engine, or answers with a default result.
 */
#include "diagram2d/u_equilibre.h"

TForm1::TForm1() : TForm(QStringLiteral("Form1")) {}

NomEquilibre TForm1::FindEquilibrium(double x, double T) const {
    return engine_ ? engine_->FindEquilibrium(x, T) : NomEquilibre();
}
