// The test tools as a reviewer runs them: `render` writes pictures of the size
// asked, for every kind of diagram and every picture format.
#include "diagram2d/picture_checks.h"
#include "support/fresh_settings.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

TEST(RenderTool, WritesPicturesOfTheSizeAsked) {
    const QString tool = QStringLiteral(MV_BINARY_DIR "/tests/tools/render");
    const QString examples = QStringLiteral(MV_SOURCE_DIR "/examples/");
    const std::string folder = MakeTempFolder();
    const struct {
        const char* file;
        const char* out;
        int w, h;
    } cases[] = {
        // The 3D view off screen, and its export as File > Save writes it.
        {"bi_pb_sn.t3d", "a.png", 800, 600},
        {"bi_pb_sn.t3d", "b.bmp", 800, 600},
        {"bi_pb_sn.t3d", "c.jpg", 640, 480},
        {"bi_pb_sn_450K.ter", "d.bmp", 800, 600},
        {"eutectic.bin", "e.png", 700, 500},
    };
    for (const auto& c : cases) {
        const QString out = QString::fromStdString(folder + "/" + c.out);
        bool ok = false;
        RunProgram(tool, {examples + c.file, out, QString::number(c.w), QString::number(c.h)}, &ok);
        ASSERT_TRUE(ok) << c.file << " " << c.out;
        const QImage picture(out);
        ASSERT_FALSE(picture.isNull()) << c.out;
        EXPECT_EQ(picture.size(), QSize(c.w, c.h)) << c.file << " " << c.out;
        // Something is drawn: the corners' colour is not everywhere.
        EXPECT_LT(CountColourNear(picture, picture.pixel(0, 0), 8), c.w * c.h * 97 / 100) << c.out;
    }
}
