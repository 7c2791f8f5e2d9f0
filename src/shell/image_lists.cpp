#include "shell/image_lists.h"

#include "platform/parallel.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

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
    // The pictures are drawn side by side, each index on its own from one
    // reading of its SVG (the same pictures as drawn one after another); only
    // the icons, which hold pixmaps, are made here in the window thread.
    std::vector<std::array<QImage, 2>> pictures(kToolImageCount);
    // A few threads: each must start and be scheduled, which on a busy machine
    // can cost more than the pictures it draws.
    platform::ParallelRanges(pictures.size(), 10, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const QString path = ImagePath(static_cast<int>(i));
            if (!QFile::exists(path)) continue;
            QSvgRenderer svg(path);
            if (svg.isValid()) pictures[i] = {Render(svg, size), Render(svg, 2 * size)};
        }
    });
    std::vector<QIcon> icons;
    icons.reserve(kToolImageCount);
    for (const std::array<QImage, 2>& both : pictures) {
        QIcon icon;
        for (int scale : {1, 2}) {
            const QImage& image = both[static_cast<size_t>(scale - 1)];
            if (image.isNull()) break;
            QPixmap pm = QPixmap::fromImage(image);
            pm.setDevicePixelRatio(scale);
            icon.addPixmap(pm);
        }
        icons.push_back(icon);
    }
    return icons;
}
