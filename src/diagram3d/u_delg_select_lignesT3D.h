#pragma once
// The 3D line-selection window.
#include "platform/vcl.h"

class TFormSelectionLigneT3D : public platform::TForm {
    Q_OBJECT
public:
    TFormSelectionLigneT3D();
    platform::TCheckBox* CheckBoxLigneFilaire;
};

extern TFormSelectionLigneT3D* FormSelectionLigneT3D;
