// Build-time tool: draws the 16- and 32-pixel tool pictures from their SVGs,
// as the program would at start, and writes them as a C++ table (the program's
// start then copies pixels instead of reading and drawing forty SVGs).
// Usage: make_tool_pictures OUT.cpp
#include "shell/image_lists.h"

#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tool_pictures OUT.cpp\n");
        return 2;
    }
    // The same raster drawing as in the program, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    std::string present, pictures;
    for (int i = 0; i < kToolImageCount; ++i) {
        const QString path = ToolImagePath(i);
        QSvgRenderer svg;
        const bool has = QFile::exists(path) && svg.load(path) && svg.isValid();
        present += has ? "true," : "false,";
        pictures += "{";
        if (has) {
            for (int size : kPrerenderedSizes) {
                const QImage image = RenderToolImage(svg, size);
                for (int y = 0; y < size; ++y) {
                    const auto* row = reinterpret_cast<const unsigned int*>(image.constScanLine(y));
                    for (int x = 0; x < size; ++x) {
                        char value[16];
                        std::snprintf(value, sizeof value, "0x%x,", row[x]);
                        pictures += value;
                    }
                }
                pictures += "\n";
            }
        }
        pictures += "},\n";
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_tool_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    const std::string text = "// Written by make_tool_pictures from resources/icons: not to be edited.\n"
                             "#include \"shell/image_lists.h\"\n\n"
                             "const bool kPrerenderedPresent[kToolImageCount] = {" + present + "};\n\n"
                             "const unsigned int kPrerenderedPictures[kToolImageCount][kPrerenderedPixels] = {\n" +
                             pictures + "};\n";
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !out.flush()) {
        std::fprintf(stderr, "make_tool_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
