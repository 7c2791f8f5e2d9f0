// The main form's mouse, wheel and key handlers: each event goes to the 3D view
// or to the 2D diagram by the kind of the open dialog's file name.
#include "shell/interf_diagram.h"

namespace {
int SideOf(const TDiagram& d) { return FileKindFromName(d.DlgOpenDiag.FileName); }
}  // namespace

void TDiagram::FormMouseDown(MouseButton button, unsigned shift, int x, int y) {
    const int kind = SideOf(*this);
    if (kind == fkUnknown) return;
    if (kind == fkT3d) MouseDown3D(button, shift, x, y);
    else MouseDown2D(button, shift, x, y);
}

void TDiagram::FormMouseMove(unsigned shift, int x, int y) {
    const int kind = SideOf(*this);
    if (kind == fkUnknown) return;
    if (kind == fkT3d) MouseMove3D(shift, x, y);
    else MouseMove2D(shift, x, y);
}

void TDiagram::FormMouseUp(MouseButton button, unsigned shift, int x, int y) {
    const int kind = SideOf(*this);
    if (kind == fkUnknown) return;
    if (kind == fkT3d) MouseUp3D(button, shift, x, y);
    else MouseUp2D(button, shift, x, y);
}

void TDiagram::FormDblClick() {
    const int kind = SideOf(*this);
    if (kind == fkUnknown) return;
    if (kind == fkT3d) DblClick3D();
    else DblClick2D();
}

void TDiagram::FormMouseWheelDown(unsigned shift, QPoint pos, bool& handled) {
    if (SideOf(*this) == fkT3d) WheelDown3D(shift, pos, handled);
}

void TDiagram::FormMouseWheelUp(unsigned shift, QPoint pos, bool& handled) {
    if (SideOf(*this) == fkT3d) WheelUp3D(shift, pos, handled);
}

void TDiagram::FormKeyDown(int& key, unsigned shift) {
    const int kind = SideOf(*this);
    if (kind == fkUnknown) return;
    if (kind == fkT3d) KeyDown3D(key, shift);
    else KeyDown2D(key, shift);
}
