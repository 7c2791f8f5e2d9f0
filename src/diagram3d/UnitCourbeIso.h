#pragma once
// The iso-line window: the temperature step of the iso-temperature lines and
// their switch. Modeless, above the other windows.
#include "platform/vcl.h"

class TFormCourbeNiveau : public platform::TForm {
    Q_OBJECT
public:
    TFormCourbeNiveau();

    platform::TCheckBox* CheckBoxActiver;
    platform::TLabel* Label1;
    platform::TEdit* EditPas;
    platform::TButton* ButtonAppliquer;
    platform::TButton* ButtonFermer;

    // Stores the step of EditPas in the cut part and, with "Activer" checked,
    // computes the iso-lines and switches them on (also when the step is
    // refused); unchecked, switches them off.
    void ApplyIsoLines();

    void FormCreate();
    void FormShow();
    void CheckBoxActiverClick() { ApplyIsoLines(); }
    void ButtonAppliquerClick() { ApplyIsoLines(); }
    void ButtonFermerClick() { close(); }
};

extern TFormCourbeNiveau* FormCourbeNiveau;
