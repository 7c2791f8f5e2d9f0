#include "diagram2d/luk_reader.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/calc_results.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/tagged_text.h"
#include "platform/utiles.h"

#include <vector>

using platform::LineList;

bool ReadLukBinaryLines(const LineList& lines, TDiagramGraph& g, double molarMass[3], TableElementStore& table) {
    StartRead(g, true, " ", "x - Mole fraction");
    if (lines.empty()) return true;

    // Line 0: system, a word and an integer not used, the two molar masses
    // (1, as the model's own, when the line does not give them).
    std::string system, unusedWord;
    int unused = 0;
    double masses[2] = {1, 1};
    tagged::Scanner head(lines[0]);
    if (head.Word(system) && head.Word(unusedWord) && head.Int(unused) && head.Double(masses[0]))
        head.Double(masses[1]);
    g.SetText(0, system, false);
    results::SetComponentNames(g, system, 2);
    table.LabelSysteme = system;
    molarMass[0] = masses[0];
    molarMass[1] = masses[1];

    // The legend, upper-cased, up to the first line holding "FIN"; the records
    // start at that line (which reads as no header), else at line 1.
    size_t i = 1;
    if (lines.size() > 1 && tagged::Contains(lines[1], "LEGEND")) {
        for (i = 2; i < lines.size(); ++i) {
            const std::string label = TrimText(UpperText(lines[i]));
            if (tagged::Contains(label, "FIN")) break;
            g.Labels.push_back(label);
        }
    }

    // The records. Point lines lacking a number keep the one of the point line
    // before them.
    double x = 0, t = 0;
    while (i < lines.size()) {
        const results::RecordHeader h = results::ReadRecordHeader(std::string(lines[i++]));
        if (h.count < 1) continue;
        const int curve = g.AddCurve(h.type, false, true, "");
        if (h.type < ckOnePhase || h.type > ckLine) continue;  // its lines read as further records
        results::ReadPointRecord(lines, i, h, curve, g, x, t);
    }

    g.SortCurvesByKind();
    return true;
}
