#pragma once

#include "library/LibraryViews.h"
#include "parser/ClipInfo.h"
#include "telemetry/GSensorPlot.h"
#include "telemetry/GSensorTimeline.h"
#include "widgets/EventMark.h"

#include <QFont>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;

// The G-sensor strip chart: the clip's X, Y and Z curves over its time, the play-position
// marker, the ±3 G scale and a legend with the values at the play position. Clicking a legend
// entry (on release) hides or shows that axis. The time scale and every pixel position come
// from the core (CGSensorTimeline, GSensorPlot); the paint only draws them.
class CGSensorCtrl : public QWidget, public IGSensorCurve {
    Q_OBJECT
public:
    explicit CGSensorCtrl(QWidget* parent = nullptr);

    // Empties the samples and rewinds the play time; the time scale is kept. Repaints.
    void ClearData() override;
    // Appends count samples of 3 bytes (x, y, z signed counts). Nothing is appended for a
    // count of 0 or less or without data. No repaint.
    int AddData(int count, const uint8_t* data) override;
    void UpdateTimeScale() override;
    void SetSampleRate(double samplesPerMs) override;
    void SetPlayTime(int32_t ms) override;
    void SetStopped(bool stopped) override;
    // Repaints the whole chart at once.
    void RepaintNow() override;

    // The current clip's events, marked over the plot at their times.
    void ShowEvents(EventMarks marks);
    const EventMarks& Events() const { return events_; }
    // The event whose mark lies within 6 pixels of column x; null when none.
    const EventMark* EventAt(int x) const;

    const CGSensorTimeline& Timeline() const { return timeline_; }
    const std::vector<GSensorSample>& Samples() const { return samples_; }
    bool Stopped() const { return stopped_; }
    bool ChannelVisible(GSensorChannel channel) const { return channelVisible_[channel]; }
    const std::array<PixelRect, kChannelCount>& LegendBoxes() const { return legendBoxes_; }
    const PixelRect& PlotRect() const { return plotRect_; }

    static constexpr QRgb kChannelColours[kChannelCount] = {
        qRgb(255, 255, 0), qRgb(60, 255, 60), qRgb(255, 60, 60)};

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw(QPainter& painter);
    void DrawTicks(QPainter& painter, const GSensorPlotArea& area, double spanMs);
    void DrawCurves(QPainter& painter, const GSensorPlotArea& area, double spanMs);
    void DrawScaleLabels(QPainter& painter);
    void DrawLegend(QPainter& painter);
    void DrawEvents(QPainter& painter, const GSensorPlotArea& area, double spanMs);
    int EventX(const EventMark& mark) const;

    std::vector<GSensorSample> samples_;
    EventMarks events_;
    double paintedSpanMs_ = 0;
    CGSensorTimeline timeline_;
    bool stopped_ = false;
    std::array<bool, kChannelCount> channelVisible_{true, true, true};
    std::array<PixelRect, kChannelCount> legendBoxes_{};
    PixelRect plotRect_{};
    int tickIntervalMs_ = 200;
    QFont labelFont_;
    QFont legendFont_;
};
