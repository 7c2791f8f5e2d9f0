#pragma once
// The preferences dialog: language, the program that shows the data file, and
// the fineness of the 3D mesh. Its controls are the stored settings themselves.
#include "platform/seam.h"
#include "platform/vcl.h"

class TDlgDiagPref : public platform::TForm {
    Q_OBJECT
public:
    TDlgDiagPref();

    platform::TSpeedButton* BtOk;
    platform::TSpeedButton* BtCancel;
    platform::TRadioGroup* RG_Langue;
    platform::TGroupBox* GroupBox1;
    platform::TLabel* Label1;
    platform::TEdit* EditOuvrirTxt;
    platform::TButton* ButtonParcourirTxt;
    platform::FileDialogState OpenDialogTxt;
    platform::TGroupBox* GroupBoxMaillage3D;
    platform::TRadioGroup* RadioGroupMaillage3D_H;
    platform::TRadioGroup* RadioGroupMaillage3D_V;

    int ShowPreferences(int language);

    void BtOkClick();
    void BtCancelClick();
    void FormShow();
    void FormKeyDown(int key);
    void ButtonParcourirTxtClick();
    void RadioGroupMaillage3D_HClick();
    void RadioGroupMaillage3D_VClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TDlgDiagPref* DlgDiagPref;
