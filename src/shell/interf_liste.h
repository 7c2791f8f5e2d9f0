#pragma once
// The file-choice dialog of the database road: one data file among several.
#include "platform/seam.h"
#include "platform/vcl.h"

class TDlgListe : public platform::TForm {
    Q_OBJECT
public:
    TDlgListe();
    platform::TListBox* ListeFichier;
    platform::TSpeedButton* SpeedButton1;  // OK
    platform::TSpeedButton* SpeedButton2;  // Cancel

    void SpeedButton1Click();
    void SpeedButton2Click();
    void ListeFichierDblClick();
};

extern TDlgListe* DlgListe;
