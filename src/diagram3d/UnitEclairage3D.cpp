/*
 * Shows four lamp buttons and toggles the lights by sending the main window the keys F5 to F8, so
 * the light state itself is not kept here. One index i from 0 to 3 ties everything together:
 * button, grid cell, group and key. A mouse click goes straight to LightButtonClick, while a key
 * typed in this window passes through keyPressEvent and FormKeyDown first.
 */
#include "diagram3d/UnitEclairage3D.h"

#include "shell/forms.h"
#include "shell/interf_diagram.h"

#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

using namespace platform;

namespace {

// A lamp over a corner mark: lit (yellow with rays) or out (grey); pale when
// the button cannot be used, framed when the pointer is over it.
QPixmap LampGlyph(bool lit, bool disabled, bool hover) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bulb = disabled ? QColor(0xD0, 0xD0, 0xD0) : lit ? QColor(0xFF, 0xE0, 0x20) : QColor(0x80, 0x80, 0x80);
    const QColor edge = disabled ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x30, 0x30, 0x30);
    if (lit && !disabled) {
        p.setPen(QPen(QColor(0xFF, 0xA0, 0x00), 2));
        // Eight rays, 45 degrees apart, from radius 10 to 14 around the bulb's centre; the bulb
        // has radius 8, which leaves a gap. Save and restore keep the turns from adding up. The
        // ray for k = 0 points down and is largely covered by the socket drawn later.
        for (int k = 0; k < 8; ++k) {
            p.save();
            p.translate(16, 13);
            p.rotate(45 * k);
            p.drawLine(0, 10, 0, 14);
            p.restore();
        }
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(bulb);
    p.drawEllipse(QPointF(16, 13), 8, 8);
    p.setBrush(edge);
    p.drawRect(12, 22, 8, 5);
    if (hover && !disabled) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x00, 0x60, 0xC0), 1));
        p.drawRect(0, 0, 31, 31);
    }
    return pixmap;
}

QIcon LampIcon() {
    QIcon icon;
    icon.addPixmap(LampGlyph(false, false, false), QIcon::Normal, QIcon::Off);
    icon.addPixmap(LampGlyph(true, false, false), QIcon::Normal, QIcon::On);
    // Both disabled states share one pale glyph, so a disabled button does not show whether its
    // light is on.
    icon.addPixmap(LampGlyph(false, true, false), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(LampGlyph(false, true, false), QIcon::Disabled, QIcon::On);
    icon.addPixmap(LampGlyph(false, false, true), QIcon::Active, QIcon::Off);
    icon.addPixmap(LampGlyph(true, false, true), QIcon::Active, QIcon::On);
    return icon;
}

}  // namespace

TFormEclairage3D::TFormEclairage3D() : TForm(QStringLiteral("FormEclairage3D")) {
    SetTag(this, 2646);
    SetCaption(QStringLiteral("Eclairage"));
    auto* grid = new QGridLayout(this);
    // The order of both arrays must match LightButton, since the click handler keeps only i. The
    // cell follows from it too: i = 2 gives row 1, column 0, the lower left.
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
    FormCreate();
}

void TFormEclairage3D::FormCreate() {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    const QIcon lamp = LampIcon();
    for (int i = 0; i < 4; ++i) {
        LightButton(i)->setIcon(lamp);
        LightButton(i)->setIconSize(QSize(32, 32));
    }
}

void TFormEclairage3D::FormKeyDown(int key) {
    if (key < VK_F5 || key > VK_F8) return;
    const int i = key - VK_F5;
    LightButtonClick(i);
    TSpeedButton* b = LightButton(i);
    // A key press has not moved the button as a click would, so this flip takes the click's place
    // and pairs with the one made in LightButtonClick.
    b->SetDown(!b->Down());
}

void TFormEclairage3D::keyPressEvent(QKeyEvent* event) {
    // The light keys act whatever shift keys are held.
    if (event->key() >= Qt::Key_F5 && event->key() <= Qt::Key_F8) {
        // Qt's key codes differ from the VK codes, so only the distance from F5 is carried over:
        // F7 is 2 further and becomes VK_F5 + 2, light 2.
        FormKeyDown(VK_F5 + (event->key() - Qt::Key_F5));
        return;
    }
    TForm::keyPressEvent(event);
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
