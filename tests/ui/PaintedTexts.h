#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <vector>

// The texts a widget paints, in the order it paints them: the widget is rendered onto a device
// whose paint engine keeps the text of every text item and draws nothing.
class CPaintedTexts : public QPaintDevice {
public:
    explicit CPaintedTexts(QWidget& widget) : size_(widget.size()), dpi_(widget.logicalDpiX())
    {
        widget.render(this);
    }

    const std::vector<QString>& Texts() const { return engine_.texts; }
    // Where each text starts (its base line), in the widget's coordinates.
    const std::vector<QPointF>& Positions() const { return engine_.positions; }

    // True when a painted text equals text.
    bool Painted(const QString& text) const
    {
        for (const QString& t : engine_.texts) {
            if (t == text)
                return true;
        }
        return false;
    }

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / (10 * dpi_);
        case PdmHeightMM: return size_.height() * 254 / (10 * dpi_);
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: break;
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override
        {
            if (changed.state() & DirtyTransform)
                transform = changed.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            texts.push_back(item.text());
            positions.push_back(transform.map(at));
        }
        Type type() const override { return User; }
        QTransform transform;
        std::vector<QString> texts;
        std::vector<QPointF> positions;
    };

    QSize size_;
    int dpi_;
    mutable Engine engine_;
};
