// Reads a large generated .t3d file: 40 two-phase domains of 60 sections of 400
// tie-lines and 40 three-phase domains of 60 sections (about a million lines),
// plus 20000 experimental points. Prints the time of the read alone.
//   bench_read_t3d [repeats]
#include "diagram3d/read_t3d.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Six decimals, so 0.4 becomes "0.400000". The coordinates made here lie between 0 and 1 and fit
// the buffer easily.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// Builds the whole file in memory, so no disk time enters the measurement. A two-phase domain
// takes 3 + 60 * 401 + 1 = 24064 lines and a three-phase one 3 + 60 * 4 + 1 = 244. With 8 header
// lines and 20002 for the points, the total is 992330.
platform::LineList MakeFile() {
    platform::LineList lines = {"<HEAD>", "A-B-C", "generated", "X K", "A 10", "B 20", "C 30", "500 1500"};
    for (int d = 0; d < 40; ++d) {
        lines.insert(lines.end(), {"<DOMAIN>", "BIPHASE", "L|S" + std::to_string(d)});
        for (int s = 0; s < 60; ++s) {
            // Levels run from 500 to 500 + 16 * 59 = 1444, inside the header's 500 to 1500.
            lines.push_back(std::to_string(500 + 16 * s));
            for (int i = 0; i < 400; ++i) {
                // Each end's three fractions sum to 1: at i = 399 the first end is 0.15 0.5 0.35.
                // The second end depends on d alone, so a section's tie-lines fan out from one
                // point.
                const double u = 0.5 * i / 399.0, w = 0.01 * d;
                lines.push_back(Number(0.4 - u / 2) + " " + Number(u) + " " + Number(0.6 - u / 2) + " " +
                                Number(0.9 - w) + " " + Number(w) + " " + Number(0.1));
            }
        }
        lines.push_back("</DOMAIN>");
        lines.insert(lines.end(), {"<DOMAIN>", "TRIPHASE", "L|S|T" + std::to_string(d)});
        for (int s = 0; s < 60; ++s) {
            lines.push_back(std::to_string(500 + 16 * s));
            lines.insert(lines.end(), {"0.8 0.1 0.1 0 0 0", "0.1 0.8 0.1 0 0 0", "0.1 0.1 0.8 0 0 0"});
        }
        lines.push_back("</DOMAIN>");
    }
    lines.push_back("<PTS>");
    for (int i = 0; i < 20000; ++i)
        lines.push_back("AUTHOR" + std::to_string(i % 50) + " 0.2 0.3 0.5 " + std::to_string(600 + i % 800));
    lines.push_back("</PTS>");
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 3;
    const platform::LineList file = MakeFile();
    std::printf("%zu lines\n", file.size());
    for (int r = 0; r < repeats; ++r) {
        ternaire3D model;
        // The reader consumes its lines, so each pass gets its own copy, made before the clock
        // starts.
        platform::LineList lines = file;
        const auto start = std::chrono::steady_clock::now();
        ReadT3DLines(false, std::move(lines), model);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("read: %.1f ms, %zu domains, %zu points\n", ms, model.Domains.size(),
                    model.GetExpPoints().size());
    }
    return 0;
}
