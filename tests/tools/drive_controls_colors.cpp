// Colours the user sees that no entry text tells: a colour box's value (also
// one outside its list, which highlights no entry) as "color", and a speed
// button's glyph colour (the 3D background button shows the background in it)
// as "font_color". Everything else as for their base classes.
#include "platform/vcl.h"
#include "tools/drive_controls.h"
#include "tools/json.h"

namespace {

// A kind that adds one colour key to the kind of the object's base class.
template <class T>
drive::ControlKind WithColour(int order, const char* key, int (T::*colour)() const) {
    auto base = [order](QObject* o) -> const drive::ControlKind& { return drive::KindAfter(order, o); };
    drive::ControlKind k;
    k.order = order;
    k.Accepts = [](QObject* o) { return qobject_cast<T*>(o) != nullptr; };
    k.Value = [base](JsonWriter& json, QObject* o) {
        if (base(o).Value) base(o).Value(json, o);
        else json.Null();
    };
    k.Caption = [base](QObject* o) { return base(o).Caption ? base(o).Caption(o) : QString(); };
    k.Checked = [base](QObject* o) { return base(o).Checked ? base(o).Checked(o) : -1; };
    k.Set = [base](QObject* o, const QString& v) {
        return base(o).Set ? base(o).Set(o, v) : QStringLiteral("the control takes no value");
    };
    k.Click = [base](QObject* o) { return base(o).Click ? base(o).Click(o) : QStringLiteral("the control takes no click"); };
    k.Extra = [base, key, colour](JsonWriter& json, QObject* o) {
        if (base(o).Extra) base(o).Extra(json, o);
        json.Key(key).Int((qobject_cast<T*>(o)->*colour)());
    };
    return k;
}

const drive::ControlKindRegistrar kColorBox(WithColour<platform::TColorBox>(35, "color", &platform::TColorBox::Selected));
const drive::ControlKindRegistrar kSpeedButton(
    WithColour<platform::TSpeedButton>(88, "font_color", &platform::TSpeedButton::FontColor));

}  // namespace
