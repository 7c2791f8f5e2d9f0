/*
 * Each entry point packs its arguments into a Request and passes it to Ask, which hands it to the
 * one process-wide answerer if there is one. A reply of zero or more is the final result and no
 * window is made; a negative one lets the function go on to build the Qt dialog and translate its
 * outcome into the same set of result codes. File and colour dialogs also carry a pointer to the
 * caller's state, which is both their input and the place their choices are written to.
 */
#include "platform/seam.h"

#include "platform/colors.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>

namespace platform {

namespace {
// A function-local static is built on first use, so an answerer can be installed even while other
// static objects are still being initialized.
Answerer& Current() {
    static Answerer answerer;
    return answerer;
}

// Zero is a real answer (cancelled, for the file, print and colour dialogs), so callers must test
// for >= 0 and not for nonzero.
int Ask(Request& r) {
    if (Current()) return Current()(r);
    return -1;  // no answerer: show the real thing
}

QMessageBox::Icon IconOf(unsigned flags) {
    // The icon is a number in bits 4 to 7, not a set of bits: 0x30 is a warning, although it
    // contains the bits of 0x10 and 0x20. Flags of 0x124 leave 0x20, a question.
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QWidget* ActiveParent() { return QApplication::activeWindow(); }
}  // namespace

Answerer SetAnswerer(Answerer answerer) {
    // The old answerer is handed back so that a caller can put it back later and nest its own
    // inside another.
    Answerer old = std::move(Current());
    Current() = std::move(answerer);
    return old;
}

bool HasAnswerer() { return static_cast<bool>(Current()); }

int DefaultAnswer(const Request& r) {
    switch (r.kind) {
    case Request::MessageBox:
        switch (r.flags & 0xF) {
        // Flags of 0x101 mean OK and Cancel with the second button as default, so the answer is
        // IDCANCEL; 0x1 alone gives IDOK.
        case MB_OKCANCEL: return (r.flags & MB_DEFBUTTON2) ? IDCANCEL : IDOK;
        case MB_YESNO:
        case MB_YESNOCANCEL: return (r.flags & MB_DEFBUTTON2) ? IDNO : IDYES;
        default: return IDOK;
        }
    case Request::MessageDlg:
        // The order decides when several buttons are offered: OK, then Yes, then No. Buttons of 11
        // (Yes, No, Cancel) give mrYes.
        if (r.flags & mbOK) return mrOk;
        if (r.flags & mbYes) return mrYes;
        if (r.flags & mbNo) return mrNo;
        return mrCancel;
    case Request::ShowMessage:
    case Request::ExceptionReport: return IDOK;
    case Request::Modal: return mrCancel;
    // Zero reads as "cancelled" in the dialog functions; a negative value here would open the real
    // dialog instead.
    default: return 0;
    }
}

QString ApplicationTitle() { return QStringLiteral("Morvanel"); }

int MessageBox(const QString& text, const QString& caption, unsigned flags) {
    Request r{Request::MessageBox};
    r.text = text;
    r.caption = caption;
    r.flags = flags;
    int a = Ask(r);
    if (a >= 0) return a;
    QMessageBox box(IconOf(flags), caption, text, QMessageBox::NoButton, ActiveParent());
    switch (flags & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

int MessageDlg(const QString& text, MsgDlgType type, unsigned buttons) {
    Request r{Request::MessageDlg};
    r.text = text;
    r.type = type;
    // The same field holds another set of values here: 4 is mbOK in this request but MB_YESNO in a
    // MessageBox one, so a reader must check kind first.
    r.flags = buttons;
    int a = Ask(r);
    if (a >= 0) return a;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = ApplicationTitle();
    switch (type) {
    case MsgDlgType::Warning: icon = QMessageBox::Warning; caption = QStringLiteral("Warning"); break;
    case MsgDlgType::Error: icon = QMessageBox::Critical; caption = QStringLiteral("Error"); break;
    case MsgDlgType::Information: icon = QMessageBox::Information; caption = QStringLiteral("Information"); break;
    case MsgDlgType::Confirmation: icon = QMessageBox::Question; caption = QStringLiteral("Confirm"); break;
    case MsgDlgType::Custom: break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, ActiveParent());
    QMessageBox::StandardButtons sb;
    if (buttons & mbYes) sb |= QMessageBox::Yes;
    if (buttons & mbNo) sb |= QMessageBox::No;
    if (buttons & mbOK) sb |= QMessageBox::Ok;
    if (buttons & mbCancel) sb |= QMessageBox::Cancel;
    // An empty button set would leave the choice of buttons to Qt, so OK is asked for explicitly.
    box.setStandardButtons(sb ? sb : QMessageBox::StandardButtons(QMessageBox::Ok));
    switch (box.exec()) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;
    }
}

void ShowMessage(const QString& text) {
    Request r{Request::ShowMessage};
    r.text = text;
    r.caption = ApplicationTitle();
    // Any answer of zero or more just means the message was dealt with; its value is dropped.
    if (Ask(r) >= 0) return;
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, ActiveParent());
    box.exec();
}

void ShowExceptionReport(const QString& text) {
    Request r{Request::ExceptionReport};
    r.text = text;
    r.caption = ApplicationTitle();
    if (Ask(r) >= 0) return;
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, ActiveParent());
    box.exec();
}

QString QtFilterFromVcl(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken as name and pattern pairs. A last part without a partner, such as the empty
    // one after a trailing bar, is dropped, and an empty filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        // Names often show their patterns already ("Binary (*.bin)"): Qt reads
        // the patterns from the last parentheses and shows the name as it
        // stands, so that group gives way to the patterns the filter applies.
        QString name = parts[i].trimmed();
        if (name.endsWith(QLatin1Char(')'))) {
            const qsizetype open = name.lastIndexOf(QLatin1Char('('));
            // Only a last group containing a star is cut: "Binary (*.bin)" becomes "Binary", while
            // "Report (old)" keeps its parentheses.
            if (open >= 0 && name.indexOf(QLatin1Char('*'), open) > open) name = name.left(open).trimmed();
        }
        out << (name.isEmpty() ? patterns : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

namespace {
bool RunFileDialog(FileDialogState& s, QWidget* parent, bool save) {
    Request r{save ? Request::SaveFile : Request::OpenFile};
    r.file = &s;
    r.caption = s.Title;
    int a = Ask(r);
    if (a >= 0) return a != 0;
    QFileDialog dlg(parent ? parent : ActiveParent(), s.Title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtFilterFromVcl(s.Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        // FilterIndex 2 selects filters[1]; an index outside the list leaves Qt's own selection.
        int idx = s.FilterIndex - 1;
        if (idx >= 0 && idx < filters.size()) dlg.selectNameFilter(filters[idx]);
    }
    QString dir = s.InitialDir;
    if (!s.FileName.isEmpty()) {
        QFileInfo fi(s.FileName);
        // An absolute FileName overrides InitialDir; a relative one supplies the folder only when
        // InitialDir is empty.
        if (dir.isEmpty() || fi.isAbsolute()) dir = fi.absolutePath();
        dlg.selectFile(fi.fileName());
    }
    // A path that is not an existing folder is replaced by the folder it lies in.
    if (!dir.isEmpty()) dlg.setDirectory(QFileInfo(dir).isDir() ? dir : QFileInfo(dir).absolutePath());
    if (!s.DefaultExt.isEmpty()) dlg.setDefaultSuffix(s.DefaultExt);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    s.FileName = dlg.selectedFiles().first();
    // Back to counting from 1; a filter that isn't found gives -1 + 1 = 0.
    s.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}
}  // namespace

bool ExecuteOpenDialog(FileDialogState& state, QWidget* parent) { return RunFileDialog(state, parent, false); }
bool ExecuteSaveDialog(FileDialogState& state, QWidget* parent) { return RunFileDialog(state, parent, true); }

bool ExecutePrintDialog(QPrinter& printer, QWidget* parent) {
    Request r{Request::Print};
    r.printer = &printer;
    int a = Ask(r);
    if (a >= 0) return a != 0;
    QPrintDialog dlg(&printer, parent ? parent : ActiveParent());
    return dlg.exec() == QDialog::Accepted;
}

bool ExecuteColorDialog(ColorDialogState& state, QWidget* parent) {
    Request r{Request::Color};
    r.color = &state;
    int a = Ask(r);
    if (a >= 0) return a != 0;
    // Qt keeps one set of custom colours for the whole application, so the entries are loaded into
    // it before the dialog opens and read back after it is accepted.
    for (int i = 0; i < 16 && i < static_cast<int>(state.CustomColors.size()); ++i) {
        const std::string& e = state.CustomColors[static_cast<size_t>(i)];
        const size_t eq = e.find('=');
        bool ok = false;
        // The hex digits after the equals sign are read, or the whole entry if it has none. An
        // entry that doesn't parse leaves Qt's colour in that slot.
        const int rgb = QString::fromStdString(eq == std::string::npos ? e : e.substr(eq + 1)).toInt(&ok, 16);
        if (ok) QColorDialog::setCustomColor(i, ToQColor(rgb));
    }
    QColor c = QColorDialog::getColor(ToQColor(state.Color), parent ? parent : ActiveParent());
    // Qt reports a cancelled dialog as an invalid colour; returning here leaves the state
    // untouched.
    if (!c.isValid()) return false;
    state.Color = FromQColor(c);
    for (int i = 0; i < 16 && i < static_cast<int>(state.CustomColors.size()); ++i) {
        const int v = FromQColor(QColorDialog::customColor(i));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06X", v);
        // For slot 1 and value 255 this writes "ColorB=0000FF", which the loop above can read
        // again.
        state.CustomColors[static_cast<size_t>(i)] = std::string("Color") + char('A' + i) + "=" + buf;
    }
    return true;
}

int ShowModalForm(QWidget* form) {
    Request r{Request::Modal};
    r.form = form;
    r.caption = form ? form->windowTitle() : QString();
    int a = Ask(r);
    if (a >= 0) return a;
    auto* dlg = qobject_cast<QDialog*>(form);
    // A null form or a widget that isn't a QDialog has no modal loop to run, so it counts as
    // cancelled.
    if (!dlg) return mrCancel;
    return dlg->exec();
}

}  // namespace platform
