// The main form's 2D repaint: the model draws itself into the back buffer of
// the client area within DrawRect, which the area then shows.
#include "diagram2d/TDiagramGraph.h"
#include "platform/canvas.h"
#include "platform/file_kinds.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"

#include <QPainter>

void TDiagram::UpdateDrawRect() {
    const int coolBar = CoolBar1 ? CoolBar1->height() : 0;
    const int status = StatusBar ? StatusBar->height() : 0;
    DrawRect = platform::TRect(0, coolBar, ClientWidth(), ClientHeight() - status);
    CoolBarHeight = coolBar;
}

bool TDiagram::GraphFollowsArea() const {
    return FileKindFromName(DlgOpenDiag.FileName) != fkUnknown && ClientWidth() > 300 && ClientHeight() > 250 &&
           GraphExists;
}

void TDiagram::Redraw2D() {
    UpdateDrawRect();
    ReadOut.clear();  // the drawing covers the read-out line
    if (awaitingFirstPaint_ && !isVisible()) return PutOffDrawing();
    awaitingFirstPaint_ = false;
    DrawCanvas2D();
    CanvasChanged();
}

void TDiagram::PutOffDrawing() {
    drawPending_ = true;
    ReadOut.clear();
    Drawn2DRect = platform::TRect();  // whatever size the area takes, it is drawn then
}

bool TDiagram::DrawIfPending() {
    awaitingFirstPaint_ = false;
    if (!drawPending_) return false;
    UpdateDrawRect();
    DrawCanvas2D();
    return true;
}

void TDiagram::DrawCanvas2D() {
    drawPending_ = false;
    QImage& image = Canvas();
    if (image.isNull() || !Graph) {
        Drawn2DRect = platform::TRect();
        return;
    }
    // The model takes the area's size as a resize gives it: a window resized
    // while no file was open has not given it yet, and the first resize after
    // the open would draw the same area again.
    if (GraphFollowsArea() && (Graph->Width != DrawRect.Width() || Graph->Height != DrawRect.Height()))
        Graph->Resize(DrawRect.Width(), DrawRect.Height());
    Drawn2DRect = DrawRect;
    QPainter painter(&image);
    painter.setClipRect(DrawRect.ToQRect());
    platform::TCanvas canvas(painter);
    Graph->Draw(canvas, DrawRect);
}
