#pragma once
// The files that the output commands write: pictures encoded in memory (a
// 24-bit Windows bitmap, a baseline JPEG) and the one way every output file
// reaches the disk - a temporary file in the target's folder, renamed over the
// target once complete, so a failed write never destroys the previous file.
#include <QImage>
#include <functional>
#include <string>

// A 24-bit, bottom-up Windows bitmap (BITMAPFILEHEADER + BITMAPINFOHEADER,
// rows padded to four bytes, 96 pixels per inch). An empty image gives "".
std::string EncodeBmp24(const QImage& image);

// A baseline (not progressive) JFIF JPEG of the image, colour, at the quality
// given (90 is the program's), 96 pixels per inch. False with the library's
// message in `error` when the encoder fails or the image is empty.
bool EncodeJpeg(const QImage& image, int quality, std::string& out, std::string* error = nullptr);

// The picture of `image` in the format of the extension (".bmp" or ".jpg",
// without regard to case). Throws platform::EWriteError when it cannot be
// encoded; an extension outside the two gives "".
std::string EncodePicture(const QImage& image, const std::string& extension);

// Writes the bytes to `path` through a temporary file in the same folder and a
// rename. Throws platform::EWriteError with the path and the reason when the
// file cannot be written; the previous file at `path` is then left as it was.
void WriteOutputFile(const std::string& path, const std::string& bytes);

// The writer WriteOutputFile uses (the atomic one unless replaced): tests put a
// failing one in to see how a failure is handled. Returns the previous writer;
// an empty function puts the atomic writer back.
using OutputFileWriter = std::function<bool(const std::string& path, const std::string& bytes, std::string* error)>;
OutputFileWriter SetOutputFileWriter(OutputFileWriter writer);
