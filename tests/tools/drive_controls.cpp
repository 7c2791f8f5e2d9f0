// The control kinds of the platform's stand-ins and of the Qt widgets they
// derive from.
#include "tools/drive_controls.h"

#include "platform/vcl.h"
#include "tools/json.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <limits>
#include <vector>

namespace drive {

namespace {

// The list of kinds is a function-local static, built on the first call, so a kind can be
// registered while static objects are still being initialised, whichever source file's objects
// come first. A namespace-scope vector could be used here before its constructor had run.
std::vector<ControlKind>& Kinds() {
    static std::vector<ControlKind> kinds;
    return kinds;
}

// True while Kinds() is in ascending order. Its constant initialiser takes effect before any
// constructor of a static object runs, so a registration made that early cannot have its reset
// undone later.
bool g_sorted = false;

// Builds the test that decides whether a kind takes an object. qobject_cast also accepts classes
// derived from T and yields null for a null object, so one object may pass several kinds' tests;
// the order numbers decide which kind wins.
template <class T>
std::function<bool(QObject*)> Is() {
    return [](QObject* o) { return qobject_cast<T*>(o) != nullptr; };
}

template <class T>
T* As(QObject* o) {
    return qobject_cast<T*>(o);
}

QString OutOfRange(long long i, int count) {
    return QStringLiteral("index %1 is out of range (the control has %2 entries)").arg(i).arg(count);
}

// An entry index in 0..count-1.
QString Index(const QString& value, int count, int& index) {
    // An empty string means success, here and in the setters below; other text is the error to
    // report. On failure index keeps the caller's value. With count 3, "2" gives 2, while "3" and
    // "-1" are out of range. The comparison is made in long long, so a huge number is refused
    // before the cast could wrap it into range.
    long long i = 0;
    if (!ParseInt(value, i)) return QStringLiteral("\"%1\" is not an index").arg(value);
    if (i < 0 || i >= count) return OutOfRange(i, count);
    index = static_cast<int>(i);
    return QString();
}

// A click of a check box or check button toggles it; a radio button is only
// ever checked by a click.
QString SetByClicks(QAbstractButton* b, const QString& value) {
    bool on = false;
    if (!ParseBool(value, on)) return QStringLiteral("\"%1\" is not 1 or 0").arg(value);
    if (!b->isCheckable()) return QStringLiteral("the button cannot be checked");
    // A box already in the wanted state gets no click: the click would toggle it away from that
    // state and run its handlers.
    if (b->isChecked() == on) return QString();
    // Clicking a checked auto-exclusive button leaves it checked, so without this test a request
    // for 0 would report success and change nothing.
    if (!on && b->autoExclusive()) return QStringLiteral("a click cannot uncheck a radio button");
    b->click();
    return QString();
}

// state's "index" and "items" of a control of entries.
void Entries(JsonWriter& json, int index, const QStringList& items) {
    json.Key("index").Int(index);
    json.Key("items").BeginArray();
    for (const QString& i : items) json.String(i);
    json.EndArray();
}

const ControlKindRegistrar kRadioGroup({
    10,
    Is<platform::TRadioGroup>(),
    [](JsonWriter& json, QObject* o) {
        auto* g = As<platform::TRadioGroup>(o);
        const int i = g->ItemIndex();
        // The range test covers a group with no entry chosen: an index outside 0..Count()-1 is
        // written as an empty string instead of being used on the list.
        json.String(i >= 0 && i < g->Count() ? g->Items()[i] : QString());
    },
    [](QObject* o) { return As<platform::TRadioGroup>(o)->Caption(); },
    {},
    [](QObject* o, const QString& value) {
        auto* g = As<platform::TRadioGroup>(o);
        int i = 0;
        const QString error = Index(value, g->Count(), i);
        if (!error.isEmpty()) return error;
        // Qt ignores click() on a disabled button, so without this test the caller would be told
        // that the choice was made.
        if (!g->Button(i)->isEnabled()) return QStringLiteral("entry %1 is disabled").arg(i);
        g->Button(i)->click();  // the user's click on the entry
        return QString();
    },
    {},
    [](JsonWriter& json, QObject* o) {
        auto* g = As<platform::TRadioGroup>(o);
        Entries(json, g->ItemIndex(), g->Items());
    },
});

const ControlKindRegistrar kList({
    30,
    Is<QListWidget>(),
    [](JsonWriter& json, QObject* o) {
        auto* l = As<QListWidget>(o);
        json.String(l->currentItem() ? l->currentItem()->text() : QString());
    },
    {},
    {},
    [](QObject* o, const QString& value) {
        auto* l = As<QListWidget>(o);
        int i = 0;
        // "check:2" clicks the check box of entry 2, a plain "2" the entry itself; mid(6) drops
        // the prefix. The mark is flipped, not set to a given state, so sending the same value
        // twice brings the old mark back.
        if (value.startsWith(QLatin1String("check:"))) {
            auto* c = qobject_cast<platform::TCheckListBox*>(o);
            if (!c) return QStringLiteral("not a check list");
            const QString error = Index(value.mid(6), c->count(), i);
            if (!error.isEmpty()) return error;
            // A click on the entry's check box: the entry becomes the current
            // one, its click runs, then its mark flips and the check handler runs.
            c->setCurrentRow(i);
            // Changing the current row from code emits no press or click signal, so both are
            // emitted by hand. They come after the row change so that handlers reading the current
            // row find the new entry.
            emit c->itemPressed(c->item(i));
            emit c->itemClicked(c->item(i));
            c->item(i)->setCheckState(c->Checked(i) ? Qt::Unchecked : Qt::Checked);
            return QString();
        }
        const QString error = Index(value, l->count(), i);
        if (!error.isEmpty()) return error;
        // A click on the entry: it becomes the current one, then the click.
        l->setCurrentRow(i);
        emit l->itemPressed(l->item(i));
        emit l->itemClicked(l->item(i));
        return QString();
    },
    {},
    [](JsonWriter& json, QObject* o) {
        auto* l = As<QListWidget>(o);
        QStringList items;
        for (int i = 0; i < l->count(); ++i) items << l->item(i)->text();
        // currentRow() is -1 when no entry is current, and that is written as the index.
        Entries(json, l->currentRow(), items);
        if (auto* c = qobject_cast<platform::TCheckListBox*>(o)) {
            // "checks" runs parallel to "items": its i-th value is the mark of the i-th entry.
            json.Key("checks").BeginArray();
            for (int i = 0; i < c->count(); ++i) json.Bool(c->Checked(i));
            json.EndArray();
        }
    },
});

const ControlKindRegistrar kCombo({
    40,
    Is<QComboBox>(),
    [](JsonWriter& json, QObject* o) { json.String(As<QComboBox>(o)->currentText()); },
    {},
    {},
    [](QObject* o, const QString& value) {
        auto* c = As<QComboBox>(o);
        int i = -1;
        // The prefix separates an entry's text from its index: "3" is the fourth entry, "text:3"
        // the entry that reads 3.
        if (value.startsWith(QLatin1String("text:"))) {
            const QString text = value.mid(5);
            i = c->findText(text, Qt::MatchExactly);
            // Text that matches no entry is accepted only by an editable combo. It goes into the
            // edit field and the function returns there, since no entry was chosen and so no
            // activated signal is due.
            if (i < 0) {
                if (!c->isEditable()) return QStringLiteral("no entry reads \"%1\"").arg(text);
                c->setEditText(text);  // typed into the combo's edit
                return QString();
            }
        } else {
            const QString error = Index(value, c->count(), i);
            if (!error.isEmpty()) return error;
        }
        // The user's choice of an entry in the drop-down list.
        c->setCurrentIndex(i);
        // setCurrentIndex() does not emit the activated signals, which Qt keeps for a user's
        // choice. They are emitted even when the index was already current, as happens when a user
        // picks the same entry again.
        emit c->activated(i);
        emit c->textActivated(c->itemText(i));
        return QString();
    },
    {},
    [](JsonWriter& json, QObject* o) {
        auto* c = As<QComboBox>(o);
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        Entries(json, c->currentIndex(), items);
    },
});

const ControlKindRegistrar kEdit({
    50,
    Is<QLineEdit>(),
    [](JsonWriter& json, QObject* o) { json.String(As<QLineEdit>(o)->text()); },
    {},
    {},
    [](QObject* o, const QString& value) {
        auto* e = As<QLineEdit>(o);
        if (e->isReadOnly()) return QStringLiteral("the edit is read-only");
        // Typed over the whole text, as a user who selects all and types.
        e->selectAll();
        // insert() replaces the selection and obeys the edit's maximum length and validator, so
        // the result has to be compared with the request. With a maximum length of 3, "abcd"
        // leaves "abc" and is reported as not taken; the edit may therefore have changed even when
        // an error comes back.
        e->insert(value);
        if (e->text() != value) return QStringLiteral("the edit does not take \"%1\"").arg(value);
        return QString();
    },
    {},
    {},
});

const ControlKindRegistrar kSpin({
    60,
    Is<QAbstractSpinBox>(),
    [](JsonWriter& json, QObject* o) {
        // The number types are tried first so that their values are written as JSON numbers. Any
        // other spin box, such as a date edit, is written as its displayed text.
        if (auto* s = As<QSpinBox>(o)) json.Int(s->value());
        else if (auto* d = As<QDoubleSpinBox>(o)) json.Number(d->value());
        else json.String(As<QAbstractSpinBox>(o)->text());
    },
    {},
    {},
    [](QObject* o, const QString& value) {
        if (auto* s = As<QSpinBox>(o)) {
            long long v = 0;
            if (!ParseInt(value, v)) return QStringLiteral("\"%1\" is not a whole number").arg(value);
            // setValue() would silently clamp: 150 in a 0..100 box would become 100 and look like
            // success. Testing the long long before the cast also stops 4294967301 from wrapping
            // to 5.
            if (v < s->minimum() || v > s->maximum())
                return QStringLiteral("%1 is outside %2..%3").arg(v).arg(s->minimum()).arg(s->maximum());
            s->setValue(static_cast<int>(v));
            return QString();
        }
        if (auto* d = As<QDoubleSpinBox>(o)) {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (!ok) return QStringLiteral("\"%1\" is not a number").arg(value);
            if (v < d->minimum() || v > d->maximum())
                return QStringLiteral("%1 is outside %2..%3").arg(value).arg(d->minimum()).arg(d->maximum());
            // The box rounds to its own number of decimals: with two, 1.239 is stored as 1.24, and
            // that is what a later read returns.
            d->setValue(v);
            return QString();
        }
        return QStringLiteral("this spin box takes no value");
    },
    {},
    {},
});

const ControlKindRegistrar kSlider({
    70,
    Is<QAbstractSlider>(),
    [](JsonWriter& json, QObject* o) { json.Int(As<QAbstractSlider>(o)->value()); },
    {},
    {},
    [](QObject* o, const QString& value) {
        auto* s = As<QAbstractSlider>(o);
        long long v = 0;
        if (!ParseInt(value, v)) return QStringLiteral("\"%1\" is not a whole number").arg(value);
        // As with the spin boxes, the range is tested first because setValue() clamps without
        // telling, and the cast to int is harmless only within the range.
        if (v < s->minimum() || v > s->maximum())
            return QStringLiteral("%1 is outside %2..%3").arg(v).arg(s->minimum()).arg(s->maximum());
        s->setValue(static_cast<int>(v));
        return QString();
    },
    {},
    {},
});

const ControlKindRegistrar kPages({
    80,
    Is<QTabWidget>(),
    [](JsonWriter& json, QObject* o) {
        // The page in front, by its object name.
        auto* t = As<QTabWidget>(o);
        json.String(t->currentWidget() ? t->currentWidget()->objectName() : QString());
    },
    {},
    {},
    [](QObject* o, const QString& value) {
        auto* t = As<QTabWidget>(o);
        int i = 0;
        // The index must be validated before the tests below, because widget(i) is null for a page
        // that does not exist and is dereferenced there.
        const QString error = Index(value, t->count(), i);
        if (!error.isEmpty()) return error;
        if (!t->isTabVisible(i)) return QStringLiteral("the tab of page %1 is hidden").arg(i);
        // Two separate conditions: the tab can be enabled while the page widget is disabled, by
        // itself or through a parent. Either one refuses the change.
        if (!t->isTabEnabled(i) || !t->widget(i)->isEnabled()) return QStringLiteral("page %1 is disabled").arg(i);
        t->setCurrentIndex(i);  // a click on the page's tab
        return QString();
    },
    {},
    {},
});

// Takes push buttons, check boxes, radio buttons and tool buttons alike, as all derive from
// QAbstractButton. A button has two operations: a value of 1 or 0 goes through SetByClicks(),
// which may find nothing to do, while the plain click always calls click().
const ControlKindRegistrar kButton({
    90,
    Is<QAbstractButton>(),
    {},
    [](QObject* o) {
        // This class keeps its caption apart from the button's text(), so it has to be asked
        // before the general case.
        if (auto* s = As<platform::TSpeedButton>(o)) return s->Caption();
        return As<QAbstractButton>(o)->text();
    },
    [](QObject* o) {
        auto* b = As<QAbstractButton>(o);
        // Three states in one int: 1 checked, 0 unchecked, -1 for a button that cannot be checked
        // at all. Actions and group boxes use the same code.
        return b->isCheckable() ? (b->isChecked() ? 1 : 0) : -1;
    },
    [](QObject* o, const QString& value) { return SetByClicks(As<QAbstractButton>(o), value); },
    [](QObject* o) {
        As<QAbstractButton>(o)->click();
        return QString();
    },
    {},
});

// Menu items and actions: a click chooses the item (an item with a sub-menu
// opens it, which is when the program hears of it).
QString ChooseAction(QAction* a) {
    if (QMenu* m = a->menu()) {
        // The signals are emitted without opening the menu, so handlers that fill or update it on
        // aboutToShow run while no popup appears. The action itself is not triggered.
        emit m->aboutToShow();
        emit m->aboutToHide();
        return QString();
    }
    a->trigger();
    return QString();
}

const ControlKindRegistrar kAction({
    95,
    Is<QAction>(),
    {},
    [](QObject* o) { return As<QAction>(o)->text(); },
    [](QObject* o) {
        auto* a = As<QAction>(o);
        return a->isCheckable() ? (a->isChecked() ? 1 : 0) : -1;
    },
    [](QObject* o, const QString& value) {
        auto* a = As<QAction>(o);
        bool on = false;
        if (!ParseBool(value, on)) return QStringLiteral("\"%1\" is not 1 or 0").arg(value);
        if (!a->isCheckable()) return QStringLiteral("the item cannot be checked");
        // trigger() toggles the action and also runs its triggered handlers, which setChecked()
        // would not do. An action already in the wanted state is left alone.
        if (a->isChecked() != on) a->trigger();
        return QString();
    },
    [](QObject* o) { return ChooseAction(As<QAction>(o)); },
    {},
});

const ControlKindRegistrar kStatusBar({
    100,
    Is<platform::TStatusBar>(),
    [](JsonWriter& json, QObject* o) {
        auto* s = As<platform::TStatusBar>(o);
        // The value here is an array with one string per panel, in panel order, not a single
        // string.
        json.BeginArray();
        for (int i = 0; i < s->PanelCount(); ++i) json.String(s->PanelText(i));
        json.EndArray();
    },
    {},
    {},
    {},
    {},
    {},
});

const ControlKindRegistrar kLabel({
    110,
    Is<QLabel>(),
    {},
    [](QObject* o) { return As<QLabel>(o)->text(); },
    {},
    {},
    {},
    {},
});

// A group box reports its check state but has no setter, so it can be read and not changed through
// this kind.
const ControlKindRegistrar kGroup({
    115,
    Is<QGroupBox>(),
    {},
    [](QObject* o) { return As<QGroupBox>(o)->title(); },
    [](QObject* o) {
        auto* g = As<QGroupBox>(o);
        return g->isCheckable() ? (g->isChecked() ? 1 : 0) : -1;
    },
    {},
    {},
    {},
});

const ControlKindRegistrar kProgress({
    120,
    Is<QProgressBar>(),
    [](JsonWriter& json, QObject* o) { json.Int(As<QProgressBar>(o)->value()); },
    {},
    {},
    {},
    {},
    [](JsonWriter& json, QObject* o) {
        auto* p = As<QProgressBar>(o);
        json.Key("min").Int(p->minimum());
        json.Key("max").Int(p->maximum());
    },
});

void Sort() {
    if (g_sorted) return;
    // Kinds of equal order stay in the sequence in which they were registered; a plain sort could
    // swap them and change which one takes an object.
    std::stable_sort(Kinds().begin(), Kinds().end(),
                     [](const ControlKind& a, const ControlKind& b) { return a.order < b.order; });
    g_sorted = true;
}

}  // namespace

void RegisterControlKind(ControlKind kind) {
    Kinds().push_back(std::move(kind));
    // Sorting waits for the next lookup, so a run of registrations costs one sort, and a kind
    // added after a lookup still finds its place.
    g_sorted = false;
}

// Finds the first kind above the given order that accepts the object, so a caller holding one kind
// can go on to the next match: after 10, the search resumes with orders of 11 and up. The
// reference points into the list or to the static fallback; a later registration may move the
// list's elements, so it should not be kept across one.
const ControlKind& KindAfter(int order, QObject* object) {
    // The fallback stands outside the list and is returned whenever nothing else matches, even for
    // an order of 100000 or more. A caller stepping from kind to kind must therefore stop when it
    // gets this one. It offers only a caption: the title of a top-level window, otherwise an empty
    // string.
    static const ControlKind generic{100000, [](QObject*) { return true; }, {},
                                     [](QObject* o) {
                                         auto* w = qobject_cast<QWidget*>(o);
                                         return w && w->isWindow() ? w->windowTitle() : QString();
                                     },
                                     {}, {}, {}, {}};
    Sort();
    for (const ControlKind& k : Kinds())
        if (k.order > order && k.Accepts && k.Accepts(object)) return k;
    return generic;
}

// The comparison in KindAfter() is strict, so starting from the smallest int admits every order
// above that one value.
const ControlKind& KindOf(QObject* object) { return KindAfter(std::numeric_limits<int>::min(), object); }

QString ClassName(const QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    // Keeps what follows the last "::": for "platform::TRadioGroup" it is found at 8 and mid(10)
    // gives "TRadioGroup". The object must not be null.
    const int colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

bool ParseInt(const QString& text, long long& value) {
    bool ok = false;
    QString t = text.trimmed();
    bool negative = false;
    // The minus sign is taken off first so that it can stand before a hexadecimal prefix: "-0x10"
    // gives -16 and "$1F" gives 31.
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    }
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) value = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1Char('$'))) value = t.mid(1).toLongLong(&ok, 16);
    else value = t.toLongLong(&ok, 10);
    if (negative) value = -value;
    // A sign still leading here is refused: "--5" leaves "-5", which toLongLong() would accept,
    // and "+5" is not allowed either. value has been overwritten by now even on failure, so
    // callers must test the result before using it.
    return ok && !t.isEmpty() && !t.startsWith(QLatin1Char('+')) && !t.startsWith(QLatin1Char('-'));
}

bool ParseBool(const QString& text, bool& value) {
    // Blanks around the word and its case do not matter, so " TRUE " counts as true. Any other
    // text, including an empty one, returns false and leaves value untouched.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true")) value = true;
    else if (t == QLatin1String("0") || t == QLatin1String("false")) value = false;
    else return false;
    return true;
}

}  // namespace drive
