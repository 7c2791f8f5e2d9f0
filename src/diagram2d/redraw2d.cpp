// The main form's 2D repaint: the model draws itself into the back buffer of
// the client area within DrawRect, which the area then shows.
#include "diagram2d/TDiagramGraph.h"
#include "platform/canvas.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"

#include <QPainter>

void TDiagram::UpdateDrawRect() {
    const int coolBar = CoolBar1 ? CoolBar1->height() : 0;
    const int status = StatusBar ? StatusBar->height() : 0;
    DrawRect = platform::TRect(0, coolBar, ClientWidth(), ClientHeight() - status);
    CoolBarHeight = coolBar;
}

void TDiagram::Redraw2D() {
    UpdateDrawRect();
    ReadOut.clear();  // the drawing covers the read-out line
    QImage& image = Canvas();
    if (image.isNull() || !Graph) {
        Drawn2DRect = platform::TRect();
        CanvasChanged();
        return;
    }
    Drawn2DRect = DrawRect;
    {
        QPainter painter(&image);
        painter.setClipRect(DrawRect.ToQRect());
        platform::TCanvas canvas(painter);
        Graph->Draw(canvas, DrawRect);
    }
    CanvasChanged();
}
