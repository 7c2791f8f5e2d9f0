#pragma once
// The pictures of the tool buttons, by image index (resources/icons/NN.svg,
// compiled in). An index without a picture gives an empty icon.
#include <QIcon>
#include <QImage>
#include <QString>
#include <vector>

class QSvgRenderer;

// The length of both image lists.
constexpr int kToolImageCount = 40;

// `size` is 16 or 32 pixels; each icon also holds a picture at twice the size
// for high-density screens.
std::vector<QIcon> MakeToolImages(int size);

// The picture of one index at `size` pixels, transparent where nothing is drawn
// (a null image for an index without a picture).
QImage RenderToolImage(int index, int size);
// The same drawing from an SVG already read, and the resource of an index.
QImage RenderToolImage(QSvgRenderer& svg, int size);
QString ToolImagePath(int index);

// The 16- and 32-pixel pictures as make_tool_pictures drew them at build time
// (RenderToolImage's pixels, premultiplied ARGB, row by row), by image index;
// an index without a picture is not present.
constexpr int kPrerenderedSizes[2] = {16, 32};
constexpr int kPrerenderedPixels = 16 * 16 + 32 * 32;
extern const bool kPrerenderedPresent[kToolImageCount];
extern const unsigned int kPrerenderedPictures[kToolImageCount][kPrerenderedPixels];
// The prerendered picture of an index at 16 or 32 pixels (a null image when
// the index has none); the image reads the table in place.
QImage PrerenderedToolImage(int index, int size);
