#pragma once
// Reading back what the output commands write, independently of the code that
// wrote it: JPEG files through libjpeg's decoder, metafiles record by record
// and through the wmf2gd and wmf2svg players, PDF files through pdfinfo and
// pdftoppm.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct JpegFacts {
    bool ok = false;
    std::string error;
    bool baseline = false;     // a SOF0 frame
    bool progressive = false;  // a SOF2 frame, or the decoder says so
    int width = 0, height = 0, components = 0;
    int densityUnit = 0, xDensity = 0;
    int firstLuminanceQuant = 0;
    QImage image;  // decoded
};
JpegFacts ReadJpegFacts(const std::string& bytes);

// Mean of |a - b| over the colour channels of two images of one size (255 when
// the sizes differ).
double MeanAbsoluteError(const QImage& a, const QImage& b);

// A pixel of about `rgb` (each channel within `tolerance`) inside the rectangle.
bool HasColourNear(const QImage& image, const QRect& rect, QRgb rgb, int tolerance = 40);
int CountColourNear(const QImage& image, QRgb rgb, int tolerance = 40);

struct WmfRecord {
    unsigned function = 0;
    std::string params;
    int I16(size_t word) const;
};

struct WmfText {
    std::string text;
    int x = 0, y = 0;  // where it starts, on its base line
    std::vector<int> advances;
    int escapement = 0;
    bool bold = false;
    int height = 0;
    std::string face;
    int colour = 0;  // 0x00BBGGRR
};

struct WmfFile {
    bool ok = false;
    std::string error;
    int boundsRight = 0, boundsBottom = 0, inch = 0;
    bool checksumOk = false;
    size_t sizeWords = 0;
    int objects = 0;
    std::vector<WmfRecord> records;

    int Count(unsigned function) const;
    // A pen or brush made with these values (colour 0x00BBGGRR).
    bool HasPen(int width, int colour, int style) const;
    bool HasBrush(int colour) const;
    // The texts in drawing order, with the font and colour selected for each.
    std::vector<WmfText> Texts() const;
};
WmfFile ParseWmf(const std::string& bytes);

// The metafile drawn by wmf2gd at width x height (null when the player fails).
QImage RenderWmf(const std::string& bytes, int width, int height);
// The metafile as wmf2svg writes it ("" when the player fails).
std::string WmfToSvg(const std::string& bytes);

// Runs a program to its end; its standard output, or "" when it failed.
std::string RunProgram(const QString& program, const QStringList& arguments, bool* ok = nullptr);
