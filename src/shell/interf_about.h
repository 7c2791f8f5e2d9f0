#pragma once
// The splash window of a start without a file, and afterwards the About box:
// a picture, the program's name, version and legal notice from its version
// resource and, as a splash only, a red bar that fills in seven ticks of 100 ms.
#include "platform/seam.h"
#include "platform/vcl.h"

class TSplash_dlg : public platform::TForm {
    Q_OBJECT
public:
    TSplash_dlg();

    // Where the form shows: the library's form positions that it uses.
    enum class Placement { DesktopCenter, OwnerFormCenter, ScreenCenter };
    Placement Position = Placement::ScreenCenter;

    platform::TImage* Image1;
    platform::TLabel* Label1;
    platform::TLabel* LbVersion;
    platform::TLabel* LbCopy;
    platform::TLabel* LbName;
    platform::TProgressBar* ProgressBar1;
    platform::TTimer* Timer1;

    bool SplashFinished = false;
    bool FirstShowDone = false;
    // Label1 takes the size of its text when the form is first shown.
    bool LabelSized = false;

    // Shows the form as the splash; the entry routine then polls SplashFinished.
    void ShowSplash();
    // Closes the splash or the About box (its modal result OK).
    void CloseSplash();
    // An entry of the version resource, "?.?" when there is none.
    QString GetVersionString(const QString& key);
    void FillVersionLabels();

    void FormShow();
    void Timer1Timer();
    void FormKeyPress(QChar key);
    void Image1Click();
    void LbNameClick();
    void Label1Click();
    void LbVersionClick();
    void LbCopyClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Place();
};

extern TSplash_dlg* Splash_dlg;

// A start that will show the splash (one without a file) has its picture
// decoded on another thread while the forms are made; the splash's first show
// takes it. Other starts, and programs that make the forms themselves, decode
// it only if the splash is ever shown.
void StartDecodingSplashPicture();

// The start without a file: the splash placed on the desktop and shown...
void BeginStartSplash();
// ... and, once it has finished, hidden; it serves afterwards as the About
// box, centred on the main window.
void EndStartSplash();
