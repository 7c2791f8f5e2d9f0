#include "diagram3d/UnitEclairage3D.h"

#include "shell/forms.h"
#include "shell/interf_diagram.h"

#include <QGridLayout>

using namespace platform;

TFormEclairage3D::TFormEclairage3D() : TForm(QStringLiteral("FormEclairage3D")) {
    SetTag(this, 2646);
    SetCaption(QStringLiteral("Eclairage"));
    auto* grid = new QGridLayout(this);
    const char* names[4] = {"SpeedButtonLumHautGauche", "SpeedButtonLumHautDroite", "SpeedButtonLumBasGauche",
                            "SpeedButtonLumBasDroite"};
    TSpeedButton** buttons[4] = {&SpeedButtonLumHautGauche, &SpeedButtonLumHautDroite, &SpeedButtonLumBasGauche,
                                 &SpeedButtonLumBasDroite};
    for (int i = 0; i < 4; ++i) {
        auto* b = new TSpeedButton(QString::fromLatin1(names[i]), QString(), this);
        // Each in a group of its own, all may be up.
        b->GroupIndex = i + 1;
        b->AllowAllUp = true;
        b->setCheckable(true);
        b->setFixedSize(41, 41);
        b->OnClick = [this, i] { LightButtonClick(i); };
        grid->addWidget(b, i / 2, i % 2);
        *buttons[i] = b;
    }
    SpeedButtonLumHautGauche->SetDown(true);
}

TSpeedButton* TFormEclairage3D::LightButton(int i) const {
    switch (i) {
    case 0: return SpeedButtonLumHautGauche;
    case 1: return SpeedButtonLumHautDroite;
    case 2: return SpeedButtonLumBasGauche;
    default: return SpeedButtonLumBasDroite;
    }
}

void TFormEclairage3D::LightButtonClick(int i) {
    if (!Diagram) return;
    int key = VK_F5 + i;
    Diagram->FormKeyDown(key, 0);
    TSpeedButton* b = LightButton(i);
    b->SetDown(!b->Down());
}
