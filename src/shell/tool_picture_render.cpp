// The drawing of one tool picture from its SVG, shared by the program and by
// make_tool_pictures, which draws the small pictures once at build time.
#include "shell/image_lists.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QString ToolImagePath(int index) { return QStringLiteral(":/icons/%1.svg").arg(index, 2, 10, QLatin1Char('0')); }

QImage RenderToolImage(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    return image;
}

QImage RenderToolImage(int index, int size) {
    const QString path = ToolImagePath(index);
    if (!QFile::exists(path)) return QImage();
    QSvgRenderer svg(path);
    if (!svg.isValid()) return QImage();
    return RenderToolImage(svg, size);
}
