/*
 * Turns the text lines of calculation results into component names, curve points and table lines
 * of a diagram. A record takes two steps: its header gives a count and a type, then the point
 * reader consumes that many lines and leaves the caller's index after them. The type decides
 * whether points go to the curve or to the transition table.
 */
#include "diagram2d/calc_results.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/tagged_text.h"
#include "platform/numbers.h"
#include "platform/utiles.h"

namespace results {

std::string SystemWord(const platform::LineList& lines) {
    std::string word;
    if (!lines.empty()) tagged::Words(lines[0], &word, 1);
    return word;
}

int SystemDashCount(const platform::LineList& lines) { return CountChar(SystemWord(lines), '-'); }

void SetComponentNames(TDiagramGraph& g, const std::string& system, int count) {
    for (int k = 0; k < count; ++k) {
        const std::string f = FieldAt(system, k + 1, "-");
        // A skipped field leaves the name already in its slot; FieldAt counts from 1, Names from
        // 0.
        if (f.find("RIEN") == std::string::npos) g.Names[k] = f;
    }
}

RecordHeader ReadRecordHeader(const std::string& line) {
    RecordHeader h;
    const std::string trimmed = TrimText(line);
    tagged::Scanner s(trimmed);
    int unused = 0;
    // Stops at the first number that fails: "1 12 0 3" gives count 12 and type 3, "1 12" leaves
    // type 0.
    if (s.Int(unused) && s.Int(h.count) && s.Int(unused)) s.Int(h.type);
    return h;
}

void ReadPointLine(const std::string& line, double& x, double& t) {
    const std::string trimmed = TrimText(line);
    tagged::Scanner s(trimmed);
    if (s.Double(x)) s.Double(t);
}

void ReadPointRecord(const platform::LineList& lines, size_t& i, const RecordHeader& h, int curve, TDiagramGraph& g,
                     double& x, double& t) {
    std::vector<double> compositions;
    double first = 0;
    // A zero or negative count consumes no line.
    for (int k = 0; k < h.count && i < lines.size(); ++k) {
        ReadPointLine(std::string(lines[i++]), x, t);
        if (h.type == ckLine) {
            AddTransition(g, t, x);
            continue;
        }
        g.AddCurvePoint(x, t, curve);
        // The reaction line shows the first point's t, even when later points differ.
        if (k == 0) first = t;
        compositions.push_back(x);
    }
    if (h.type == ckThreePhase && !compositions.empty()) AddReaction(g, first, compositions);
}

void AddReaction(TDiagramGraph& g, double t, const std::vector<double>& compositions) {
    if (g.Reactions.empty()) g.Reactions.push_back("THREE-PHASE REACTIONS");
    std::string line = platform::Format("%7.2lf  ", t);
    for (double x : compositions) line += platform::Format("%6.3lf  ", x);
    g.Reactions.push_back(line);
}

void AddTransition(TDiagramGraph& g, double t, double x) {
    if (g.Transitions.empty()) g.Transitions.push_back("TRANSITIONS");
    g.Transitions.push_back(platform::Format("%7.2lf  ", t) + platform::Format("%6.3lf  ", x));
}

}  // namespace results
