// The 2D diagram model: life, curves, the binary display transform, the
// pixel mapping and the curve smoothing. Ranges and ticks are in axes2d.cpp,
// the drawing in draw_binary.cpp.
#include "diagram2d/TDiagramGraph.h"

#include "diagram2d/plot_math.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

double PrimaryScreenScale() {
    // The cast yields null when there is no application object or only a non-GUI one, so headless
    // callers get 1.0 without asking for a screen. A screen 1920 wide gives 1920 / 1024 = 1.875.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const int w = s->geometry().width();
        if (w > 0) return w / 1024.0;
    }
    return 1.0;
}

TDiagramGraph::TDiagramGraph(int width, int height)
    : Width(width), Height(height), ScreenScale(PrimaryScreenScale()) {}

TDiagramGraph::~TDiagramGraph() = default;

// Empties the content but keeps the size, the axis ranges and scales, and the grid and axis
// styles. The Information text also survives; StartRead clears it separately.
void TDiagramGraph::Reset() {
    Mass[0] = Mass[1] = Mass[2] = 1.0;
    for (std::string& n : Names) n.clear();
    MoleDisplay = true;
    TemperatureUnit = 0;
    LabelsOn = true;
    Curves.clear();
    // clear() alone keeps the capacity, which after a section of a million curves would stay
    // allocated while the next diagram is filled.
    Curves.shrink_to_fit();
    DisplayCurves.clear();
    DisplayCurves.shrink_to_fit();
    CurveCount = 0;
    Layout = 0;
    IsBinary = true;
    Reactions.clear();
    Transitions.clear();
    Labels.clear();
    Legend.clear();
    Title.clear();
    Subtitle.clear();
    XTitle.clear();
    YTitle.clear();
    Zoomed = false;
    BaseInverted = false;
    // Only the flags change here: the ranges keep their old numbers until SetAxis or an autoscale
    // computes new ones.
    XAuto = YAuto = true;
}

void TDiagramGraph::Resize(int width, int height) {
    Width = width;
    Height = height;
    // Only a binary diagram in layout 0 uses the full width. Otherwise the plot is a square as
    // wide as it is high: 800 x 600 gives a right edge of 600 instead of 800.
    const int right = IsBinary && Layout == 0 ? width : height;
    PlotRect = platform::TRect(0, 0, right, height);
    // Whatever shows the bitmap (copy, picture export) renders it first, at
    // the new size, and the window draws on its own canvas: drawing it here
    // would only double each resize, and a blank one would hold the size of a
    // second window's picture for nothing. So it is given back.
    Picture = QImage();
}

void TDiagramGraph::SetText(int slot, const std::string& text, bool render) {
    switch (slot) {
    case 0: Title = text; break;
    case 1: Subtitle = text; break;
    case 2: XTitle = text; break;
    case 3: YTitle = text; break;
    case 4: Information = text; break;
    default: return;
    }
    if (render) RenderToBitmap();
}

// ---- curves ----

int TDiagramGraph::AddCurve(int kind, bool tieLine, bool visible, const std::string& name) {
    // Made in place: a section may hold a million curves.
    SGraph& g = Curves.emplace_back();
    g.Kind = kind;
    g.TieLine = tieLine;
    g.Visible = visible;
    g.Name = name;
    // The number returned is the curve's index in Curves, which holds only while CurveCount equals
    // Curves.size(). SortCurvesByKind can change it.
    return CurveCount++;
}

void TDiagramGraph::AddCurvePoint(double x, double y, int curve) {
    if (curve < 0 || curve >= CurveCount) return;
    Curves[static_cast<size_t>(curve)].Points.push_back(GraphPoint{x, y});
}

void TDiagramGraph::SetCurveLine(int curve, int width, int style, int colour) {
    if (curve < 0 || curve >= CurveCount) return;
    SGraph& g = Curves[static_cast<size_t>(curve)];
    g.LineWidth = width;
    g.LineStyle = static_cast<unsigned char>(style);
    g.LineColour = colour;
}

void TDiagramGraph::SetCurveLineStyle(int curve, bool shown, int width, int style, int colour) {
    if (curve < 0 || curve >= CurveCount) return;
    SGraph& g = Curves[static_cast<size_t>(curve)];
    // Only bit 0 is touched, so the symbols keep their state: flags 3 with the line hidden become
    // 2.
    g.Flags = static_cast<unsigned char>(shown ? (g.Flags | 1) : (g.Flags & ~1));
    SetCurveLine(curve, width, style, colour);
}

void TDiagramGraph::SetCurveSymbols(int curve, bool shown, bool filled, int shape, int edge, int fill, int size) {
    if (curve < 0 || curve >= CurveCount) return;
    SGraph& g = Curves[static_cast<size_t>(curve)];
    g.Flags = static_cast<unsigned char>(shown ? (g.Flags | 2) : (g.Flags & ~2));
    g.Shape = static_cast<unsigned char>(shape);
    g.Filled = filled;
    g.EdgeColour = edge;
    g.FillColour = fill;
    g.SymbolSize = size;
    // The style is copied onto the display curve in place, because a fresh MakeDisplayCopy would
    // lose any rotation or sub-triangle applied to it. Inside this block `shown` is the display
    // curve and hides the bool parameter.
    if (SGraph* shown = DisplayCurveOf(curve)) {
        SGraph& d = *shown;
        d.Flags = g.Flags;
        d.Shape = g.Shape;
        d.Filled = g.Filled;
        d.EdgeColour = g.EdgeColour;
        d.FillColour = g.FillColour;
        d.SymbolSize = g.SymbolSize;
    }
}

void TDiagramGraph::SetCurveLegend(int curve, const std::string& text) {
    if (curve < 0 || curve >= CurveCount) return;
    Curves[static_cast<size_t>(curve)].LegendText = text;
}

// Curve numbers handed out by AddCurve before a sort may afterwards mean another curve. Kinds 4,
// 1, 4 give the order 1, 0, 2.
void TDiagramGraph::SortCurvesByKind() {
    auto byKind = [](const SGraph& a, const SGraph& b) { return a.Kind < b.Kind; };
    if (std::is_sorted(Curves.begin(), Curves.end(), byKind)) return;
    // The order is found on the curves' numbers, then each curve moves once.
    std::vector<size_t> order(Curves.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return Curves[a].Kind < Curves[b].Kind; });
    std::vector<SGraph> sorted;
    sorted.reserve(Curves.size());
    // The moved-from curves left in Curves are discarded by the swap below, so nothing may read
    // them in between.
    for (size_t i : order) sorted.push_back(std::move(Curves[i]));
    Curves.swap(sorted);
}

// ---- transforms ----

double TDiagramGraph::DisplayTransform(double v, int scale, int axis) const {
    if (IsBinary) {
        if (axis == 0) {
            if (!MoleDisplay) {
                // v is the mole fraction of the second component and d the mean molar mass. With
                // masses 20 and 60, v = 0.5 gives d = 40 and a mass fraction of 0.5 * 60 / 40 =
                // 0.75. This must precede the inversion, which would turn 0.75 into 0.25.
                const double d = (1 - v) * Mass[0] + v * Mass[1];
                if (d != 0) v = v * Mass[1] / d;
            }
            if (BaseInverted) v = 1 - v;
        } else if (axis == 1) {
            if (TemperatureUnit == 1) v = v - 273.15;
            else if (TemperatureUnit == 2) v = v * 9 / 5 - 459.67;
        }
    }
    switch (scale) {
    case 0: return v;
    // A logarithm of zero or a negative value has no place on the axis, so it becomes 0, the same
    // position as the value 1.
    case 1: return v > 0 ? std::log10(v) : 0;
    case 2: return v > 0 ? std::log(v) : 0;
    // exp overflows a double a little above 709; the cap keeps the result finite for the range and
    // pixel arithmetic.
    case 3: return v < 700 ? std::exp(v) : 1e307;
    case 4: return v != 0 ? 1 / v : 0;
    default: return v;
    }
}

// Undoes the axis scale only. Mass fraction, base inversion and temperature unit stay applied, so
// PixelToData answers in displayed units.
double TDiagramGraph::InverseScale(double v, int scale) {
    switch (scale) {
    case 0: return v;
    case 1: return std::pow(10.0, v);
    case 2: return std::exp(v);
    case 3: return v > 0 ? std::log(v) : 0;
    case 4: return v != 0 ? 1 / v : 0;
    default: return 0;
    }
}

bool TDiagramGraph::DataToPixel(double x, double y, QPoint& pixel) const {
    double px, py;
    const bool inside = PlotPixel(*this, x, y, px, py);
    // Far outside the plot the coordinates can exceed an int, and converting such a double
    // directly is undefined, hence the clamping.
    pixel = QPoint(ClampToInt(px), ClampToInt(py));
    return inside;
}

bool TDiagramGraph::PixelToData(int px, int py, double& x, double& y) const {
    const double w = PlotRect.Width(), h = PlotRect.Height();
    if (w == 0 || h == 0) {
        x = y = -1;
        return false;
    }
    // The ranges are held after scaling, so the interpolation is linear here and the scale is
    // undone afterwards. Pixel rows count downwards, so y is measured from Bottom: with rows 0 to
    // 600 and a range of 300 to 900, row 150 gives 300 + 450 * 600 / 600 = 750.
    x = XMin + (px - PlotRect.Left) * (XMax - XMin) / w;
    y = YMin + (PlotRect.Bottom - py) * (YMax - YMin) / h;
    x = InverseScale(x, XScale);
    y = InverseScale(y, YScale);
    // A pixel outside the plot still gets extrapolated values; only the result tells the caller
    // so.
    return px >= PlotRect.Left && px <= PlotRect.Right && py >= PlotRect.Top && py <= PlotRect.Bottom;
}

GraphPointList TDiagramGraph::SmoothCurve(const GraphPointList& points, int samples) {
    GraphPointList out;
    if (!NeedsSmoothing(points) || samples < 2) {
        out = points;
        return out;
    }
    out.reserve(points.size() * 4);
    // Only y is rounded; x keeps its full precision.
    ForEachSmoothSample(points, samples, [&out](double x, double y) { out.push_back(GraphPoint{x, RoundHundredth(y)}); });
    return out;
}

void StartRead(TDiagramGraph& g, bool binary, const std::string& subtitle, const std::string& xTitle) {
    g.Reset();
    // Has to follow Reset, which sets IsBinary back to true.
    g.IsBinary = binary;
    g.SetText(0, "", false);
    g.SetText(1, subtitle, false);
    g.SetText(4, "", false);
    g.SetText(2, xTitle, false);
    g.SetText(3, "T/K - Temperature", false);
    if (binary) return;
    g.CornerText.clear();
    // Manual, linear axes from 0 to 1 cover the whole range of fractions, and being manual they
    // are not left to autoscaling.
    g.SetAxis(0, false, 0, 1, 0);
    g.SetAxis(1, false, 0, 1, 0);
}

// Call it once Names is filled, since the names are copied as they stand. The masses come from the
// argument, not from Mass.
void KeepFileOrientation(TDiagramGraph& g, const double molarMass[3]) {
    g.FileOrientation = true;
    g.RightAngle = false;
    g.SubTriangleOn = false;
    for (int k = 0; k < 3; ++k) {
        g.FileNames[k] = g.Names[k];
        g.FileMass[k] = molarMass[k];
    }
}
