#include "diagram3d/UnitAffichage3D.h"

TFormAffichage3D::TFormAffichage3D() : TForm(QStringLiteral("FormAffichage3D")) {}
