// The canvas layer: text sizes that do not depend on the target's resolution,
// the not-xor pen of rubber bands, the y-up mapping of the ternary drawing,
// wide pens and text backgrounds.
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::TCanvas;

namespace {

QImage White(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QRect Ink(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace

TEST(Canvas, TextSizesFollowTheCanvasResolutionNotTheDevices) {
    QImage a = White(200, 50), b = White(200, 50);
    b.setDotsPerMeterX(11811);  // 300 dpi
    b.setDotsPerMeterY(11811);
    QPainter pa(&a), pb(&b);
    TCanvas ca(pa), cb(pb);
    ca.Font.Size = cb.Font.Size = 10;
    EXPECT_EQ(ca.TextWidth("0123456789"), cb.TextWidth("0123456789"));
    EXPECT_EQ(ca.TextHeight("W"), cb.TextHeight("W"));
    // A printer canvas at 600 pixels per inch makes the same font 6.25 times larger.
    QImage c = White(10, 10);
    QPainter pc(&c);
    TCanvas printer(pc, 600);
    printer.Font.Size = 10;
    EXPECT_NEAR(printer.TextHeight("W") / static_cast<double>(ca.TextHeight("W")), 6.25, 0.4);
    // Liberation Sans stands in for Arial: a 10-point "W" at 96 dpi is 12 to 14 pixels tall.
    EXPECT_GE(ca.TextHeight("W"), 12);
    EXPECT_LE(ca.TextHeight("W"), 16);
}

TEST(Canvas, TextGoesDownFromItsTopLeftCornerAndTurnedTextReadsUpward) {
    QImage img = White(300, 300);
    {
        QPainter p(&img);
        TCanvas c(p);
        c.Brush.Style = platform::bsClear;
        c.TextOut(100, 100, "WWW");
    }
    QRect r = Ink(img);
    EXPECT_GE(r.top(), 100);
    EXPECT_GE(r.left(), 100);
    EXPECT_LE(r.bottom(), 120);

    img = White(300, 300);
    {
        QPainter p(&img);
        TCanvas c(p);
        c.Brush.Style = platform::bsClear;
        c.Font.Escapement = 900;
        c.TextOut(100, 200, "WWWWWW");
    }
    r = Ink(img);
    EXPECT_GT(r.height(), r.width());  // vertical
    EXPECT_LE(r.bottom(), 200);        // above its corner
    EXPECT_GE(r.left(), 100);          // to the right of it
}

TEST(Canvas, SolidBrushGivesTextABackground) {
    QImage img = White(200, 50);
    QPainter p(&img);
    TCanvas c(p);
    c.Brush.Style = platform::bsSolid;
    c.Brush.Color = 0x00FF00;
    c.TextOut(10, 10, "ii");
    p.end();
    EXPECT_EQ(img.pixel(10, 11), qRgb(0, 255, 0));
}

TEST(Canvas, NotXorPenDrawnTwiceLeavesTheImageAsItWas) {
    QImage img = White(100, 100);
    {
        QPainter p(&img);
        TCanvas c(p);
        c.Brush.Style = platform::bsSolid;
        c.Brush.Color = 0x0000FF;
        c.FillRect(platform::TRect(20, 20, 60, 60));
    }
    const QImage before = img.copy();
    {
        QPainter p(&img);
        TCanvas c(p);
        c.Pen.Mode = platform::pmNotXor;
        const QPoint band[5] = {{10, 10}, {80, 10}, {80, 80}, {10, 80}, {10, 10}};
        c.Polyline(band, 5);
        EXPECT_NE(img, before);
        c.Polyline(band, 5);
    }
    EXPECT_EQ(img, before);
}

TEST(Canvas, AnisotropicMappingWithYUp) {
    QImage img = White(200, 200);
    {
        QPainter p(&img);
        TCanvas c(p);
        c.SetMapMode(platform::mmAnisotropic);
        c.SetWindowExt(200, 100);
        c.SetViewportExt(200, -100);
        c.SetViewportOrg(0, 150);  // logical y = 0 at device row 150
        c.MoveTo(10, 0);
        c.LineTo(10, 50);  // upward on the page
        EXPECT_EQ(c.MapMode(), platform::mmAnisotropic);
        c.SetMapMode(platform::mmText);
        c.MoveTo(150, 10);
        c.LineTo(150, 20);
    }
    EXPECT_EQ(img.pixel(10, 140), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(10, 110), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(10, 90), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(150, 15), qRgb(0, 0, 0));  // back to device pixels
}

TEST(Canvas, WidePensDrawSolidWhateverTheirStyle) {
    QImage dashed = White(200, 20), wide = White(200, 20);
    {
        QPainter p(&dashed);
        TCanvas c(p);
        c.Pen.Style = platform::psDash;
        c.MoveTo(0, 10);
        c.LineTo(199, 10);
    }
    {
        QPainter p(&wide);
        TCanvas c(p);
        c.Pen.Style = platform::psDash;
        c.Pen.Width = 3;
        c.MoveTo(0, 10);
        c.LineTo(199, 10);
    }
    int gaps = 0, wideGaps = 0;
    for (int x = 5; x < 190; ++x) {
        gaps += dashed.pixel(x, 10) == qRgb(255, 255, 255);
        wideGaps += wide.pixel(x, 10) == qRgb(255, 255, 255);
    }
    EXPECT_GT(gaps, 20);
    EXPECT_EQ(wideGaps, 0);
}
