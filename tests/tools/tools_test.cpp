// The test tools as a reviewer runs them: `render` writes pictures of the size
// asked, for every kind of diagram and every picture format; the pictures that
// drive scripts write show what the scripts did.
#include "diagram2d/picture_checks.h"
#include "support/fresh_settings.h"

#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QString>
#include <cmath>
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

namespace {

// Runs a drive script of tests/drive/ with its pictures written into `out`.
bool RunDriveScript(const char* name, const std::string& out) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SRC"), QStringLiteral(MV_SOURCE_DIR));
    env.insert(QStringLiteral("OUT"), QString::fromStdString(out));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MV_BINARY_DIR "/tests/tools/drive"),
            {QStringLiteral(MV_SOURCE_DIR "/tests/drive/%1.drive").arg(QLatin1String(name))});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The pixels of about one colour inside a rectangle: how many, and their centre.
struct Blot {
    int count = 0;
    double x = 0, y = 0;
};
Blot FindColour(const QImage& image, QRgb rgb, const QRect& within) {
    Blot b;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (HasColourNear(image, QRect(x, y, 1, 1), rgb, 40)) {
                ++b.count;
                b.x += x;
                b.y += y;
            }
    if (b.count) b.x /= b.count, b.y /= b.count;
    return b;
}

// Where the default view (the temperature axis up, the eye 65 units in front of
// the scene centre, a vertical field of 55 degrees) puts a scene point in a
// w x h picture.
QPointF DefaultViewPixel(double x, double y, double z, int w, int h) {
    const double focal = h / 2.0 / std::tan(27.5 * 3.14159265358979 / 180);
    const double depth = 65 + y;  // scene y runs away from the eye
    return {w / 2.0 + focal * x / depth, h / 2.0 - focal * z / depth};
}

}  // namespace

// tests/drive/points.t3d: one author with one point at the composition
// triangle's centre, halfway up; masses 10, 20, 30. Its mass fractions are
// (1/6, 1/3, 1/2), so the mass display moves it to scene x = sqrt(3)/2 * 25 / 6
// and y = -25 / 4.
TEST(DriveRenders, AShownAuthorsPointIsACubeOfItsColourAtItsProjection) {
    const std::string out = MakeTempFolder();
    ASSERT_TRUE(RunDriveScript("points_3d_render", out));
    const QRgb fuchsia = qRgb(255, 0, 255);
    const QRect all(0, 0, 800, 600);
    // The legend's column: its samples centred 180 pixels from the right edge,
    // the first row 50 pixels above the bottom.
    const QRect legend(560, 530, 240, 70);
    const QImage none(QString::fromStdString(out + "/points_3d_none.png"));
    ASSERT_EQ(none.size(), QSize(800, 600));
    EXPECT_EQ(FindColour(none, fuchsia, all).count, 0) << "nothing shown yet";
    const struct {
        const char* picture;
        QPointF at;
    } cases[] = {
        {"points_3d_mole.png", DefaultViewPixel(0, 0, 0, 800, 600)},
        {"points_3d_mass.png", DefaultViewPixel(std::sqrt(3.0) / 2 * 25 / 6, -6.25, 0, 800, 600)},
    };
    for (const auto& c : cases) {
        const QImage picture(QString::fromStdString(out + "/" + c.picture));
        ASSERT_EQ(picture.size(), QSize(800, 600)) << c.picture;
        // The cube, edge 1 at about 60 units: some 9 pixels wide.
        const Blot cube = FindColour(picture, fuchsia, QRect(0, 0, 800, 520));
        EXPECT_GT(cube.count, 30) << c.picture;
        EXPECT_LT(cube.count, 200) << c.picture;
        EXPECT_NEAR(cube.x, c.at.x(), 1.5) << c.picture;
        EXPECT_NEAR(cube.y, c.at.y(), 1.5) << c.picture;
        // The sample: a black square of 11 pixels, fuchsia inside.
        const Blot sample = FindColour(picture, fuchsia, legend);
        EXPECT_NEAR(sample.x, 800 - 180, 1) << c.picture;
        EXPECT_NEAR(sample.y, 600 - 50, 1) << c.picture;
        EXPECT_GE(sample.count, 49) << c.picture;
        EXPECT_TRUE(HasColourNear(picture, QRect(800 - 185, 600 - 50, 1, 1), qRgb(0, 0, 0), 40)) << c.picture;
    }
}

// View > Lines with the second line of tests/drive/points.t3d checked: that
// line, along the A-C side at 750 K, is drawn and listed; the other, along
// the B-C side, is not.
TEST(DriveRenders, TheLineChosenInTheLineWindowIsDrawnAndListed) {
    const std::string out = MakeTempFolder();
    ASSERT_TRUE(RunDriveScript("line_window", out));
    const QImage picture(QString::fromStdString(out + "/line_window.png"));
    ASSERT_EQ(picture.size(), QSize(800, 600));
    const QRgb red = qRgb(255, 0, 0);
    // Both lines run at 750 K, the picture's middle row; the shown one from
    // (0.9, 0, 0.1) to (0.1, 0, 0.9).
    const double sqrt3 = std::sqrt(3.0);
    const QPointF from = DefaultViewPixel(sqrt3 / 2 * 0.1 * 25, 0.85 * 25, 0, 800, 600);
    const QPointF to = DefaultViewPixel(sqrt3 / 2 * 0.9 * 25, -0.35 * 25, 0, 800, 600);
    const Blot shown = FindColour(picture, red, QRect(from.x() + 5, 295, to.x() - from.x() - 10, 10));
    EXPECT_GE(shown.count, 3 * (to.x() - from.x() - 12)) << "the line, 3 pixels wide";
    EXPECT_NEAR(shown.y, 300, 1);
    // The hidden one would cross the left half of that row, the domain aside.
    const QPointF hiddenFrom = DefaultViewPixel(-sqrt3 / 2 * 0.8 * 25, -12.5, 0, 800, 600);
    EXPECT_EQ(FindColour(picture, red, QRect(hiddenFrom.x() + 40, 295, 400 - hiddenFrom.x() - 50, 10)).count, 0);
    // Its legend entry, alone: a segment from 195 to 165 pixels from the right
    // edge on the first row.
    const Blot sample = FindColour(picture, red, QRect(560, 530, 240, 70));
    EXPECT_NEAR(sample.x, 800 - 180, 1.5);
    EXPECT_NEAR(sample.y, 600 - 50, 1);
    EXPECT_GE(sample.count, 3 * 28);
}
