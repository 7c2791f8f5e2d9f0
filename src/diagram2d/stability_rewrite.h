#pragma once
// The stability rewrite of a .bin file marked "STABLE", without windows.
//
// A marked file lists, as BI domains, the boundaries of every two-phase
// equilibrium a calculation found, stable or not. The rewrite turns its line
// list into the stable diagram alone: the two-phase domains cut down to where
// they are stable, three-phase lines where two of them meet, and a legend. It
// works in steps, each rewriting the line list, which the .bin reader then reads
// again into the model, so that every step sees the curves the previous one left.
//
// Pairs: after the first rewrite every curve belongs to a BI block, so pair k is
// curves 2k and 2k+1; a pair's name is "<phase of curve 2k>|<phase of curve 2k+1>".
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagram2d/TDiagramGraph.h"
#include "platform/textfile.h"

// A key point: composition and temperature (kelvin). Lists are ordered by temperature.
struct UnPoint_2d {
    double x = 0;
    double y = 0;
};
using KeyPointList = std::vector<UnPoint_2d>;

// One tie-line and one three-phase line (x1 <= x2 <= x3).
struct Conode {
    double T = 0, x1 = 0, x2 = 0;
};
struct Trinode {
    double T = 0, x1 = 0, x2 = 0, x3 = 0;
};
using PieceEnds = std::vector<std::array<Conode, 2>>;  // first and last tie-line of each piece

// The answer of the equilibrium lookup: the two phases of the stable two-phase
// equilibrium at a probe and their compositions; -1 in x1 or x2 when there is none.
struct NomEquilibre {
    std::string phase1, phase2;
    double x1 = -1, x2 = -1;
};
using EquilibriumLookup = std::function<NomEquilibre(double x, double T)>;

// What can answer the lookup.
class EquilibriumEngine {
public:
    virtual ~EquilibriumEngine() = default;
    virtual NomEquilibre FindEquilibrium(double x, double T) const = 0;
};

// The default engine. A marked file lists every two-phase equilibrium, so the
// stable one, a common tangent of the lower convex hull, shows in the
// compositions alone. At T each pair crossed by T gives a candidate tie-line
// (linear between the file's tie-lines); a phase whose tangents cross (the
// highest composition where it is on the right above the lowest where it is on
// the left) is absent; a candidate is stable when it holds the innermost
// composition of both its phases, both present, and holds no other stable
// candidate (hull segments never nest: a tie-line from a pure solid to a
// pure solid that still spans a liquid field is not stable).
class TieLineEngine : public EquilibriumEngine {
public:
    // Copies the BI pairs of the model as they stand.
    explicit TieLineEngine(const TDiagramGraph& graph);
    NomEquilibre FindEquilibrium(double x, double T) const override;

    struct TieLine {
        std::string left, right;  // the phases at the lower and the higher composition
        double xl = 0, xr = 0;
    };
    std::vector<TieLine> Candidates(double T) const;
    std::vector<TieLine> StableTieLines(double T) const;

private:
    struct Pair {
        std::string left, right;  // halves of the pair's name: first curve's phase, second's
        std::vector<double> t, xa, xb;
        int order = 0;  // 1 temperatures never fall, -1 never rise, 0 neither
    };
    std::vector<Pair> pairs_;
    // The stable tie-lines of the last temperature asked: the probes of one
    // band all come at one temperature.
    mutable bool cached_ = false;
    mutable double cachedT_ = 0;
    mutable std::vector<TieLine> cachedStable_;
};

// One call of the lookup during the probing, with its answer and whether it was kept.
struct StabilityProbe {
    double x = 0, t = 0;
    NomEquilibre answer;
    bool accepted = false;
};
// What one road did: the first rewrite, the key points and every probe.
struct StabilityRecord {
    platform::LineList firstRewrite;
    KeyPointList keys;
    std::vector<StabilityProbe> probes;
};

// The rewrite's functions on the line list of the current file and the model read from it.
class TStabilityRewrite {
public:
    TStabilityRewrite(platform::LineList& fileLines, TDiagramGraph& graph);

    // ---- the steps ----
    // The first rewrite: "STABLE", the header, then each BI pair as one block
    // when its first boundary is monotone in temperature, else cut into monotone
    // pieces at its turning points. Other blocks are dropped.
    platform::LineList RewriteStableBin(const platform::LineList& lines);
    // The temperatures that cut the axis into bands, ordered by temperature.
    KeyPointList FindKeyPoints();
    // Probes each band and returns the stable line list (AssembleStableDomains).
    platform::LineList ComputeStableDomains(const KeyPointList& keys, const EquilibriumLookup& lookup);
    // Inserts the legend (vertical boundaries, LIQUID) into the line list.
    void AddAutoLegend();

    // ---- curve functions ----
    static int ClassifyCurveTrend(const GraphPointList& points);  // 0 rising, 1 falling, 2 maximum, 3 minimum
    static std::vector<int> FindTurningPoints(const GraphPointList& points);
    struct TempRange {
        double Tmax = 0, Tmin = 1e9;
    };
    static TempRange CurveTempRange(const GraphPointList& points);
    TempRange PairsTempRange() const;  // over the curves of even index
    struct CompositionRange {
        double xmax = 0, xmin = 0;
        int imax = 0, imin = 0;
    };
    static CompositionRange CurveCompositionRange(const GraphPointList& points);
    static bool IsVerticalCurve(const GraphPointList& points);
    static bool IsNearVerticalCurve(const GraphPointList& points);
    // The composition where the smoothed curve reaches T, or -1.
    double CompositionAtTemperature(int curve, double T);
    // 0, the crossings of curves 0 to n-1 at T, and 1; sorted, repeats removed.
    std::vector<double> CompositionsAtTemperature(int n, double T);
    KeyPointList CurveIntersections(int i, int l) const;
    static bool SegmentBoxesOverlap(double a1, double a2, double b1, double b2);
    KeyPointList BandMidpoints(const KeyPointList& keys) const;
    // One phase of the pair's name: before the first bar for an even curve, after it for an odd one.
    std::string LabelHalf(int curve) const;
    // The header of the line list: the seven lines from its first "<HEAD>" line.
    void CopyHeaderLines(platform::LineList& destination) const;
    static void FormatTieLine(platform::LineList& destination, double T, double x1, double x2);

    // ---- domain pieces ----
    using Pieces = std::vector<platform::LineList>;
    void AddDomainPieces(Pieces& pieces, std::vector<std::string>& names, double Tp, double Tc,
                         const std::string& phase1, const std::string& phase2, double x1, double x2, double offset);
    std::vector<int> FindCurvePairsByPhases(const std::string& a, const std::string& b) const;
    void BuildDomainPiece(Pieces& pieces, std::vector<std::string>& names, double Tp, double Tc, int pair,
                          double x1, double x2, double offset);
    // v cut (not rounded) to n decimals of its number text; unchanged when that
    // text is in scientific notation, has no point or no more than n decimals.
    static double TruncateDecimals(int n, double v);

    // ---- the stable line list ----
    platform::LineList AssembleStableDomains(Pieces& pieces, const std::vector<std::string>& names);
    static Conode ParseConode(const std::string& text);  // throws EConvertError
    static std::string FormatConode(const Conode& c);
    static PieceEnds SnapConodes(const PieceEnds& ends);
    static platform::LineList BuildThreePhaseLines(const Pieces& pieces, const std::vector<std::string>& names,
                                                   const PieceEnds& ends);
    struct Tops {
        double atZero = -1, atOne = -1;
    };
    Tops PureComponentTops() const;

    // Smoothed curves are kept while the curves stand still: each step starts afresh.
    void ForgetSmoothedCurves() { smoothed_.clear(); }

    // Every lookup of the last ComputeStableDomains.
    std::vector<StabilityProbe> Probes;

private:
    struct Smoothed {
        GraphPointList L;
        std::vector<double> riseAt, fallAt;  // running maximum and minimum of the temperatures
        bool rising = true;
        bool ready = false;
    };
    const Smoothed& SmoothedCurve(int curve);
    const GraphPointList& Points(int curve) const;
    static void CopyHeader(const platform::LineList& lines, platform::LineList& destination);
    struct CurveStats;
    static KeyPointList Intersections(const GraphPointList& P, const GraphPointList& Q, const CurveStats& si,
                                      const CurveStats& sl);

    platform::LineList& lines_;
    TDiagramGraph& graph_;
    std::vector<Smoothed> smoothed_;
};

// The road of a marked file once its first read has set the marker: the first
// rewrite and its read, then, inside `underWait`, the key points, the probing,
// the stable line list, the legend and the reads after each. `read` reads the
// line list into the model (its result is not looked at). `makeLookup` gives the
// lookup for the curves of the first rewrite (null: the default engine over them).
struct StabilityRoad {
    std::function<void()> read;
    std::function<EquilibriumLookup(const TDiagramGraph&)> makeLookup;
    std::function<void(const std::function<void()>&)> underWait;
};
StabilityRecord RunStabilityRoad(platform::LineList& fileLines, TDiagramGraph& graph, const StabilityRoad& road);
