#pragma once
// render's PNG writer: a palette when the picture has at most 256 colours,
// the rows compressed in bands on the machine's cores into one zlib stream.
#include <QImage>
#include <QString>

// The picture with a palette of its colours in the order they first come,
// row by row (Format_Indexed8), when it is opaque 32-bit (Format_RGB32) and
// has at most 256 of them; a null image otherwise.
QImage WithPalette(const QImage& image);

// Writes an 8-bit palette picture or an opaque 32-bit one (as 24-bit RGB) to
// path as a PNG; false for any other format and when the file cannot be
// written whole (a full disk, say), in which case what was written is left.
bool WritePng(const QImage& image, const QString& path);
