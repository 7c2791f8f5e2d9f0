/*
 * Draws the mouse cursors of the 3D view from vector paths when they are asked for. Make matches
 * the name to a shape and a hot spot, and Stroked paints that shape into a transparent 32 x 32
 * pixmap.
 */
#include "diagram3d/cursors3d.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>

namespace {

const int kSize = 32;

// A shape stroked black over a white outline, so that it shows on any colour.
QPixmap Stroked(const std::function<void(QPainterPath&)>& shape) {
    QPixmap pm(kSize, kSize);
    // A new pixmap has undefined content, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainterPath path;
    shape(path);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The wide white stroke has to come first or it would cover the black one; with widths 5 and 2
    // it shows 1.5 pixels on each side.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    return pm;
}

// `angle` is the pointing direction with y downwards, so -pi/2 is up. The barbs lie 2.6 radians to
// either side, which points them back: a tip at (29, 16) with angle 0 has them end near (23.9,
// 19.1) and (23.9, 12.9).
void ArrowHead(QPainterPath& path, QPointF tip, double angle) {
    const double a1 = angle + 2.6, a2 = angle - 2.6, len = 6;
    path.moveTo(tip + QPointF(len * std::cos(a1), len * std::sin(a1)));
    path.lineTo(tip);
    path.lineTo(tip + QPointF(len * std::cos(a2), len * std::sin(a2)));
}

void Magnifier(QPainterPath& path) {
    path.addEllipse(QPointF(13, 13), 9, 9);
    path.moveTo(20, 20);
    path.lineTo(28, 28);
}

QCursor Make(const QString& name) {
    const double pi = 3.14159265358979323846;
    if (name == QLatin1String("DIAG_ROTA")) {
        return QCursor(Stroked([&](QPainterPath& p) {
                           // Without this move arcTo would draw a line from the path's origin. The
                           // arc runs 300 degrees counter-clockwise from 60 and ends at (27, 16),
                           // heading up.
                           p.arcMoveTo(QRectF(5, 5, 22, 22), 60);
                           p.arcTo(QRectF(5, 5, 22, 22), 60, 300);
                           ArrowHead(p, p.currentPosition(), -pi / 2 + 0.5);
                       }),
                       16, 16);
    }
    if (name == QLatin1String("DIAG_TRANS")) {
        return QCursor(Stroked([&](QPainterPath& p) {
                           p.moveTo(16, 3), p.lineTo(16, 29);
                           p.moveTo(3, 16), p.lineTo(29, 16);
                           ArrowHead(p, QPointF(16, 3), -pi / 2);
                           ArrowHead(p, QPointF(16, 29), pi / 2);
                           ArrowHead(p, QPointF(3, 16), pi);
                           ArrowHead(p, QPointF(29, 16), 0);
                       }),
                       16, 16);
    }
    if (name == QLatin1String("DIAG_TRAV")) {
        return QCursor(Stroked([&](QPainterPath& p) {
                           // Rails that narrow into the distance, and the way along them.
                           p.moveTo(6, 29), p.lineTo(13, 5);
                           p.moveTo(26, 29), p.lineTo(19, 5);
                           p.moveTo(16, 26), p.lineTo(16, 8);
                           ArrowHead(p, QPointF(16, 8), -pi / 2);
                       }),
                       16, 16);
    }
    if (name == QLatin1String("DIAG_ZOOM") || name == QLatin1String("DIAG_ZOOMIN") ||
        name == QLatin1String("DIAG_ZOOMOUT")) {
        const bool in = name.endsWith(QLatin1String("IN")), out = name.endsWith(QLatin1String("OUT"));
        // The hot spot is the centre of the lens, not of the pixmap. Plain "DIAG_ZOOM" sets
        // neither flag and shows an empty lens.
        return QCursor(Stroked([&](QPainterPath& p) {
                           Magnifier(p);
                           if (in || out) p.moveTo(9, 13), p.lineTo(17, 13);
                           if (in) p.moveTo(13, 9), p.lineTo(13, 17);
                       }),
                       13, 13);
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace

QCursor Cursor3D(const QString& name) { return Make(name); }
