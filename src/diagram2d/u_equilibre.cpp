#include "diagram2d/u_equilibre.h"

TForm1::TForm1() : TForm(QStringLiteral("Form1")) {}
