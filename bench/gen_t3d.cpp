// gen_t3d TRIANGLES OUT.t3d: writes the generated 3D diagram the 3D benchmarks
// use (two-phase bands over the composition triangle) sized for about that
// many surface triangles at the first start's mesh step, as a file.
#include "generated_t3d.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_t3d TRIANGLES OUT.t3d\n");
        return 2;
    }
    const Sizes s = SizesFor(std::atol(argv[1]));
    const platform::LineList lines = Generate(s.domains, s.sections);
    std::ofstream out(argv[2], std::ios::binary);
    for (const std::string_view line : lines) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.write("\r\n", 2);
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "gen_t3d: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
