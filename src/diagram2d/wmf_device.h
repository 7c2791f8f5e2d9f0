#pragma once
// A paint device that records what a QPainter draws on it as a placeable
// Windows Metafile (written with libUEMF), so that the drawing code of the
// screen makes the metafile export as well: lines and polylines, polygons,
// rectangles and ellipses with their pens and fills, texts with their fonts,
// colours and angles, and pictures. One logical unit is one pixel of a
// 96-pixels-per-inch drawing of the device's size.
//
// Pens keep their colour, width and dash style (GDI draws dashes only on thin
// pens, as the canvas does); brushes their colour (any pattern becomes solid).
// Texts are recorded with their character advances, so that a player that has
// other fonts still puts every character where the drawing put it. Clipping and
// raster operations are not recorded.
#include <QPaintDevice>
#include <memory>
#include <string>

class TWmfPaintEngine;

class TWmfDevice : public QPaintDevice {
public:
    TWmfDevice(int width, int height);
    ~TWmfDevice() override;
    TWmfDevice(const TWmfDevice&) = delete;
    TWmfDevice& operator=(const TWmfDevice&) = delete;

    QPaintEngine* paintEngine() const override;

    // The complete metafile (placeable header, records, end record). Call it
    // once the painter has ended; the device takes no drawing afterwards.
    std::string Finish();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_, height_;
    std::unique_ptr<TWmfPaintEngine> engine_;
};

// The bytes of a metafile of width x height drawn by `draw` with a painter on it.
template <class Draw>
std::string RecordMetafile(int width, int height, Draw&& draw);

#include <QPainter>

template <class Draw>
std::string RecordMetafile(int width, int height, Draw&& draw) {
    TWmfDevice device(width, height);
    {
        QPainter painter(&device);
        draw(painter);
    }
    return device.Finish();
}
