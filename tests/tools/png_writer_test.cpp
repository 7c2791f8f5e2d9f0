// render's PNG writer: the pictures it writes read back to the same pixels,
// whatever the number of bands (one, several, a short last one), with a
// palette in the order the colours first come or as RGB when there are too
// many colours; a file that cannot be written is a failure.
#include "support/fresh_settings.h"
#include "tools/png_writer.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A picture of `colours` distinct colours, in bands and specks, as a diagram's.
QImage Picture(int w, int h, int colours) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int k = (x / 2 + y * ((w + 1) / 2)) % colours;
            if ((x + y) % 4 != 0) img.setPixel(x, y, qRgb(k % 256, (k * 37) % 256, k / 256 * 40));
        }
    return img;
}

// The colours in the order a pass over the rows first meets them.
std::vector<QRgb> FirstComing(const QImage& img) {
    std::vector<QRgb> order;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
        }
    return order;
}

}  // namespace

TEST(PngWriter, PicturesReadBackToTheirPixels) {
    const std::string folder = MakeTempFolder();
    struct Case {
        int w, h, colours;
        bool palette;
    } cases[] = {
        {1, 1, 1, true},       // one band of one row
        {37, 70, 12, true},    // three bands, the last short
        {1024, 768, 40, true}, // a window's picture
        {64, 32, 255, true},   // the white and 255 more: a full palette
        {64, 32, 300, false},  // too many colours: RGB
        {301, 97, 2000, false},
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1x%2, %3 colours").arg(c.w).arg(c.h).arg(c.colours);
        SCOPED_TRACE(what.toStdString());
        const QImage picture = Picture(c.w, c.h, c.colours);
        const QImage indexed = WithPalette(picture);
        ASSERT_EQ(!indexed.isNull(), c.palette);
        if (c.palette) {
            const QList<QRgb> table = indexed.colorTable();
            EXPECT_EQ(std::vector<QRgb>(table.begin(), table.end()), FirstComing(picture));
        }
        const QString path = QString::fromStdString(folder) + QStringLiteral("/p.png");
        ASSERT_TRUE(WritePng(c.palette ? indexed : picture, path));
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.format() == QImage::Format_Indexed8, c.palette);
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    }
}

TEST(PngWriter, AFileThatCannotBeWrittenWhole) {
    const QImage picture = WithPalette(Picture(200, 100, 10));
    EXPECT_FALSE(WritePng(picture, QStringLiteral("/dev/full")));
    EXPECT_FALSE(WritePng(picture, QString::fromStdString(MakeTempFolder()) + QStringLiteral("/no/such/folder/p.png")));
    // Formats it does not write.
    EXPECT_FALSE(WritePng(QImage(4, 4, QImage::Format_ARGB32), QStringLiteral("/tmp/unused.png")));
    EXPECT_TRUE(WithPalette(QImage(4, 4, QImage::Format_ARGB32)).isNull());
}
