#include "diagram3d/UnitEclairage3D.h"

TFormEclairage3D::TFormEclairage3D() : TForm(QStringLiteral("FormEclairage3D")) {}
