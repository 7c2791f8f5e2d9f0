#pragma once
// The images of the tool buttons, by index, drawn by the program itself.
#include <QIcon>
#include <vector>

// `size` is 16 or 32 pixels.
std::vector<QIcon> MakeToolImages(int size);
