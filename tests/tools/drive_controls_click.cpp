// Labels and pictures that answer a click (the About box's): a click is the
// left button pressed and released over them, through the window system's path.
#include "platform/vcl.h"
#include "tools/drive_controls.h"

#include <QTest>

namespace drive {

namespace {

template <class T>
ControlKind ClickableKind(int order, std::function<QString(QObject*)> caption) {
    return ControlKind{
        order,
        [](QObject* o) { return qobject_cast<T*>(o) != nullptr; },
        {},
        std::move(caption),
        {},
        {},
        [](QObject* o) -> QString {
            auto* w = qobject_cast<T*>(o);
            if (!w->OnClick) return QStringLiteral("it does nothing on a click");
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            return QString();
        },
        {},
    };
}

const ControlKindRegistrar kImage(ClickableKind<platform::TImage>(104, [](QObject*) { return QString(); }));
const ControlKindRegistrar kClickLabel(
    ClickableKind<platform::TLabel>(105, [](QObject* o) { return qobject_cast<platform::TLabel*>(o)->text(); }));

}  // namespace

}  // namespace drive
