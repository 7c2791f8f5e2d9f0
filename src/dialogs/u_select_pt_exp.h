#pragma once
// The experimental-points dialog: which authors are shown, and how.
#include "platform/vcl.h"

namespace platform {
class TCanvas;
struct TRect;
}  // namespace platform

class TDlgSelectPtExp : public platform::TForm {
    Q_OBJECT
public:
    TDlgSelectPtExp();
    ~TDlgSelectPtExp() override;

    platform::TCheckBox* CheckBox_All;
    platform::TCheckListBox* CbListAuteur;
    platform::TColorBox* ColorBox;
    platform::TComboBox* CbSymbol;
    platform::TLabel* LbJournal;
    platform::TCheckBox* CheckBoxPointFilaire;
    platform::TSpeedButton* BtValider;
    platform::TSpeedButton* BtAnnuler;
    QFrame* Bevel1;

    void FormShow();
    void FormDestroy();
    void CbListAuteurClick();
    void CbListAuteurClickCheck();
    void CheckBox_AllClick();
    void ColorBoxSelect();
    void CbSymbolSelect();
    void CbSymbolDrawItem(platform::TCanvas& canvas, int index, const platform::TRect& rect, bool selected);
    void BtValiderClick();
    void BtAnnulerClick();

private:
    // The list shows the store's author list as it stood at this fill.
    void ShowStoreList();
    bool Is3D() const;
    int Selected() const;
    unsigned shownRevision_ = 0;
};

extern TDlgSelectPtExp* DlgSelectPtExp;
