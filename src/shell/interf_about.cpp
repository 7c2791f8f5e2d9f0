#include "shell/interf_about.h"

using namespace platform;

TSplash_dlg::TSplash_dlg() : TForm(QStringLiteral("Splash_dlg")) { SetTag(this, 7000); }

void TSplash_dlg::ShowSplash() {
    SplashFinished = true;
    FirstShowDone = true;
}

void TSplash_dlg::CloseSplash() {
    hide();
    SetModalResult(mrOk);
}
