#pragma once
// The domain-display window: one entry per distinct domain label (its three
// phase names joined by two blanks); what is set on an entry — shown or not,
// colour, transparency and opacity — applies to every domain of that label
// when written back. Modeless, above the other windows, without a close box
// (Valider or Annuler close it).
#include "platform/vcl.h"

#include <string>
#include <vector>

class TFormAffichage3D : public platform::TForm {
    Q_OBJECT
public:
    TFormAffichage3D();
    ~TFormAffichage3D() override;

    platform::TCheckBox *CheckBox_All, *CheckBox_Toggle;
    platform::TCheckListBox* CheckListBox1;
    // The details of the entry being edited, hidden until an entry is clicked.
    platform::TGroupBox* GroupBox1;
    platform::TColorBox* ColorBox1;
    platform::TCheckBox* CheckBoxTransparence;
    platform::TTrackBar* TrackBarNivTransp;
    platform::TEdit* EditNivTransp;
    platform::TBitBtn *BitBtnValider, *BitBtnAppliquer, *BitBtnAnnuler;

    // Adds the label (CP1252) unless an entry has exactly that text; a new entry
    // is checked.
    void AddDomainLabel(const std::string& label);

    void FormCreate();
    void FormShow();
    // The list's click: the clicked entry's settings in the details group.
    void CheckListBox1DblClick();
    void ColorBox1Change();
    void CheckBox_AllClick();
    void CheckBox_ToggleClick();
    void CheckBoxTransparenceClick();
    // The opacity typed; a text that is no number is reported and changes nothing.
    void EditNivTranspChange();
    void TrackBarNivTranspChange();
    void BitBtnValiderClick();
    void BitBtnAppliquerClick();
    void BitBtnAnnulerClick();

    // The settings of each entry since the window was shown, entry by entry.
    struct Slots {
        std::vector<bool> visible, transparent;
        std::vector<double> alpha;
        std::vector<int> color;
        int edited = -1;  // the entry shown in the details group
    };
    const Slots& WorkingSlots() const { return slots_; }

private:
    // Every entry's slots read again from the model's domains of its label.
    void ReadSlots();
    // The list filled anew (a file read again) since the slots were read: they
    // are read again from the new model, and no entry is being edited.
    void CheckSlots();
    bool Edited() const;
    // The slots written to the domains, the lists compiled again and the cut
    // brought up to date where it shows; the animation paused meanwhile.
    void WriteBack();

    Slots slots_;
    QStringList slotLabels_;  // the entries the slots were read for
    bool slotsStale_ = false;  // the list was emptied since
    QMetaObject::Connection listEmptied_[2];
};

extern TFormAffichage3D* FormAffichage3D;
