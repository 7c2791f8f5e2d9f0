/*
 * Encodes pictures into byte strings and hands finished bytes to a replaceable file writer. The
 * extension selects a hand-built bitmap or a libjpeg stream, and an encoding failure throws before
 * there is anything to write. Encoding and writing are separate calls that share no state; the
 * current writer is the one piece of state kept between calls.
 */
#include "diagram2d/picture_files.h"

#include "platform/exceptions.h"
#include "platform/profile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h wants the standard types declared before it.
#include <jpeglib.h>

namespace {

// Low byte first, as bitmap headers require. The string must already reach past at + 1, because
// nothing is appended.
void PutU16(std::string& s, size_t at, unsigned v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(std::string& s, size_t at, unsigned long v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// 96 pixels per inch in pixels per metre, as the bitmap header counts.
constexpr unsigned long kPixelsPerMetre = 3780;

// Changes ASCII letters only, so the result does not depend on the locale.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// ---- JPEG ----

struct JpegError {
    // Must stay the first member: the error handler receives a pointer to this manager and casts
    // it to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// the library's error state is still at hand.
void JpegErrorExit(j_common_ptr info) {
    JpegError* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Replaces the default handler, which prints warnings to stderr.
void JpegSilence(j_common_ptr, int) {}

// The encoder proper. Only plain data lives in this frame, so that the jump
// back from the library's error handler skips no destructor.
bool RunJpeg(const unsigned char* rgb, int width, int height, int stride, int quality, unsigned char** buffer,
             unsigned long* size, char* message) {
    jpeg_compress_struct info;
    JpegError error;
    // Zeroed before setjmp so that a failure inside jpeg_create_compress can still reach
    // jpeg_destroy_compress, which skips its work when the memory manager pointer is null.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegSilence;
    error.message[0] = '\0';
    // Returns 0 when first called and 1 after JpegErrorExit jumps back, so this branch is the
    // failure path of every library call below.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    // Size, components and colour space have to be set before jpeg_set_defaults, which derives its
    // settings from the input colour space.
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are baseline Huffman coding in one sequential scan.
    jpeg_set_defaults(&info);
    // TRUE caps the quantisation entries at 255, which baseline JPEG needs at low qualities.
    jpeg_set_quality(&info, quality, TRUE);
    // Set after jpeg_set_defaults, which would otherwise overwrite the density.
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;  // dots per inch
    info.X_density = 96;
    info.Y_density = 96;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Rows are found by stride
    // because QImage pads them: 5 pixels take 15 bytes but occupy 16.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool AtomicWriter(const std::string& path, const std::string& bytes, std::string* error) {
    return platform::WriteFileAtomically(path, bytes, error);
}

OutputFileWriter& CurrentWriter() {
    // Created on first use and returned by reference, so SetOutputFileWriter can assign through
    // it.
    static OutputFileWriter writer = AtomicWriter;
    return writer;
}

}  // namespace

std::string EncodeBmp24(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::string();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const size_t w = static_cast<size_t>(rgb.width());
    const size_t h = static_cast<size_t>(rgb.height());
    // Rounds up to a multiple of four: w = 5 gives (15 + 3) & ~3 = 16.
    const size_t rowBytes = (w * 3 + 3) & ~static_cast<size_t>(3);
    const size_t pixelBytes = rowBytes * h;
    const size_t headers = 14 + 40;
    // The zero fill also supplies row padding and the header fields not set below.
    std::string out(headers + pixelBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<unsigned long>(out.size()));
    // Pixels start right after both headers, at byte 54.
    PutU32(out, 10, headers);
    PutU32(out, 14, 40);
    PutU32(out, 18, static_cast<unsigned long>(w));
    PutU32(out, 22, static_cast<unsigned long>(h));  // positive: bottom row first
    PutU16(out, 26, 1);
    PutU16(out, 28, 24);
    PutU32(out, 30, 0);  // no compression
    PutU32(out, 34, static_cast<unsigned long>(pixelBytes));
    // 96 / 0.0254 is 3779.5, rounded to 3780.
    PutU32(out, 38, kPixelsPerMetre);
    PutU32(out, 42, kPixelsPerMetre);
    for (size_t y = 0; y < h; ++y) {
        // File row 0 takes the image's last row, matching the positive height.
        const QRgb* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(h - 1 - y)));
        char* dst = &out[headers + y * rowBytes];
        for (size_t x = 0; x < w; ++x) {
            // Bitmap pixels are stored blue, green, red.
            dst[3 * x] = static_cast<char>(qBlue(src[x]));
            dst[3 * x + 1] = static_cast<char>(qGreen(src[x]));
            dst[3 * x + 2] = static_cast<char>(qRed(src[x]));
        }
    }
    return out;
}

bool EncodeJpeg(const QImage& image, int quality, std::string& out, std::string* error) {
    out.clear();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        if (error) *error = "empty picture";
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Null and zero make jpeg_mem_dest allocate with malloc, hence std::free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Kept in this frame because RunJpeg's own error record is gone once it returns.
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = RunJpeg(rgb.constBits(), rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()),
                            quality, &buffer, &size, message);
    if (ok && buffer) out.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    if (!ok && error) *error = message;
    return ok;
}

std::string EncodePicture(const QImage& image, const std::string& extension) {
    const std::string ext = LowerAscii(extension);
    if (ext == ".bmp") {
        std::string bytes = EncodeBmp24(image);
        if (bytes.empty()) throw platform::EWriteError("There is no picture to write");
        return bytes;
    }
    if (ext == ".jpg") {
        std::string bytes, error;
        if (!EncodeJpeg(image, 90, bytes, &error)) throw platform::EWriteError("JPEG error: " + error);
        return bytes;
    }
    return std::string();
}

void WriteOutputFile(const std::string& path, const std::string& bytes) {
    std::string error;
    if (!CurrentWriter()(path, bytes, &error))
        throw platform::EWriteError("Cannot write file \"" + path + "\". " + (error.empty() ? "Write error" : error));
}

OutputFileWriter SetOutputFileWriter(OutputFileWriter writer) {
    OutputFileWriter previous = CurrentWriter();
    // An empty std::function would throw when called, so the atomic writer takes its place.
    CurrentWriter() = writer ? std::move(writer) : OutputFileWriter(AtomicWriter);
    return previous;
}
