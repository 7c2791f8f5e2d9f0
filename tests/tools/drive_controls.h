#pragma once
// The control kinds the drive knows: how `state` reads a control, how `set`
// gives it a value and how `click` clicks it, each as a user's input would (the
// drive runs these inside the event loop, so the handlers fire exactly as for
// that input and their exceptions reach the program's report).
//
// One registry for all: the first kind (lowest order) whose Accepts takes the
// object serves it. A new control class is supported by one more kind, in a
// drive_controls_*.cpp of its own with a static ControlKindRegistrar; a kind for
// a subclass takes an order below its base class's kind.
#include <QObject>
#include <QString>
#include <functional>

class JsonWriter;

namespace drive {

struct ControlKind {
    int order = 1000;
    std::function<bool(QObject*)> Accepts;
    // "value" of state: what the user sees in the control; null when unset.
    std::function<void(JsonWriter&, QObject*)> Value;
    // "caption": the control's text (its title, its button text); "" when unset.
    std::function<QString(QObject*)> Caption;
    // "checked": true/false for a control that can be checked, null otherwise
    // (unset: null).
    std::function<int(QObject*)> Checked;  // 1, 0, or -1 for not checkable
    // User input; each returns "" when done, else the reason the value or the
    // click cannot be taken. Unset: the control takes no value / no click.
    std::function<QString(QObject*, const QString& value)> Set;
    std::function<QString(QObject*)> Click;
    // Keys of state of this kind alone, written after "checked" (unset: none).
    std::function<void(JsonWriter&, QObject*)> Extra;
};

void RegisterControlKind(ControlKind kind);
// The kind that serves an object (a generic one for any object).
const ControlKind& KindOf(QObject* object);
// The kind that would serve it if no kind of `order` or below existed: a kind
// for a subclass hands its base class's behaviour on through it.
const ControlKind& KindAfter(int order, QObject* object);

struct ControlKindRegistrar {
    explicit ControlKindRegistrar(ControlKind kind) { RegisterControlKind(std::move(kind)); }
};

// The form library's class name of an object ("TEdit"), without our namespace.
QString ClassName(const QObject* object);

// Values as scripts write them: integers (decimal, or hexadecimal after "0x"
// or "$"), booleans as 1/0/true/false.
bool ParseInt(const QString& text, long long& value);
bool ParseBool(const QString& text, bool& value);

}  // namespace drive
