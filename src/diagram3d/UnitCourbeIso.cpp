#include "diagram3d/UnitCourbeIso.h"

TFormCourbeNiveau::TFormCourbeNiveau() : TForm(QStringLiteral("FormCourbeNiveau")) {}
