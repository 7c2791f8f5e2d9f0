// The main form's 2D repaint.
#include "shell/interf_diagram.h"
#include "shell/client_area.h"

void TDiagram::UpdateDrawRect() {
    const int coolBar = CoolBar1 ? CoolBar1->height() : 0;
    const int status = StatusBar ? StatusBar->height() : 0;
    DrawRect = platform::TRect(0, coolBar, ClientWidth(), ClientHeight() - status);
    CoolBarHeight = coolBar;
}

void TDiagram::Redraw2D() {
    UpdateDrawRect();
    canvas_.fill(Qt::white);
    CanvasChanged();
}
