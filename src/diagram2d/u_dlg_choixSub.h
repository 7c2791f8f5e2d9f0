#pragma once
// The sub-triangle window of ternary sections: three points by their amounts of
// the three components, and their names. Apply outlines the sub-triangle over
// the section, OK restricts the section to it, Cancel removes the outline.
// Modeless, above the other windows, without border icons.
#include "platform/vcl.h"

#include <QChar>
#include <QFont>

class TChoixSubTernaire : public platform::TForm {
    Q_OBJECT
public:
    TChoixSubTernaire();
    platform::TGroupBox* GroupBoxChoixSub;
    platform::TLabel *LabelX, *LabelY, *LabelZ, *Label1;
    platform::TEdit *EditNomPt1, *EditNomPt2, *EditNomPt3;
    platform::TEdit *EditX1, *EditX2, *EditX3;
    platform::TEdit *EditY1, *EditY2, *EditY3;
    platform::TEdit *EditZ1, *EditZ2, *EditZ3;
    platform::TSpeedButton *SpeedButtonValiderDomaine, *SpeedButtonAnnulerDomaine, *SpeedButtonAppliquer;

    void FormShow();
    // The filter of the number edits on a typed character: digits, backspace,
    // and '.' while the text holds none pass; the rest becomes a null character.
    static void SelectionCaractere(QChar& key, const QString& text);
    // Reads the nine amounts: refuses an empty field or a point of no amount
    // (message 30027) before anything is stored, stores the points scaled to a
    // sum of 1, then refuses three points on a line (message 30024).
    bool TestValiditeDomaine();
    void SpeedButtonValiderDomaineClick();
    void SpeedButtonAnnulerDomaineClick();
    void SpeedButtonAppliquerClick();

    // OK and Apply over a diagram that is no ternary section (a file of another
    // kind opened meanwhile) close the window and change nothing.
    bool CloseUnlessSection();
    // The nine number edits in the order X1, X2, X3, Y1, ... Z3.
    std::vector<platform::TEdit*> NumberEdits() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's small font, given to it when it is first polished (before
    // its first show): looking it up costs a start that never shows the window.
    QFont smallFont_;
    bool smallFontGiven_ = false;
};

extern TChoixSubTernaire* ChoixSubTernaire;
