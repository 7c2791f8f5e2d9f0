// drive [--settings DIR] [--expect FILE] [SCRIPT | -]: works the real program as
// a user does, from a script (standard input for "-" or no SCRIPT).
//
// The program starts as from its command line, its main window shown on the
// display it is given, with a fresh settings folder (removed at the end) unless
// --settings names one: DIR itself then holds morvanel.ini and the language
// files, is used in place and left as the program leaves it. Each line runs in
// order; pending events run after each; at the end the main window is closed as
// by its close box, and the tool exits 0.
//
// Lines are words separated by blanks; a word in double quotes may hold blanks
// (\" and \\ inside); # starts a comment; ${NAME} in a word is the environment
// variable NAME. FORM is a form's object name (Diagram, DlgDiagPref, ...),
// CONTROL the object name of one of its controls, menu items or actions.
//
//   start [FILE]          start the program (with FILE as its argument: no
//                         splash); without it the first other command starts
//                         it without a file. Without FILE it returns once the
//                         splash shows: the lines that follow run while the
//                         start-up waits for the splash, the main window opens
//                         when it has finished, and a line that works any form
//                         but Splash_dlg waits for that
//   open FILE             File > Open, the open dialog answered with FILE
//   menu NAME             the menu item, tool-bar button or action NAME chosen
//                         as a user would (an item with a sub-menu opens it)
//   click FORM.CONTROL    a click on a button, check box, menu item, or a
//                         label or picture that has a click handler
//   set FORM.CONTROL V    user input: edit text (typed over), combo box index
//                         or text:WORDS, radio group / list box / page index,
//                         check:N (a click on the check box of a check list's
//                         entry N), spin box or track bar number, check box 1/0
//   key [FORM[.CONTROL]] KEYS   a key press (Left, Shift+Up, F5, Ctrl+C, PgUp,
//                         A ...) to that control, or to the focused control of
//                         FORM (the main form by default)
//   mouse FORM.CONTROL ACTION X Y [BUTTON] [MODIFIERS]   ACTION press, move,
//                         release, double or wheel:N (N steps, > 0 away from
//                         the user); X Y in the control's pixels; BUTTON left
//                         (default), right or middle; MODIFIERS Shift+Ctrl+Alt
//   modal FORM ... end    the lines between run the next time FORM is shown
//                         modally, inside its modal loop; the form closes with
//                         the result of the button they click, or with
//   result N              (inside a block) closes the form with result N
//   answer KIND VALUE     the next KIND request gets VALUE: box / dialog
//                         (ok, cancel, yes, no or a number; the box must have
//                         that button), message (ok), open / save (a file name,
//                         "" cancels), print (1/0), color (a colour value, ""
//                         cancels). Requests without an answer get their default
//                         button; every box is recorded with its text
//   wait MS               runs the event loop for MS milliseconds (timers fire)
//   dump                  prints dump's JSON object of the current state, with
//                         the "messages" of every box met so far
//   state FORM[.CONTROL]  prints {"name","class","value","caption","enabled",
//                         "visible","checked"} of the control (a progress bar
//                         adds "min" and "max", a colour box its "color", a
//                         speed button its "font_color"), or an array of them for the
//                         form itself and then every control of FORM (menu
//                         items included); forms not shown are read too
//   render OUT [W H]      what the drawing area shows, as render writes it (with
//                         W H the window is sized to that area first and keeps it)
//   screenshot OUT [FORM] the whole main window, or the form FORM shown
//   pixel FILE X Y        prints {"pixel":"0xBBGGRR"}, the colour of pixel X Y
//                         (from the top left) of a picture render or
//                         screenshot wrote, as the program writes colours
//
// "value" is what the user sees: an edit's text, the chosen entry's text of a
// combo box, radio group or list, a number for spin boxes, track bars and
// progress bars, the image index of a tool-bar button, the panel texts of a
// status bar; null where a control has none
// ("checked" and "caption" hold the rest).
//
// Errors stop the script with exit status 2 and "drive: line N: reason" on
// standard error: a syntax error (found before anything runs), an unknown
// command, form or control, a control the user could not reach by menu, click,
// set, key or mouse (disabled, hidden, on a form not shown, behind a modal
// form; state reads any control), a value the control cannot take, an answer
// the box cannot take, and at the end a modal block or answer never used. The
// program's own exception reports are boxes like the others (also echoed on
// standard error); a crash is not hidden.
//
// --expect FILE compares what the script printed with FILE: one line per printed
// line, each a JSON value that the printed one must match: objects by the keys
// the expected one names (a subset, recursively), arrays element by element
// with the same length, other values exactly, {"$match":"REGEX"} any string
// that the regular expression matches, and a key whose value is
// {"$absent":true} an object without that key. "${NAME}" in FILE is the environment
// variable (JSON-escaped). Blank lines and lines starting with # are skipped;
// "!exit N" expects exit status N (0 otherwise) and "!stderr TEXT" an error
// containing TEXT. The tool then exits 0 when all match, 1 otherwise.
//
// Extending: a control class is taught to state, set and click by one control
// kind (drive_controls.h: a drive_controls_*.cpp of its own); a command is one
// row of kCommands below and one member of Driver.
#include "diagram3d/view3d.h"
#include "dialogs/u_table_element.h"
#include "platform/application.h"
#include "platform/numbers.h"
#include "platform/seam.h"
#include "platform/utiles.h"
#include "platform/vcl.h"
#include "shell/forms.h"
#include "shell/interf_about.h"
#include "shell/interf_diagram.h"
#include "tools/drive_controls.h"
#include "tools/drive_expect.h"
#include "tools/json.h"
#include "tools/tool_support.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

using platform::Request;

namespace {

// ---- the script ----

struct Line {
    int number = 0;
    QStringList words;
    std::vector<Line> block;  // modal: the lines up to its end
};

struct ScriptError {
    QString reason;
};

[[noreturn]] void Fail(const QString& reason) { throw ScriptError{reason}; }

class Driver;
using Run = void (Driver::*)(const Line&);

struct Command {
    const char* name;
    int minArgs, maxArgs;
    const char* usage;
    Run run;
};

const Command* FindCommand(const QString& name);

bool SplitWords(const QString& text, QStringList& words, QString& error) {
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                (text[i + 1] == QLatin1Char('"') || text[i + 1] == QLatin1Char('\\'))) {
                word += text[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char('#')) break;
        if (c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('"')) quoted = true;
        else word += c;
    }
    if (quoted) {
        error = QStringLiteral("a quoted word has no closing quote");
        return false;
    }
    if (inWord) words << word;
    for (QString& w : words)
        if (!ExpandVariables(w, error, false)) return false;
    return true;
}

// The whole script, checked before anything runs.
bool Parse(const QString& text, std::vector<Line>& lines, int& errorLine, QString& error) {
    std::vector<std::vector<Line>*> open{&lines};
    std::vector<Line*> modals;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int n = 0; n < rows.size(); ++n) {
        errorLine = n + 1;
        QString row = rows[n];
        if (row.endsWith(QLatin1Char('\r'))) row.chop(1);
        Line line;
        line.number = n + 1;
        if (!SplitWords(row, line.words, error)) return false;
        if (line.words.isEmpty()) continue;
        const QString name = line.words[0];
        if (name == QLatin1String("end")) {
            if (modals.empty()) {
                error = QStringLiteral("end without modal");
                return false;
            }
            if (line.words.size() != 1) {
                error = QStringLiteral("end takes no argument");
                return false;
            }
            modals.pop_back();
            open.pop_back();
            continue;
        }
        const Command* c = FindCommand(name);
        if (!c) {
            error = QStringLiteral("unknown command \"%1\"").arg(name);
            return false;
        }
        const int args = static_cast<int>(line.words.size()) - 1;
        if (args < c->minArgs || args > c->maxArgs) {
            error = QStringLiteral("usage: %1").arg(QString::fromLatin1(c->usage));
            return false;
        }
        if (name == QLatin1String("result") && modals.empty()) {
            error = QStringLiteral("result outside a modal block");
            return false;
        }
        open.back()->push_back(line);
        if (name == QLatin1String("modal")) {
            modals.push_back(&open.back()->back());
            open.push_back(&open.back()->back().block);
        }
    }
    if (!modals.empty()) {
        errorLine = modals.back()->number;
        error = QStringLiteral("modal %1 has no end").arg(modals.back()->words.value(1));
        return false;
    }
    return true;
}

// ---- values ----

int IntArg(const QString& text, const char* what) {
    long long v = 0;
    if (!drive::ParseInt(text, v) || v < INT_MIN || v > INT_MAX)
        Fail(QStringLiteral("%1 \"%2\" is not a whole number").arg(QString::fromLatin1(what), text));
    return static_cast<int>(v);
}

Qt::KeyboardModifiers ParseModifiers(const QString& text) {
    Qt::KeyboardModifiers mods;
    for (const QString& part : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString p = part.toLower();
        if (p == QLatin1String("shift")) mods |= Qt::ShiftModifier;
        else if (p == QLatin1String("ctrl")) mods |= Qt::ControlModifier;
        else if (p == QLatin1String("alt")) mods |= Qt::AltModifier;
        else Fail(QStringLiteral("unknown modifier \"%1\"").arg(part));
    }
    return mods;
}

// "Shift+Up", "Ctrl+C", "F5", "PgUp", "A".
void ParseKey(const QString& text, Qt::Key& key, Qt::KeyboardModifiers& mods) {
    QString t = text;
    t.replace(QLatin1String("PgDn"), QLatin1String("PgDown"), Qt::CaseInsensitive);
    const QKeySequence seq = QKeySequence::fromString(t, QKeySequence::PortableText);
    if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown || seq[0].key() == 0)
        Fail(QStringLiteral("unknown key \"%1\"").arg(text));
    key = seq[0].key();
    mods = seq[0].keyboardModifiers();
}

Qt::MouseButton ParseButton(const QString& text, bool& isButton) {
    isButton = true;
    if (text == QLatin1String("left")) return Qt::LeftButton;
    if (text == QLatin1String("right")) return Qt::RightButton;
    if (text == QLatin1String("middle")) return Qt::MiddleButton;
    isButton = false;
    return Qt::LeftButton;
}

// Box buttons by name or number.
int ButtonAnswer(const QString& value) {
    const QString v = value.toLower();
    if (v == QLatin1String("ok")) return platform::IDOK;
    if (v == QLatin1String("cancel")) return platform::IDCANCEL;
    if (v == QLatin1String("yes")) return platform::IDYES;
    if (v == QLatin1String("no")) return platform::IDNO;
    long long n = 0;
    if (drive::ParseInt(value, n)) return static_cast<int>(n);
    Fail(QStringLiteral("\"%1\" is not a button (ok, cancel, yes, no or a number)").arg(value));
}

const std::map<QString, Request::Kind>& AnswerKinds() {
    static const std::map<QString, Request::Kind> kinds = {
        {QStringLiteral("box"), Request::MessageBox},   {QStringLiteral("dialog"), Request::MessageDlg},
        {QStringLiteral("message"), Request::ShowMessage}, {QStringLiteral("open"), Request::OpenFile},
        {QStringLiteral("save"), Request::SaveFile},    {QStringLiteral("print"), Request::Print},
        {QStringLiteral("color"), Request::Color},
    };
    return kinds;
}

// ---- finding forms and controls ----

// A form whose controls are made on first need makes them before a script
// looks for one.
QWidget* WithControls(QWidget* form) {
    if (auto* t = qobject_cast<TDlgTableElement*>(form)) t->EnsurePages();
    return form;
}

QWidget* FindForm(const QString& name) {
    for (QWidget* f : AllForms())
        if (f->objectName() == name) return WithControls(f);
    Fail(QStringLiteral("unknown form \"%1\"").arg(name));
}

bool IsControl(QObject* o) {
    if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_"))) return false;
    if (qobject_cast<QMenu*>(o)) return false;  // a menu is shown by its item
    return qobject_cast<QWidget*>(o) || qobject_cast<QAction*>(o);
}

QObject* FindControl(QWidget* form, const QString& name) {
    for (QObject* o : form->findChildren<QObject*>(name))
        if (IsControl(o)) return o;
    Fail(QStringLiteral("form %1 has no control \"%2\"").arg(form->objectName(), name));
}

// FORM.CONTROL
QObject* FindTarget(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == text.size() - 1) Fail(QStringLiteral("\"%1\" is not FORM.CONTROL").arg(text));
    return FindControl(FindForm(text.left(dot)), text.mid(dot + 1));
}

void ListControls(QObject* parent, std::vector<QObject*>& out) {
    for (QObject* c : parent->children()) {
        if (IsControl(c)) out.push_back(c);
        ListControls(c, out);
    }
}

// ---- what a user can reach ----

QWidget* OwnerForm(QObject* o) {
    if (auto* w = qobject_cast<QWidget*>(o)) return w->window();
    for (QObject* p = o->parent(); p; p = p->parent())
        if (auto* w = qobject_cast<QWidget*>(p)) return w->window();
    return nullptr;
}

bool ActionReachable(QAction* a, QString& why);

bool MenuReachable(QMenu* m, QString& why) {
    QAction* item = m->menuAction();
    bool inMenus = false;
    for (QObject* o : item->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) inMenus = true;
    if (inMenus) return ActionReachable(item, why);
    // A drop-down of a tool button opens from that button only.
    if (QWidget* form = OwnerForm(item)) {
        for (QToolButton* b : form->findChildren<QToolButton*>()) {
            if (b->menu() != m) continue;
            if (b->isVisible() && b->isEnabled()) return true;
            why = QStringLiteral("its button %1 is %2").arg(b->objectName(), b->isEnabled() ? "hidden" : "disabled");
            return false;
        }
    }
    return true;  // a pop-up menu of the form
}

bool ActionReachable(QAction* a, QString& why) {
    const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
    if (!a->isEnabled()) {
        why = QStringLiteral("%1 is disabled").arg(name);
        return false;
    }
    if (!a->isVisible()) {
        why = QStringLiteral("%1 is hidden").arg(name);
        return false;
    }
    bool inContainer = false;
    QString first;
    for (QObject* o : a->associatedObjects()) {
        QString reason;
        if (auto* bar = qobject_cast<QMenuBar*>(o)) {
            inContainer = true;
            if (bar->isVisible()) return true;
            reason = QStringLiteral("the menu bar is hidden");
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            inContainer = true;
            if (MenuReachable(m, reason)) return true;
        } else if (auto* t = qobject_cast<QToolBar*>(o)) {
            inContainer = true;
            if (t->isVisible() && t->isEnabled()) return true;
            reason = QStringLiteral("its tool bar %1 is hidden or disabled").arg(t->objectName());
        } else {
            continue;
        }
        if (first.isEmpty()) first = reason;
    }
    if (!inContainer) return true;
    why = QStringLiteral("%1 cannot be reached: %2").arg(name, first);
    return false;
}

// A button its tool bar has no room for waits behind the bar's extension
// arrow, where the user reaches it.
bool InToolBarExtension(QWidget* w) {
    auto* bar = qobject_cast<QToolBar*>(w->parentWidget());
    if (!bar || !bar->isVisible()) return false;
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == w) return a->isVisible();
    return false;
}

// The pages of page controls that hold a widget, the outermost first, each
// with its page control.
std::vector<std::pair<QTabWidget*, QWidget*>> PagesOf(QWidget* w) {
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* x = w; x && !x->isWindow(); x = x->parentWidget()) {
        QWidget* stack = x->parentWidget();
        auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(x) >= 0) pages.insert(pages.begin(), {tabs, x});
    }
    return pages;
}

// A control on a page that is not in front is reached as a user reaches it: by
// a click on the page's tab, which a hidden tab or a disabled page refuses.
void BringPagesToFront(QWidget* w) {
    for (const auto& [tabs, page] : PagesOf(w)) {
        const int i = tabs->indexOf(page);
        if (tabs->currentIndex() == i) continue;
        if (!tabs->isTabVisible(i))
            Fail(QStringLiteral("%1 is on the page %2, whose tab is hidden").arg(w->objectName(), page->objectName()));
        if (!tabs->isTabEnabled(i) || !page->isEnabled())
            Fail(QStringLiteral("%1 is on the page %2, which is disabled").arg(w->objectName(), page->objectName()));
        if (!tabs->isVisible()) return;  // the visibility check below reports it
        tabs->tabBar()->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
}

// Whether a widget shows once the pages that hold it are in front.
bool OwnVisible(QWidget* w) {
    QWidget* window = w->window();
    if (!window || !window->isVisible()) return false;
    const auto pages = PagesOf(w);
    for (QWidget* x = w; x && x != window; x = x->parentWidget()) {
        bool isPage = false;
        for (const auto& p : pages) isPage = isPage || p.second == x;
        if (x->isHidden() && !isPage) return false;
    }
    return true;
}

// Throws unless a user could work the control now.
void CheckReachable(QObject* o) {
    QWidget* form = OwnerForm(o);
    if (!form || !form->isVisible())
        Fail(QStringLiteral("%1: its form %2 is not shown").arg(o->objectName(), form ? form->objectName() : "?"));
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != form)
        Fail(QStringLiteral("%1 is behind the modal form %2").arg(o->objectName(), modal->objectName()));
    if (auto* w = qobject_cast<QWidget*>(o)) {
        BringPagesToFront(w);
        if (!w->isVisible() && !InToolBarExtension(w)) Fail(QStringLiteral("%1 is hidden").arg(w->objectName()));
        if (!w->isEnabled()) Fail(QStringLiteral("%1 is disabled").arg(w->objectName()));
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        QString why;
        if (!ActionReachable(a, why)) Fail(why);
    }
}

// ---- the driver ----

class Driver {
public:
    Driver() {
        platform::SetAnswerer([this](Request& r) { return Answer(r); });
    }
    ~Driver() { platform::SetAnswerer(nullptr); }

    void RunLines(const std::vector<Line>& lines) {
        for (const Line& l : lines) {
            if (failed_) return;
            line_ = l.number;
            try {
                if (l.words[0] != QLatin1String("start") && !started_) Launch({});
                if (splashShown_ && NeedsMainWindow(l)) AwaitMainWindow();
                const Command* c = FindCommand(l.words[0]);
                (this->*(c->run))(l);
            } catch (const ScriptError& e) {
                Record(l.number, e.reason);
                return;
            }
            Settle();
        }
    }

    // The checks of the end, then the program closed as by its close box.
    void Finish() {
        if (!failed_ && !modals_.empty())
            Record(modals_.front().line->number,
                   QStringLiteral("modal %1: the form was never shown modally").arg(modals_.front().form));
        if (!failed_ && !answers_.empty())
            Record(answers_.front().line, QStringLiteral("answer %1 was never used").arg(answers_.front().word));
        if (!started_) return;
        if (splashShown_) {
            try {
                AwaitMainWindow();
            } catch (const ScriptError& e) {
                Record(line_, e.reason);
            }
        }
        if (Diagram->isVisible()) Diagram->close();
        Settle();
        DestroyForms();
    }

    bool Failed() const { return failed_; }
    const QString& Error() const { return error_; }
    const std::vector<std::string>& Output() const { return output_; }

    // ---- commands ----

    void Start(const Line& l) {
        if (started_) Fail(QStringLiteral("the program is already started"));
        Launch(l.words.mid(1));
    }

    void Open(const Line& l) {
        answers_.push_front({Request::OpenFile, QStringLiteral("open"), l.words[1], l.number});
        const size_t before = answers_.size();
        Choose(FindMenu(QStringLiteral("Ouvrir1")));
        if (answers_.size() == before) {
            answers_.pop_front();
            Fail(QStringLiteral("File > Open showed no open dialog"));
        }
    }

    void Menu(const Line& l) { Choose(FindMenu(l.words[1])); }

    void Click(const Line& l) {
        QObject* o = FindTarget(l.words[1]);
        const drive::ControlKind& k = drive::KindOf(o);
        if (!k.Click) Fail(QStringLiteral("%1 (%2) cannot be clicked").arg(o->objectName(), drive::ClassName(o)));
        CheckReachable(o);
        const QString error = AsUser([&] { return k.Click(o); });
        if (!error.isEmpty()) Fail(QStringLiteral("%1: %2").arg(o->objectName(), error));
    }

    void Set(const Line& l) {
        QObject* o = FindTarget(l.words[1]);
        const drive::ControlKind& k = drive::KindOf(o);
        if (!k.Set) Fail(QStringLiteral("%1 (%2) takes no value").arg(o->objectName(), drive::ClassName(o)));
        CheckReachable(o);
        const QString value = l.words[2];
        const QString error = AsUser([&] { return k.Set(o, value); });
        if (!error.isEmpty()) Fail(QStringLiteral("%1: %2").arg(o->objectName(), error));
    }

    void Key(const Line& l) {
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;
        const QString word = l.words.back();
        // A one-character key is typed with its text, so that an edit's key
        // filter sees the character a user's press would give it.
        const bool typed = word.size() == 1 && word.at(0).unicode() > 32 && word.at(0).unicode() < 127;
        if (!typed) ParseKey(word, key, mods);
        QWidget* target = nullptr;
        if (l.words.size() == 3 && l.words[1].contains(QLatin1Char('.'))) {
            target = qobject_cast<QWidget*>(FindTarget(l.words[1]));
            if (!target) Fail(QStringLiteral("%1 takes no keys").arg(l.words[1]));
        } else {
            QWidget* form = l.words.size() == 3 ? FindForm(l.words[1]) : Diagram;
            target = form->focusWidget() && form->focusWidget()->isVisible() ? form->focusWidget() : form;
        }
        CheckReachable(target);
        Activate(target->window());
        if (typed) QTest::keyClick(target, word.at(0).toLatin1());
        else QTest::keyClick(target, key, mods);
    }

    void Mouse(const Line& l) {
        auto* w = qobject_cast<QWidget*>(FindTarget(l.words[1]));
        if (!w) Fail(QStringLiteral("%1 takes no mouse input").arg(l.words[1]));
        const QString action = l.words[2];
        const int x = IntArg(l.words[3], "X"), y = IntArg(l.words[4], "Y");
        Qt::MouseButton button = Qt::LeftButton;
        Qt::KeyboardModifiers mods;
        for (int i = 5; i < l.words.size(); ++i) {
            bool isButton = false;
            const Qt::MouseButton b = ParseButton(l.words[i], isButton);
            if (isButton && i == 5) button = b;
            else mods = ParseModifiers(l.words[i]);
        }
        int steps = 0;
        const bool wheel = action.startsWith(QLatin1String("wheel:"));
        if (wheel) {
            steps = IntArg(action.mid(6), "wheel steps");
        } else if (action != QLatin1String("press") && action != QLatin1String("move") &&
                   action != QLatin1String("release") && action != QLatin1String("double")) {
            Fail(QStringLiteral("unknown mouse action \"%1\" (press, move, release, double, wheel:N)").arg(action));
        }
        CheckReachable(w);
        const bool starts = wheel || action == QLatin1String("press") || action == QLatin1String("double");
        if (starts && !w->rect().contains(x, y))
            Fail(QStringLiteral("%1, %2 is outside %3 (%4 x %5)").arg(x).arg(y).arg(w->objectName()).arg(w->width()).arg(
                w->height()));
        QWidget* window = w->window();
        QWindow* handle = window->windowHandle();
        if (!handle) Fail(QStringLiteral("the window of %1 has no handle").arg(w->objectName()));
        const QPoint at = w->mapTo(window, QPoint(x, y));
        if (wheel) {
            Wheel(window, at, steps, mods);
            return;
        }
        // Through the window system's path, as a real mouse: the widget under the
        // point gets the event and the application knows the buttons held.
        if (action == QLatin1String("press")) QTest::mousePress(handle, button, mods, at);
        else if (action == QLatin1String("release")) QTest::mouseRelease(handle, button, mods, at);
        else if (action == QLatin1String("double")) QTest::mouseDClick(handle, button, mods, at);
        else QTest::mouseEvent(QTest::MouseMove, handle, Qt::NoButton, mods, at);
    }

    void Modal(const Line& l) {
        FindForm(l.words[1]);
        modals_.push_back({l.words[1], &l});
    }

    void Result(const Line& l) {
        const int result = IntArg(l.words[1], "result");
        if (modalStack_.empty()) Fail(QStringLiteral("no modal form is shown"));
        if (result == 0) Fail(QStringLiteral("result 0 does not close a form"));
        QDialog* form = modalStack_.back();
        if (!form->isVisible()) Fail(QStringLiteral("%1 is closed already").arg(form->objectName()));
        if (auto* f = qobject_cast<platform::TForm*>(form)) f->SetModalResult(result);
        else form->done(result);
    }

    void AnswerCmd(const Line& l) {
        const auto kind = AnswerKinds().find(l.words[1]);
        if (kind == AnswerKinds().end())
            Fail(QStringLiteral("unknown answer kind \"%1\" (box, dialog, message, open, save, print, color)")
                     .arg(l.words[1]));
        const QString value = l.words[2];
        // The value's form is checked now; whether the box takes it, when it shows.
        switch (kind->second) {
        case Request::MessageBox:
        case Request::MessageDlg: ButtonAnswer(value); break;
        case Request::ShowMessage:
            if (value.toLower() != QLatin1String("ok")) Fail(QStringLiteral("a message has only an OK button"));
            break;
        case Request::Print: {
            bool on = false;
            if (!drive::ParseBool(value, on)) Fail(QStringLiteral("answer print takes 1 or 0"));
            break;
        }
        case Request::Color:
            if (!value.isEmpty()) IntArg(value, "colour");
            break;
        default: break;
        }
        answers_.push_back({kind->second, l.words[1], value, l.number});
    }

    void Wait(const Line& l) {
        const int ms = IntArg(l.words[1], "MS");
        if (ms < 0) Fail(QStringLiteral("MS must not be negative"));
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void Dump(const Line&) { Print(DumpJson(*Diagram, Diagram->DlgOpenDiag.FileName, messages_)); }

    void State(const Line& l) {
        JsonWriter json;
        if (l.words[1].contains(QLatin1Char('.'))) {
            StateOf(json, FindTarget(l.words[1]));
        } else {
            // The form itself first ("visible": shown), then its controls.
            QWidget* form = FindForm(l.words[1]);
            std::vector<QObject*> controls{form};
            ListControls(form, controls);
            json.BeginArray();
            for (QObject* o : controls) StateOf(json, o);
            json.EndArray();
        }
        Print(json.Text());
    }

    void Render(const Line& l) {
        int w = 0, h = 0;
        if (l.words.size() == 3) Fail(QStringLiteral("usage: render OUT [W H]"));
        if (l.words.size() == 4) {
            w = IntArg(l.words[2], "W");
            h = IntArg(l.words[3], "H");
            if (w <= 0 || h <= 0) Fail(QStringLiteral("W and H must be positive"));
        }
        if (WriteDrawingArea(*Diagram, l.words[1], w, h) != 0)
            Fail(QStringLiteral("render %1 wrote nothing").arg(l.words[1]));
    }

    void Pixel(const Line& l) {
        const QImage image(l.words[1]);
        if (image.isNull()) Fail(QStringLiteral("cannot read %1").arg(l.words[1]));
        const int x = IntArg(l.words[2], "X"), y = IntArg(l.words[3], "Y");
        if (!image.valid(x, y))
            Fail(QStringLiteral("%1 %2 is outside the %3 x %4 picture").arg(x).arg(y).arg(image.width()).arg(image.height()));
        const QRgb c = image.pixel(x, y);
        const int colour = qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
        JsonWriter json;
        json.BeginObject().Key("pixel").String(QString::asprintf("0x%06X", colour)).EndObject();
        Print(json.Text());
    }

    void Screenshot(const Line& l) {
        QWidget* window = l.words.size() > 2 ? FindForm(l.words[2]) : Diagram;
        if (!window->isVisible()) Fail(QStringLiteral("%1 is not shown").arg(window->objectName()));
        if (!window->grab().save(l.words[1])) Fail(QStringLiteral("cannot write %1").arg(l.words[1]));
    }

private:
    struct Answered {
        Request::Kind kind;
        QString word;  // as the script names the kind
        QString value;
        int line;
    };
    struct PendingModal {
        QString form;
        const Line* line;
    };

    void Record(int line, const QString& reason) {
        if (failed_) return;
        failed_ = true;
        error_ = QStringLiteral("drive: line %1: %2").arg(line).arg(reason);
    }

    void Print(const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        output_.push_back(text);
    }

    // Lets what the last input caused run: posted events, repaints, deferred calls.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Runs a user's input inside the event loop, as the window system delivers
    // it: the handlers it fires run in event delivery, where the program reports
    // what escapes them. Returns the input's own complaint ("" when none).
    static QString AsUser(const std::function<QString()>& input) {
        bool done = false;
        QString result;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                struct Done {
                    bool& flag;
                    ~Done() { flag = true; }
                } guard{done};
                result = input();
            },
            Qt::QueuedConnection);
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return result;
    }

    // Starts the program. Without a file the splash shows and the start
    // returns at once: the lines that follow run while the start-up waits for
    // the splash (as the entry routine does, polling it), and the main window
    // opens as soon as it has finished.
    void Launch(const QStringList& arguments) {
        CreateForms(arguments);
        started_ = true;
        if (arguments.isEmpty()) {
            BeginStartSplash();
            splashShown_ = true;
            splashPoll_.setInterval(5);
            QObject::connect(&splashPoll_, &QTimer::timeout, [this] {
                if (!Splash_dlg->SplashFinished) return;
                try {
                    OpenMainWindow();
                } catch (const ScriptError& e) {
                    Record(line_, e.reason);
                }
            });
            splashPoll_.start();
            if (!QTest::qWaitForWindowExposed(Splash_dlg, 10000)) Fail(QStringLiteral("the splash was never shown"));
            return;
        }
        ShowMainWindow();
    }

    // A line that works the main window (or any form but the splash) waits
    // until the start-up has shown it.
    static bool NeedsMainWindow(const Line& l) {
        const QString& name = l.words[0];
        if (name == QLatin1String("wait") || name == QLatin1String("answer") || name == QLatin1String("modal") ||
            name == QLatin1String("result"))
            return false;
        const QString splash = QStringLiteral("Splash_dlg");
        return !(l.words.size() > 1 && (l.words[1] == splash || l.words[1].startsWith(splash + QLatin1Char('.'))));
    }

    void AwaitMainWindow() {
        QElapsedTimer t;
        t.start();
        while (splashShown_) {
            if (t.elapsed() > 30000) Fail(QStringLiteral("the splash did not finish within 30 s"));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
    }

    void OpenMainWindow() {
        splashPoll_.stop();
        splashShown_ = false;
        EndStartSplash();
        ShowMainWindow();
    }

    void ShowMainWindow() {
        Diagram->ShowForm();
        if (!QTest::qWaitForWindowExposed(Diagram, 10000)) Fail(QStringLiteral("the main window was never shown"));
        Diagram->activateWindow();
        // Without a window manager the window may never become active: keys go to it all the same.
        (void)QTest::qWaitForWindowActive(Diagram, 2000);
        Settle();
    }

    // Keys go to the active window, and its shortcuts work only there.
    static void Activate(QWidget* window) {
        if (QApplication::activeWindow() == window) return;
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 1000)) return;
        // Without a window manager the window system may not hand it the focus.
        QApplication::setActiveWindow(window);
    }

    QObject* FindMenu(const QString& name) {
        std::vector<QWidget*> forms = AllForms();
        // The forms as they stand, then with the controls made on first need.
        for (bool made : {false, true}) {
            for (QWidget* form : forms) {
                for (QObject* o : (made ? WithControls(form) : form)->findChildren<QObject*>(name))
                    if (qobject_cast<QAction*>(o) || qobject_cast<QAbstractButton*>(o)) return o;
            }
        }
        Fail(QStringLiteral("no menu item, tool-bar button or action is named \"%1\"").arg(name));
    }

    void Choose(QObject* o) {
        CheckReachable(o);
        const drive::ControlKind& k = drive::KindOf(o);
        const QString error = AsUser([&] { return k.Click(o); });
        if (!error.isEmpty()) Fail(QStringLiteral("%1: %2").arg(o->objectName(), error));
    }

    static void Wheel(QWidget* window, const QPoint& at, int steps, Qt::KeyboardModifiers mods) {
        QWidget* target = window->childAt(at);
        if (!target) target = window;
        // Up the parents until one takes it, as the application passes wheel
        // events on.
        for (QWidget* w = target; w; w = w->parentWidget()) {
            const QPoint local = w->mapFrom(window, at);
            QWheelEvent e(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, 120 * steps),
                          QGuiApplication::mouseButtons(), mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w, &e);
            if (e.isAccepted() || w->isWindow()) break;
        }
    }

    static void StateOf(JsonWriter& json, QObject* o) {
        const drive::ControlKind& k = drive::KindOf(o);
        json.BeginObject();
        json.Key("name").String(o->objectName());
        json.Key("class").String(drive::ClassName(o));
        json.Key("value");
        if (k.Value) k.Value(json, o);
        else json.Null();
        json.Key("caption").String(k.Caption ? k.Caption(o) : QString());
        bool enabled = true, visible = true;
        if (auto* page = qobject_cast<platform::TTabSheet*>(o)) {
            // A page is visible when its tab shows.
            enabled = page->isEnabled();
            visible = page->TabVisible();
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            // The control's own, whichever page is in front: only the pages
            // behind others do not count.
            enabled = w->isEnabled();
            visible = OwnVisible(w);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            enabled = a->isEnabled();
            visible = a->isVisible();
        }
        json.Key("enabled").Bool(enabled);
        json.Key("visible").Bool(visible);
        json.Key("checked");
        const int checked = k.Checked ? k.Checked(o) : -1;
        if (checked < 0) json.Null();
        else json.Bool(checked != 0);
        if (auto* w = qobject_cast<QWidget*>(o)) json.Key("hint").String(w->toolTip());
        if (k.Extra) k.Extra(json, o);
        json.EndObject();
    }

    // ---- the seam ----

    int Answer(Request& r) {
        if (r.kind == Request::Modal) return RunModal(r);
        switch (r.kind) {
        case Request::ExceptionReport:
            std::fprintf(stderr, "drive: line %d: the program reported: %s\n", line_, r.text.toLocal8Bit().constData());
            [[fallthrough]];
        case Request::MessageBox:
        case Request::MessageDlg:
        case Request::ShowMessage: messages_.push_back(r.text); break;
        default: break;
        }
        if (!failed_) {
            for (auto it = answers_.begin(); it != answers_.end(); ++it) {
                if (it->kind != r.kind) continue;
                const Answered a = *it;
                answers_.erase(it);
                return Apply(a, r);
            }
        }
        return platform::DefaultAnswer(r);
    }

    int Apply(const Answered& a, Request& r) {
        auto refuse = [&](const QString& why) {
            Record(a.line, QStringLiteral("answer %1 %2: %3").arg(a.word, a.value, why));
            return platform::DefaultAnswer(r);
        };
        switch (r.kind) {
        case Request::MessageBox: {
            const int v = ButtonAnswer(a.value);
            std::vector<int> buttons;
            switch (r.flags & 0xF) {
            case platform::MB_OKCANCEL: buttons = {platform::IDOK, platform::IDCANCEL}; break;
            case platform::MB_YESNO: buttons = {platform::IDYES, platform::IDNO}; break;
            case platform::MB_YESNOCANCEL: buttons = {platform::IDYES, platform::IDNO, platform::IDCANCEL}; break;
            default: buttons = {platform::IDOK}; break;
            }
            if (std::find(buttons.begin(), buttons.end(), v) == buttons.end())
                return refuse(QStringLiteral("the box \"%1\" has no such button").arg(r.text));
            return v;
        }
        case Request::MessageDlg: {
            const int v = ButtonAnswer(a.value);
            const bool has = (v == platform::mrOk && (r.flags & platform::mbOK)) ||
                             (v == platform::mrCancel && (r.flags & platform::mbCancel)) ||
                             (v == platform::mrYes && (r.flags & platform::mbYes)) ||
                             (v == platform::mrNo && (r.flags & platform::mbNo));
            if (!has) return refuse(QStringLiteral("the dialog \"%1\" has no such button").arg(r.text));
            return v;
        }
        case Request::ShowMessage: return platform::IDOK;
        case Request::OpenFile:
        case Request::SaveFile:
            if (a.value.isEmpty()) return 0;
            r.file->FileName = a.value;
            return 1;
        case Request::Print: {
            bool on = false;
            drive::ParseBool(a.value, on);
            return on ? 1 : 0;
        }
        case Request::Color: {
            if (a.value.isEmpty()) return 0;
            long long v = 0;
            drive::ParseInt(a.value, v);
            r.color->Color = static_cast<int>(v);
            return 1;
        }
        default: return platform::DefaultAnswer(r);
        }
    }

    // A form shown modally: the first block waiting for it runs inside the
    // form's own modal loop; a form nobody waits for is cancelled.
    int RunModal(Request& r) {
        auto* form = qobject_cast<QDialog*>(r.form);
        if (failed_ || !form) return platform::DefaultAnswer(r);
        auto it = std::find_if(modals_.begin(), modals_.end(),
                               [&](const PendingModal& p) { return p.form == form->objectName(); });
        if (it == modals_.end()) return platform::DefaultAnswer(r);
        const Line* block = it->line;
        modals_.erase(it);
        QTimer::singleShot(0, form, [this, form, block] {
            (void)QTest::qWaitForWindowExposed(form, 5000);
            modalStack_.push_back(form);
            const int outer = line_;
            RunLines(block->block);
            line_ = outer;
            modalStack_.pop_back();
            if (form->isVisible()) {
                if (!failed_)
                    Record(block->number, QStringLiteral("modal %1: the form is still open at the end of its block "
                                                         "(click a button that closes it, or result N)")
                                              .arg(form->objectName()));
                form->done(platform::mrCancel);
            }
        });
        return form->exec();
    }

    bool started_ = false;
    bool splashShown_ = false;  // the start-up is waiting for the splash
    QTimer splashPoll_;
    bool failed_ = false;
    int line_ = 0;
    QString error_;
    std::vector<QString> messages_;
    std::deque<Answered> answers_;
    std::deque<PendingModal> modals_;
    std::vector<QDialog*> modalStack_;
    std::vector<std::string> output_;
};

const Command kCommands[] = {
    {"start", 0, 1, "start [FILE]", &Driver::Start},
    {"open", 1, 1, "open FILE", &Driver::Open},
    {"menu", 1, 1, "menu NAME", &Driver::Menu},
    {"click", 1, 1, "click FORM.CONTROL", &Driver::Click},
    {"set", 2, 2, "set FORM.CONTROL VALUE", &Driver::Set},
    {"key", 1, 2, "key [FORM[.CONTROL]] KEYS", &Driver::Key},
    {"mouse", 4, 6, "mouse FORM.CONTROL press|move|release|double|wheel:N X Y [BUTTON] [MODIFIERS]", &Driver::Mouse},
    {"modal", 1, 1, "modal FORM", &Driver::Modal},
    {"result", 1, 1, "result N", &Driver::Result},
    {"answer", 2, 2, "answer KIND VALUE", &Driver::AnswerCmd},
    {"wait", 1, 1, "wait MS", &Driver::Wait},
    {"dump", 0, 0, "dump", &Driver::Dump},
    {"state", 1, 1, "state FORM[.CONTROL]", &Driver::State},
    {"render", 1, 3, "render OUT [W H]", &Driver::Render},
    {"screenshot", 1, 2, "screenshot OUT [FORM]", &Driver::Screenshot},
    {"pixel", 3, 3, "pixel FILE X Y", &Driver::Pixel},
};

const Command* FindCommand(const QString& name) {
    for (const Command& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

int Usage() {
    std::fprintf(stderr, "usage: drive [--settings DIR] [--expect FILE] [SCRIPT | -]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QString scriptPath, settings, expect;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if ((a == QLatin1String("--settings") || a == QLatin1String("--expect")) && i + 1 < argc) {
            (a == QLatin1String("--settings") ? settings : expect) = QString::fromLocal8Bit(argv[++i]);
        } else if (a.startsWith(QLatin1String("--")) || !scriptPath.isEmpty()) {
            return Usage();
        } else {
            scriptPath = a;
        }
    }
    QString text;
    if (scriptPath.isEmpty() || scriptPath == QLatin1String("-")) {
        const std::string in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        text = QString::fromUtf8(in.data(), static_cast<qsizetype>(in.size()));
    } else {
        QFile f(scriptPath);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "drive: cannot read %s\n", argv[argc - 1]);
            return 2;
        }
        text = QString::fromUtf8(f.readAll());
    }
    auto finish = [&](int status, const QString& error, const std::vector<std::string>& output) {
        if (!error.isEmpty()) std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        if (expect.isEmpty()) return status;
        return CheckExpectations(expect, output, status, error);
    };

    std::vector<Line> lines;
    int errorLine = 0;
    QString error;
    if (!Parse(text, lines, errorLine, error))
        return finish(2, QStringLiteral("drive: line %1: %2").arg(errorLine).arg(error), {});

    UseOffscreenWithoutDisplay();
    std::string tempFolder;
    if (!settings.isEmpty()) {
        const std::string dir = QFileInfo(settings).absoluteFilePath().toStdString();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        SetSettingsFolderOverride(dir);
    } else {
        tempFolder = MakeToolCacheFolder();
    }
    int status = 0;
    QString failure;
    std::vector<std::string> output;
    {
        platform::TApplication app(argc, argv);
        {
            Driver driver;
            driver.RunLines(lines);
            driver.Finish();
            status = driver.Failed() ? 2 : 0;
            failure = driver.Error();
            output = driver.Output();
        }
    }
    if (!tempFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempFolder, ec);
    }
    return finish(status, failure, output);
}
