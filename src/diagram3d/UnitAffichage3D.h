#pragma once
// The domain-display window: one entry per distinct domain label.
#include "platform/vcl.h"

#include <string>

class TFormAffichage3D : public platform::TForm {
    Q_OBJECT
public:
    TFormAffichage3D();

    platform::TCheckListBox* CheckListBox1;

    // Adds the label (CP1252) unless an entry has exactly that text; a new entry
    // is checked.
    void AddDomainLabel(const std::string& label);
};

extern TFormAffichage3D* FormAffichage3D;
