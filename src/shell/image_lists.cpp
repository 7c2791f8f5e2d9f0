#include "shell/image_lists.h"

#include "platform/parallel.h"

#include <QFile>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

QImage PrerenderedToolImage(int index, int size) {
    if (index < 0 || index >= kToolImageCount || !kPrerenderedPresent[index]) return QImage();
    const unsigned int* pixels = kPrerenderedPictures[index];
    if (size == kPrerenderedSizes[1]) pixels += kPrerenderedSizes[0] * kPrerenderedSizes[0];
    else if (size != kPrerenderedSizes[0]) return QImage();
    return QImage(reinterpret_cast<const uchar*>(pixels), size, size, size * 4, QImage::Format_ARGB32_Premultiplied);
}

std::vector<QIcon> MakeToolImages(int size) {
    std::vector<std::array<QImage, 2>> pictures(kToolImageCount);
    if (size == kPrerenderedSizes[0]) {
        // The small pictures and their doubles were drawn at build time.
        for (int i = 0; i < kToolImageCount; ++i)
            pictures[static_cast<size_t>(i)] = {PrerenderedToolImage(i, size), PrerenderedToolImage(i, 2 * size)};
    } else {
        // The pictures are drawn side by side, each index on its own from one
        // reading of its SVG (the same pictures as drawn one after another);
        // only the icons, which hold pixmaps, are made here in the window thread.
        // A few threads: each must start and be scheduled, which on a busy
        // machine can cost more than the pictures it draws.
        platform::ParallelRanges(pictures.size(), 10, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                const QString path = ToolImagePath(static_cast<int>(i));
                if (!QFile::exists(path)) continue;
                QSvgRenderer svg(path);
                if (svg.isValid()) pictures[i] = {RenderToolImage(svg, size), RenderToolImage(svg, 2 * size)};
            }
        });
    }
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
