/*
 * Builds the window that ticks lines for display and copies the ticks into TheModel on OK. The
 * caller fills and ticks the list before showing it, and entry i stands for model line i. Until OK
 * the ticks live in the list alone, so cancelling leaves the visibility unchanged.
 */
#include "diagram3d/u_delg_select_lignesT3D.h"

#include "diagram3d/ternaire3D.h"
#include "platform/seam.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace platform;

TFormSelectionLigneT3D::TFormSelectionLigneT3D() : TForm(QStringLiteral("FormSelectionLigneT3D")) {
    SetCaption(QStringLiteral("Visualisation de lignes"));
    auto* layout = new QVBoxLayout(this);
    CbListLigne = new TCheckListBox(QStringLiteral("CbListLigne"), this);
    CheckBox_All = new TCheckBox(QStringLiteral("CheckBox_All"), QStringLiteral("Tout"), this);
    SetTag(CheckBox_All, 1660);
    CheckBoxLigneFilaire =
        new TCheckBox(QStringLiteral("CheckBoxLigneFilaire"), QStringLiteral("Passer au mode filaire"), this);
    SetTag(CheckBoxLigneFilaire, 1610);
    // Set before the click handler is attached, so this starting state cannot overwrite the list's
    // ticks.
    CheckBoxLigneFilaire->setChecked(true);
    auto* buttons = new QHBoxLayout;
    BtValider = new TSpeedButton(QStringLiteral("BtValider"), QStringLiteral("&Valider"), this);
    BtAnnuler = new TSpeedButton(QStringLiteral("BtAnnuler"), QStringLiteral("&Annuler"), this);
    SetTag(BtValider, 1200);
    SetTag(BtAnnuler, 1201);
    buttons->addWidget(BtValider);
    buttons->addWidget(BtAnnuler);
    layout->addWidget(CbListLigne);
    layout->addWidget(CheckBox_All);
    layout->addWidget(CheckBoxLigneFilaire);
    layout->addLayout(buttons);
    CheckBox_All->OnClick = [this] { CheckBox_AllClick(); };
    CheckBoxLigneFilaire->OnClick = [this] { CheckBox_AllClick(); };
    BtValider->OnClick = [this] { BtValiderClick(); };
    BtAnnuler->OnClick = [this] { BtAnnulerClick(); };
}

void TFormSelectionLigneT3D::CheckBox_AllClick() {
    for (int i = 0; i < CbListLigne->count(); ++i) CbListLigne->SetChecked(i, CheckBox_All->Checked());
}

void TFormSelectionLigneT3D::BtValiderClick() {
    SetModalResult(mrOk);
    ternaire3D& m = TheModel;
    // Entries are matched to lines by position, and the double bound keeps both indexes valid if
    // the counts differ.
    for (int i = 0; i < CbListLigne->count() && i < m.GetLineCount(); ++i) m.SetLineVisible(i, CbListLigne->Checked(i));
}

void TFormSelectionLigneT3D::BtAnnulerClick() { SetModalResult(mrCancel); }
