#pragma once
// The cutting-plane window.
#include "platform/vcl.h"

class TFormPlanCoupe3D : public platform::TForm {
    Q_OBJECT
public:
    TFormPlanCoupe3D();
};

extern TFormPlanCoupe3D* FormPlanCoupe3D;
