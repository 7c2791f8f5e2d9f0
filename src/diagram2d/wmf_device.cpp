/*
 * Records what a QPainter draws as a placeable Windows metafile held in memory. The device reports
 * a fixed 96 dpi and owns the paint engine; the engine turns each drawing call into libUEMF
 * records in device pixels and appends them to one byte string. Pen, brush, font, text colour and
 * fill mode are remembered, so that a record is written only when one of them changes. Finish adds
 * the end record and fills in the header's totals, after which the engine accepts no new painting.
 */
#include "diagram2d/wmf_device.h"

#include "diagram2d/picture_files.h"
#include "platform/encoding.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <uwmf.h>

namespace {

// What GDI can hold in one coordinate.
int16_t Clamp16(double v) {
    if (!(v == v)) return 0;  // NaN
    // Values are rounded, then limited: 2.6 gives 3 and 40000 gives 32767, where a plain cast
    // could wrap to a negative coordinate.
    const long r = std::lround(v);
    return static_cast<int16_t>(std::clamp<long>(r, -32768, 32767));
}

U_COLORREF ColourRef(const QColor& c) {
    return U_RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

bool SameColour(U_COLORREF a, U_COLORREF b) { return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue; }

// A polyline or polygon record holds at most this many points; longer
// polylines are split (sharing their end points), longer polygons thinned.
constexpr int kMaxPoints = 16000;

}  // namespace

// Keeps the metafile's object table and the current selection in step with the records written.
// Records must go through Append in drawing order, because a handle means something only after its
// create record.
class TWmfPaintEngine : public QPaintEngine {
public:
    TWmfPaintEngine(int width, int height) : QPaintEngine(QPaintEngine::AllFeatures), width_(width), height_(height) {
        wmf_htable_create(64, 64, &handles_);
        // The placeable header wants the size in inches: 960 pixels at 96 per inch make 10.
        U_PAIRF size;
        size.x = static_cast<float>(width) / 96.0f;
        size.y = static_cast<float>(height) / 96.0f;
        char* header = U_WMRHEADER_set(&size, 96);
        if (header) {
            // The block holds the placeable record and the metafile header together. Its totals
            // are not final; Finish overwrites them.
            bytes_.assign(header, U_SIZE_WMRHEADER + U_SIZE_WMRPLACEABLE);
            std::free(header);
        }
        Append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        // The window has the size of the device, so one logical unit is one pixel and mapped
        // points need no further scaling.
        Append(U_WMRSETWINDOWEXT_set(point16_set(Clamp16(width), Clamp16(height))));
        Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        // Qt gives a text's position on its base line, so the file aligns text the same way.
        Append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        // Matches the start value of fillMode_, on which SetFillMode relies to skip repeats.
        Append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
        // A null pen and a null brush stay in the table for the whole file, so
        // that fills without outline and outlines without fill only select.
        Append(wcreatepenindirect_set(&nullPen_, handles_, U_PEN_set(U_PS_NULL, 1, U_RGB(0, 0, 0))));
        Append(wcreatebrushindirect_set(&nullBrush_, handles_, U_WLOGBRUSH_set(U_BS_NULL, U_RGB(0, 0, 0), 0)));
    }

    ~TWmfPaintEngine() override {
        if (handles_) wmf_htable_free(&handles_);
    }

    // Once the end record is written nothing may follow it, so a finished engine refuses to start.
    bool begin(QPaintDevice*) override { return !finished_; }
    bool end() override { return true; }
    // Nothing is stored here, because each drawing call reads pen, brush and transform from the
    // painter.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawLines(const QLineF* lines, int count) override {
        if (!SelectPen()) return;
        for (int i = 0; i < count; ++i) {
            const U_POINT16 a = Map(lines[i].p1());
            const U_POINT16 b = Map(lines[i].p2());
            // A line that starts where the last one ended needs no move: (0,0)-(10,0) followed by
            // (10,0)-(10,5) gives one move and two line records. The comparison is made on rounded
            // points.
            if (!havePos_ || pos_.x != a.x || pos_.y != a.y) Append(U_WMRMOVETO_set(a));
            Append(U_WMRLINETO_set(b));
            pos_ = b;
            havePos_ = true;
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        const QTransform t = Transform();
        for (int i = 0; i < count; ++i) {
            // A rectangle record is parallel to the axes, so a turned one is written as a polygon
            // of its mapped corners.
            if (t.isRotating()) {
                const QPolygonF p = t.map(QPolygonF(rects[i]));
                EmitPolygon(ToPoints(p));
                continue;
            }
            const U_RECT16 r = MapBox(rects[i]);
            // The result is ignored on purpose: without a pen the null pen is now selected and the
            // rectangle is filled only.
            SelectPen();
            SelectBrush();
            Append(U_WMRRECTANGLE_set(r));
        }
    }

    void drawEllipse(const QRectF& rect) override {
        const U_RECT16 r = MapBox(rect);
        SelectPen();
        SelectBrush();
        Append(U_WMRELLIPSE_set(r));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 1) return;
        const QTransform t = Transform();
        std::vector<U_POINT16> p(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = Map(t, points[i]);
        // A polyline stays open and is never filled, so it leaves before the fill mode and the
        // brush.
        if (mode == PolylineMode) {
            EmitPolyline(p);
            return;
        }
        SetFillMode(mode == WindingMode ? U_WINDING : U_ALTERNATE);
        EmitPolygon(p);
    }

    void drawPath(const QPainterPath& path) override {
        // Curves come back as polygons already in device pixels, so no transform is applied to
        // them again.
        const QList<QPolygonF> polygons = path.toSubpathPolygons(Transform());
        if (polygons.isEmpty()) return;
        // All subpaths are filled in one record, because the fill rule has to see them together
        // for an inner one to leave a hole. The outline follows as separate polylines, which lie
        // over the fill and keep open subpaths open.
        if (painter()->brush().style() != Qt::NoBrush) {
            std::vector<uint16_t> counts;
            std::vector<U_POINT16> all;
            for (const QPolygonF& poly : polygons) {
                std::vector<U_POINT16> p = Thin(ToPoints(poly));
                // A subpath with fewer than two points covers nothing and is left out of the
                // counts, which must agree with the points.
                if (p.size() < 2) continue;
                counts.push_back(static_cast<uint16_t>(p.size()));
                all.insert(all.end(), p.begin(), p.end());
            }
            // A fill of 65536 points or more in total is left out; the outline below is still
            // drawn.
            if (!counts.empty() && all.size() < 65536) {
                SetFillMode(path.fillRule() == Qt::WindingFill ? U_WINDING : U_ALTERNATE);
                SelectBrush();
                // The null pen keeps the fill from closing open subpaths with an edge.
                Select(nullPen_, selectedPen_);
                Append(U_WMRPOLYPOLYGON_set(static_cast<uint16_t>(counts.size()), counts.data(), all.data()));
            }
        }
        if (painter()->pen().style() != Qt::NoPen)
            for (const QPolygonF& poly : polygons) EmitPolyline(ToPoints(poly));
    }

    void drawPoints(const QPointF* points, int count) override {
        // Points take the pen's colour and cover one pixel each, whatever the pen's width.
        if (painter()->pen().style() == Qt::NoPen) return;
        const U_COLORREF c = ColourRef(painter()->pen().color());
        for (int i = 0; i < count; ++i) Append(U_WMRSETPIXEL_set(c, Map(points[i])));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        const QTransform t = Transform();
        const QFont font = item.font();
        // The angle of the base line, counter-clockwise in tenths of a degree.
        int escapement = static_cast<int>(std::lround(-std::atan2(t.m12(), t.m11()) * 1800.0 / M_PI));
        escapement = ((escapement % 3600) + 3600) % 3600;
        // The square root of the area factor is the length factor of a uniform scale, and stays
        // the same under rotation.
        const double scale = std::sqrt(std::fabs(t.determinant()));
        // Qt reports a pixel size of -1 for a font set in points; 12 points then become 16 pixels
        // at 96 dpi.
        double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        px *= scale > 0 ? scale : 1.0;
        // A negative height asks GDI for the character height, not the cell height, which is what
        // Qt's pixel size means. At least 1 is used, since 0 would ask for a default size.
        SelectFont(font, -std::max<int>(1, static_cast<int>(std::lround(px))), escapement);
        SetTextColour(ColourRef(painter()->pen().color()));

        const std::string bytes = platform::ToCp1252(text);
        // The bound keeps the length well inside the record's signed 16-bit count.
        if (bytes.empty() || bytes.size() > 8000) return;
        // Each character's advance as this drawing measured it.
        std::vector<int16_t> dx;
        // Advances go by byte in the record and by QChar here, so they are given only when the two
        // counts agree. Otherwise the reader of the file spaces the text itself.
        if (bytes.size() == static_cast<size_t>(text.size())) {
            const QFontMetricsF fm(font);
            double previous = 0;
            for (int i = 0; i < text.size(); ++i) {
                // Differences of rounded ends keep rounding errors from adding up: ends at 5.4,
                // 10.8 and 16.2 give advances 5, 6 and 5, a total of 16, where rounding each
                // advance would give 15.
                const double end = fm.horizontalAdvance(text.left(i + 1)) * scale;
                dx.push_back(Clamp16(std::lround(end) - std::lround(previous)));
                previous = end;
            }
        }
        const U_RECT16 none = {0, 0, 0, 0};
        Append(U_WMREXTTEXTOUT_set(Map(t, p), static_cast<int16_t>(bytes.size()), U_ETO_NONE, bytes.c_str(),
                                   dx.empty() ? nullptr : dx.data(), none));
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
        const QImage part = image.copy(sr.toAlignedRect());
        const std::string bmp = EncodeBmp24(part);
        // 54 bytes are the two headers of the bitmap file, 14 and 40; with no more than that there
        // are no pixels to write.
        if (bmp.size() <= 54) return;
        // The bitmap file's info header, copied to an aligned record.
        U_BITMAPINFO info;
        std::memset(&info, 0, sizeof info);
        std::memcpy(&info.bmiHeader, bmp.data() + 14, sizeof info.bmiHeader);
        // MapBox adds a pixel at the right and bottom, which an image does not need. Taking one
        // off first keeps an unscaled image of 100 pixels at 100.
        const U_RECT16 box = MapBox(r.adjusted(0, 0, -1, -1));
        const U_POINT16 dest = {box.left, box.top};
        const U_POINT16 destSize = {static_cast<int16_t>(box.right - box.left), static_cast<int16_t>(box.bottom - box.top)};
        const U_POINT16 src = {0, 0};
        // The source is the cut-out part in full; the stretch record scales it to the target box.
        const U_POINT16 srcSize = {Clamp16(part.width()), Clamp16(part.height())};
        Append(U_WMRSTRETCHDIB_set(dest, destSize, src, srcSize, U_DIB_RGB_COLORS, U_SRCCOPY, &info,
                                   static_cast<uint32_t>(bmp.size() - 54), bmp.data() + 54));
    }

    std::string Finish() {
        // A second call returns the same bytes, without another end record.
        if (finished_) return bytes_;
        finished_ = true;
        // Written before the totals are taken, because it counts in them.
        Append(U_WMREOF_set());
        if (bytes_.size() < U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER) return bytes_;
        // The header's totals, known only now: the size of the metafile (what
        // follows the placeable record) and of its largest record in 16-bit
        // words, and the size of the object table.
        char* header = &bytes_[U_SIZE_WMRPLACEABLE];
        // The placeable record lies outside the metafile's own size, so its bytes come off first;
        // the rest is halved to get 16-bit words.
        const uint32_t words = static_cast<uint32_t>((bytes_.size() - U_SIZE_WMRPLACEABLE) / 2);
        // The fields are copied bytewise, as a 32-bit one need not be aligned inside the string.
        std::memcpy(header + offsetof(U_WMRHEADER, Sizew), &words, 4);
        const uint32_t largest = largest_ / 2;
        std::memcpy(header + offsetof(U_WMRHEADER, maxSize), &largest, 4);
        // The table's peak is what a reader must make room for, not the number of objects left at
        // the end.
        const uint16_t objects = static_cast<uint16_t>(std::min<uint32_t>(handles_ ? handles_->peak : 0, 65535));
        std::memcpy(header + offsetof(U_WMRHEADER, nObjects), &objects, 2);
        return bytes_;
    }

private:
    // Without an active painter the identity stands in, so mapping still works.
    QTransform Transform() const { return painter() ? painter()->combinedTransform() : QTransform(); }
    U_POINT16 Map(const QTransform& t, const QPointF& p) const {
        const QPointF q = t.map(p);
        return U_POINT16{Clamp16(q.x()), Clamp16(q.y())};
    }
    U_POINT16 Map(const QPointF& p) const { return Map(Transform(), p); }

    // A box as GDI takes it (right and bottom edges outside): Qt fills and
    // outlines reach one pixel further than the width they are given.
    U_RECT16 MapBox(const QRectF& r) const {
        const QTransform t = Transform();
        const QPointF a = t.map(r.topLeft());
        const QPointF b = t.map(r.bottomRight());
        U_RECT16 box;
        // The corners are sorted, as a mirroring transform swaps them. A rectangle at (10,10) of
        // 100 by 50 gives 10, 10, 111, 61.
        box.left = Clamp16(std::min(a.x(), b.x()));
        box.top = Clamp16(std::min(a.y(), b.y()));
        box.right = Clamp16(std::max(a.x(), b.x()) + 1);
        box.bottom = Clamp16(std::max(a.y(), b.y()) + 1);
        return box;
    }

    static std::vector<U_POINT16> ToPoints(const QPolygonF& poly) {
        std::vector<U_POINT16> p;
        p.reserve(static_cast<size_t>(poly.size()));
        for (const QPointF& q : poly) p.push_back(U_POINT16{Clamp16(q.x()), Clamp16(q.y())});
        return p;
    }

    static std::vector<U_POINT16> Thin(std::vector<U_POINT16> p) {
        if (p.size() <= static_cast<size_t>(kMaxPoints)) return p;
        // The step is rounded up: 40000 points give (40000 + 15999) / 16000 = 3, so every third
        // point stays and 13334 are left.
        const size_t step = (p.size() + kMaxPoints - 1) / kMaxPoints;
        std::vector<U_POINT16> out;
        for (size_t i = 0; i < p.size(); i += step) out.push_back(p[i]);
        // The last point is kept even when the step jumps over it, so that the shape still ends
        // where it did.
        if (out.back().x != p.back().x || out.back().y != p.back().y) out.push_back(p.back());
        return out;
    }

    void EmitPolyline(const std::vector<U_POINT16>& p) {
        if (p.size() < 2 || !SelectPen()) return;
        // Each record starts on the last point of the one before, so the line has no gap. 20000
        // points give one record of 16000 and one of 4001 that starts at index 15999; the loop
        // condition prevents a record of a single point.
        for (size_t start = 0; start + 1 < p.size(); start += kMaxPoints - 1) {
            const size_t n = std::min(p.size() - start, static_cast<size_t>(kMaxPoints));
            Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(n), p.data() + start));
        }
    }

    void EmitPolygon(const std::vector<U_POINT16>& points) {
        const std::vector<U_POINT16> p = Thin(points);
        if (p.size() < 2) return;
        // Both selections are needed even without a pen or a brush, since the null object then has
        // to replace the one in use.
        SelectPen();
        SelectBrush();
        Append(U_WMRPOLYGON_set(static_cast<uint16_t>(p.size()), p.data()));
    }

    // ---- objects ----

    void Select(uint32_t handle, uint32_t& selected) {
        // Drawing calls select before each shape; this test keeps the repeats out of the file.
        if (selected == handle) return;
        Append(wselectobject_set(handle, handles_));
        selected = handle;
    }

    // A drawn object of one kind (pen, brush, font): the one made last stays
    // in the table while it may be selected again; a new one replaces it.
    struct Slot {
        bool valid = false;
        uint32_t handle = 0;
    };

    // The order matters: the new object is created and selected before the old one is deleted,
    // because GDI must not delete an object still in use. Deleting it keeps the table small in a
    // drawing with many colours.
    void Replace(Slot& slot, char* create, uint32_t handle, uint32_t& selected) {
        Append(create);
        const Slot old = slot;
        slot.valid = true;
        slot.handle = handle;
        Select(handle, selected);
        if (old.valid) {
            // The library takes the handle by address, so it gets a copy.
            uint32_t h = old.handle;
            Append(wdeleteobject_set(&h, handles_));
        }
    }

    // The painter's pen; false when it draws nothing (no pen).
    bool SelectPen() {
        const QPen pen = painter()->pen();
        if (pen.style() == Qt::NoPen) {
            Select(nullPen_, selectedPen_);
            return false;
        }
        double w = pen.widthF();
        // A cosmetic pen keeps its width under any transform; other pens grow with the scale.
        // Width 0 is raised to 1 below.
        if (!pen.isCosmetic()) w *= std::sqrt(std::fabs(Transform().determinant()));
        const uint16_t width = static_cast<uint16_t>(std::clamp<long>(std::lround(w), 1, 32767));
        uint16_t style = U_PS_SOLID;
        // GDI draws its dash styles only with pens one unit wide, so wider pens are written as
        // solid.
        if (width == 1) {
            switch (pen.style()) {
            case Qt::DashLine: style = U_PS_DASH; break;
            case Qt::DotLine: style = U_PS_DOT; break;
            case Qt::DashDotLine: style = U_PS_DASHDOT; break;
            case Qt::DashDotDotLine: style = U_PS_DASHDOTDOT; break;
            case Qt::CustomDashLine: {
                const QList<qreal> d = pen.dashPattern();
                // A custom pattern is matched by its number of entries, dashes and gaps together.
                // With two, a dash at least twice its gap stays a dash: 4 and 2 give a dash, 1 and
                // 2 a dot.
                if (d.size() >= 6) style = U_PS_DASHDOTDOT;
                else if (d.size() >= 4) style = U_PS_DASHDOT;
                else if (d.size() >= 2) style = d[0] >= 2 * d[1] ? U_PS_DASH : U_PS_DOT;
                break;
            }
            default: break;
            }
        }
        const U_COLORREF colour = ColourRef(pen.color());
        // A new pen is made only when style, width or colour differs from the last one made.
        if (!(penKey_.valid && penStyle_ == style && penWidth_ == width && SameColour(penColour_, colour))) {
            penStyle_ = style;
            penWidth_ = width;
            penColour_ = colour;
            uint32_t h = 0;
            char* rec = wcreatepenindirect_set(&h, handles_, U_PEN_set(style, width, colour));
            Replace(penKey_, rec, h, selectedPen_);
        } else {
            // The same pen may still need selecting, because the null pen can have been selected
            // in between.
            Select(penKey_.handle, selectedPen_);
        }
        return true;
    }

    void SelectBrush() {
        const QBrush brush = painter()->brush();
        if (brush.style() == Qt::NoBrush) {
            Select(nullBrush_, selectedBrush_);
            return;
        }
        // Only the colour is carried over: any brush other than none becomes a solid fill.
        const U_COLORREF colour = ColourRef(brush.color());
        if (!(brushKey_.valid && SameColour(brushColour_, colour))) {
            brushColour_ = colour;
            uint32_t h = 0;
            char* rec = wcreatebrushindirect_set(&h, handles_, U_WLOGBRUSH_set(U_BS_SOLID, colour, 0));
            Replace(brushKey_, rec, h, selectedBrush_);
        } else {
            Select(brushKey_.handle, selectedBrush_);
        }
    }

    void SelectFont(const QFont& font, int height, int escapement) {
        // A GDI font record has room for 32 characters of face name, the closing null included.
        const std::string face = platform::ToCp1252(font.family()).substr(0, 31);
        const int weight = font.bold() ? U_FW_BOLD : U_FW_NORMAL;
        // No selection is needed on a match: fonts have no null object, so the last one made is
        // still selected.
        if (fontKey_.valid && fontFace_ == face && fontHeight_ == height && fontWeight_ == weight &&
            fontItalic_ == font.italic() && fontEscapement_ == escapement)
            return;
        fontFace_ = face;
        fontHeight_ = height;
        fontWeight_ = weight;
        fontItalic_ = font.italic();
        fontEscapement_ = escapement;
        // The library call takes a writable, null-terminated name, hence the copy.
        std::vector<char> name(face.begin(), face.end());
        name.push_back('\0');
        // The angle is given twice, for the base line and for the characters, so that the letters
        // turn with the line.
        U_FONT* f = U_FONT_set(static_cast<int16_t>(height), 0, static_cast<int16_t>(escapement),
                               static_cast<int16_t>(escapement), static_cast<int16_t>(weight),
                               font.italic() ? 1 : 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                               U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_VARIABLE_PITCH | U_FF_SWISS, name.data());
        if (!f) return;
        uint32_t h = 0;
        char* rec = wcreatefontindirect_set(&h, handles_, f);
        std::free(f);
        Replace(fontKey_, rec, h, selectedFont_);
    }

    void SetTextColour(U_COLORREF c) {
        // The flag keeps the zeroed start value from passing for a colour already written.
        if (haveTextColour_ && SameColour(textColour_, c)) return;
        Append(U_WMRSETTEXTCOLOR_set(c));
        textColour_ = c;
        haveTextColour_ = true;
    }

    void SetFillMode(uint16_t mode) {
        if (fillMode_ == mode) return;
        Append(U_WMRSETPOLYFILLMODE_set(mode));
        fillMode_ = mode;
    }

    // Takes a record made by libUEMF (freed here); a record it could not make is left out.
    void Append(char* record) {
        if (!record) return;
        // The length is read from the record itself, and the largest one is remembered in bytes
        // until Finish halves it for the header.
        const uint32_t size = U_wmr_size(reinterpret_cast<const U_METARECORD*>(record));
        bytes_.append(record, size);
        largest_ = std::max(largest_, size);
        std::free(record);
    }

    int width_, height_;
    std::string bytes_;
    uint32_t largest_ = U_SIZE_WMRHEADER;
    bool finished_ = false;
    WMFHANDLES* handles_ = nullptr;
    uint32_t nullPen_ = 0, nullBrush_ = 0;
    // Stands for no selection yet, so that the first Select of each kind always writes its record.
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    uint32_t selectedPen_ = kNone, selectedBrush_ = kNone, selectedFont_ = kNone;
    Slot penKey_, brushKey_, fontKey_;
    uint16_t penStyle_ = 0, penWidth_ = 0;
    U_COLORREF penColour_{}, brushColour_{}, textColour_{};
    bool haveTextColour_ = false;
    std::string fontFace_;
    int fontHeight_ = 0, fontWeight_ = 0, fontEscapement_ = 0;
    bool fontItalic_ = false;
    uint16_t fillMode_ = U_ALTERNATE;
    U_POINT16 pos_{0, 0};
    bool havePos_ = false;
};

// The limits keep the window extent positive and within 16 bits. The engine is built from the
// limited members, so both must be declared before engine_.
TWmfDevice::TWmfDevice(int width, int height)
    : width_(std::clamp(width, 1, 32767)),
      height_(std::clamp(height, 1, 32767)),
      engine_(std::make_unique<TWmfPaintEngine>(width_, height_)) {}

// Defined here, where the engine's type is complete, as deleting it requires.
TWmfDevice::~TWmfDevice() = default;

QPaintEngine* TWmfDevice::paintEngine() const { return engine_.get(); }

std::string TWmfDevice::Finish() { return engine_->Finish(); }

// The measures agree with the 96 pixels per inch written in the file's header: 960 pixels are
// reported as 254 mm. Fonts set in points are measured at the same density.
int TWmfDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    case PdmWidthMM: return static_cast<int>(std::lround(width_ * 25.4 / 96.0));
    case PdmHeightMM: return static_cast<int>(std::lround(height_ * 25.4 / 96.0));
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return 0;
    }
}
