#pragma once
// The experimental-points dialog: which authors are shown, and how.
#include "platform/vcl.h"

class TDlgSelectPtExp : public platform::TForm {
    Q_OBJECT
public:
    TDlgSelectPtExp();
    platform::TCheckBox* CheckBoxPointFilaire;
};

extern TDlgSelectPtExp* DlgSelectPtExp;
