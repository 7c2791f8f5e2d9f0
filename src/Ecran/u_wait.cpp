#include "Ecran/u_wait.h"

using namespace platform;

TDlg_wait::TDlg_wait() : TForm(QStringLiteral("Dlg_wait")) {
    SetCaption(QStringLiteral("Dialogue"));
    Label1 = new TLabel(QStringLiteral("Label1"), QString(), this);
    Label2 = new TLabel(QStringLiteral("Label2"), QStringLiteral("Temps écoulé :"), this);
}

void TDlg_wait::ShowWait() {}

void TDlg_wait::HideWait() {}
