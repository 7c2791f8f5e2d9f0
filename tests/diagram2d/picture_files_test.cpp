// The picture encoders (24-bit bitmap, baseline JPEG), the metafile recorder
// and the atomic write that every output file goes through.
#include "diagram2d/picture_files.h"
#include "diagram2d/wmf_device.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/exceptions.h"
#include "support/fresh_settings.h"
#include "diagram2d/picture_checks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

namespace {

// A picture with a white ground, a red bar, a blue block and a grey ramp: sharp
// edges and smooth parts for the encoders.
QImage TestPicture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(QRect(w / 10, h / 10, w / 3, h / 8), QColor(255, 0, 0));
    p.fillRect(QRect(w / 2, h / 2, w / 4, h / 3), QColor(0, 0, 255));
    for (int x = 0; x < w; ++x) p.fillRect(QRect(x, h - h / 6, 1, h / 6), QColor(x * 255 / w, x * 255 / w, x * 255 / w));
    return img;
}

unsigned U16(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
unsigned long U32(const std::string& s, size_t at) { return U16(s, at) | (static_cast<unsigned long>(U16(s, at + 2)) << 16); }

}  // namespace

TEST(PictureFiles, BitmapIsA24BitBottomUpWindowsBitmapOfTheImage) {
    // An odd width makes every row padded: 5 pixels are 15 bytes, stored as 16.
    QImage img(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.setPixel(x, y, qRgb(40 * x, 80 * y, 7 + x + 10 * y));
    const std::string bmp = EncodeBmp24(img);
    ASSERT_EQ(bmp.size(), 54u + 16u * 3u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(U32(bmp, 18), 5u);
    EXPECT_EQ(U32(bmp, 22), 3u);  // positive height: the bottom row comes first
    EXPECT_EQ(U16(bmp, 28), 24u);
    EXPECT_EQ(U32(bmp, 30), 0u);
    // The first stored pixel is the bottom-left one, blue byte first.
    EXPECT_EQ(static_cast<unsigned char>(bmp[54]), 7 + 20);
    EXPECT_EQ(static_cast<unsigned char>(bmp[55]), 160);
    EXPECT_EQ(static_cast<unsigned char>(bmp[56]), 0);

    const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), img);

    EXPECT_EQ(EncodeBmp24(QImage()), "");
}

TEST(PictureFiles, JpegIsBaselineAtQuality90AndMatchesTheImage) {
    const QImage img = TestPicture(321, 203);
    std::string jpg, error;
    ASSERT_TRUE(EncodeJpeg(img, 90, jpg, &error)) << error;
    const JpegFacts facts = ReadJpegFacts(jpg);
    ASSERT_TRUE(facts.ok) << facts.error;
    EXPECT_TRUE(facts.baseline);
    EXPECT_FALSE(facts.progressive);
    EXPECT_EQ(facts.width, 321);
    EXPECT_EQ(facts.height, 203);
    EXPECT_EQ(facts.components, 3);
    EXPECT_EQ(facts.densityUnit, 1);
    EXPECT_EQ(facts.xDensity, 96);
    // The usual quantisation table scaled to quality 90: its first entry 16 becomes 3.
    EXPECT_EQ(facts.firstLuminanceQuant, 3);
    EXPECT_LT(MeanAbsoluteError(facts.image, img), 2.0);

    // EncodePicture picks the encoder by the extension, whatever its case.
    EXPECT_EQ(EncodePicture(img, ".JPG"), jpg);
    EXPECT_EQ(EncodePicture(img, ".Bmp"), EncodeBmp24(img));
    EXPECT_EQ(EncodePicture(img, ".png"), "");

    EXPECT_FALSE(EncodeJpeg(QImage(), 90, jpg, &error));
    EXPECT_THROW(EncodePicture(QImage(), ".jpg"), platform::EWriteError);
    EXPECT_THROW(EncodePicture(QImage(), ".bmp"), platform::EWriteError);
}

TEST(PictureFiles, AWriteReplacesTheFileOnlyWhenComplete) {
    const std::string folder = MakeTempFolder();
    const std::string target = folder + "/a.bin";
    WriteFile(target, "old");
    WriteOutputFile(target, "new contents\r\n");
    EXPECT_EQ(ReadFile(target), "new contents\r\n");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size(), 1);

    struct Failure {
        const char* what;
        std::string path;
    };
    WriteFile(folder + "/plain", "a regular file");
    QDir().mkpath(QString::fromStdString(folder + "/taken.bmp"));
    const Failure failures[] = {
        {"a folder under a regular file", folder + "/plain/a.bin"},
        {"a folder in the place of the target", folder + "/taken.bmp"},
        {"a folder that does not exist", folder + "/missing/a.jpg"},
    };
    for (const Failure& f : failures) {
        try {
            WriteOutputFile(f.path, "bytes");
            ADD_FAILURE() << f.what << ": no error";
        } catch (const platform::EWriteError& e) {
            EXPECT_NE(std::string(e.what()).find(f.path), std::string::npos) << f.what << ": " << e.what();
        }
    }
    EXPECT_EQ(ReadFile(folder + "/plain"), "a regular file");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "/taken.bmp")).isDir());
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a temporary file was left behind";

    // A writer that fails (a full disk, say) reports, and the old file stays.
    const OutputFileWriter previous = SetOutputFileWriter([](const std::string&, const std::string&, std::string* e) {
        *e = "No space left on device";
        return false;
    });
    try {
        WriteOutputFile(target, "lost");
        ADD_FAILURE() << "no error";
    } catch (const platform::EWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    SetOutputFileWriter(previous);
    EXPECT_EQ(ReadFile(target), "new contents\r\n");
}

TEST(WmfDevice, RecordsWhatTheCanvasDrawsAsAPlaceableMetafile) {
    const std::string wmf = RecordMetafile(400, 300, [](QPainter& painter) {
        platform::TCanvas c(painter);
        c.Brush.Color = platform::clWhite;
        c.FillRect(platform::TRect(0, 0, 400, 300));
        c.Pen.Color = 0x0000FF;  // red
        c.Pen.Width = 3;
        c.MoveTo(10, 10);
        c.LineTo(200, 10);
        c.LineTo(200, 100);  // continues from the pen's place: no second move
        c.Pen.Color = 0x808080;
        c.Pen.Width = 1;
        c.Pen.Style = platform::psDot;
        c.MoveTo(10, 150);
        c.LineTo(390, 150);
        c.Pen.Style = platform::psSolid;
        c.Pen.Color = 0;
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = 0xFF0000;  // blue
        const std::vector<QPoint> tri = {{250, 200}, {350, 200}, {300, 280}};
        c.Polygon(tri);
        c.Brush.Color = 0x00C000;  // green
        c.Ellipse(20, 200, 60, 240);
        c.Brush.Style = platform::bsClear;
        c.Rectangle(100, 200, 150, 260);
        c.Font.Size = 12;
        c.Font.Bold = true;
        c.Font.Color = 0x008000;
        c.TextOut(30, 40, "Ag-Cu");
        c.Font.Bold = false;
        c.Font.Escapement = 900;
        c.Font.Color = 0;
        c.TextOut(5, 290, "T/K \xE9");  // CP1252 bytes stay bytes
        c.Font.Escapement = 0;
        // A picture (the logo of printed and exported diagrams).
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(QColor(255, 160, 0));
        c.StretchDraw(platform::TRect(320, 20, 384, 52), logo);
        // The y-up mapping of the ternary drawing: logical y 10 is 10 pixels
        // above the bottom edge, and texts stay upright.
        c.SetMapMode(platform::mmAnisotropic);
        c.SetWindowExt(400, 300);
        c.SetViewportExt(400, -300);
        c.SetViewportOrg(0, 300);
        c.Pen.Color = 0xFF00FF;
        c.MoveTo(210, 10);
        c.LineTo(390, 10);
        c.TextOut(300, 60, "C");
        c.SetMapMode(platform::mmText);
    });

    const WmfFile file = ParseWmf(wmf);
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.boundsRight, 400);
    EXPECT_EQ(file.boundsBottom, 300);
    EXPECT_EQ(file.inch, 96);
    EXPECT_TRUE(file.checksumOk);
    EXPECT_EQ(file.sizeWords * 2 + 22, wmf.size());
    EXPECT_GT(file.objects, 0);
    ASSERT_FALSE(file.records.empty());
    EXPECT_EQ(file.records.back().function, 0x0000);  // end of file

    // The red line: one pen of width 3, one move, two draws.
    EXPECT_TRUE(file.HasPen(3, 0x0000FF, 0));
    EXPECT_TRUE(file.HasPen(1, 0x808080, 2));  // dotted grey
    EXPECT_TRUE(file.HasBrush(0xFF0000));
    EXPECT_TRUE(file.HasBrush(0x00C000));
    EXPECT_EQ(file.Count(0x0214), 3);  // MOVETO
    EXPECT_EQ(file.Count(0x0213), 4);  // LINETO
    const WmfRecord* lastMove = nullptr;
    for (const WmfRecord& r : file.records)
        if (r.function == 0x0214) lastMove = &r;
    ASSERT_TRUE(lastMove);
    EXPECT_EQ(lastMove->I16(1), 210);  // x
    EXPECT_EQ(lastMove->I16(0), 290);  // y, counted down from the top
    EXPECT_EQ(file.Count(0x0F43), 1);  // STRETCHDIB
    EXPECT_GE(file.Count(0x0324), 1);  // POLYGON
    EXPECT_EQ(file.Count(0x0418), 1);  // ELLIPSE
    EXPECT_EQ(file.Count(0x041B), 2);  // RECTANGLE: the ground and the frame
    const std::vector<WmfText> texts = file.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Ag-Cu");
    EXPECT_EQ(texts[0].escapement, 0);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[0].colour, 0x008000);
    EXPECT_EQ(texts[0].advances.size(), 5u);
    EXPECT_EQ(texts[1].text, "T/K \xE9");
    EXPECT_EQ(texts[1].escapement, 900);
    EXPECT_EQ(texts[1].face, "Arial");
    EXPECT_EQ(texts[2].escapement, 0);

    // A player draws it back: the colours where they were drawn.
    const QImage back = RenderWmf(wmf, 400, 300);
    ASSERT_FALSE(back.isNull()) << "wmf2gd could not render the metafile";
    EXPECT_TRUE(HasColourNear(back, QRect(100, 5, 60, 12), qRgb(255, 0, 0))) << "red line";
    EXPECT_TRUE(HasColourNear(back, QRect(280, 210, 40, 40), qRgb(0, 0, 255))) << "blue triangle";
    EXPECT_TRUE(HasColourNear(back, QRect(10, 20, 80, 30), qRgb(0, 128, 0))) << "green text";
    EXPECT_TRUE(HasColourNear(back, QRect(322, 22, 60, 28), qRgb(255, 160, 0))) << "picture";
    EXPECT_TRUE(HasColourNear(back, QRect(250, 286, 100, 8), qRgb(255, 0, 255))) << "line of the y-up mapping";
    // wmf2gd leaves ellipses unfilled; wmf2svg shows the fill (by the nearest colour name).
    const std::string svg = WmfToSvg(wmf);
    const size_t ellipse = svg.find("<ellipse");
    ASSERT_NE(ellipse, std::string::npos) << svg;
    EXPECT_NE(svg.find("fill:limegreen", ellipse), std::string::npos) << svg.substr(ellipse, 300);
}
