// gen_bin POINTS OUT.bin [OUT.dat]: writes a large binary diagram shaped like a
// computed one: most points on the boundaries of two-phase lenses (BI blocks,
// two curves each), a few one-phase outlines, three-phase lines and two
// authors' point sets. OUT.dat, when given, holds the curves the diagram shows
// (not the authors' points) as plain "x T" columns, one block per curve, for
// plotting programs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Curve {
    std::vector<std::pair<double, double>> pts;  // (x, T)
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_bin POINTS OUT.bin [OUT.dat]\n");
        return 2;
    }
    const long total = std::atol(argv[1]);
    FILE* bin = std::fopen(argv[2], "wb");
    if (!bin || total < 100) {
        std::fprintf(stderr, "gen_bin: cannot write %s (or too few points)\n", argv[2]);
        return 1;
    }
    std::vector<Curve> curves;
    std::fprintf(bin, "# generated binary diagram, %ld points\r\n<HEAD>\r\nA-B\r\nGenerated diagram\r\nX K\r\n"
                      "A 58.69\r\nB 26.98\r\n</HEAD>\r\n<LEGEND>\r\ng 1500 0.5 LIQUID\r\n</LEGEND>\r\n", total);
    const int lenses = 16;
    const long biLines = total * 90 / 100 / 2 / lenses;   // two points a line
    const long monoLines = total * 4 / 100 / 2 / 4;
    const long ptsPerAuthor = total * 6 / 100 / 2;
    // Two-phase lenses side by side, each between a higher and a lower temperature.
    for (int k = 0; k < lenses; ++k) {
        const double x0 = static_cast<double>(k) / lenses, x1 = static_cast<double>(k + 1) / lenses;
        const double thi = 1600 - 40.0 * k, tlo = 700 + 25.0 * (k % 5);
        std::fprintf(bin, "<DOMAIN>\r\nBI\r\nPHASE%d+PHASE%d\r\n", k, k + 1);
        Curve a, b;
        for (long i = 0; i < biLines; ++i) {
            const double t = static_cast<double>(i) / (biLines - 1);
            const double T = thi + (tlo - thi) * t;
            const double bulge = std::sin(M_PI * t) * (x1 - x0) * 0.45;
            const double xa = x0 + (x1 - x0) * t - bulge * 0.3, xb = x0 + (x1 - x0) * t + bulge;
            std::fprintf(bin, "%.3f %.7f %.7f\r\n", T, xa, xb);
            a.pts.emplace_back(xa, T);
            b.pts.emplace_back(xb, T);
        }
        std::fprintf(bin, "</DOMAIN>\r\n");
        curves.push_back(std::move(a));
        curves.push_back(std::move(b));
    }
    // One-phase outlines.
    for (int k = 0; k < 4; ++k) {
        std::fprintf(bin, "<DOMAIN>\r\nMONO\r\nPHASE_M%d\r\n", k);
        Curve c;
        for (long i = 0; i < monoLines; ++i) {
            const double x = 0.1 + 0.2 * k + 0.05 * static_cast<double>(i) / monoLines;
            const double t1 = 500 + 10 * std::sin(i * 0.01), t2 = 650 + 10 * std::cos(i * 0.01);
            std::fprintf(bin, "%.3f %.3f %.7f\r\n", t1, t2, x);
            c.pts.emplace_back(x, t1);
            c.pts.emplace_back(x, t2);
        }
        std::fprintf(bin, "</DOMAIN>\r\n");
        curves.push_back(std::move(c));
    }
    // Three-phase lines.
    for (int k = 0; k < 4; ++k) {
        const double T = 900 + 50.0 * k, xa = 0.2 * k + 0.05, xb = xa + 0.07, xc = xa + 0.15;
        std::fprintf(bin, "<DOMAIN>\r\nTRI\r\nPHASE%d+PHASE%d+PHASE%d\r\n%.3f %.6f %.6f %.6f\r\n</DOMAIN>\r\n", k, k + 1,
                     k + 2, T, xa, xb, xc);
        curves.push_back(Curve{{{xa, T}, {xb, T}, {xc, T}}});
    }
    // Two authors' points: the diagram does not show them until the user picks
    // them in the points dialog, so the plain columns leave them out.
    std::fprintf(bin, "<BIBLIO>\r\nAU1 First\r\n-\r\nFirst author\r\nJournal one\r\nAU2 Second\r\n-\r\nSecond author\r\n"
                      "Journal two\r\n</BIBLIO>\r\n<PTS>\r\n");
    for (int a = 0; a < 2; ++a) {
        for (long i = 0; i < ptsPerAuthor; ++i) {
            const double x = std::fmod(i * 0.618034 + a * 0.3, 1.0);
            const double T = 800 + 600 * std::fmod(i * 0.414214, 1.0);
            std::fprintf(bin, "AU%d %.2f %.5f\r\n", a + 1, T, x);
        }
    }
    std::fprintf(bin, "</PTS>\r\n");
    std::fclose(bin);
    if (argc > 3) {
        FILE* dat = std::fopen(argv[3], "wb");
        if (!dat) return 1;
        for (const Curve& c : curves) {
            for (const auto& p : c.pts) std::fprintf(dat, "%.7f %.3f\n", p.first, p.second);
            std::fprintf(dat, "\n\n");
        }
        std::fclose(dat);
    }
    return 0;
}
