#pragma once
// The 2D diagram on show: a binary diagram (temperature against the
// composition of two components, also used for phase-transition charts) or a
// ternary isothermal section. It holds the curves with their styles, the display
// copy the ternary transforms rework, the filled domains, names, masses,
// titles, the four text lists, the axis ranges and tick steps, the view flags
// and drawing styles, and an off-screen picture of the diagram.
//
// Free of widgets: the readers fill it and the tests read it headless; it
// draws itself on any platform::TCanvas.
#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {
class TCanvas;
}
struct SubTriangleStore;

// One curve point. Binary: x mole fraction of B, y temperature in kelvin.
// Transition chart: x position index, y temperature. Ternary: x fraction of the
// apex, y fraction of the right corner.
struct GraphPoint {
    double x = 0;
    double y = 0;
};

using GraphPointList = std::vector<GraphPoint>;

// Curve kinds.
enum : int { ckOnePhase = 1, ckTwoPhase = 2, ckThreePhase = 3, ckLine = 4, ckPoints = 5 };

// One curve of a 2D diagram. A section may hold a million of them (and their
// display copy): the members are ordered so that none is padded.
struct SGraph {
    GraphPointList Points;  // in drawing order
    std::string LegendText;
    std::string Name;
    int EdgeColour = 0x0000FF;  // symbol outline (red)
    int FillColour = 0xFFFFFF;  // symbol body, used only while Filled
    int LineColour = 0;
    int SymbolSize = 7;  // ternary drawing only
    int LineWidth = 1;
    int Spare = 10;
    int Kind = 0;
    // In the display copy of a ternary section: the number of the curve of
    // Curves this one was made from (-1 elsewhere). A sub-triangle keeps only
    // the curves that reach it, so the copy's indices need not be the curves'.
    int SourceCurve = -1;
    unsigned char LineStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    bool Filled = false;
    unsigned char Flags = 1;  // bit 0 line shown, bit 1 symbols shown
    unsigned char Shape = 1;  // 0 square, 1 circle, 2 triangle, 3 inverted triangle, 4 diamond, 5 cross
    bool TieLine = false;
    bool Visible = true;  // consulted by the ternary drawing only
};

// One filled domain of a ternary section: a closed polygon.
struct UneSurface {
    std::vector<GraphPoint> Points;
    int FillColour = 0xFFFFFF;
    int LineColour = 0;
    unsigned char LineStyle = 0;
    int LineWidth = 1;
    int PointCount = 0;
    std::string Name;
};

class TDiagramGraph {
public:
    TDiagramGraph(int width, int height);
    ~TDiagramGraph();
    TDiagramGraph(const TDiagramGraph&) = delete;
    TDiagramGraph& operator=(const TDiagramGraph&) = delete;

    // ---- members, in their order ----
    int Width = 0;
    int Height = 0;
    // Width x Height once rendered; empty before (it costs a window's picture).
    QImage Picture;
    // How many times the diagram was drawn on any canvas (clearing the area of
    // an empty binary model does not count): each change should cost one.
    int DrawCount = 0;
    std::vector<SGraph> Curves;
    std::vector<SGraph> DisplayCurves;
    std::vector<UneSurface> MonoSurfaces, MonoTwins;
    std::vector<UneSurface> BiSurfaces, BiTwins;
    std::vector<UneSurface> TriSurfaces, TriTwins;
    double SubCorners[3][2] = {};
    int Layout = 0;  // binary: 0 Normal, 1 Special
    bool IsBinary = true;
    bool MoleDeclared = false;
    bool MoleDisplay = true;
    bool Percent = false;
    bool FileOrientation = true;
    bool RightAngle = false;
    bool SubTriangleOn = false;
    bool CopyUnrotated = true;
    bool SubOutline = false;
    int TemperatureUnit = 0;  // 0 kelvin, 1 degree Celsius, 2 degree Fahrenheit
    int Output = 0;           // 0 screen, 1 printer, 2 picture
    double ScreenScale = 1.0; // screen width / 1024
    int CurveCount = 0;
    double Mass[3] = {1.0, 1.0, 1.0};
    double FileMass[3] = {1.0, 1.0, 1.0};
    std::vector<std::string> Reactions;
    std::vector<std::string> Transitions;
    std::vector<std::string> Labels;
    std::vector<std::string> Legend;
    bool GridOn = true;
    unsigned char GridStyle = 0;
    int GridWidth = 1;
    int GridColour = 0x808080;
    bool LabelsOn = true;
    bool MaskOn = true;
    std::string Title;
    std::string Subtitle;
    std::string Information;
    std::string CornerText;
    platform::TRect OuterRect;
    platform::TRect PlotRect;
    std::string XTitle = "Axe X";
    std::string YTitle = "Axe Y";
    std::string Spare;
    std::string Names[3];
    std::string FileNames[3];
    int XScale = 0, YScale = 0;  // 0 linear, 1 log10, 2 ln, 3 exp, 4 inverse
    bool Zoomed = false;
    bool BaseInverted = false;
    bool XAuto = true, YAuto = true;
    int LastPhaseIndex = 0;
    double XMin = 0, XMax = 800;
    double YMin = -0.2, YMax = 0.2;
    double SavedRange[4] = {0, 800, -0.2, 0.2};
    double XStep = 80, YStep = 0.04;
    int XTicks = 10, YTicks = 10;
    unsigned char AxisStyle = 0;
    int AxisWidth = 2;
    int AxisColour = 0;
    int Background = 0xFFFFFF;

    // ---- life ----
    void Reset();
    // New size of the picture; the plot rectangle follows. The picture is
    // empty until it is rendered (RenderToBitmap makes it at that size).
    void Resize(int width, int height);
    // Slot 0 Title, 1 Subtitle, 2 XTitle, 3 YTitle, 4 Information; others change nothing.
    void SetText(int slot, const std::string& text, bool render);

    // ---- curves (a number outside 0 .. CurveCount - 1 makes the setters do nothing) ----
    int AddCurve(int kind, bool tieLine, bool visible, const std::string& name);
    void AddCurvePoint(double x, double y, int curve);
    int GetCurveCount() const { return CurveCount; }
    void SetCurveLine(int curve, int width, int style, int colour);
    void SetCurveLineStyle(int curve, bool shown, int width, int style, int colour);
    void SetCurveSymbols(int curve, bool shown, bool filled, int shape, int edge, int fill, int size);
    void SetCurveLegend(int curve, const std::string& text);
    void SetLayout(int layout) { Layout = layout; }
    // By ascending kind; curves of one kind keep their order.
    void SortCurvesByKind();

    // ---- transforms and mapping (binary) ----
    // Stored value to display value: mass fraction, base inversion and temperature
    // unit (binary only), then the axis scale.
    double DisplayTransform(double v, int scale, int axis) const;
    static double InverseScale(double v, int scale);
    // Display values to a pixel of PlotRect; true when inside, edges included.
    bool DataToPixel(double x, double y, QPoint& pixel) const;
    bool PixelToData(int px, int py, double& x, double& y) const;
    // Catmull-Rom resampling: always a new list, owned by the caller.
    static GraphPointList SmoothCurve(const GraphPointList& points, int samples);

    // ---- ranges, ticks, zoom and pan ----
    void SetAxis(int axis, bool automatic, double min, double max, int scale);
    void SetXRange(double min, double max);
    void SetYRange(double min, double max);
    void AutoscaleX();
    void AutoscaleY();
    void ZoomTo(double x1, double x2, double y1, double y2);
    void Unzoom();
    static void NiceStep(double min, double max, int& divisions, double& step);
    static void RoundRangeToStep(double& min, double& max, double step);
    void ComputeTicks();
    static int TickLabelClass(double step);
    // Moves a zoom window ("d", "g", "h", "b"). True when the diagram must be
    // redrawn (whenever it is zoomed); the caller redraws.
    bool Pan(double step, const std::string& direction);

    // ---- drawing ----
    void Draw(platform::TCanvas& canvas, const platform::TRect& rect);
    void DrawBinary(platform::TCanvas& canvas, int left, int top, int right, int bottom);
    void RenderToBitmap();
    static void DrawSymbol(platform::TCanvas& canvas, const platform::TRect& rect, int shape);
    void DrawLogo(platform::TCanvas& canvas, int x, int y);
    void DrawTernary(platform::TCanvas& canvas, int left, int top, int right, int bottom);
    void PrintTernary(platform::TCanvas& canvas, const platform::TRect& rect);

    // ---- ternary sections: the mapping between compositions and pixels ----
    // Pixels are in the drawing's logical coordinates (y up from the bottom of
    // the area, as PlotRect): Top is the height of the base, Bottom that of
    // the apex. A and C are the fractions of the apex and the right corner.
    // A composition to its pixel, unrounded (a mass display maps mass fractions).
    void CompositionToPixel(double a, double c, double& px, double& py) const;
    // The same truncated to whole pixels; true when the pixel lies in the triangle.
    // A curve point (x, y) is passed as c = y, a = x.
    bool TernaryPointToPixel(double c, double a, QPoint& pixel) const;
    bool InsideTriangle(double px, double py) const;
    // A pixel counted down from the top of the drawing area to display
    // fractions: equilateral first C, second B, third A; right-angled first 0,
    // second the fraction along the base, third A. Negative values become 0.
    // True when the pixel lies in the triangle; false with nothing computed
    // when the plot has no height.
    bool PixelToComposition(int px, int py, double& first, double& second, double& third) const;
    // The corners of the drawn triangle: left corner B, right corner C, apex A.
    void TriangleCorners(QPoint& p0, QPoint& p1, QPoint& p2) const;
    // The text of a tick: k steps t from base, by the percent and zoom flags.
    std::string TernaryTickText(int k, double t, double base) const;
    // The drawn polygons of the one-, two- and three-phase domains.
    void DrawFilledDomains(platform::TCanvas& canvas);

    // ---- ternary display copy and transforms; the curves as read stay untouched ----
    // DisplayCurves := a deep copy of Curves; CopyUnrotated := true.
    void MakeDisplayCopy();
    // Back to the file's corner order: names, masses, title, the display copy's
    // points from the curves and the drawn polygons' points from their twins.
    void ResetOrientation();
    // Corner moves of the display copy and the drawn polygons: right (A, B, C)
    // becomes (B, C, A), left (C, A, B), base swap (A, C, B).
    void RotateRight();
    void RotateLeft();
    void SwapBase();
    // Replaces the display copy by the curves clipped to the sub-triangle of the
    // store's three points and expressed in its coordinates (mapped through the
    // last drawing's plot). False, with nothing changed, when a point's values
    // sum to 0 or the three points lie on a line; a text that is not a number
    // throws platform::EConvertError.
    bool ApplySubTriangle(const SubTriangleStore& store);
    bool ApplySubTriangle();  // with the program's sub-triangle store
    // The curve of the display copy made from curve number `curve`, or null.
    SGraph* DisplayCurveOf(int curve);

    // Tick label texts of a binary diagram.
    std::string XTickLabel(double v) const;
    std::string YTickLabel(double v) const;

private:
    int YLabelWidth(platform::TCanvas& canvas);
    void DrawXTick(platform::TCanvas& canvas, int px, int py, double v);
    void DrawYTick(platform::TCanvas& canvas, int px, int py, double v);
    void DrawVerticalGridLine(platform::TCanvas& canvas, double v);
    void DrawHorizontalGridLine(platform::TCanvas& canvas, double v);
    void DrawBinaryLabels(platform::TCanvas& canvas);
    void DrawSideTable(platform::TCanvas& canvas, const platform::TRect& region, int& top);
    void DrawBinaryLegend(platform::TCanvas& canvas, int x, int y);
    void DrawBinaryCurve(platform::TCanvas& canvas, const SGraph& curve, int half);
    void SetRange(int axis, double min, double max);
    void Autoscale(int axis);
    void RoundAxis(int axis, double& min, double& max, double& step);
};

// A label word as a base-inverted diagram shows it: its arrow moved to the other
// end ("<-A" becomes "A->", "A->" becomes "<-A"; a longer arrow such as "<--"
// or "-->" moves whole).
std::string MoveLabelArrow(const std::string& word);

// What every reader does first: the model emptied, the title and information
// texts empty, the given subtitle and X title and the kelvin Y title. A
// ternary section also gets both axes manual over the whole triangle and no
// temperature text.
void StartRead(TDiagramGraph& graph, bool binary, const std::string& subtitle, const std::string& xTitle);
// What a ternary reader does last: the file's orientation, its corner names
// and molar masses as the file-order copies.
void KeepFileOrientation(TDiagramGraph& graph, const double molarMass[3]);

// The screen width / 1024 of the primary screen (1 without one).
double PrimaryScreenScale();
