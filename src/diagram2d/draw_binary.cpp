// The drawing of the 2D model on any canvas, and in full the drawing of a
// binary diagram or transition chart: titles, frame, axis titles, ticks and
// their labels, grid, component names, labels, curves with their symbols and
// lines (two-phase boundaries smoothed), clipped to the plot, the side table of
// the Special layout, the legend of experimental points and the logo.
#include "diagram2d/TDiagramGraph.h"

#include "diagram2d/curve_trace.h"
#include "diagram2d/tagged_text.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "platform/utiles.h"

#include <QImage>
#include <cmath>

using platform::TCanvas;
using platform::TRect;

namespace {

// The product is formed in double, so it cannot overflow an int, and the quotient is rounded to
// nearest: 96 * 11 / 72 = 14.67 gives 15. c must not be zero.
int MulDiv(int a, int b, int c) { return static_cast<int>(std::llround(static_cast<double>(a) * b / c)); }

// Resets Height and Escapement as well, so that a pixel height or a rotation set earlier does not
// carry over into the next text.
void SetFont(TCanvas& c, int size, bool bold, int colour = platform::clBlack) {
    c.Font.Name = "Arial";
    c.Font.Size = size;
    c.Font.Height = 0;
    c.Font.Bold = bold;
    c.Font.Color = colour;
    c.Font.Escapement = 0;
}

// The mode goes back to copy with every pen, a condition the curve drawing tests before it thins
// out vertices.
void SetPen(TCanvas& c, int colour, int width, int style) {
    c.Pen.Color = colour;
    c.Pen.Width = width;
    c.Pen.Style = style;
    c.Pen.Mode = platform::pmCopy;
}

}  // namespace

// Moves an arrow at one end of a label to the other end and turns it round, keeping its number of
// dashes: "<--AB" becomes "AB-->" and the reverse. n counts the arrowhead plus its dashes. A word
// without an arrow comes back unchanged.
std::string MoveLabelArrow(const std::string& w) {
    if (!w.empty() && w[0] == '<') {
        size_t n = 1;
        while (n < w.size() && w[n] == '-') ++n;
        // Bounded by the length, since substr throws when it starts past the end: a lone "<" gives
        // n = 1 and comes back as ">".
        if (n < 2) n = std::min<size_t>(2, w.size());
        return w.substr(n) + std::string(n - 1, '-') + ">";
    }
    if (!w.empty() && w.back() == '>') {
        size_t n = 1;
        while (n < w.size() && w[w.size() - 1 - n] == '-') ++n;
        if (n < 2) n = std::min<size_t>(2, w.size());
        return "<" + std::string(n - 1, '-') + w.substr(0, w.size() - n);
    }
    return w;
}

// ---- entries ----

void TDiagramGraph::Draw(TCanvas& canvas, const TRect& rect) {
    // The background is painted before the test for curves, so a binary model without any still
    // wipes what the rectangle showed. DrawCount rises only when a diagram is really drawn.
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = platform::clWhite;
    canvas.FillRect(rect);
    if (IsBinary && CurveCount == 0) return;
    ++DrawCount;
    if (IsBinary) DrawBinary(canvas, rect.Left, rect.Top, rect.Right, rect.Bottom);
    else DrawTernary(canvas, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TDiagramGraph::RenderToBitmap() {
    // Reset first, so that a size of zero or less leaves a null image and not the previous
    // picture.
    Picture = QImage();
    if (Width <= 0 || Height <= 0) return;
    Picture = QImage(Width, Height, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    if (CurveCount == 0) return;
    QPainter painter(&Picture);
    TCanvas canvas(painter);
    // A new bitmap's canvas measures with its default font, 8 points.
    canvas.Font.Size = 8;
    // The last two arguments are the right and bottom edges, so the margin is m at the left and
    // top but 2m at the right and bottom. With m = 30 and a width of 600 the drawing runs from 30
    // to 540.
    const int m = canvas.TextWidth("01234");
    canvas.Font.Name = "Arial";
    Draw(canvas, TRect(m, m, Picture.width() - 2 * m, Picture.height() - 2 * m));
}

// ---- the binary diagram ----

void TDiagramGraph::DrawBinary(TCanvas& canvas, int L, int T, int R, int B) {
    // PlotRect is a member that the first steps shrink by measured text widths and heights.
    // DataToPixel and the curve tracing place points inside it, so ticks, grid, labels and curves
    // may only be drawn once it is final. The order of the steps also matters for fonts and pens,
    // as several steps use what the one before them left in the canvas.
    auto size = [this](int k) { return static_cast<int>(k * ScreenScale); };

    // 1. The axis-title fonts, 11 points whatever the screen.
    canvas.Brush.Style = platform::bsClear;
    platform::TCanvasFont upright;
    upright.Name = "Arial";
    upright.Height = -MulDiv(canvas.PixelsPerInch(), 11, 72);
    upright.Bold = true;
    platform::TCanvasFont turned = upright;
    turned.Escapement = 900;
    // Taken before the title sizes are set. The font saved for the axis titles already has the
    // subtitle's size, so step 13 needs this value to get back to the caller's size.
    const int savedSize = canvas.Font.Size;
    canvas.Font.Name = "Arial";
    canvas.Font.Size = size(10);

    // 2 to 4. The plot, at most 4/3 as wide as high.
    PlotRect = TRect(L, T, R, B);
    // The Special layout starts from a square: 600 by 400 becomes 400 by 400. The width given up
    // lies between PlotRect.Right and R, where the side table is drawn later.
    if (Layout == 1) {
        if (PlotRect.Width() > PlotRect.Height()) PlotRect.Right = PlotRect.Left + PlotRect.Height();
        else PlotRect.Bottom = PlotRect.Top + PlotRect.Width();
    }
    PlotRect.Left += YLabelWidth(canvas);
    // A height of 300 allows a width of 400. The limit applies before titles and margins are taken
    // off, so the finished frame can have another ratio.
    if (PlotRect.Left + 4 * (PlotRect.Bottom - PlotRect.Top) / 3 < PlotRect.Right)
        PlotRect.Right = PlotRect.Left + 4 * (PlotRect.Bottom - PlotRect.Top) / 3;

    // 5, 6. Title and subtitle, centred over the plot.
    SetFont(canvas, size(11), true);
    int y = T + canvas.TextHeight("W");
    canvas.TextOut(PlotRect.Left + (PlotRect.Width() - canvas.TextWidth(Title)) / 2, y, Title);
    int h = canvas.TextHeight("0123456789");
    y = static_cast<int>(y + 1.5 * h);
    SetFont(canvas, size(11), false);
    canvas.TextOut(PlotRect.Left + (PlotRect.Width() - canvas.TextWidth(Subtitle)) / 2, y, Subtitle);
    h = canvas.TextHeight("0123456789");
    y = static_cast<int>(y + 1.5 * h);
    // The plot starts 2.5 line heights below the top of the subtitle: with h = 16 that is 24 + 16
    // = 40 pixels.
    PlotRect.Top = y + h;

    // 7 to 9. Margins for the tick labels, the legend and the axis titles.
    PlotRect.Left += canvas.TextWidth("0123");
    PlotRect.Right -= canvas.TextWidth("0123");
    // Only the normal layout gives up width for the legend; the Special layout already has free
    // space beside its square.
    if (Layout == 0 && !Legend.empty()) PlotRect.Right -= 2 * canvas.TextWidth("0123456789");
    // Below the axis, tick labels start one text height down, the axis title one and a half and
    // the component names two, each in its own font.
    PlotRect.Bottom -= 3 * canvas.TextHeight("0123");

    // 10. The frame.
    SetPen(canvas, platform::clBlack, 2, platform::psSolid);
    const QPoint frame[5] = {{PlotRect.Left, PlotRect.Top},
                             {PlotRect.Right, PlotRect.Top},
                             {PlotRect.Right, PlotRect.Bottom},
                             {PlotRect.Left, PlotRect.Bottom},
                             {PlotRect.Left, PlotRect.Top}};
    canvas.Polyline(frame, 5);

    // 11, 12. Axis titles.
    const platform::TCanvasFont saved = canvas.Font;
    canvas.Font = upright;
    canvas.Font.Color = platform::clBlack;
    canvas.TextOut(PlotRect.Left + (PlotRect.Width() - canvas.TextWidth(XTitle)) / 2,
                   static_cast<int>(PlotRect.Bottom + 1.5 * canvas.TextHeight(XTitle)), XTitle);
    canvas.Font = turned;
    canvas.Font.Color = platform::clBlack;
    // Text turned by 90 degrees runs upwards, so y is where it begins at the bottom. For a plot
    // 400 high and a title 100 long it starts 150 above the bottom edge and ends 150 below the
    // top.
    canvas.TextOut(L, PlotRect.Bottom - (PlotRect.Height() - canvas.TextWidth(YTitle)) / 2, YTitle);

    // 13.
    canvas.Font = saved;
    canvas.Font.Name = "Arial";
    canvas.Font.Size = savedSize;

    // 14. X ticks and vertical grid lines.
    QPoint p;
    // Each value is computed from its index and not by adding up steps, so rounding errors do not
    // accumulate. Values that DataToPixel rejects get neither tick nor grid line, and the first
    // and last ticks get no grid line because the frame runs there.
    for (int i = 0; i <= XTicks; ++i) {
        const double v = i * XStep + XMin;
        if (DataToPixel(v, YMin, p)) {
            DrawXTick(canvas, p.x(), p.y(), v);
            if (GridOn && i > 0 && i < XTicks) DrawVerticalGridLine(canvas, v);
        }
    }
    // 15. Y ticks and horizontal grid lines.
    QPoint p0;
    // Gives the pixel column of the Y axis, from which every Y tick starts.
    DataToPixel(XMin, YMin, p0);
    for (int j = 0; j <= YTicks; ++j) {
        const double v = j * YStep + YMin;
        if (DataToPixel(XMin, v, p)) {
            DrawYTick(canvas, p0.x(), p.y(), v);
            // The comparison with YMax also drops a line that would run along the frame when a
            // tick before the last falls exactly on the maximum.
            if (GridOn && j > 0 && j < YTicks && v != YMax) DrawHorizontalGridLine(canvas, v);
        }
    }

    // 16. Component names under the ends of the X axis.
    SetFont(canvas, size(10), true);
    y = PlotRect.Bottom + 2 * canvas.TextHeight("W");
    // Names are centred on the corners of the plot. BaseInverted swaps the corners, so each name
    // stays with its own component.
    if (!Names[0].empty())
        canvas.TextOut((BaseInverted ? PlotRect.Right : PlotRect.Left) - canvas.TextWidth(Names[0]) / 2, y, Names[0]);
    if (!Names[1].empty())
        canvas.TextOut((BaseInverted ? PlotRect.Left : PlotRect.Right) - canvas.TextWidth(Names[1]) / 2, y, Names[1]);

    // 17.
    canvas.Font.Bold = false;
    canvas.Font.Color = platform::clBlack;
    // The half width of the curve symbols is measured next, in the font this call leaves behind,
    // so moving the call can change their size.
    DrawBinaryLabels(canvas);

    // 18, 19. The curves, in order.
    const int half = canvas.TextWidth("o") / 2;
    std::vector<CurveTrace> traces;
    // The traces hold pixels computed from PlotRect and share their index with Curves. They are
    // made afresh for each drawing, as the rectangle may differ.
    TraceBinaryCurves(*this, traces);
    std::vector<QPoint> drawn;
    for (size_t c = 0; c < Curves.size(); ++c) {
        const SGraph& g = Curves[c];
        const CurveTrace& trace = traces[c];
        // Bit 2 shows symbols and bit 1 the line. A curve with both set has its line drawn over
        // its symbols.
        if (g.Flags & 2) {
            SetPen(canvas, g.EdgeColour, 1, platform::psSolid);
            canvas.Brush.Color = g.FillColour;
            for (const QPoint& s : trace.symbols) {
                // DrawSymbol clears the brush: every symbol gets its fill again.
                canvas.Brush.Style = g.Filled ? platform::bsSolid : platform::bsClear;
                DrawSymbol(canvas, TRect(s.x() - half, s.y() - half, s.x() + half, s.y() + half), g.Shape);
            }
        }
        if (g.Flags & 1) {
            SetPen(canvas, g.LineColour, g.LineWidth, g.LineStyle);
            // A solid one-pixel pen draws the same pixels for fewer vertices.
            const bool collapse =
                canvas.Pen.Width <= 1 && canvas.Pen.Style == platform::psSolid && canvas.Pen.Mode == platform::pmCopy;
            // A run ends where the next begins, and the last one at the end of points: runs {0, 4}
            // over 9 points give [0, 4) and [4, 9). Runs are drawn separately, so no stroke
            // bridges a part that was clipped away.
            for (size_t r = 0; r < trace.runs.size(); ++r) {
                const size_t b = trace.runs[r];
                const size_t e = r + 1 < trace.runs.size() ? trace.runs[r + 1] : trace.points.size();
                // Wide or dashed pens get every vertex, because their joins and dash pattern
                // depend on the path itself.
                if (collapse) {
                    CollapseColumnWalks(trace.points.data() + b, e - b, drawn);
                    canvas.Polyline(drawn.data(), static_cast<int>(drawn.size()));
                } else {
                    canvas.Polyline(trace.points.data() + b, static_cast<int>(e - b));
                }
            }
        }
    }

    // 20. Beside the plot: the side table (Special layout), then the legend.
    TRect region(PlotRect.Right, PlotRect.Top, R, PlotRect.Bottom);
    // DrawSideTable moves top below its last row, so the legend follows the table; without a table
    // it starts level with the plot.
    int top = region.Top;
    if (Layout == 1) DrawSideTable(canvas, region, top);
    if (!Legend.empty()) DrawBinaryLegend(canvas, region.Left, top);

    // 21.
    if (Output != 0) DrawLogo(canvas, L, T - 2 * canvas.TextHeight("W"));
}

// Measures every Y tick label in the size DrawYTick uses; the two have to agree or labels would
// not fit. Of the three W added, two are the gap DrawYTick keeps between label and axis. The
// caller's font is restored, since this runs in the middle of the layout.
int TDiagramGraph::YLabelWidth(TCanvas& canvas) {
    const platform::TCanvasFont saved = canvas.Font;
    SetFont(canvas, static_cast<int>(8 * ScreenScale), false, saved.Color);
    int widest = 0;
    for (int j = 0; j <= YTicks; ++j) widest = std::max(widest, canvas.TextWidth(YTickLabel(j * YStep + YMin)));
    const int w = widest + canvas.TextWidth("WWW");
    canvas.Font = saved;
    return w;
}

// The tick points down for one text height and the label begins about where it ends. The font
// stays at 8 points and the pen black afterwards, so later drawing has to set its own.
void TDiagramGraph::DrawXTick(TCanvas& canvas, int px, int py, double v) {
    SetFont(canvas, static_cast<int>(8 * ScreenScale), false, canvas.Font.Color);
    const int h = canvas.TextHeight("O");
    SetPen(canvas, platform::clBlack, 1, platform::psSolid);
    canvas.MoveTo(px, py);
    canvas.LineTo(px, py + h);
    const std::string label = XTickLabel(v);
    canvas.TextOut(px - canvas.TextWidth(label) / 2, py + canvas.TextHeight(label), label);
}

void TDiagramGraph::DrawYTick(TCanvas& canvas, int px, int py, double v) {
    SetFont(canvas, static_cast<int>(8 * ScreenScale), false, canvas.Font.Color);
    const int h = canvas.TextHeight("O");
    SetPen(canvas, platform::clBlack, 1, platform::psSolid);
    canvas.MoveTo(px, py);
    canvas.LineTo(px - h, py);
    const std::string label = YTickLabel(v);
    // Right-aligned two W left of the axis and centred on the tick: with the axis at 100, a label
    // 30 wide and a gap of 24, the text starts at 46.
    canvas.TextOut(px - canvas.TextWidth(label) - canvas.TextWidth("WW"), py - canvas.TextHeight(label) / 2, label);
}

namespace {

// A grid line between the pixels of two points of the plot, in the grid's pen.
void GridLine(const TDiagramGraph& g, TCanvas& canvas, double x1, double y1, double x2, double y2) {
    // Set for every line, because the tick drawn just before left a thin black pen.
    SetPen(canvas, g.GridColour, g.GridWidth, g.GridStyle);
    QPoint a, b;
    g.DataToPixel(x1, y1, a);
    g.DataToPixel(x2, y2, b);
    canvas.MoveTo(a.x(), a.y());
    canvas.LineTo(b.x(), b.y());
}

}  // namespace

void TDiagramGraph::DrawVerticalGridLine(TCanvas& canvas, double v) { GridLine(*this, canvas, v, YMin, v, YMax); }

void TDiagramGraph::DrawHorizontalGridLine(TCanvas& canvas, double v) { GridLine(*this, canvas, XMin, v, XMax, v); }

void TDiagramGraph::DrawBinaryLabels(TCanvas& canvas) {
    if (Labels.empty()) return;
    SetFont(canvas, static_cast<int>(8 * ScreenScale), false);
    const int h = canvas.TextHeight("W");
    for (const std::string& line : Labels) {
        const std::string t = TrimText(line);
        tagged::Scanner scan(t);
        // The results of the scans are not tested, so each field starts from a default. Such a
        // line is skipped only when its point falls outside the plot.
        char side = 0;
        double temperature = 0, x = 0;
        std::string word;
        scan.Char(side);
        scan.Double(temperature);
        scan.Double(x);
        scan.Word(word);
        QPoint p;
        // Labels hold untransformed values while DataToPixel works in display units, so both
        // coordinates are converted first.
        if (!DataToPixel(DisplayTransform(x, XScale, 0), DisplayTransform(temperature, YScale, 1), p)) continue;
        // A 'g' puts the text to the right of its point, anything else to the left. An inverted
        // base mirrors the plot, so side and arrow flip together and the arrow keeps facing the
        // point: "<--AB" on the right becomes "AB-->" on the left.
        bool right = side == 'g' || side == 'G';
        if (BaseInverted) {
            word = MoveLabelArrow(word);
            right = !right;
        }
        const int y = p.y() - h / 2;
        if (right) canvas.TextOut(p.x(), y, word);
        else canvas.TextOut(p.x() - canvas.TextWidth(word), y, word);
    }
    canvas.Font.Color = platform::clBlack;
    canvas.Font.Bold = false;
}

void TDiagramGraph::DrawSideTable(TCanvas& canvas, const TRect& region, int& top) {
    canvas.Brush.Style = platform::bsClear;
    canvas.Font.Size = static_cast<int>(8 * ScreenScale);
    int y = region.Top;
    auto drawList = [&](const std::vector<std::string>& list, int compositions) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string text = list[i];
            // Entry 0 is the heading, printed as it stands and in bold. The others are parsed and
            // formatted again so that they follow the current scales: a temperature, then the
            // compositions. v has room for four numbers, so compositions must not exceed 3.
            if (i > 0) {
                double v[4] = {0, 0, 0, 0};
                tagged::ScanDoubles(TrimText(list[i]), v, 1 + compositions);
                text = platform::Format("%7.2lf  ", DisplayTransform(v[0], YScale, 1));
                for (int k = 1; k <= compositions; ++k)
                    text += platform::Format("%6.3lf  ", DisplayTransform(v[k], XScale, 0));
            }
            canvas.Font.Bold = i == 0;
            // Centres the row with 10 pixels more on the left, away from the frame: in a region
            // 210 wide, a text of 100 has 60 on its left and 50 on its right.
            canvas.TextOut(region.Left + (region.Width() - canvas.TextWidth(text) - 10) / 2 + 10, y, text);
            y += canvas.TextHeight(text);
        }
    };
    drawList(Reactions, 3);
    drawList(Transitions, 1);
    canvas.Font.Bold = false;
    // Hands the first free row back to the caller; with both lists empty it equals region.Top.
    top = y;
}

void TDiagramGraph::DrawBinaryLegend(TCanvas& canvas, int x, int y) {
    for (const std::string& line : Legend) {
        int n = 0;
        // A line that is not a number names no curve.
        if (!platform::TryStrToInt(line, n)) continue;
        // The number comes from text and indexes Curves, so it is checked against both ends first.
        if (n < 0 || n >= CurveCount) continue;
        const SGraph& g = Curves[static_cast<size_t>(n)];
        canvas.Brush.Color = g.FillColour;
        canvas.Brush.Style = g.Filled ? platform::bsSolid : platform::bsClear;
        SetPen(canvas, g.EdgeColour, 1, platform::psSolid);
        int h = canvas.TextHeight("W");
        // An even h makes d exactly half of it and the symbol box a square: 15 becomes 16, giving
        // an 8 pixel box and, at 1.5 h, 24 pixels to the next entry.
        if (h % 2 == 1) h += 1;
        const int d = h / 2;
        DrawSymbol(canvas, TRect(x + d, y - d, x + h, y), g.Shape);
        canvas.Brush.Style = platform::bsClear;
        canvas.TextOut(x + h + d, static_cast<int>(y - h * 2 / 3.0), g.LegendText);
        y = static_cast<int>(y + 1.5 * h);
    }
}

// Draws with the pen and brush the caller has set. Only the low three bits of shape count, so 9
// draws the same as 1; 6 and 7 draw nothing but still clear the brush.
void TDiagramGraph::DrawSymbol(TCanvas& canvas, const TRect& rect, int shape) {
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    switch (shape & 7) {
    case 0: {
        const QPoint pts[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
        canvas.Polygon(pts, 4);
        break;
    }
    case 1:
        // At these two small sizes the ellipse is made one pixel larger in each direction.
        if (b - t == 6 || b - t == 8) canvas.Ellipse(l, t, r + 1, b + 1);
        else canvas.Ellipse(l, t, r, b);
        break;
    case 2: {
        const QPoint pts[3] = {{l, b}, {r, b}, {(l + r) / 2, t}};
        canvas.Polygon(pts, 3);
        break;
    }
    case 3: {
        const QPoint pts[3] = {{l, t}, {r, t}, {(l + r) / 2, b}};
        canvas.Polygon(pts, 3);
        break;
    }
    case 4: {
        const QPoint pts[4] = {{(l + r) / 2, t}, {r, (t + b) / 2}, {(l + r) / 2, b}, {l, (t + b) / 2}};
        canvas.Polygon(pts, 4);
        break;
    }
    case 5:
        canvas.MoveTo(l, t);
        canvas.LineTo(r + 1, b + 1);
        canvas.MoveTo(l, b);
        canvas.LineTo(r + 1, t - 1);
        break;
    default:
        break;
    }
    canvas.Brush.Style = platform::bsClear;
}

void TDiagramGraph::DrawLogo(TCanvas& canvas, int x, int y) {
    // The offset depends on the output kind and shifts the logo both right and down; kinds other
    // than 1 and 2 get none.
    const int o = Output == 1 ? static_cast<int>(150 * ScreenScale) : Output == 2 ? static_cast<int>(50 * ScreenScale) : 0;
    canvas.Font.Size = static_cast<int>(10 * ScreenScale);
    const int w = 4 * canvas.TextWidth("W");
    const QImage logo(QStringLiteral(":/LOGO_MIN.png"));
    // An image that failed to load has width 0, and the next line divides by the width.
    if (logo.width() <= 0) return;
    // Keeps the proportions, rounded up to a whole pixel: a 100 by 50 logo drawn 48 wide becomes
    // 24 high.
    const int hgt = static_cast<int>(std::ceil(static_cast<double>(logo.height()) * w / logo.width()));
    canvas.StretchDraw(TRect(x + o, y + o, x + o + w, y + o + hgt), logo);
}
