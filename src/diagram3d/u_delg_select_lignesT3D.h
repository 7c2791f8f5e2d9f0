#pragma once
// The 3D line-selection window: which of the model's lines are drawn, and a
// switch to wire frames once it closes. Modal.
#include "platform/vcl.h"

class TFormSelectionLigneT3D : public platform::TForm {
    Q_OBJECT
public:
    TFormSelectionLigneT3D();
    platform::TCheckListBox* CbListLigne;
    platform::TCheckBox* CheckBox_All;
    platform::TCheckBox* CheckBoxLigneFilaire;
    platform::TSpeedButton *BtValider, *BtAnnuler;

    // Every entry takes the check of "Tout" (also the wire-frame box's click).
    void CheckBox_AllClick();
    // OK: each line drawn as its entry is checked.
    void BtValiderClick();
    void BtAnnulerClick();
};

extern TFormSelectionLigneT3D* FormSelectionLigneT3D;
