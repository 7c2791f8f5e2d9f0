#include "dialogs/u_table_element.h"

#include <QFormLayout>

using namespace platform;

TDlgTableElement::TDlgTableElement() : TForm(QStringLiteral("DlgTableElement")) {
    PhasesCheckListBox = new TCheckListBox(QStringLiteral("PhasesCheckListBox"), this);
    TitreEdit = new TEdit(QStringLiteral("TitreEdit"), QString(), this);
    EditCommentaire = new TEdit(QStringLiteral("EditCommentaire"), QString(), this);
    TitreXEdit = new TEdit(QStringLiteral("TitreXEdit"), QString(), this);
    TitreYEdit = new TEdit(QStringLiteral("TitreYEdit"), QString(), this);
    EchelleXCheckBox = new TCheckBox(QStringLiteral("EchelleXCheckBox"), QStringLiteral("Manuel"), this);
    MinXEdit = new TEdit(QStringLiteral("MinXEdit"), QString(), this);
    MaxXEdit = new TEdit(QStringLiteral("MaxXEdit"), QString(), this);
    EchelleYCheckBox = new TCheckBox(QStringLiteral("EchelleYCheckBox"), QStringLiteral("Manuel"), this);
    MinYEdit = new TEdit(QStringLiteral("MinYEdit"), QString(), this);
    MaxYEdit = new TEdit(QStringLiteral("MaxYEdit"), QString(), this);
    CbShowGrille = new TCheckBox(QStringLiteral("CbShowGrille"), QStringLiteral("Grille"), this);
    BtEchangeEl = new TSpeedButton(QStringLiteral("BtEchangeEl"), QStringLiteral("<->"), this);
    BtEchangeEl->GroupIndex = 1;
    BtEchangeEl->AllowAllUp = true;
    UniteXComboBox = new TComboBox(QStringLiteral("UniteXComboBox"), this);
    UniteYComboBox = new TComboBox(QStringLiteral("UniteYComboBox"), this);
    RadioGroupStyleT3D = new TRadioGroup(QStringLiteral("RadioGroupStyleT3D"), QStringLiteral("Style"), this);
    auto* f = new QFormLayout(this);
    f->addRow(PhasesCheckListBox);
    f->addRow(QStringLiteral("Titre"), TitreEdit);
    f->addRow(QStringLiteral("Commentaire"), EditCommentaire);
    f->addRow(QStringLiteral("X"), TitreXEdit);
    f->addRow(QStringLiteral("Y"), TitreYEdit);
    f->addRow(EchelleXCheckBox);
    f->addRow(QStringLiteral("Min X"), MinXEdit);
    f->addRow(QStringLiteral("Max X"), MaxXEdit);
    f->addRow(EchelleYCheckBox);
    f->addRow(QStringLiteral("Min Y"), MinYEdit);
    f->addRow(QStringLiteral("Max Y"), MaxYEdit);
    f->addRow(CbShowGrille);
    f->addRow(BtEchangeEl);
    f->addRow(UniteXComboBox);
    f->addRow(UniteYComboBox);
    f->addRow(RadioGroupStyleT3D);
    FillUnitLists();
}

QString TDlgTableElement::SelectedSystem() const {
    const int i = PhasesCheckListBox->ItemIndex();
    return i >= 0 ? PhasesCheckListBox->item(i)->text() : QString();
}

void TDlgTableElement::FillUnitLists() {
    UniteXComboBox->SetItems({QStringLiteral("x - Mole fraction"), QStringLiteral("w - Mass fraction"),
                              QStringLiteral("%x - Mole percent"), QStringLiteral("%w - Mass percent")});
    UniteXComboBox->SetItemIndex(0);
    UniteYComboBox->SetItems({QStringLiteral("T/K - Temperature"), QStringLiteral("t/°C - Temperature"),
                              QStringLiteral("t/°F Temperature")});
    UniteYComboBox->SetItemIndex(0);
}

void TDlgTableElement::ApplyIsothermPage() {}
