/*
 * Parses a phase-transition line list in one forward pass, filling the graph and the table store
 * side by side. Comments are stripped first, then the header supplies titles, unit and count, and
 * then each phase block becomes a curve. The display copy is made last, once the curves hold their
 * points.
 */
#include "diagram2d/pha_reader.h"

#include "diagram2d/TDiagramGraph.h"
#include "diagram2d/dialog_stores.h"
#include "diagram2d/tagged_text.h"
#include "platform/colors.h"
#include "platform/exceptions.h"
#include "platform/utiles.h"

#include <climits>

using platform::LineList;
using tagged::npos;

namespace {

// The number of positions: a decimal integer with an optional sign. The
// platform's integer reading would also take "$1F" and "0x1F".
int ReadCount(const std::string& line) {
    const std::string t = TrimText(line);
    const bool negative = !t.empty() && t[0] == '-';
    size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    const size_t digits = i;
    long long v = 0;
    // Stops once v passes INT_MAX + 1, so v cannot overflow on a long digit string; the digits
    // left over then fail the i != t.size() test. The extra 1 lets "-2147483648" through.
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && v <= INT_MAX + 1LL; ++i) v = v * 10 + (t[i] - '0');
    if (negative) v = -v;
    if (i == digits || i != t.size() || v > INT_MAX || v < INT_MIN)
        throw platform::EConvertError("'" + t + "' is not a valid integer value");
    return static_cast<int>(v);
}

void ReadUnit(const std::string& line, TDiagramGraph& g, TableElementStore& table) {
    const std::string u = UpperText(TrimText(line));
    struct Unit {
        const char* word;
        const char* title;
    };
    // The position in this table is the unit index stored below. The literals are split after \xB0
    // because C and F are hex digits and would be read as part of the escape.
    static const Unit kUnits[] = {{"K", "T/K - Temperature"},
                                  {"C", "t/\xB0" "C - Temperature"},
                                  {"F", "t/\xB0" "F Temperature"}};
    // Fallback title when no letter matches; the unit indices are then not assigned here.
    g.SetText(3, "T/K - Temperature", false);
    for (int k = 0; k < 3; ++k) {
        // Matches the letter anywhere, in the order K, C, F: "Fahrenheit" holds neither K nor C,
        // so it gives 2.
        if (u.find(kUnits[k].word) == std::string::npos) continue;
        g.TemperatureUnit = k;
        table.UniteTempTransitionIndex = k;
        g.SetText(3, kUnits[k].title, false);
        break;
    }
    TransitionUnitChange(table);
}

}  // namespace

bool ReadPhaLines(LineList& lines, TDiagramGraph& g, TableElementStore& table) {
    StartRead(g, true, " ", "");
    table.TransitionLineNames.clear();

    tagged::StripComments(lines);

    // The header: title, comment, unit, number of positions.
    const size_t head = tagged::FindLine(lines, "<HEAD>");
    if (head == npos || head + 4 >= lines.size()) return false;
    g.SetText(0, std::string(lines[head + 1]), false);
    table.TitreTransition = lines[head + 1];
    g.SetText(1, std::string(lines[head + 2]), false);
    table.CommentTransition = lines[head + 2];
    ReadUnit(std::string(lines[head + 3]), g, table);
    const int count = ReadCount(std::string(lines[head + 4]));
    // A count of 3 gives 2; the test avoids overflow in INT_MIN - 1. The count does not limit the
    // block loop below.
    g.LastPhaseIndex = count > INT_MIN ? count - 1 : INT_MIN;

    // One line curve per phase block; the blocks follow each other directly.
    // A number a data line lacks keeps the one read before it.
    double v[2] = {0, 0};
    size_t i = tagged::FindLine(lines, "<PHASE>");
    // npos must be tested first, since npos + 1 wraps to 0.
    while (i != npos && i + 1 < lines.size() && tagged::Contains(lines[i], "<PHASE>")) {
        const std::string name(lines[i + 1]);
        table.TransitionLineNames.push_back(name);
        const int curve = g.AddCurve(ckLine, false, true, name);
        g.SetCurveLineStyle(curve, true, 1, 0, platform::clBlack);
        size_t j = i + 2;
        for (; j < lines.size() && !tagged::Contains(lines[j], "</PHASE>"); ++j) {
            // The second number is passed first: "1200 3" adds (3, 1200).
            tagged::ScanDoubles(lines[j], v, 2);
            g.AddCurvePoint(v[1], v[0], curve);
        }
        // Steps past </PHASE>; any other line than <PHASE> there ends the reading. Without a
        // closing tag i passes the end and the loop stops.
        i = j + 1;
    }

    g.MakeDisplayCopy();
    return true;
}
