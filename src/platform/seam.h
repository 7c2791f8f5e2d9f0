#pragma once
// Every modal box and dialog the program shows goes through this seam. Normally
// it shows real Qt dialogs; tests and tools install an Answerer that sees each
// request (its kind, texts, buttons, the dialog's fields) and answers it without
// a window, so nothing ever waits on a human.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class QPrinter;

namespace platform {

// Win32 message-box flags and answers (the subset the program uses).
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Message-dialog types and buttons of the form library.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

// Modal results.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// A file dialog's state, as the form library's open and save dialogs hold it.
struct FileDialogState {
    QString FileName;
    QString InitialDir;
    QString Filter;       // "Text|*.txt|All|*.*"
    int FilterIndex = 1;  // 1-based
    QString Title;
    QString DefaultExt;
};

// A colour dialog's state: the colour and the sixteen custom colours as
// "ColorA=RRGGBB"-style entries.
struct ColorDialogState {
    int Color = 0;  // platform colour value (blue, green, red from high to low)
    std::vector<std::string> CustomColors;
};

struct Request {
    enum Kind {
        MessageBox,       // Win32 box: text, caption, flags -> IDOK, IDYES, ...
        MessageDlg,       // form-library message dialog: text, type, buttons -> mr*
        ShowMessage,      // plain message with OK
        ExceptionReport,  // the application's report of an escaped exception
        OpenFile,         // open dialog: file -> true when a name was chosen
        SaveFile,         // save dialog: file
        Print,            // print dialog: printer -> true to print
        Color,            // colour dialog: color
        Modal,            // one of the program's own forms shown modally -> modal result
    } kind;
    QString text;
    QString caption;
    unsigned flags = 0;        // MessageBox flags or MessageDlg buttons
    MsgDlgType type = MsgDlgType::Information;
    FileDialogState* file = nullptr;
    ColorDialogState* color = nullptr;
    QPrinter* printer = nullptr;
    QWidget* form = nullptr;   // Modal: the form (the answerer may set its controls)
};

// Returns the answer to a request (see Request::Kind for what it means). A
// negative answer lets the real dialog show (never used by tests).
using Answerer = std::function<int(Request&)>;

// Installs an answerer (nullptr restores the real dialogs); returns the previous one.
Answerer SetAnswerer(Answerer answerer);
bool HasAnswerer();

// The answer a user pressing Enter gives: the default button of a box, Cancel
// for file, print and colour dialogs and for forms.
int DefaultAnswer(const Request& request);

// The entry points the program calls.
int MessageBox(const QString& text, const QString& caption, unsigned flags);
int MessageDlg(const QString& text, MsgDlgType type, unsigned buttons);
void ShowMessage(const QString& text);
void ShowExceptionReport(const QString& text);
bool ExecuteOpenDialog(FileDialogState& state, QWidget* parent = nullptr);
bool ExecuteSaveDialog(FileDialogState& state, QWidget* parent = nullptr);
bool ExecutePrintDialog(QPrinter& printer, QWidget* parent = nullptr);
bool ExecuteColorDialog(ColorDialogState& state, QWidget* parent = nullptr);
int ShowModalForm(QWidget* form);

// "Text|*.txt;*.log|All|*.*" -> Qt's "Text (*.txt *.log);;All (*.*)".
QString QtFilterFromVcl(const QString& filter);

// The name of the application shown in boxes' captions and reports.
QString ApplicationTitle();

}  // namespace platform
