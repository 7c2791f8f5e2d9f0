/*
 * Draws in the style of a Windows device context on top of a QPainter. The drawing calls turn what
 * they need of Pen, Brush and Font into painter state at that moment, so a change shows from the
 * next call on. The mapping setters rebuild one logical-to-device transform and install it at
 * once. The painter is borrowed and must outlive the canvas, whose destructor puts back its
 * transform and composition mode.
 */
#include "platform/canvas.h"

#include "platform/colors.h"
#include "platform/encoding.h"

#include <QFontMetrics>
#include <QImage>
#include <QPen>
#include <cmath>

namespace platform {

namespace {

// The platform's MulDiv: a·b/c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // The product is formed in double, so it cannot overflow int: 8 points at 96 pixels per inch
    // give 8 * 96 / 72 = 10.67, hence 11.
    return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}

// Color and Escapement do not count: TextOut applies them itself at each draw, so changing them
// keeps the cached font.
bool SameFont(const TCanvasFont& a, const TCanvasFont& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Height == b.Height && a.Bold == b.Bold && a.Italic == b.Italic;
}

}  // namespace

TCanvas::TCanvas(QPainter& painter, int pixelsPerInch)
    : painter_(painter), ppi_(pixelsPerInch > 0 ? pixelsPerInch : 96) {
    savedMode_ = painter_.compositionMode();
    savedTransform_ = painter_.transform();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

TCanvas::~TCanvas() {
    painter_.setCompositionMode(savedMode_);
    painter_.setTransform(savedTransform_);
}

QFont TCanvas::MakeFont(const TCanvasFont& f) const {
    QFont font(QString::fromStdString(f.Name));
    // Arial is drawn with its metric twin wherever the real one is missing.
    font.setStyleHint(QFont::SansSerif);
    // A nonzero Height wins over Size and its sign is dropped. The result is held to at least 1,
    // since Qt refuses a pixel size of zero or less.
    int px = f.Height != 0 ? std::abs(f.Height) : MulDiv(f.Size, ppi_, 72);
    if (px < 1) px = 1;
    font.setPixelSize(px);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

const QFont& TCanvas::CurrentFont() {
    if (!haveFont_ || !SameFont(cachedSpec_, Font)) {
        cachedSpec_ = Font;
        cachedFont_ = MakeFont(Font);
        haveFont_ = true;
    }
    return cachedFont_;
}

void TCanvas::ApplyPen() {
    if (Pen.Style == psClear) {
        painter_.setPen(Qt::NoPen);
    } else {
        QPen pen(ToQColor(Pen.Color));
        const int w = Pen.Width < 1 ? 1 : Pen.Width;
        pen.setWidth(w == 1 ? 0 : w);  // one pixel: a cosmetic pen
        pen.setCapStyle(w == 1 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // Wide pens draw solid whatever their style.
        if (w == 1 && Pen.Style != psSolid) {
            // Qt counts dash lengths in pen widths, here one pixel: psDash draws 18 pixels and
            // skips 6.
            QVector<qreal> dashes;
            switch (Pen.Style) {
            case psDash: dashes = {18, 6}; break;
            case psDot: dashes = {3, 3}; break;
            case psDashDot: dashes = {9, 6, 3, 6}; break;
            case psDashDotDot: dashes = {9, 3, 3, 3, 3, 3}; break;
            default: break;
            }
            if (!dashes.isEmpty()) pen.setDashPattern(dashes);
        }
        painter_.setPen(pen);
    }
    // Set even for a clear pen, because the fills of Polygon, Ellipse and Rectangle use this mode
    // too. With pmXor or pmNotXor, drawing the same line again restores the pixels.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (Pen.Mode) {
    case pmNotXor: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case pmXor: mode = QPainter::RasterOp_SourceXorDestination; break;
    case pmNot: mode = QPainter::RasterOp_NotDestination; break;
    default: break;
    }
    painter_.setCompositionMode(mode);
}

void TCanvas::ApplyBrush() {
    if (Brush.Style == bsClear) painter_.setBrush(Qt::NoBrush);
    else painter_.setBrush(QBrush(ToQColor(Brush.Color)));
}

void TCanvas::ApplyTransform() {
    if (mapMode_ == mmText) {
        transform_ = QTransform();
    } else {
        const double sx = winExtX_ != 0 ? static_cast<double>(vpExtX_) / winExtX_ : 1.0;
        const double sy = winExtY_ != 0 ? static_cast<double>(vpExtY_) / winExtY_ : 1.0;
        // Maps x to (x - winOrg) * sx + vpOrg. With window extent 1000, viewport extent 500,
        // window origin 100 and viewport origin 20, the scale is 0.5, the offset 20 - 50 = -30,
        // and x = 300 lands on 120.
        transform_ = QTransform(sx, 0, 0, sy, vpOrgX_ - winOrgX_ * sx, vpOrgY_ - winOrgY_ * sy);
    }
    // Qt applies the left factor first: the mapping, then the painter's initial transform.
    painter_.setTransform(transform_ * savedTransform_);
}

// Leaves out the initial transform, which TextOut installs separately before it moves to this
// point.
QPointF TCanvas::ToDevice(int x, int y) const { return transform_.map(QPointF(x, y)); }

void TCanvas::SetMapMode(int mode) {
    mapMode_ = mode == mmAnisotropic ? mmAnisotropic : mmText;
    if (mapMode_ == mmText) {
        // The origins are kept: they have no effect in mmText but apply again on return to
        // mmAnisotropic, where the scale is 1 until new extents are set.
        winExtX_ = winExtY_ = vpExtX_ = vpExtY_ = 1;
    }
    ApplyTransform();
}

void TCanvas::SetWindowExt(int w, int h) {
    winExtX_ = w;
    winExtY_ = h;
    ApplyTransform();
}

void TCanvas::SetViewportExt(int w, int h) {
    vpExtX_ = w;
    vpExtY_ = h;
    ApplyTransform();
}

void TCanvas::SetViewportOrg(int x, int y) {
    vpOrgX_ = x;
    vpOrgY_ = y;
    ApplyTransform();
}

void TCanvas::SetWindowOrg(int x, int y) {
    winOrgX_ = x;
    winOrgY_ = y;
    ApplyTransform();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    const QFont& font = CurrentFont();
    const QString s = FromCp1252(text);
    const QFontMetrics fm(font, painter_.device());
    // Texts stay upright whatever the mapping: only their corner is mapped.
    const QPointF at = ToDevice(x, y);
    painter_.save();
    painter_.setTransform(savedTransform_);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.translate(at);
    // Escapement is in tenths of a degree counterclockwise, while Qt turns clockwise: 900 becomes
    // rotate(-90), text reading upwards. Rotating after the translation turns the text and its
    // background about the mapped corner.
    if (Font.Escapement != 0) painter_.rotate(-Font.Escapement / 10.0);
    if (Brush.Style == bsSolid)
        painter_.fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ToQColor(Brush.Color));
    painter_.setFont(font);
    painter_.setPen(ToQColor(Font.Color));
    painter_.drawText(QPointF(0, fm.ascent()), s);
    painter_.restore();
}

int TCanvas::TextWidth(const std::string& text) {
    if (text.empty()) return 0;
    return QFontMetrics(CurrentFont(), painter_.device()).horizontalAdvance(FromCp1252(text));
}

int TCanvas::TextHeight(const std::string&) { return QFontMetrics(CurrentFont(), painter_.device()).height(); }

void TCanvas::MoveTo(int x, int y) { pos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    ApplyPen();
    const QPoint to(x, y);
    // A zero-length line draws nothing; the position moves even with a clear pen.
    if (Pen.Style != psClear && to != pos_) painter_.drawLine(pos_, to);
    pos_ = to;
}

void TCanvas::Polyline(const QPoint* points, int count) {
    if (count < 2) return;
    ApplyPen();
    if (Pen.Style != psClear) painter_.drawPolyline(points, count);
}

void TCanvas::Polygon(const QPoint* points, int count) {
    if (count < 2) return;
    ApplyPen();
    const QPen pen = painter_.pen();
    ApplyBrush();
    if (Brush.Style != bsClear) {
        painter_.setPen(Qt::NoPen);
        painter_.drawPolygon(points, count);
        painter_.setPen(pen);
    }
    // The outline as one closed line, so that every corner pixel is drawn.
    if (Pen.Style != psClear) {
        std::vector<QPoint> closed(points, points + count);
        closed.push_back(points[0]);
        painter_.drawPolyline(closed.data(), static_cast<int>(closed.size()));
    }
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    ApplyPen();
    ApplyBrush();
    // Right and bottom are exclusive. A one-pixel outline covers one pixel more than the width
    // given to Qt, so unscaled l = 10 and r = 20 give width 9 and pixels 10 to 19.
    painter_.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    ApplyPen();
    ApplyBrush();
    painter_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style == bsClear) return;
    painter_.save();
    // Overrides the mode the last ApplyPen left on the painter, which restore() brings back.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(r.ToQRect(), ToQColor(Brush.Color));
    painter_.restore();
}

void TCanvas::StretchDraw(const TRect& r, const QImage& image) {
    if (image.isNull()) return;
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(r.ToQRect(), image);
    painter_.restore();
}

}  // namespace platform
