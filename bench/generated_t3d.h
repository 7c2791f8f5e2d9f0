#pragma once
// Large generated 3D diagrams for the benchmarks: two-phase bands over the
// composition triangle (see README.md).
#include "platform/textfile.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5f", v);
    return buf;
}

// Two-phase bands spread over the composition triangle, each a stack of
// sections of 40 tie-lines whose ends move a little from one level to the
// next. At the first start's mesh step a pair of levels of one band gives about
// 112 triangles.
platform::LineList Generate(int domains, int sections) {
    platform::LineList lines = {"<HEAD>", "A-B-C", "generated", "X K", "A 26.98", "B 63.55", "C 65.38", "500 1500"};
    for (int d = 0; d < domains; ++d) {
        lines.insert(lines.end(), {"<DOMAIN>", "BIPHASE", "LIQUID|S" + std::to_string(d)});
        const double offset = 0.05 + 0.8 * d / std::max(1, domains);
        for (int s = 0; s < sections; ++s) {
            const double t = static_cast<double>(s) / sections;
            lines.push_back(Number(500 + 1000 * (s + 0.5) / sections));
            for (int i = 0; i < 40; ++i) {
                const double u = i / 39.0;
                const double a = 0.15 + 0.6 * u;
                const double b1 = (1 - a) * (offset + 0.05 * t) * 0.9, b2 = b1 + 0.05 * (1 - a);
                lines.push_back(Number(a) + " " + Number(b1) + " " + Number(1 - a - b1) + " " + Number(a) + " " +
                                Number(b2) + " " + Number(1 - a - b2));
            }
        }
        lines.push_back("</DOMAIN>");
    }
    return lines;
}

struct Sizes {
    int domains, sections;
};

Sizes SizesFor(long triangles) {
    if (triangles <= 20000) return {10, 10};
    if (triangles <= 200000) return {20, 45};
    return {100, 90};
}

}  // namespace
