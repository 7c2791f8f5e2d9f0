#include "diagram2d/u_dlg_choixSub.h"

#include <QGridLayout>

using namespace platform;

TChoixSubTernaire::TChoixSubTernaire() : TForm(QStringLiteral("ChoixSubTernaire")) {
    SetTag(this, 3000);
    SetCaption(QStringLiteral("Définition du domaine"));
    auto* g = new QGridLayout(this);
    TEdit** names[3] = {&EditNomPt1, &EditNomPt2, &EditNomPt3};
    TEdit** xs[3] = {&EditX1, &EditX2, &EditX3};
    TEdit** ys[3] = {&EditY1, &EditY2, &EditY3};
    TEdit** zs[3] = {&EditZ1, &EditZ2, &EditZ3};
    const char* defaults[3] = {"P", "Q", "R"};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        *names[i] = new TEdit(QStringLiteral("EditNomPt") + n, QString::fromLatin1(defaults[i]), this);
        *xs[i] = new TEdit(QStringLiteral("EditX") + n, QString(), this);
        *ys[i] = new TEdit(QStringLiteral("EditY") + n, QString(), this);
        *zs[i] = new TEdit(QStringLiteral("EditZ") + n, QString(), this);
        g->addWidget(*names[i], i, 0);
        g->addWidget(*xs[i], i, 1);
        g->addWidget(*ys[i], i, 2);
        g->addWidget(*zs[i], i, 3);
    }
}
