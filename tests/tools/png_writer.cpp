#include "tools/png_writer.h"

#include "platform/parallel.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace {

// Rows of a band: enough to keep a core busy, few enough for every core to get some.
constexpr int kBandRows = 32;
// The deflate window, as a power of two.
constexpr int kWindowBits = 9;

int BandCount(int height) { return (height + kBandRows - 1) / kBandRows; }

// One band's colours in the order they first come in it, at most 257 (one
// more than a palette holds says it does not fit).
std::vector<QRgb> BandColours(const QImage& image, int y0, int y1) {
    std::vector<QRgb> colours;
    QSet<QRgb> seen;
    for (int y = y0; y < y1; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb last = 0;
        bool any = false;
        for (int x = 0; x < image.width(); ++x) {
            if (any && in[x] == last) continue;
            last = in[x];
            any = true;
            if (seen.contains(last)) continue;
            seen.insert(last);
            colours.push_back(last);
            if (colours.size() > 256) return colours;
        }
    }
    return colours;
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A band of rows as PNG scanlines (each a filter byte, 0: none, then its
// pixels), compressed as part of one deflate stream: every band but the last
// ends on a byte boundary (a sync flush), the last ends the stream. Run-length
// matching looks back one byte only, so a band compressed alone loses nothing
// of the text before it that the stream would have used.
struct Band {
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    uLong length = 0;
    bool ok = false;
};

void CompressBand(const QImage& image, int y0, int y1, bool last, Band& band) {
    z_stream zs{};
    // Run-length matching reaches back one byte: the smallest window (512
    // bytes) serves, and each band's compressor holds a few tens of kilobytes
    // instead of a quarter of a megabyte.
    if (deflateInit2(&zs, 1, Z_DEFLATED, -kWindowBits, 6, Z_RLE) != Z_OK) return;
    std::vector<unsigned char>& out = band.deflated;
    out.resize(4096);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    band.adler = adler32(0, nullptr, 0);
    // Hands bytes to the compressor (none with the band's last flush), giving
    // it more room whenever it fills what it has.
    auto feed = [&](const unsigned char* data, size_t n, int flush) {
        zs.next_in = const_cast<Bytef*>(data);
        zs.avail_in = static_cast<uInt>(n);
        if (n > 0) {
            band.adler = adler32(band.adler, data, static_cast<uInt>(n));
            band.length += static_cast<uLong>(n);
        }
        for (;;) {
            const int r = deflate(&zs, flush);
            if (r == Z_STREAM_ERROR) return false;
            if (flush == Z_FINISH ? r == Z_STREAM_END
                                  : zs.avail_in == 0 && (flush == Z_NO_FLUSH || zs.avail_out > 0))
                return true;
            if (r == Z_BUF_ERROR && zs.avail_out > 0) return false;
            const size_t used = zs.total_out;
            out.resize(out.size() * 2);
            zs.next_out = out.data() + used;
            zs.avail_out = static_cast<uInt>(out.size() - used);
        }
    };
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int width = image.width();
    std::vector<unsigned char> rgb(indexed ? 0 : static_cast<size_t>(width) * 3);
    static const unsigned char noFilter = 0;
    bool ok = true;
    for (int y = y0; y < y1 && ok; ++y) {
        const uchar* line = image.constScanLine(y);
        ok = feed(&noFilter, 1, Z_NO_FLUSH);
        if (indexed) {
            ok = ok && feed(line, static_cast<size_t>(width), Z_NO_FLUSH);
        } else {
            const QRgb* in = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < width; ++x) {
                rgb[3 * x] = static_cast<unsigned char>(qRed(in[x]));
                rgb[3 * x + 1] = static_cast<unsigned char>(qGreen(in[x]));
                rgb[3 * x + 2] = static_cast<unsigned char>(qBlue(in[x]));
            }
            ok = ok && feed(rgb.data(), rgb.size(), Z_NO_FLUSH);
        }
    }
    band.ok = ok && feed(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
}

// A PNG chunk: its length, its type and data, and the CRC of both.
bool WriteChunk(std::FILE* file, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> head;
    PutBigEndian(head, static_cast<std::uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<unsigned char> tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size()) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

}  // namespace

QImage WithPalette(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) return QImage();
    const int height = image.height(), width = image.width();
    const int bands = BandCount(height);
    std::vector<std::vector<QRgb>> found(static_cast<size_t>(bands));
    platform::ParallelFor(static_cast<size_t>(bands), [&](size_t b) {
        const int y0 = static_cast<int>(b) * kBandRows;
        found[b] = BandColours(image, y0, std::min(height, y0 + kBandRows));
    });
    // The bands' colours in band order: each colour where it first comes in
    // the picture, as one pass over all its rows finds them.
    QHash<QRgb, int> index;
    QList<QRgb> table;
    for (const std::vector<QRgb>& colours : found)
        for (QRgb c : colours) {
            if (index.contains(c)) continue;
            if (table.size() == 256) return QImage();
            index.insert(c, static_cast<int>(table.size()));
            table.push_back(c);
        }
    QImage out(image.size(), QImage::Format_Indexed8);
    if (out.isNull()) return QImage();
    const QHash<QRgb, int>& lookup = index;
    platform::ParallelFor(static_cast<size_t>(bands), [&](size_t b) {
        const int y0 = static_cast<int>(b) * kBandRows;
        for (int y = y0; y < std::min(height, y0 + kBandRows); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* row = out.scanLine(y);
            QRgb last = 0;
            int lastIndex = -1;
            for (int x = 0; x < width; ++x) {
                if (lastIndex < 0 || in[x] != last) {
                    last = in[x];
                    lastIndex = lookup.value(last);
                }
                row[x] = static_cast<uchar>(lastIndex);
            }
        }
    });
    out.setColorTable(table);
    return out;
}

bool WritePng(const QImage& image, const QString& path) {
    const bool indexed = image.format() == QImage::Format_Indexed8;
    if ((!indexed && image.format() != QImage::Format_RGB32) || image.isNull()) return false;
    const int width = image.width(), height = image.height();
    const int bands = BandCount(height);
    std::vector<Band> done(static_cast<size_t>(bands));
    platform::ParallelFor(static_cast<size_t>(bands), [&](size_t b) {
        const int y0 = static_cast<int>(b) * kBandRows;
        CompressBand(image, y0, std::min(height, y0 + kBandRows), static_cast<int>(b) == bands - 1, done[b]);
    });
    // The zlib stream: its header (deflate and the window's size, then the
    // check bits that make the two bytes a multiple of 31; fastest level), the
    // bands in order, the Adler-32 of every scanline byte.
    const unsigned cmf = static_cast<unsigned>((kWindowBits - 8) << 4 | 8);
    std::vector<unsigned char> idat = {static_cast<unsigned char>(cmf),
                                       static_cast<unsigned char>(31 - (cmf << 8) % 31)};
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : done) {
        if (!band.ok) return false;
        idat.insert(idat.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    PutBigEndian(idat, static_cast<std::uint32_t>(adler));

    std::vector<unsigned char> ihdr;
    PutBigEndian(ihdr, static_cast<std::uint32_t>(width));
    PutBigEndian(ihdr, static_cast<std::uint32_t>(height));
    // 8 bits a sample; a palette (3) or RGB (2); deflate, the basic filters, no interlace.
    ihdr.insert(ihdr.end(), {8, static_cast<unsigned char>(indexed ? 3 : 2), 0, 0, 0});
    std::vector<unsigned char> plte;
    if (indexed)
        for (QRgb c : image.colorTable())
            plte.insert(plte.end(), {static_cast<unsigned char>(qRed(c)), static_cast<unsigned char>(qGreen(c)),
                                     static_cast<unsigned char>(qBlue(c))});

    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    bool ok = std::fwrite(signature, 1, sizeof signature, file) == sizeof signature && WriteChunk(file, "IHDR", ihdr) &&
              (!indexed || WriteChunk(file, "PLTE", plte)) && WriteChunk(file, "IDAT", idat) &&
              WriteChunk(file, "IEND", {});
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
