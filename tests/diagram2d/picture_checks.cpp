/*
 * Turns encoded pictures back into values that a test can compare. JPEG bytes are scanned for
 * their frame markers, then decoded by libjpeg into a plain buffer that becomes a QImage. Metafile
 * bytes are split into records, and the queries for pens, brushes and texts work on that list, the
 * texts by replaying the object table. For a drawn result, the metafile goes through a temporary
 * file to an external player. JPEG and metafile reading report failure through ok and error, so
 * look at ok before using the other fields.
 */
#include "diagram2d/picture_checks.h"

#include "support/fresh_settings.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include <jpeglib.h>

namespace {

// Reads a little-endian word; the caller must know that at + 1 is inside the string. Without the
// casts a byte such as 0xE9 could be negative and set the high bits.
unsigned U16(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
unsigned long U32(const std::string& s, size_t at) { return U16(s, at) | (static_cast<unsigned long>(U16(s, at + 2)) << 16); }
// The narrowing cast restores the sign: the word 0xFFFE becomes -2.
int I16(const std::string& s, size_t at) { return static_cast<int16_t>(U16(s, at)); }

// The bytes are stored red, green, blue, so FF 00 00 gives 0x0000FF.
int ColourRef(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8) |
           (static_cast<unsigned char>(s[at + 2]) << 16);
}

// The manager has to stay the first member, since OnDecodeError casts libjpeg's pointer to it back
// to the whole struct.
struct DecodeError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not allow error_exit to return, and its default ends the process. The message is
// formatted before the jump, while the decoder still exists.
void OnDecodeError(j_common_ptr info) {
    DecodeError* e = reinterpret_cast<DecodeError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Decodes into `rgb` (3 bytes a pixel); only plain data in this frame.
bool Decode(const std::string& bytes, JpegFacts& f, unsigned char** rgb, char* message) {
    jpeg_decompress_struct info;
    DecodeError error;
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnDecodeError;
    // Set before the first libjpeg call that can fail. OnDecodeError comes back here with 1, and
    // the jump runs no destructors, which is why this frame holds no C++ objects that need one.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    f.progressive = f.progressive || info.progressive_mode;
    f.width = static_cast<int>(info.image_width);
    f.height = static_cast<int>(info.image_height);
    f.components = info.num_components;
    f.densityUnit = info.density_unit;
    f.xDensity = info.X_density;
    if (info.quant_tbl_ptrs[0]) f.firstLuminanceQuant = info.quant_tbl_ptrs[0]->quantval[0];
    // Has to stand between these two calls: jpeg_read_header sets a default colour space, and
    // jpeg_start_decompress uses the choice.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // Rows are packed without padding. The buffer is stored through the caller's pointer, so the
    // caller can free it even when an error jumps out midway.
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    *rgb = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = *rgb + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::string TempFile(const char* name, const std::string& bytes) {
    const std::string path = MakeTempFolder() + "/" + name;
    WriteFile(path, bytes);
    return path;
}

}  // namespace

JpegFacts ReadJpegFacts(const std::string& bytes) {
    JpegFacts f;
    // The frame markers, up to the first scan.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8) {
        f.error = "no start-of-image marker";
        return f;
    }
    size_t at = 2;
    while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xC0) f.baseline = true;
        if (marker == 0xC2) f.progressive = true;
        // Compressed data follows the scan header, so segment lengths can no longer be followed.
        if (marker == 0xDA) break;
        // The length is big-endian and counts its own two bytes but not the marker: FF E0 00 10
        // advances by 18.
        at += 2 + ((static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]));
    }
    unsigned char* rgb = nullptr;
    char message[JMSG_LENGTH_MAX] = {};
    if (!Decode(bytes, f, &rgb, message)) {
        f.error = message;
        std::free(rgb);
        return f;
    }
    QImage img(f.width, f.height, QImage::Format_RGB32);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const unsigned char* p = rgb + (static_cast<size_t>(y) * f.width + x) * 3;
            img.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    std::free(rgb);
    f.image = img;
    f.ok = true;
    return f;
}

// The mean lies between 0 and 255, so the result for null or differently sized images is the worst
// score. In a 10 x 10 image, one pixel off by 30 in red gives 30 / 300 = 0.1.
double MeanAbsoluteError(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

static bool Near(QRgb p, QRgb rgb, int t) {
    return std::abs(qRed(p) - qRed(rgb)) <= t && std::abs(qGreen(p) - qGreen(rgb)) <= t &&
           std::abs(qBlue(p) - qBlue(rgb)) <= t;
}

// Clipping keeps pixel() inside the image, and a rectangle wholly outside gives false. QRect's
// right and bottom are the last pixels inside, hence the <= in the loops.
bool HasColourNear(const QImage& image, const QRect& rect, QRgb rgb, int tolerance) {
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Near(image.pixel(x, y), rgb, tolerance)) return true;
    return false;
}

int CountColourNear(const QImage& image, QRgb rgb, int tolerance) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), rgb, tolerance)) ++n;
    return n;
}

// Counts in 16-bit words, so word 1 is bytes 2 and 3; past the end it gives 0. The :: is needed
// because the member hides the free function.
int WmfRecord::I16(size_t word) const { return 2 * word + 1 < params.size() ? ::I16(params, 2 * word) : 0; }

int WmfFile::Count(unsigned function) const {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const WmfRecord& r) { return r.function == function; }));
}

// Finds a pen that was created, whether or not it was ever selected. The parameters are style,
// width as a point of two words, then colour at byte 6.
bool WmfFile::HasPen(int width, int colour, int style) const {
    for (const WmfRecord& r : records)
        if (r.function == 0x02FA && r.params.size() >= 10 && static_cast<int>(U16(r.params, 0)) == style &&
            I16(r.params, 2) == width && ColourRef(r.params, 6) == colour)
            return true;
    return false;
}

bool WmfFile::HasBrush(int colour) const {
    for (const WmfRecord& r : records)
        if (r.function == 0x02FC && r.params.size() >= 6 && U16(r.params, 0) == 0 && ColourRef(r.params, 2) == colour)
            return true;
    return false;
}

std::vector<WmfText> WmfFile::Texts() const {
    // The object table as a player keeps it: each new object in the lowest free slot.
    std::map<int, const WmfRecord*> table;
    // Points into records rather than the table, so it stays valid after its slot is deleted.
    const WmfRecord* font = nullptr;
    int textColour = 0;
    std::vector<WmfText> out;
    for (const WmfRecord& r : records) {
        switch (r.function) {
        // Objects other than fonts count too: each takes a slot, and leaving a kind out would
        // shift the numbers that later selections use.
        case 0x02FA: case 0x02FB: case 0x02FC: case 0x00F7: case 0x06FF: case 0x0142: case 0x01F9: {
            int i = 0;
            while (table.count(i)) ++i;
            table[i] = &r;
            break;
        }
        case 0x012D: {
            auto it = table.find(r.I16(0));
            if (it != table.end() && it->second->function == 0x02FB) font = it->second;
            break;
        }
        case 0x01F0: table.erase(r.I16(0)); break;
        case 0x0209: textColour = ColourRef(r.params, 0); break;
        case 0x0A32: {
            WmfText t;
            const size_t n = static_cast<size_t>(r.I16(2));
            const unsigned opts = static_cast<unsigned>(r.I16(3));
            // Either option bit puts a rectangle of four words before the string.
            size_t at = 8 + ((opts & 0x6) ? 8 : 0);
            if (at + n > r.params.size()) break;
            t.text = r.params.substr(at, n);
            t.y = r.I16(0);
            t.x = r.I16(1);
            // The string is padded to a whole word: 5 characters take 6 bytes, and 6 also take 6.
            at += (n + 1) & ~static_cast<size_t>(1);
            for (size_t i = 0; i < n && at + 2 * i + 1 < r.params.size(); ++i) t.advances.push_back(I16(r.params, at + 2 * i));
            t.colour = textColour;
            if (font && font->params.size() >= 18) {
                t.height = I16(font->params, 0);
                t.escapement = I16(font->params, 4);
                t.bold = I16(font->params, 8) >= 700;
                t.face = std::string(font->params.c_str() + 18);
            }
            out.push_back(t);
            break;
        }
        default: break;
        }
    }
    return out;
}

WmfFile ParseWmf(const std::string& b) {
    WmfFile f;
    if (b.size() < 40 || U32(b, 0) != 0x9AC6CDD7UL) {
        f.error = "no placeable header";
        return f;
    }
    f.boundsRight = I16(b, 10);
    f.boundsBottom = I16(b, 12);
    f.inch = static_cast<int>(U16(b, 14));
    // The checksum is the XOR of the first ten words, stored as the eleventh at byte 20.
    unsigned sum = 0;
    for (size_t i = 0; i < 10; ++i) sum ^= U16(b, 2 * i);
    f.checksumOk = sum == U16(b, 20);
    if (U16(b, 22) != 1 || U16(b, 24) != 9) {
        f.error = "no metafile header after the placeable one";
        return f;
    }
    // The size of the metafile proper (after the placeable record), in words.
    f.sizeWords = U32(b, 28);
    f.objects = static_cast<int>(U16(b, 32));
    size_t at = 40;
    while (at + 6 <= b.size()) {
        const size_t words = U32(b, at);
        // The size is in words and includes the three of size and function. A smaller value would
        // make the parameter length below wrap around, and zero would never advance.
        if (words < 3 || at + 2 * words > b.size()) {
            f.error = "a record runs past the end";
            return f;
        }
        WmfRecord r;
        r.function = U16(b, at + 4);
        r.params = b.substr(at + 6, 2 * words - 6);
        f.records.push_back(r);
        at += 2 * words;
        if (r.function == 0) break;
    }
    f.ok = !f.records.empty() && f.records.back().function == 0;
    if (!f.ok) f.error = "no end record";
    return f;
}

std::string RunProgram(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess p;
    p.start(program, arguments);
    // Also false when the program could not be started or runs longer than a minute.
    const bool finished = p.waitForFinished(60000);
    const bool good = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok) *ok = good;
    return good ? p.readAllStandardOutput().toStdString() : std::string();
}

QImage RenderWmf(const std::string& bytes, int width, int height) {
    const std::string in = TempFile("picture.wmf", bytes);
    const std::string out = in + ".png";
    bool ok = false;
    RunProgram(QStringLiteral("wmf2gd"),
               {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("--maxwidth=%1").arg(width),
                QStringLiteral("--maxheight=%1").arg(height), QStringLiteral("--maxpect"), QStringLiteral("-o"),
                QString::fromStdString(out), QString::fromStdString(in)},
               &ok);
    // The image can be smaller than asked for, since --maxpect keeps the aspect ratio.
    return ok ? QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32) : QImage();
}

std::string WmfToSvg(const std::string& bytes) {
    const std::string in = TempFile("picture.wmf", bytes);
    const std::string out = in + ".svg";
    bool ok = false;
    RunProgram(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), QString::fromStdString(out), QString::fromStdString(in)}, &ok);
    return ok ? ReadFile(out) : std::string();
}
