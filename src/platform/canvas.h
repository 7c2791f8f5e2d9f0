#pragma once
// A drawing surface with the habits of the form library's canvas, over any
// QPainter (a window's back buffer, a bitmap, the printer, a metafile
// recorder): a persistent font, pen and brush that the drawing code changes
// between calls, a current position for MoveTo/LineTo, the text calls that
// place a text by its top-left corner, the not-xor pen mode of rubber bands
// and the mapping modes that the ternary drawing switches to.
//
// Text sizes. A font size is in points and becomes a pixel height through the
// canvas's own PixelsPerInch (height = -MulDiv(size, ppi, 72), as the original
// platform does), never through the painter device's DPI. A window back buffer
// and a bitmap are 96 pixels per inch, the logical resolution the program was
// drawn for; a printer canvas is made with the printer's resolution. So a
// drawing comes out the same on every machine and target, and its texts keep
// the proportions the layout intends.
//
// Pens follow the platform's rules: a pen wider than one pixel always draws
// solid, whatever its style; lines leave out their last pixel. Texts written
// while the brush is solid get the brush colour as background, with a clear
// brush they are transparent.
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QTransform>
#include <string>
#include <vector>

#include "platform/types.h"

class QImage;

namespace platform {

enum TPenStyle : int { psSolid = 0, psDash = 1, psDot = 2, psDashDot = 3, psDashDotDot = 4, psClear = 5 };
enum TPenMode : int { pmCopy = 0, pmNotXor = 1, pmXor = 2, pmNot = 3 };
enum TBrushStyle : int { bsSolid = 0, bsClear = 1 };
enum TMapMode : int { mmText = 1, mmAnisotropic = 8 };

struct TCanvasFont {
    std::string Name = "Arial";
    int Size = 10;        // points; used when Height is 0
    int Height = 0;       // pixels, as a font made with an explicit height (negative: character height)
    bool Bold = false;
    bool Italic = false;
    int Color = 0;        // 0x00BBGGRR
    int Escapement = 0;   // tenths of a degree, counter-clockwise (900: reading upward)
};

struct TCanvasPen {
    int Color = 0;
    int Width = 1;
    int Style = psSolid;
    int Mode = pmCopy;
};

struct TCanvasBrush {
    int Color = 0xFFFFFF;
    int Style = bsSolid;
};

class TCanvas {
public:
    explicit TCanvas(QPainter& painter, int pixelsPerInch = 96);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TCanvasFont Font;
    TCanvasPen Pen;
    TCanvasBrush Brush;

    int PixelsPerInch() const { return ppi_; }
    QPainter& Painter() { return painter_; }

    // Texts are CP1252 bytes, as the models hold them.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return pos_; }
    // Joined segments through the points (the last point left out, as LineTo).
    void Polyline(const QPoint* points, int count);
    void Polyline(const std::vector<QPoint>& points) { Polyline(points.data(), static_cast<int>(points.size())); }
    // Closed and filled with the brush, outlined with the pen.
    void Polygon(const QPoint* points, int count);
    void Polygon(const std::vector<QPoint>& points) { Polygon(points.data(), static_cast<int>(points.size())); }
    // In the box (l, t, r, b), right and bottom edges outside, as the platform has it.
    void Ellipse(int l, int t, int r, int b);
    void Rectangle(int l, int t, int r, int b);
    // Fills with the brush only (no outline).
    void FillRect(const TRect& r);
    void StretchDraw(const TRect& r, const QImage& image);

    // Mapping of logical to device coordinates. In the anisotropic mode
    // device = (logical - window origin) * viewport extent / window extent + viewport origin.
    void SetMapMode(int mode);
    int MapMode() const { return mapMode_; }
    void SetWindowExt(int w, int h);
    void SetViewportExt(int w, int h);
    void SetViewportOrg(int x, int y);
    void SetWindowOrg(int x, int y);
    QPoint ViewportOrg() const { return QPoint(vpOrgX_, vpOrgY_); }

    // The font as it would be made for this canvas (for callers measuring with QFontMetrics).
    QFont MakeFont(const TCanvasFont& f) const;

private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyTransform();
    QPointF ToDevice(int x, int y) const;
    const QFont& CurrentFont();

    QPainter& painter_;
    int ppi_;
    QPoint pos_;
    int mapMode_ = mmText;
    int winExtX_ = 1, winExtY_ = 1, vpExtX_ = 1, vpExtY_ = 1;
    int winOrgX_ = 0, winOrgY_ = 0, vpOrgX_ = 0, vpOrgY_ = 0;
    QTransform transform_;
    // The last font made, kept while the font does not change.
    TCanvasFont cachedSpec_;
    QFont cachedFont_;
    bool haveFont_ = false;
    QPainter::CompositionMode savedMode_;
    QTransform savedTransform_;
};

}  // namespace platform
