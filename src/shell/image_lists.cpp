#include "shell/image_lists.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
QString ImagePath(int index) { return QStringLiteral(":/icons/%1.svg").arg(index, 2, 10, QLatin1Char('0')); }

QImage Render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    return image;
}
}  // namespace

QImage RenderToolImage(int index, int size) {
    const QString path = ImagePath(index);
    if (!QFile::exists(path)) return QImage();
    QSvgRenderer svg(path);
    if (!svg.isValid()) return QImage();
    return Render(svg, size);
}

std::vector<QIcon> MakeToolImages(int size) {
    std::vector<QIcon> icons;
    icons.reserve(kToolImageCount);
    for (int i = 0; i < kToolImageCount; ++i) {
        QIcon icon;
        const QString path = ImagePath(i);
        if (QFile::exists(path)) {
            // Both pictures of an index from one reading of its SVG.
            QSvgRenderer svg(path);
            if (svg.isValid())
                for (int scale : {1, 2}) {
                    QPixmap pm = QPixmap::fromImage(Render(svg, size * scale));
                    pm.setDevicePixelRatio(scale);
                    icon.addPixmap(pm);
                }
        }
        icons.push_back(icon);
    }
    return icons;
}
