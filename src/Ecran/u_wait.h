#pragma once
// The wait box shown around long work on the user-interface thread.
#include "platform/vcl.h"

class TDlg_wait : public platform::TForm {
    Q_OBJECT
public:
    TDlg_wait();
    platform::TLabel* Label1;
    platform::TLabel* Label2;

    void ShowWait();
    void HideWait();
};

extern TDlg_wait* Dlg_wait;
