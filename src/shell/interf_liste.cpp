/*
 * Builds a small list dialog in code and turns the user's action into a modal result: OK or a
 * double-click in the list gives mrOk, Cancel gives mrCancel, while the choice itself stays in
 * ListeFichier, which no handler reads.
 */
#include "shell/interf_liste.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace platform;

TDlgListe::TDlgListe() : TForm(QStringLiteral("DlgListe")) {
    // No tag: the caption is never translated.
    SetCaption(QStringLiteral("Choix d'un système"));
    // CustomizeWindowHint drops the default title-bar buttons and only the title is asked back, so
    // the frame offers no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ListeFichier = new TListBox(QStringLiteral("ListeFichier"), this);
    SpeedButton1 = new TSpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("OK"), this);
    SpeedButton2 = new TSpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Annuler"), this);
    // Tags are message numbers: Translate looks up 1200 and 1201 and replaces caption and hint; a
    // number not found leaves the text set above.
    SetTag(SpeedButton1, 1200);
    SetTag(SpeedButton2, 1201);
    SpeedButton1->setAutoRaise(false);
    SpeedButton2->setAutoRaise(false);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListeFichier);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(SpeedButton1);
    h->addWidget(SpeedButton2);
    v->addLayout(h);
    resize(300, 260);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    ListeFichier->OnDblClick = [this] { ListeFichierDblClick(); };
}

void TDlgListe::SpeedButton1Click() { SetModalResult(mrOk); }
void TDlgListe::SpeedButton2Click() { SetModalResult(mrCancel); }
void TDlgListe::ListeFichierDblClick() { SetModalResult(mrOk); }
