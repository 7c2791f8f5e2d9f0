#include "diagram3d/UnitAffichage3D.h"

#include "platform/encoding.h"

#include <QVBoxLayout>

using namespace platform;

TFormAffichage3D::TFormAffichage3D() : TForm(QStringLiteral("FormAffichage3D")) {
    SetCaption(QStringLiteral("FormAffichage3D"));
    CheckListBox1 = new TCheckListBox(QStringLiteral("CheckListBox1"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(CheckListBox1);
}

void TFormAffichage3D::AddDomainLabel(const std::string& label) {
    const QString text = FromCp1252(label);
    if (CheckListBox1->Items().contains(text)) return;
    CheckListBox1->AddItem(text);
    CheckListBox1->SetChecked(CheckListBox1->count() - 1, true);
}
