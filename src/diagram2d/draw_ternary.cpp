// The drawing of a ternary isothermal section: the composition triangle
// (equilateral, or right-angled at the left corner) with its background, the
// filled domains, the curves and symbols of the display copy, the mask, grid,
// titles and corner names, ticks, labels, legend, logo and the outline of a
// sub-triangle under edit; and the mapping between compositions and pixels.
//
// Both entries draw on a mapping with y pointing up: logical y = 0 is the
// bottom of the area, PlotRect.Top the height of the base and PlotRect.Bottom
// that of the apex. Texts stay upright; the y given for a text is its top
// edge, and it extends downward on the page.
#include "diagram2d/TDiagramGraph.h"

#include "diagram2d/plot_math.h"
#include "diagram2d/tagged_text.h"
#include "diagram2d/dialog_stores.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "platform/utiles.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

using platform::TCanvas;
using platform::TRect;

namespace {

const double kSin60 = std::sin(M_PI / 3);

int Scaled(const TDiagramGraph& g, int k) { return static_cast<int>(k * g.ScreenScale); }

void TextStyle(TCanvas& c, int size, bool bold) {
    c.Font.Name = "Arial";
    c.Font.Height = 0;
    c.Font.Escapement = 0;
    c.Font.Size = size;
    c.Font.Bold = bold;
    c.Font.Color = platform::clBlack;
}

void UsePen(TCanvas& c, int colour, int width, int style) {
    c.Pen.Mode = platform::pmCopy;
    c.Pen.Color = colour;
    c.Pen.Width = width;
    c.Pen.Style = style;
}

// The logical area of a drawing in `rect`: switches the canvas to the y-up
// mapping and gives (rect left, 0, rect right, rect height).
TRect UpwardArea(TCanvas& canvas, const TRect& rect) {
    const int w = rect.Width(), h = rect.Height();
    canvas.SetMapMode(platform::mmAnisotropic);
    canvas.SetWindowExt(w, h);
    canvas.SetViewportExt(w, -h);
    canvas.SetViewportOrg(0, rect.Top + h);
    return TRect(rect.Left, 0, rect.Right, h);
}

// PlotRect and OuterRect for the area: room for the texts around the
// triangle, whose side is a multiple of 10, centred across the area.
void TernaryGeometry(TDiagramGraph& g, TCanvas& canvas, const TRect& area) {
    g.OuterRect = area;
    TRect& plot = g.PlotRect;
    plot = area;
    const int savedSize = canvas.Font.Size;
    TextStyle(canvas, Scaled(g, 11), true);
    const int h1 = canvas.TextHeight("W");
    plot.Right -= canvas.TextWidth(g.CornerText);
    canvas.Font.Bold = false;
    const int h = h1 + canvas.TextHeight("W");
    plot.Top += 2 * h;
    plot.Bottom -= 2 * h;
    plot.Right -= canvas.TextWidth("0123456");
    canvas.Font.Size = savedSize;

    const int w = plot.Width(), ht = plot.Height();
    int side = 0;
    // Limited by the height unless the triangle would then be wider than the
    // room beside the texts (a nearly square area).
    if (ht < w && ht / kSin60 <= w) {
        side = static_cast<int>(ht / kSin60);
    } else {
        side = static_cast<int>(w * kSin60);
        plot.Top = (area.Height() - side) / 2;
        plot.Bottom = plot.Top + side;
    }
    side -= side % 10;
    plot.Left = (area.Width() - side) / 2;
    plot.Right = plot.Left + side;
    plot.Bottom = g.RightAngle ? side : static_cast<int>(std::sqrt(0.75 * side * side) + plot.Top);
}

void DrawTernaryFrame(TDiagramGraph& g, TCanvas& canvas, const TRect& area) {
    TernaryGeometry(g, canvas, area);
    QPoint p[3];
    g.TriangleCorners(p[0], p[1], p[2]);
    UsePen(canvas, g.AxisColour, g.AxisWidth, g.AxisStyle);
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = g.Background;
    canvas.Polygon(p, 3);
    canvas.Brush.Style = platform::bsClear;
}

void DrawTernaryTitles(TDiagramGraph& g, TCanvas& canvas, const TRect& area) {
    TernaryGeometry(g, canvas, area);
    const TRect& plot = g.PlotRect;
    QPoint p[4];
    g.TriangleCorners(p[0], p[1], p[2]);
    p[3] = p[0];
    UsePen(canvas, g.AxisColour, g.AxisWidth, g.AxisStyle);
    canvas.Polyline(p, 4);

    const int savedSize = canvas.Font.Size;
    auto centred = [&](const std::string& text) {
        const int tw = canvas.TextWidth(text);
        return g.RightAngle ? plot.Left + (plot.Bottom - plot.Top - tw) / 2 : (area.Width() - tw) / 2;
    };
    TextStyle(canvas, Scaled(g, 7), false);
    int y = plot.Top - 2 * canvas.TextHeight("w");
    canvas.TextOut(centred(g.Subtitle), y, g.Subtitle);
    TextStyle(canvas, Scaled(g, 11), true);
    y = static_cast<int>(y - 0.55 * canvas.TextHeight("w"));
    canvas.TextOut(centred(g.Title), y, g.Title);
    y = y - canvas.TextHeight("w");
    canvas.TextOut(centred(g.Information), y, g.Information);
    canvas.TextOut(plot.Right - plot.Width() / 4, plot.Bottom, g.CornerText);

    const int gap = canvas.TextWidth("00.000");
    canvas.TextOut(p[2].x() - canvas.TextWidth(g.Names[0]) / 2,
                   static_cast<int>(plot.Bottom + 1.5 * canvas.TextHeight("W")), g.Names[0]);
    canvas.TextOut(plot.Left - canvas.TextWidth(g.Names[1]) - gap, plot.Top, g.Names[1]);
    canvas.TextOut(p[1].x() + gap, plot.Top, g.Names[2]);
    canvas.Font.Bold = false;
    canvas.Font.Size = savedSize;
}

// Everything on the page outside the triangle painted white, the margin a
// picture keeps below the drawing area included.
void DrawTernaryMask(TDiagramGraph& g, TCanvas& canvas) {
    // The mask reaches the device's edges and no further: a metafile records
    // every coordinate as drawn, and players fit what it records to the page.
    // Logical y counts up from the area's bottom, which lies at the viewport
    // origin: the device's top edge is logical y = origin, its bottom edge
    // origin - device height.
    // A device that does not know its size gets the area and as much again
    // below it.
    const QPaintDevice* device = canvas.Painter().device();
    const bool sized = device && device->width() > 0 && device->height() > 0;
    const int origin = canvas.ViewportOrg().y();
    const int cw = sized ? device->width() : g.OuterRect.Right;
    const int ch = sized ? origin : g.OuterRect.Bottom;
    const int low = sized ? origin - device->height() : -ch;
    const TRect& r = g.PlotRect;
    QPoint p0, p1, p2;
    g.TriangleCorners(p0, p1, p2);
    const QPoint outline[10] = {{0, low},        {r.Left, low}, {r.Left, r.Top}, p2,       p1,
                                {r.Left, r.Top}, {r.Left, low}, {cw, low},       {cw, ch}, {0, ch}};
    UsePen(canvas, platform::clWhite, 1, platform::psSolid);
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = platform::clWhite;
    canvas.Polygon(outline, 10);
    canvas.Brush.Style = platform::bsClear;
}

// The point i tenths of the way from a to b, truncated.
QPoint Tenth(const QPoint& a, const QPoint& b, int i) {
    return QPoint(static_cast<int>(a.x() + i * (b.x() - a.x()) * 0.1), static_cast<int>(a.y() + i * (b.y() - a.y()) * 0.1));
}

void DrawTernaryTicks(TDiagramGraph& g, TCanvas& canvas) {
    TextStyle(canvas, Scaled(g, 8), false);
    UsePen(canvas, platform::clBlack, 1, platform::psSolid);
    const int s = canvas.TextWidth("W");
    const double t = (g.XMax - g.XMin) * 0.1;
    QPoint p0, p1, p2;
    g.TriangleCorners(p0, p1, p2);
    auto tick = [&](const QPoint& at, int dx, int dy) {
        canvas.MoveTo(at.x(), at.y());
        canvas.LineTo(at.x() + dx, at.y() + dy);
    };
    for (int i = 0; i <= 10; ++i) {
        // The base reads the fraction of the left corner B, centred under its ticks.
        const QPoint b = Tenth(p0, p1, i);
        tick(b, 0, -s);
        std::string text = g.TernaryTickText(10 - i, t, 1 - (g.YMax + g.XMin));
        canvas.TextOut(b.x() - canvas.TextWidth(text) / 2, b.y() - s, text);
        // The left side, the fraction of the apex A.
        const QPoint l = Tenth(p0, p2, i);
        tick(l, -s, s);
        text = g.TernaryTickText(i, t, g.YMin);
        canvas.TextOut(l.x() - canvas.TextWidth(text) - s, l.y() + s, text);
        // The right side, the fraction of the right corner C (equilateral only).
        if (g.RightAngle) continue;
        const QPoint r = Tenth(p1, p2, i);
        tick(r, s, s);
        text = g.TernaryTickText(10 - i, t, g.XMin);
        canvas.TextOut(r.x() + s, r.y() + s, text);
    }
}

// Lines parallel to the three sides through the tenths of the sides.
void DrawTernaryGrid(TDiagramGraph& g, TCanvas& canvas) {
    UsePen(canvas, g.GridColour, g.GridWidth, g.GridStyle);
    QPoint p0, p1, p2;
    g.TriangleCorners(p0, p1, p2);
    auto line = [&canvas](const QPoint& a, const QPoint& b) {
        canvas.MoveTo(a.x(), a.y());
        canvas.LineTo(b.x(), b.y());
    };
    for (int i = 1; i <= 9; ++i) {
        const QPoint l = Tenth(p0, p2, i), r = Tenth(p1, p2, i);
        line(l, r);
        line(l, Tenth(p0, p1, i));
        line(r, Tenth(p0, p1, 10 - i));
    }
    UsePen(canvas, platform::clBlack, 1, platform::psSolid);
}

// Lines are joined unclipped: on screen the mask covers what lies outside.
void DrawTernaryCurves(TDiagramGraph& g, TCanvas& canvas) {
    if (g.CurveCount == 0) return;
    std::vector<QPoint> pixels;
    for (const SGraph& c : g.DisplayCurves) {
        if (!c.Visible || !(c.Flags & 1) || c.Points.empty()) continue;
        UsePen(canvas, c.LineColour, c.LineWidth, c.LineStyle);
        pixels.resize(c.Points.size());
        for (size_t i = 0; i < c.Points.size(); ++i) g.TernaryPointToPixel(c.Points[i].y, c.Points[i].x, pixels[i]);
        canvas.Polyline(pixels);
    }
}

// One symbol centred on (x, y), `size` half-widths of an "o" from its centre.
void DrawTernarySymbol(TCanvas& canvas, int x, int y, int size, int shape, bool filled) {
    int e = canvas.TextWidth("o");
    if (e % 2 == 1) e += 1;
    const int d = size * (e / 2);
    const int l = x - d, r = x + d, lo = y - d, hi = y + d;  // hi is the upper edge on the page
    canvas.Brush.Style = filled ? platform::bsSolid : platform::bsClear;
    switch (shape) {
    case 0: {
        const QPoint p[4] = {{l, hi}, {r, hi}, {r, lo}, {l, lo}};
        canvas.Polygon(p, 4);
        break;
    }
    case 1:
        if (hi - lo == 6 || hi - lo == 8) canvas.Ellipse(l, lo, r + 1, hi + 1);
        else canvas.Ellipse(l, lo, r, hi);
        break;
    case 2: {
        const QPoint p[3] = {{l, hi}, {r, hi}, {(l + r) / 2, lo}};  // point down on the page
        canvas.Polygon(p, 3);
        break;
    }
    case 3: {
        const QPoint p[3] = {{l, lo}, {r, lo}, {(l + r) / 2, hi}};  // point up
        canvas.Polygon(p, 3);
        break;
    }
    case 4: {
        const QPoint p[4] = {{(l + r) / 2, lo}, {r, (lo + hi) / 2}, {(l + r) / 2, hi}, {l, (lo + hi) / 2}};
        canvas.Polygon(p, 4);
        break;
    }
    case 5:
        canvas.MoveTo(l, lo);
        canvas.LineTo(r + 1, hi + 1);
        canvas.MoveTo(l, hi);
        canvas.LineTo(r + 1, lo - 1);
        break;
    default:
        break;
    }
}

// The symbols of every curve that shows them, at the points inside the triangle.
void DrawTernarySymbols(TDiagramGraph& g, TCanvas& canvas) {
    if (g.CurveCount == 0) return;
    for (const SGraph& c : g.DisplayCurves) {
        if (!(c.Flags & 2)) continue;
        canvas.Brush.Color = c.FillColour;
        UsePen(canvas, c.EdgeColour, 1, platform::psSolid);
        QPoint at;
        for (const GraphPoint& p : c.Points)
            if (g.TernaryPointToPixel(p.y, p.x, at)) DrawTernarySymbol(canvas, at.x(), at.y(), c.SymbolSize, c.Shape, c.Filled);
        canvas.Brush.Style = platform::bsClear;
    }
}

// Entries stack upward on the page from (x, y).
void DrawTernaryLegend(TDiagramGraph& g, TCanvas& canvas, int x, int y) {
    for (const std::string& line : g.Legend) {
        int n = 0;
        // A line that is not a number names no curve.
        if (!platform::TryStrToInt(line, n) || n < 0 || n >= g.CurveCount) continue;
        const SGraph& c = g.Curves[static_cast<size_t>(n)];
        canvas.Brush.Color = c.FillColour;
        UsePen(canvas, c.EdgeColour, 1, platform::psSolid);
        DrawTernarySymbol(canvas, x, y, 1, c.Shape, c.Filled);
        canvas.Brush.Style = platform::bsClear;
        canvas.TextOut(x + canvas.TextWidth("WWW"), y + canvas.TextHeight("W") / 2, c.LegendText);
        y = static_cast<int>(y + 1.5 * canvas.TextHeight("W"));
    }
}

struct Label {
    char side = 0;
    double u = 0, v = 0;
    std::string word;
    bool Right() const { return side == 'g' || side == 'G'; }
};

Label ReadLabel(const std::string& line) {
    Label l;
    const std::string text = TrimText(line);
    tagged::Scanner scan(text);
    scan.Char(l.side);
    scan.Double(l.u);
    scan.Double(l.v);
    scan.Word(l.word);
    return l;
}

// Labels of the section in the file's orientation: u across the plot, v up it.
void DrawTernaryLabels(TDiagramGraph& g, TCanvas& canvas, bool print) {
    TextStyle(canvas, Scaled(g, 10), false);
    canvas.Brush.Style = platform::bsClear;
    const int h = canvas.TextHeight("W");
    const TRect& plot = g.PlotRect;
    for (const std::string& line : g.Labels) {
        const Label l = ReadLabel(line);
        const int ww = canvas.TextWidth(l.word);
        if (print) {
            QPoint p;
            if (!g.DataToPixel(l.u, l.v, p)) continue;
            const int y = g.OuterRect.Height() - p.y() + h / 2;
            canvas.TextOut(l.Right() ? p.x() : p.x() - ww, y, l.word);
        } else {
            const double px = plot.Left + plot.Width() * (l.u - g.XMin) / (g.XMax - g.XMin);
            const double py = plot.Bottom - plot.Height() * (l.v - g.YMin) / (g.YMax - g.YMin);
            // In doubles: the numbers are the file's, and a label far off the
            // page must not overflow the pixel arithmetic; it is left out.
            const double x = std::trunc(px);
            const double left = l.Right() ? x : x - ww;
            const double top = g.OuterRect.Bottom - std::trunc(py) + 16 - h / 2;
            constexpr double kFar = 1e8;
            if (!(std::fabs(left) < kFar && std::fabs(top) < kFar)) continue;
            canvas.TextOut(static_cast<int>(left), static_cast<int>(top), l.word);
        }
    }
}

// The outline of the sub-triangle under edit, drawn over the section after
// the mapping is put back: red sides and the points' names centred on them.
void DrawSubOutline(TDiagramGraph& g, TCanvas& canvas, const TRect& rect) {
    const SubTriangleStore& store = Stores().subTriangle;
    QPoint p[4];
    for (int i = 0; i < 3; ++i) {
        double px = 0, py = 0;
        g.CompositionToPixel(store.Checked[i][0], store.Checked[i][2], px, py);
        p[i] = QPoint(ClampToInt(px), ClampToInt(rect.Top + rect.Height() - py));
    }
    p[3] = p[0];
    UsePen(canvas, platform::clRed, 1, platform::psSolid);
    canvas.Polyline(p, 4);
    TextStyle(canvas, Scaled(g, 15), true);
    canvas.Font.Color = platform::clBlue;
    for (int i = 0; i < 3; ++i) {
        const std::string& name = store.PointNames[i];
        canvas.TextOut(p[i].x() - canvas.TextWidth(name) / 2, p[i].y() - canvas.TextHeight(name) / 2, name);
    }
    TextStyle(canvas, Scaled(g, 10), false);
    UsePen(canvas, platform::clBlack, 1, platform::psSolid);
}

// The end of both entries: the legend, then (the mapping put back) the
// logo and the sub-triangle outline.
void FinishTernary(TDiagramGraph& g, TCanvas& canvas, const TRect& rect, const QPoint& savedOrigin) {
    if (!g.Legend.empty()) {
        TextStyle(canvas, Scaled(g, 10), false);
        DrawTernaryLegend(g, canvas, g.PlotRect.Right + canvas.TextWidth("WW"), g.PlotRect.Top + canvas.TextHeight("W"));
    }
    canvas.SetMapMode(platform::mmText);
    canvas.SetViewportOrg(savedOrigin.x(), savedOrigin.y());
    if (g.Output != 0)
        g.DrawLogo(canvas, g.RightAngle ? (g.PlotRect.Height() + g.PlotRect.Left) / 2 : g.PlotRect.Left, g.PlotRect.Top);
    if (g.SubOutline) DrawSubOutline(g, canvas, rect);
}

}  // namespace

// ---- the mapping ----

void TDiagramGraph::CompositionToPixel(double a, double c, double& px, double& py) const {
    if (!MoleDisplay) {
        // Mole fractions to the mass fractions shown.
        const double b = 1 - a - c;
        const double d = a * Mass[0] + b * Mass[1] + c * Mass[2];
        if (d != 0) {
            a = a * Mass[0] / d;
            c = c * Mass[2] / d;
        }
    }
    const TRect& r = PlotRect;
    py = r.Top + r.Height() * (a - YMin) / (YMax - YMin);
    if (RightAngle) {
        px = r.Left + (r.Bottom - r.Top) * (c - XMin) / (XMax - XMin);
        return;
    }
    // The slope of the left side in range units.
    const double s = (YMax - YMin) / ((XMax - XMin) * 0.5);
    const double x = s == 0 ? XMin : c + (a - YMin) / s;
    px = r.Left + r.Width() * (x - XMin) / (XMax - XMin);
}

bool TDiagramGraph::TernaryPointToPixel(double c, double a, QPoint& pixel) const {
    double px = 0, py = 0;
    CompositionToPixel(a, c, px, py);
    pixel = QPoint(ClampToInt(px), ClampToInt(py));
    return InsideTriangle(pixel.x(), pixel.y());
}

void TDiagramGraph::TriangleCorners(QPoint& p0, QPoint& p1, QPoint& p2) const {
    const TRect& r = PlotRect;
    p0 = QPoint(r.Left, r.Top);
    if (RightAngle) {
        p1 = QPoint(r.Left + (r.Bottom - r.Top), r.Top);
        p2 = QPoint(r.Left, r.Bottom);
    } else {
        p1 = QPoint(r.Right, r.Top);
        p2 = QPoint(r.Left + (r.Right - r.Left) / 2, r.Bottom);
    }
}

namespace {

// Where the parallel through (px, py) to the side from the base corner b to
// the apex meets the base line.
double BaseCrossing(const TRect& r, const QPoint& b, const QPoint& apex, double px, double py) {
    if (r.Bottom == r.Top) return px;
    return px - (py - r.Top) * (apex.x() - b.x()) / static_cast<double>(r.Bottom - r.Top);
}

}  // namespace

bool TDiagramGraph::InsideTriangle(double px, double py) const {
    const TRect& r = PlotRect;
    if (py < r.Top || py > r.Bottom) return false;
    QPoint p0, p1, p2;
    TriangleCorners(p0, p1, p2);
    if (RightAngle) {
        double m = 0, p = 0;
        bool vertical = false;
        LineThroughPoints(m, p, vertical, p1.x(), p1.y(), p2.x(), p2.y());
        return px >= r.Left - 1 && px <= r.Right + 1 && py <= m * px + p;
    }
    px = std::trunc(px);
    py = std::trunc(py);
    const double xa = BaseCrossing(r, p0, p2, px, py);
    const double xb = BaseCrossing(r, p1, p2, px, py);
    auto onBase = [&r](double x) { return x >= r.Left - 1 && x <= r.Right + 1; };
    return onBase(xa) && onBase(xb);
}

bool TDiagramGraph::PixelToComposition(int px, int py, double& first, double& second, double& third) const {
    const TRect& r = PlotRect;
    const double h = r.Height();
    if (h == 0) return false;
    const double y = OuterRect.Bottom - py;
    const double a = YMin + (y - r.Top) * (YMax - YMin) / h;
    if (RightAngle) {
        first = 0;
        second = XMin + (px - r.Left) * (XMax - XMin) / h;
    } else {
        QPoint p0, p1, p2;
        TriangleCorners(p0, p1, p2);
        const double x = BaseCrossing(r, p0, p2, px, y);
        first = r.Width() != 0 ? XMin + (x - r.Left) * (XMax - XMin) / r.Width() : XMin;
        second = 1 - a - first;
    }
    third = a;
    first = std::max(0.0, first);
    second = std::max(0.0, second);
    third = std::max(0.0, third);
    return InsideTriangle(px, y);
}

std::string TDiagramGraph::TernaryTickText(int k, double t, double base) const {
    const double v = k * t + base;
    if (Percent) return platform::Format(Zoomed ? "%0.2f" : "%0.1f", 100 * v);
    return platform::Format(Zoomed ? "%0.3f" : "%0.1f", v);
}

// ---- the filled domains ----

void TDiagramGraph::DrawFilledDomains(TCanvas& canvas) {
    std::vector<QPoint> pixels;
    for (const std::vector<UneSurface>* list : {&MonoSurfaces, &BiSurfaces, &TriSurfaces}) {
        for (const UneSurface& s : *list) {
            canvas.Brush.Style = platform::bsSolid;
            canvas.Brush.Color = s.FillColour;
            UsePen(canvas, s.LineColour, s.LineWidth, s.LineStyle);
            const size_t n = std::min(s.Points.size(), static_cast<size_t>(std::max(0, s.PointCount)));
            pixels.resize(n);
            for (size_t i = 0; i < n; ++i) TernaryPointToPixel(s.Points[i].y, s.Points[i].x, pixels[i]);
            canvas.Polygon(pixels);
        }
        canvas.Brush.Color = platform::clWhite;
    }
    canvas.Brush.Style = platform::bsClear;
}

// ---- the entries ----

void TDiagramGraph::DrawTernary(TCanvas& canvas, int left, int top, int right, int bottom) {
    const TRect rect(left, top, right, bottom);
    const QPoint savedOrigin = canvas.ViewportOrg();
    const TRect area = UpwardArea(canvas, rect);
    UsePen(canvas, platform::clBlack, 1, platform::psSolid);
    DrawTernaryFrame(*this, canvas, area);
    if (!SubTriangleOn) DrawFilledDomains(canvas);
    DrawTernaryCurves(*this, canvas);
    if (MaskOn) DrawTernaryMask(*this, canvas);
    if (GridOn) DrawTernaryGrid(*this, canvas);
    DrawTernaryTitles(*this, canvas, area);
    DrawTernaryTicks(*this, canvas);
    DrawTernarySymbols(*this, canvas);
    if (LabelsOn && FileOrientation && !RightAngle && MoleDisplay && !Zoomed && !Labels.empty())
        DrawTernaryLabels(*this, canvas, false);
    FinishTernary(*this, canvas, rect, savedOrigin);
}

// On paper nothing is masked: curves that leave the triangle are seen.
void TDiagramGraph::PrintTernary(TCanvas& canvas, const TRect& rect) {
    const QPoint savedOrigin = canvas.ViewportOrg();
    const TRect area = UpwardArea(canvas, rect);
    UsePen(canvas, platform::clBlack, 1, platform::psSolid);
    DrawTernaryTitles(*this, canvas, area);
    if (!Zoomed && !SubTriangleOn) DrawFilledDomains(canvas);
    DrawTernaryTicks(*this, canvas);
    if (GridOn) DrawTernaryGrid(*this, canvas);
    DrawTernaryCurves(*this, canvas);
    DrawTernarySymbols(*this, canvas);
    if (!Labels.empty() && MoleDisplay && FileOrientation && !RightAngle && !Zoomed)
        DrawTernaryLabels(*this, canvas, true);
    FinishTernary(*this, canvas, rect, savedOrigin);
}
