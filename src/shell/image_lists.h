#pragma once
// The pictures of the tool buttons, by image index (resources/icons/NN.svg,
// compiled in). An index without a picture gives an empty icon.
#include <QIcon>
#include <QImage>
#include <vector>

// The length of both image lists.
constexpr int kToolImageCount = 40;

// `size` is 16 or 32 pixels; each icon also holds a picture at twice the size
// for high-density screens.
std::vector<QIcon> MakeToolImages(int size);

// The picture of one index at `size` pixels, transparent where nothing is drawn
// (a null image for an index without a picture).
QImage RenderToolImage(int index, int size);
