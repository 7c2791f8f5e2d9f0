#pragma once
// The cutting-plane window: writes the model's cutting plane in one of three
// ways, one a page: an assisted cut (an alignment, an offset slider and two
// tilts), an isopleth through two compositions, a free plane through three
// points given by composition and temperature. It does not draw: the next
// frame shows the changed plane. Modeless, above the other windows, without a
// close box (Valider or Annuler close it).
#include "platform/vcl.h"

#include <QChar>

class TFormPlanCoupe3D : public platform::TForm {
    Q_OBJECT
public:
    TFormPlanCoupe3D();

    platform::TBitBtn *BitBtnValider, *BitBtnAppliquer, *BitBtnAnnuler;
    platform::TPageControl* PageControl_planCoupe;
    platform::TTabSheet *TabSheet_isotherme, *TabSheet_isoplethe, *TabSheet_libre;

    // Assisted page.
    platform::TCheckBox *CheckBox_PlanSecant, *CheckBox_Inverser;
    platform::TRadioButton *RadioButton_AlignA, *RadioButton_AlignB, *RadioButton_AlignC, *RadioButton_AlignZ;
    platform::TTrackBar *TrackBar_Decalage, *TrackBar_Rotation, *TrackBar_Rotation2;
    platform::TEdit *EditDecalage, *EditRot1, *EditRot2;

    // Isopleth page: amounts of A, B, C of points 1 and 2.
    platform::TEdit *Edit3D_P1B1isop, *Edit3D_P1B2isop, *Edit3D_P1B3isop;
    platform::TEdit *Edit3D_P2B1isop, *Edit3D_P2B2isop, *Edit3D_P2B3isop;
    platform::TLabel *Label3D_CompoAisop, *Label3D_CompoBisop, *Label3D_CompoCisop;
    platform::TCheckBox *CheckBox_PlanSecantIsoPlethe, *CheckBox_InverserIsoPlethe;

    // Free page: amounts of A, B, C and the temperature of points 1 to 3.
    platform::TEdit *Edit3D_P1B1lib, *Edit3D_P1B2lib, *Edit3D_P1B3lib, *Edit3D_Z1lib;
    platform::TEdit *Edit3D_P2B1lib, *Edit3D_P2B2lib, *Edit3D_P2B3lib, *Edit3D_Z2lib;
    platform::TEdit *Edit3D_P3B1lib, *Edit3D_P3B2lib, *Edit3D_P3B3lib, *Edit3D_Z3lib;
    platform::TLabel *Label3D_CompoAlib, *Label3D_CompoBlib, *Label3D_CompoClib, *Label3D_Tlib;
    platform::TCheckBox *CheckBox_PlanSecantLibre, *CheckBox_InverserLibre;

    // The active page applied to the plane; false when its input is refused.
    bool ApplyCutPlane();
    bool ApplyAssistedCut();

    void FormCreate();
    void FormShow();
    // The filter of the point edits on a typed character: digits, '.',
    // backspace, tab, '%' and '\'' pass, ',' becomes '.', the rest is dropped
    // (a null character).
    void FormKeyPress(QChar& key);
    void BitBtnValiderClick();
    void BitBtnAppliquerClick();
    void BitBtnAnnulerClick();
    void TrackBar_DecalageChange();
    void TrackBar_RotationChange();
    void TrackBar_Rotation2Change();
    void RadioButton_AlignAClick() { ApplyCutPlane(); }
    void RadioButton_AlignBClick() { ApplyCutPlane(); }
    void RadioButton_AlignCClick() { ApplyCutPlane(); }
    void RadioButton_AlignZClick() { ApplyCutPlane(); }
    void CheckBox_PlanSecantClick();
    void CheckBox_InverserClick() { ApplyCutPlane(); }
    void CheckBox_PlanSecantIsoPletheClick();
    void CheckBox_InverserIsoPletheClick() { ApplyCutPlane(); }
    void CheckBox_PlanSecantLibreClick();
    void CheckBox_InverserLibreClick() { ApplyCutPlane(); }

    // The eighteen point edits, isopleth page first.
    std::vector<platform::TEdit*> PointEdits() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ApplyIsoplethCut();
    bool ApplyFreeCut();
};

extern TFormPlanCoupe3D* FormPlanCoupe3D;
