/*
 * QPainter fetches the engine through paintEngine() and tells it about pen and brush changes
 * before it draws. The engine keeps the latest of both and appends a copy to the device's list for
 * each path, so the list follows drawing order. Pixmaps and polygons are accepted but leave no
 * entry.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <vector>

// A paint device that rasterises nothing and records every path drawn on it with the pen and
// brush in use, so that a test can read the exact colours and widths a painter chose.
class CRecordingPaintDevice : public QPaintDevice {
public:
    struct Stroke {
        QPen pen;
        QBrush brush;
    };
    std::vector<Stroke> paths;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 640;
        case PdmHeight: return 480;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        default: return 1000;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating some of them, which could alter the
        // brushes and calls that arrive here.
        explicit Engine(CRecordingPaintDevice& owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& changed) override
        {
            // An update carries just the changed parts, so an unflagged pen or brush must keep its
            // earlier value.
            if (changed.state() & DirtyPen)
                pen_ = changed.pen();
            if (changed.state() & DirtyBrush)
                brush_ = changed.brush();
        }
        void drawPath(const QPainterPath&) override { owner_.paths.push_back({pen_, brush_}); }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    private:
        CRecordingPaintDevice& owner_;
        QPen pen_;
        QBrush brush_;
    };
    // Mutable because paintEngine() is const but must hand out a non-const engine.
    mutable Engine engine_{*this};
};
