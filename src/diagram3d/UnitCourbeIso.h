#pragma once
// The iso-line window.
#include "platform/vcl.h"

class TFormCourbeNiveau : public platform::TForm {
    Q_OBJECT
public:
    TFormCourbeNiveau();
};

extern TFormCourbeNiveau* FormCourbeNiveau;
