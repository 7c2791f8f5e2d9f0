#pragma once
// The graph-property dialog: periodic table and system list of a database, and
// the property pages of binary diagrams, isothermal sections, phase-transition
// charts and 3D ternaries. (The controls the open road reads and writes.)
#include "platform/vcl.h"

class TDlgTableElement : public platform::TForm {
    Q_OBJECT
public:
    TDlgTableElement();

    // Selects the pages of the next show: 0 binary diagram loaded, 1 binary after
    // an OK, 2 database index opened, 3 database system loaded, 4 ternary section
    // or graph file, 5 phase-transition file, 6 3D ternary.
    int PropertiesMode = 0;
    int PageToOpen = 0;
    bool SystemChanged = false;
    int Language = 1;

    // System page.
    platform::TCheckListBox* PhasesCheckListBox;
    // Binary page.
    platform::TEdit* TitreEdit;
    platform::TEdit* EditCommentaire;
    platform::TEdit* TitreXEdit;
    platform::TEdit* TitreYEdit;
    platform::TCheckBox* EchelleXCheckBox;
    platform::TEdit* MinXEdit;
    platform::TEdit* MaxXEdit;
    platform::TCheckBox* EchelleYCheckBox;
    platform::TEdit* MinYEdit;
    platform::TEdit* MaxYEdit;
    platform::TCheckBox* CbShowGrille;
    platform::TSpeedButton* BtEchangeEl;
    platform::TComboBox* UniteXComboBox;
    platform::TComboBox* UniteYComboBox;
    // Ternary-3D page.
    platform::TRadioGroup* RadioGroupStyleT3D;

    // The selected entry of the system list ("" when none).
    QString SelectedSystem() const;

    void FillUnitLists();
    void ApplyIsothermPage();
};

extern TDlgTableElement* DlgTableElement;
