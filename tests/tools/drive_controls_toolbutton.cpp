// Tool-bar buttons: "value" is the image index the button shows (the cut
// button's 20 and 30, the animation's 23 and 24, ...); a click is the user's.
#include "platform/vcl.h"
#include "tools/drive_controls.h"
#include "tools/json.h"

namespace {

platform::TToolButton* AsToolButton(QObject* o) { return qobject_cast<platform::TToolButton*>(o); }

const drive::ControlKindRegistrar kToolButton({
    85,  // before the buttons in general
    [](QObject* o) { return AsToolButton(o) != nullptr; },
    [](JsonWriter& json, QObject* o) { json.Int(AsToolButton(o)->ImageIndex()); },
    [](QObject* o) { return AsToolButton(o)->Hint(); },
    [](QObject* o) {
        auto* b = AsToolButton(o);
        return b->isCheckable() ? (b->isChecked() ? 1 : 0) : -1;
    },
    {},
    [](QObject* o) {
        AsToolButton(o)->click();
        return QString();
    },
    {},
});

}  // namespace
