#include "diagram3d/u_delg_select_lignesT3D.h"

using namespace platform;

TFormSelectionLigneT3D::TFormSelectionLigneT3D() : TForm(QStringLiteral("FormSelectionLigneT3D")) {
    CheckBoxLigneFilaire = new TCheckBox(QStringLiteral("CheckBoxLigneFilaire"), QStringLiteral("Filaire"), this);
}
