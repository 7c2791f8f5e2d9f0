// bench_biblio [AUTHORS...]: a binary diagram of AUTHORS bibliography entries
// (keys "A1", "A2", ...; 1000 to 64000 by default) and four point lines per
// author, written in memory, then read by the .bin reader (best of three).
// Prints the read time and the time per author: near-constant per author as
// the count grows means the matching of points to authors is near-linear.
#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/bin_reader.h"
#include "diagram2d/dialog_stores.h"
#include "platform/textfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Text(int authors) {
    std::string t = "<HEAD>\nA-B\nbibliography\nX K\nA 1\nB 1\n</HEAD>\n<BIBLIO>\n";
    for (int a = 1; a <= authors; ++a)
        t += "A" + std::to_string(a) + " Author" + std::to_string(a) + "\nx\nlabel\nreference\n";
    t += "</BIBLIO>\n<PTS>\n";
    for (int k = 0; k < 4; ++k)
        for (int a = 1; a <= authors; ++a)
            t += "A" + std::to_string(a) + " " + std::to_string(500 + k) + " 0." + std::to_string(a % 10) + "\n";
    return t + "</PTS>\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 4000, 16000, 64000};
    for (int n : counts) {
        const std::string text = Text(n);
        double best = 1e9;
        size_t curves = 0;
        for (int run = 0; run < 3; ++run) {
            platform::LineList lines = platform::SplitLines(text);
            TDiagramGraph graph(1024, 768);
            TableElementStore table;
            PointsStore store;
            double masses[3] = {1, 1, 1};
            BinReadOutcome outcome;
            const auto t0 = std::chrono::steady_clock::now();
            if (!ReadBinLines(lines, graph, masses, table, store, outcome)) {
                std::fprintf(stderr, "bench_biblio: the file of %d authors was not read\n", n);
                return 1;
            }
            const auto t1 = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
            curves = graph.Curves.size();
        }
        std::printf("%6d authors, %zu curves: read %.0f ms, %.2f us per author\n", n, curves, best * 1000,
                    best * 1e6 / n);
    }
    return 0;
}
