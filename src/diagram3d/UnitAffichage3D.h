#pragma once
// The domain-display window.
#include "platform/vcl.h"

class TFormAffichage3D : public platform::TForm {
    Q_OBJECT
public:
    TFormAffichage3D();
};

extern TFormAffichage3D* FormAffichage3D;
