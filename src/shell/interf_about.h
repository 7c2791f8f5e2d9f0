#pragma once
// The splash window of a start without a file, and afterwards the About box.
#include "platform/seam.h"
#include "platform/vcl.h"

class TSplash_dlg : public platform::TForm {
    Q_OBJECT
public:
    TSplash_dlg();
    bool SplashFinished = false;
    bool FirstShowDone = false;

    void ShowSplash();
    void CloseSplash();
};

extern TSplash_dlg* Splash_dlg;
