#include "diagram3d/UnitPlanCoupe3D.h"

TFormPlanCoupe3D::TFormPlanCoupe3D() : TForm(QStringLiteral("FormPlanCoupe3D")) {}
