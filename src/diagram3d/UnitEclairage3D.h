#pragma once
// The lighting window.
#include "platform/vcl.h"

class TFormEclairage3D : public platform::TForm {
    Q_OBJECT
public:
    TFormEclairage3D();
};

extern TFormEclairage3D* FormEclairage3D;
