#pragma once
// The host form of the equilibrium lookup of the stability rewrite; never shown.
#include "platform/vcl.h"

class TForm1 : public platform::TForm {
    Q_OBJECT
public:
    TForm1();
};

extern TForm1* Form1;
