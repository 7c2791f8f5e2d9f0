/*
 * Builds the preferences dialog, passes its mesh choices to the 3D settings and runs the
 * preferences command of the main form. The constructor creates the controls and ties their events
 * to the handlers, and ShowPreferences then shows the dialog modally and returns how it was
 * closed. The language is taken over by Langue1Click only after mrOk, while a click in either mesh
 * group changes the setting and rebuilds the model at once, whichever button closes the dialog
 * later.
 */
#include "shell/u_diag_pref.h"

#include "diagram3d/mesh_settings.h"
#include "shell/interf_diagram.h"
#include "shell/forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace platform;

TDlgDiagPref::TDlgDiagPref() : TForm(QStringLiteral("DlgDiagPref")) {
    SetTag(this, 7010);
    SetCaption(QStringLiteral("Dialogue"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(286, 388);

    RG_Langue = new TRadioGroup(QStringLiteral("RG_Langue"), QStringLiteral("Langue"), this);
    SetTag(RG_Langue, 7011);
    RG_Langue->SetColumns(2);
    // The position of an item is the language number: 0 is English, 1 is French. ShowPreferences
    // writes it and Langue1Click reads it back, so a change of order changes the meaning of
    // Language.
    RG_Langue->SetItems({QStringLiteral("English"), QStringLiteral("Français")});

    GroupBox1 = new TGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Visualisation de fichier des données"), this);
    SetTag(GroupBox1, 7020);
    Label1 = new TLabel(QStringLiteral("Label1"), QStringLiteral("Le programme par défaut est Bloc-notes (notepad.exe)"),
                        GroupBox1);
    SetTag(Label1, 7021);
    Label1->setWordWrap(true);
    EditOuvrirTxt = new TEdit(QStringLiteral("EditOuvrirTxt"), QStringLiteral("notepad.exe"), GroupBox1);
    ButtonParcourirTxt = new TButton(QStringLiteral("ButtonParcourirTxt"), QStringLiteral("..."), GroupBox1);
    ButtonParcourirTxt->setFixedWidth(28);
    // Programs here carry no ".exe": every file is offered.
    OpenDialogTxt.Filter = QStringLiteral("Executable|*");
    auto* g1 = new QGridLayout(GroupBox1);
    g1->addWidget(Label1, 0, 0, 1, 2);
    g1->addWidget(EditOuvrirTxt, 1, 0);
    g1->addWidget(ButtonParcourirTxt, 1, 1);

    GroupBoxMaillage3D = new TGroupBox(QStringLiteral("GroupBoxMaillage3D"), QStringLiteral("Maillage 3D"), this);
    SetTag(GroupBoxMaillage3D, 7015);
    // Both groups share these labels, but the handlers work with the position, not the digit: "3 "
    // is index 2.
    const QStringList items = {QStringLiteral("1 (normal)"), QStringLiteral("2"), QStringLiteral("3 "),
                               QStringLiteral("4"), QStringLiteral("5 (max)")};
    RadioGroupMaillage3D_H = new TRadioGroup(QStringLiteral("RadioGroupMaillage3D_H"), QStringLiteral("Horizontal"),
                                             GroupBoxMaillage3D);
    RadioGroupMaillage3D_H->SetItems(items);
    RadioGroupMaillage3D_H->setToolTip(QStringLiteral("1 = normal, 3 = fin, 5 = très fin"));
    RadioGroupMaillage3D_V = new TRadioGroup(QStringLiteral("RadioGroupMaillage3D_V"), QStringLiteral("Vertical"),
                                             GroupBoxMaillage3D);
    RadioGroupMaillage3D_V->SetItems(items);
    RadioGroupMaillage3D_V->setToolTip(QStringLiteral("1 = aucun ajout, 3 = moyen, 5 = très fin"));
    auto* g2 = new QHBoxLayout(GroupBoxMaillage3D);
    g2->addWidget(RadioGroupMaillage3D_H);
    g2->addWidget(RadioGroupMaillage3D_V);

    BtOk = new TSpeedButton(QStringLiteral("BtOk"), QStringLiteral("&Valider"), this);
    SetTag(BtOk, 1200);
    BtCancel = new TSpeedButton(QStringLiteral("BtCancel"), QStringLiteral("&Annuler"), this);
    SetTag(BtCancel, 1201);
    BtOk->setAutoRaise(false);
    BtCancel->setAutoRaise(false);

    auto* v = new QVBoxLayout(this);
    v->addWidget(RG_Langue);
    v->addWidget(GroupBox1);
    v->addWidget(GroupBoxMaillage3D);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    v->addLayout(buttons);

    // The handlers are attached after the groups are filled, so filling them cannot start a
    // remesh.
    BtOk->OnClick = [this] { BtOkClick(); };
    BtCancel->OnClick = [this] { BtCancelClick(); };
    ButtonParcourirTxt->OnClick = [this] { ButtonParcourirTxtClick(); };
    RadioGroupMaillage3D_H->OnClick = [this] { RadioGroupMaillage3D_HClick(); };
    RadioGroupMaillage3D_V->OnClick = [this] { RadioGroupMaillage3D_VClick(); };
    OnShow = [this] { FormShow(); };
}

// The caller's language is put in before showing, which also overwrites a choice left over from a
// cancelled dialog.
int TDlgDiagPref::ShowPreferences(int language) {
    RG_Langue->SetItemIndex(language);
    return ShowModal();
}

void TDlgDiagPref::BtOkClick() { SetModalResult(mrOk); }

void TDlgDiagPref::BtCancelClick() { SetModalResult(mrCancel); }

void TDlgDiagPref::FormShow() { RG_Langue->setFocus(); }

void TDlgDiagPref::FormKeyDown(int key) {
    if (key == 27) SetModalResult(mrCancel);
}

// Escape ends the dialog like Annuler and is not passed on to TForm; other keys are.
void TDlgDiagPref::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(27);
        return;
    }
    TForm::keyPressEvent(event);
}

void TDlgDiagPref::ButtonParcourirTxtClick() {
    if (ExecuteOpenDialog(OpenDialogTxt, this)) EditOuvrirTxt->SetText(OpenDialogTxt.FileName);
}

// A higher item gives a smaller step: the first gives 0.005 * 175 = 0.875, the last 0.005 * 75 =
// 0.375.
void TDlgDiagPref::RadioGroupMaillage3D_HClick() {
    static const int factors[5] = {175, 150, 125, 100, 75};
    // Stopped ahead of the returns below, so a click on the current item also stops the animation.
    if (Diagram) Diagram->Timer_Animation->SetEnabled(false);
    const int i = RadioGroupMaillage3D_H->ItemIndex();
    // Keeps the index inside the five factors; with no item chosen the step stays as it is.
    if (i < 0 || i > 4) return;
    const double step = 0.005 * factors[i];
    // An exact comparison is enough, since the same item gives the same product, and it spares a
    // needless remesh.
    if (step == GetMeshStep()) return;
    SetMeshStep(step);
    RemeshModelAfterSettingChange();
}

void TDlgDiagPref::RadioGroupMaillage3D_VClick() {
    // The index itself is the level, so "1 (normal)" means level 0, the "aucun ajout" of the
    // tooltip.
    const double level = RadioGroupMaillage3D_V->ItemIndex();
    if (level == GetVerticalLevel()) return;
    SetVerticalLevel(level);
    RemeshModelAfterSettingChange();
}

// Options > Preferences of the main form.
void TDiagram::Langue1Click() {
    if (DlgDiagPref->ShowPreferences(Language) != mrOk) return;
    Language = DlgDiagPref->RG_Langue->ItemIndex();
    ApplyLanguage(Language);
    // After a confirmed dialog a program name that is empty or only blanks goes back to the
    // default.
    if (DlgDiagPref->EditOuvrirTxt->Text().trimmed().isEmpty())
        DlgDiagPref->EditOuvrirTxt->SetText(QStringLiteral("notepad.exe"));
}
