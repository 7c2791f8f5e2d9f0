#pragma once
// The lighting window: four buttons, one a light, each down exactly when its
// light is on (upper left, upper right, lower left, lower right).
#include "platform/vcl.h"

class TFormEclairage3D : public platform::TForm {
    Q_OBJECT
public:
    TFormEclairage3D();

    platform::TSpeedButton* SpeedButtonLumHautGauche;
    platform::TSpeedButton* SpeedButtonLumHautDroite;
    platform::TSpeedButton* SpeedButtonLumBasGauche;
    platform::TSpeedButton* SpeedButtonLumBasDroite;
    // The button of light i (0 to 3).
    platform::TSpeedButton* LightButton(int i) const;

    // Light i toggled through the main window's key F5 + i; the button is left
    // as the click found it (the click has already moved it).
    void LightButtonClick(int i);

    // Above the other windows; the buttons' glyphs.
    void FormCreate();
    // F5 to F8 run the handler of light 0 to 3, then toggle its button, so
    // that the key toggles both; other keys do nothing.
    void FormKeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TFormEclairage3D* FormEclairage3D;
