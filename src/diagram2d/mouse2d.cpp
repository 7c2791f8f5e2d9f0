// Mouse zoom, rubber band and cursor read-out of the 2D diagrams; arrow-key panning.
//
// Positions are client pixels. A binary diagram's plot is in client pixels
// too; a ternary section maps pixels counted down from the top of the drawing
// area, so its press test, read-out, rubber triangle and zoom all take the
// position less DrawRect.Top.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/mouse_zoom.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "shell/client_area.h"
#include "shell/interf_diagram.h"

#include <QCursor>
#include <QPainter>
#include <algorithm>

using platform::TCanvas;

namespace {

// Draws into the client area's back buffer, within the drawing area, and has
// the area shown again.
template <class Draw>
void OnBackBuffer(TDiagram& d, Draw draw) {
    QImage& image = d.Canvas();
    if (image.isNull()) return;
    {
        QPainter painter(&image);
        painter.setClipRect(d.DrawRect.ToQRect());
        TCanvas canvas(painter);
        draw(canvas);
    }
    d.CanvasChanged();
}

// The pointer may not leave the plot while a binary drag is under way: the
// position is held to the plot (edges included) and the pointer put back there.
void HoldToPlot(TDiagram& d, int& x, int& y) {
    const platform::TRect& r = d.Graph->PlotRect;
    const int cx = std::clamp(x, r.Left, std::max(r.Left, r.Right));
    const int cy = std::clamp(y, r.Top, std::max(r.Top, r.Bottom));
    if (cx == x && cy == y) return;
    x = cx;
    y = cy;
    QCursor::setPos(d.Client->mapToGlobal(QPoint(x, y)));
}

// The corner's composition as the ternary mapping takes it.
bool CornerComposition(const TDiagram& d, const QPoint& p, double& first, double& second, double& third) {
    return d.Graph->PixelToComposition(p.x(), p.y() - d.DrawRect.Top, first, second, third);
}

void WriteReadOut(TDiagram& d, TCanvas& c, const std::string& text, int clearSize) {
    const platform::TRect& r = d.DrawRect;
    c.Font.Name = "Arial";
    c.Font.Color = platform::clBlack;
    c.Font.Size = clearSize;
    c.Rectangle(r.Left, r.Top, r.Right, r.Top + c.TextHeight("W"));
    c.Font.Size = 10;
    c.TextOut(r.Left, r.Top, text);
    d.ReadOut = text;
}

}  // namespace

void TDiagram::DrawRubberBand(int x, int y) {
    OnBackBuffer(*this, [&](TCanvas& c) { DrawRubberRectangle(c, DragStart, QPoint(x, y)); });
}

bool TDiagram::DrawRubberTriangle(int x, int y) {
    QPoint corners[3];
    RubberTriangleCorners(DragStart, QPoint(x, y), Graph->RightAngle, corners);
    RubberTriangle[0] = corners[0];
    RubberTriangle[1] = corners[1];
    RubberTriangle[2] = corners[2];
    RubberTriangle[3] = corners[0];
    double first, second, third;
    for (const QPoint& p : corners)
        if (!CornerComposition(*this, p, first, second, third)) return false;
    OnBackBuffer(*this, [&](TCanvas& c) {
        DrawRubberOutline(c, corners);
        if (Graph->RightAngle) return;
        // The centre's red cross stays until the next drawing.
        const platform::TCanvasPen pen = c.Pen;
        c.Pen.Style = platform::psSolid;
        c.Pen.Color = platform::clRed;
        c.Pen.Width = 1;
        const int x0 = DragStart.x(), y0 = DragStart.y();
        c.MoveTo(x0 - 5, y0 - 5);
        c.LineTo(x0 + 5, y0 + 5);
        c.MoveTo(x0 - 5, y0 + 5);
        c.LineTo(x0 + 5, y0 - 5);
        c.Pen = pen;
    });
    return true;
}

void TDiagram::MouseDown2D(MouseButton, unsigned shift, int x, int y) {
    if ((shift & ssRight) || !Graph || Dragging) return;
    TDiagramGraph& g = *Graph;
    if (g.IsBinary) {
        double vx, vy;
        if (!g.PixelToData(x, y, vx, vy)) return;
        Dragging = true;
        DragStart = DragLast = QPoint(x, y);
        return;
    }
    if (g.SubOutline) return;  // the sub-triangle window is previewing its outline
    double first, second, third;
    if (!CornerComposition(*this, QPoint(x, y), first, second, third)) return;
    Dragging = true;
    DragStart = DragLast = QPoint(x, y);
    // Each drag takes its own first move, whatever the last drag left.
    SkipTriangleMove = 0;
    if (g.Zoomed && g.CopyUnrotated) TB_TER_Sub->setEnabled(true);
}

void TDiagram::MouseMove2D(unsigned, int x, int y) {
    if (!Graph || Graph->GetCurveCount() < 1) return;
    TDiagramGraph& g = *Graph;
    if (Dragging && g.IsBinary) HoldToPlot(*this, x, y);

    bool inside = false;
    OnBackBuffer(*this, [&](TCanvas& c) {
        c.Font.Bold = false;
        c.Font.Italic = false;
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = platform::clWhite;
        c.Pen.Color = platform::clWhite;
        c.Pen.Style = platform::psSolid;
        c.Pen.Width = 1;
        c.Pen.Mode = platform::pmCopy;
        c.Rectangle(DrawRect.Left, DrawRect.Top, DrawRect.Right, DrawRect.Top + LetterHeight);
        ReadOut.clear();
        std::string text;
        if (g.IsBinary) {
            if ((inside = BinaryReadout(g, x, y, text))) WriteReadOut(*this, c, text, 12);
        } else if ((inside = TernaryReadout(g, x, y - DrawRect.Top, text))) {
            WriteReadOut(*this, c, text, 10);
        }
    });
    Client->setCursor(inside ? Qt::CrossCursor : Qt::ArrowCursor);

    if (!Dragging) return;
    if (g.IsBinary) {
        DrawRubberBand(DragLast.x(), DragLast.y());
        DrawRubberBand(x, y);
        DragLast = QPoint(x, y);
        return;
    }
    // Every second move of a ternary drag is left out.
    if (SkipTriangleMove == 1) {
        SkipTriangleMove = 0;
        return;
    }
    DrawRubberTriangle(DragLast.x(), DragLast.y());
    if (DrawRubberTriangle(x, y)) {
        DragLast = QPoint(x, y);
    } else {
        // A corner would leave the section: the last triangle stays, and the
        // pointer goes back to its lower right corner.
        DrawRubberTriangle(DragLast.x(), DragLast.y());
        QCursor::setPos(Client->mapToGlobal(RubberTriangle[2]));
    }
    SkipTriangleMove = 1;
}

void TDiagram::MouseUp2D(MouseButton, unsigned, int x, int y) {
    if (!Dragging || !Graph) return;
    TDiagramGraph& g = *Graph;
    if (g.IsBinary) {
        HoldToPlot(*this, x, y);
        Dragging = false;
        DrawRubberBand(DragLast.x(), DragLast.y());
        double x1, y1, x2, y2;
        g.PixelToData(DragStart.x(), DragStart.y(), x1, y1);
        g.PixelToData(x, y, x2, y2);
        // Only a drag towards the lower right zooms; anything else, a click
        // included, shows the whole diagram again.
        if (x > DragStart.x() && y > DragStart.y()) g.ZoomTo(x1, x2, y1, y2);
        else g.Unzoom();
        g.ComputeTicks();
        Redraw2D();
        return;
    }
    Dragging = false;
    DrawRubberTriangle(DragLast.x(), DragLast.y());
    if (DragLast.x() > DragStart.x() && DragLast.y() > DragStart.y()) {
        QPoint corners[3];
        RubberTriangleCorners(DragStart, DragLast, g.RightAngle, corners);
        double fa, sa, ta, fc, sc, tc;
        CornerComposition(*this, corners[0], fa, sa, ta);
        CornerComposition(*this, corners[2], fc, sc, tc);
        if (g.RightAngle) {
            g.ZoomTo(sa, sc, ta, tc);
        } else {
            g.ZoomTo(fa, fc, ta, tc);
            if (!g.SubTriangleOn) TB_TER_Sub->setEnabled(false);
        }
    }
    Redraw2D();
}

void TDiagram::DblClick2D() {
    if (!Graph || !Graph->Zoomed) return;
    Graph->Unzoom();
    if (Graph->IsBinary) Graph->ComputeTicks();
    Redraw2D();
}

void TDiagram::ZoomOut1Click() { FormDblClick(); }

void TDiagram::KeyDown2D(int& key, unsigned) {
    // Only a binary .bin diagram moves with the arrow keys, and only while zoomed.
    if (FileKindFromName(DlgOpenDiag.FileName) != fkBin || !Graph) return;
    const char* direction = nullptr;
    switch (key) {
    case VK_LEFT: direction = "g"; break;
    case VK_UP: direction = "h"; break;
    case VK_RIGHT: direction = "d"; break;
    case VK_DOWN: direction = "b"; break;
    default: return;
    }
    if (Graph->Pan(0.001, direction)) Redraw2D();
}
