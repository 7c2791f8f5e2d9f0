#include "shell/image_lists.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
QString ImagePath(int index) { return QStringLiteral(":/icons/%1.svg").arg(index, 2, 10, QLatin1Char('0')); }
}  // namespace

QImage RenderToolImage(int index, int size) {
    const QString path = ImagePath(index);
    if (!QFile::exists(path)) return QImage();
    QSvgRenderer svg(path);
    if (!svg.isValid()) return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    return image;
}

std::vector<QIcon> MakeToolImages(int size) {
    std::vector<QIcon> icons;
    icons.reserve(kToolImageCount);
    for (int i = 0; i < kToolImageCount; ++i) {
        QIcon icon;
        for (int scale : {1, 2}) {
            QImage image = RenderToolImage(i, size * scale);
            if (image.isNull()) break;
            QPixmap pm = QPixmap::fromImage(image);
            pm.setDevicePixelRatio(scale);
            icon.addPixmap(pm);
        }
        icons.push_back(icon);
    }
    return icons;
}
