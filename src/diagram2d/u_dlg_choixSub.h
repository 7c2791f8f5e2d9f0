#pragma once
// The sub-triangle window of ternary sections: three points by their amounts of
// the three components, and their names.
#include "platform/vcl.h"

class TChoixSubTernaire : public platform::TForm {
    Q_OBJECT
public:
    TChoixSubTernaire();
    platform::TEdit *EditNomPt1, *EditNomPt2, *EditNomPt3;
    platform::TEdit *EditX1, *EditX2, *EditX3;
    platform::TEdit *EditY1, *EditY2, *EditY3;
    platform::TEdit *EditZ1, *EditZ2, *EditZ3;
};

extern TChoixSubTernaire* ChoixSubTernaire;
