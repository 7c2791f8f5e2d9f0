// The tool-bar pictures: every image index a button shows, or that a command
// switches a button to, has a picture of its own at both sizes.
#include "platform/vcl.h"
#include "shell/image_lists.h"
#include "shell/interf_diagram.h"
#include "support/forms_fixture.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <map>
#include <set>

using ToolImages = FormsTest;

namespace {
// Indexes that commands switch buttons to, with the action each stands for:
// the black-and-white button, the animation, the projection, the cut and the
// composition unit of the 3D bar.
const std::map<int, const char*> kSwitchedTo = {
    {16, "black and white"}, {24, "stop the animation"}, {26, "orthographic"},
    {30, "cut on"},          {33, "mass fraction"},      {34, "mass fraction"},
};

// Opaque pixels of a picture, and a fingerprint of its pixels.
int DrawnPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64) ++n;
    return n;
}

QByteArray Fingerprint(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    return QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(rgba.constBits()), static_cast<int>(rgba.sizeInBytes())),
        QCryptographicHash::Sha1);
}
}  // namespace

TEST_F(ToolImages, EveryUsedIndexHasItsOwnPictureAtBothSizes) {
    // The action of each used index: the buttons' hints at design, then the
    // indexes the commands switch to.
    std::map<int, QString> used;
    for (platform::TToolBar* bar : {d->ToolBar1, d->ToolBar2, d->ToolBar3, d->ToolBar4, d->ToolBar5})
        for (platform::TToolButton* b : bar->findChildren<platform::TToolButton*>())
            if (b->ImageIndex() >= 0) used[b->ImageIndex()] = b->Hint();
    for (const auto& [index, action] : kSwitchedTo) used[index] = QString::fromUtf8(action);
    // Every button of the five bars that shows a picture counts.
    ASSERT_GE(used.size(), 30u);

    for (int size : {16, 32}) {
        std::map<QByteArray, std::pair<int, QString>> seen;
        for (const auto& [index, action] : used) {
            SCOPED_TRACE(testing::Message() << "index " << index << " at " << size << " px");
            const QImage image = RenderToolImage(index, size);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            // Not blank, and not a filled square either: a drawing.
            const int drawn = DrawnPixels(image);
            EXPECT_GT(drawn, size * size / 8);
            EXPECT_LT(drawn, size * size);
            const auto [it, fresh] = seen.emplace(Fingerprint(image), std::make_pair(index, action));
            if (!fresh) {
                // Two indexes may share a picture only when they stand for one action.
                EXPECT_EQ(it->second.second, action) << "same picture as index " << it->second.first;
            }
        }
    }
}

TEST_F(ToolImages, ButtonsShowTheirPictureAndSwitchedImagesFollow) {
    Start();
    // The icon a button shows is the picture of its index, in both lists.
    ASSERT_EQ(d->ImageList16x16.size(), static_cast<size_t>(kToolImageCount));
    ASSERT_EQ(d->LargeToolImages().size(), static_cast<size_t>(kToolImageCount));
    const QImage open16 = d->ToolButton1->icon().pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(Fingerprint(open16.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              Fingerprint(RenderToolImage(0, 16)));
    d->Action_GrandesIcones->Execute();
    const QImage open32 = d->ToolButton1->icon().pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(Fingerprint(open32.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              Fingerprint(RenderToolImage(0, 32)));
    // High-density screens get the picture drawn at twice the size, not scaled up.
    const QImage sharp = d->ImageList16x16[0].pixmap(QSize(16, 16), 2.0).toImage();
    EXPECT_EQ(Fingerprint(sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              Fingerprint(RenderToolImage(0, 32)));
    // Indexes nothing uses hold no picture.
    for (int unused : {13, 14, 27, 37, 38, 39}) EXPECT_TRUE(d->ImageList16x16[static_cast<size_t>(unused)].isNull());
}

TEST_F(ToolImages, PicturesDrawnAtBuildTimeAreTheDrawingsOfTheirSvgs) {
    // The small list shows the pictures drawn when the program was built: each
    // must be, pixel for pixel, what its SVG draws now, at both of its sizes.
    int compared = 0;
    for (int size : {16, 32})
        for (int index = 0; index < kToolImageCount; ++index) {
            SCOPED_TRACE(testing::Message() << "index " << index << " at " << size << " px");
            const QImage drawn = RenderToolImage(index, size);
            const QImage stored = PrerenderedToolImage(index, size);
            ASSERT_EQ(stored.isNull(), drawn.isNull());
            if (drawn.isNull()) continue;
            EXPECT_EQ(stored.format(), drawn.format());
            EXPECT_EQ(stored, drawn);
            ++compared;
        }
    EXPECT_GE(compared, 60);
    // Sizes the build did not draw have no stored picture.
    EXPECT_TRUE(PrerenderedToolImage(0, 64).isNull());
}
