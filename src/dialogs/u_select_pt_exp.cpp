#include "dialogs/u_select_pt_exp.h"

using namespace platform;

TDlgSelectPtExp::TDlgSelectPtExp() : TForm(QStringLiteral("DlgSelectPtExp")) {
    SetTag(this, 1650);
    SetCaption(QStringLiteral("Visualisation points expérimentaux"));
    CheckBoxPointFilaire = new TCheckBox(QStringLiteral("CheckBoxPointFilaire"), QStringLiteral("Filaire"), this);
}
