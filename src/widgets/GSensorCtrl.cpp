/*
 * Paints the G-sensor chart and handles its mouse input. Samples, play time and the stopped flag
 * come in through the setters; Draw then takes one time span from the timeline and hands it to
 * each step that places something by time, so that ticks, curves, marker and events line up.
 * Painting also leaves state behind: the span and the legend boxes of the last paint serve the
 * later hit tests, so clicks and tooltips match what is on screen.
 */
#include "widgets/GSensorCtrl.h"

#include "parser/DecodingRules.h"
#include "widgets/CellHeightFont.h"
#include "widgets/Edge3D.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {
const QColor kGrey(102, 102, 102);


// Both heights serve twice: to choose the font and as the height of the black box behind its text.
constexpr int kLabelCell = 10;
constexpr int kLegendCell = 13;

// Text with an opaque background cell of cellHeight, its top-left corner at (x, y).
void DrawOpaqueText(QPainter& painter, int x, int y, int cellHeight, const QString& text,
                    QColor colour)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(x, y, metrics.horizontalAdvance(text), cellHeight, Qt::black);
    painter.setPen(colour);
    // drawText takes the baseline, so the ascent is added to put the text's top at y.
    painter.drawText(x, y + metrics.ascent(), text);
}
} // namespace

CGSensorCtrl::CGSensorCtrl(QWidget* parent)
    : QWidget(parent), labelFont_(FontWithCellHeight(QStringLiteral("Arial"), kLabelCell)),
      legendFont_(FontWithCellHeight(QStringLiteral("Arial"), kLegendCell))
{
    // Qt does not clear the background before a paint, so Draw must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGSensorCtrl::ClearData()
{
    // The events are not touched here; they stay until ShowEvents replaces them.
    samples_.clear();
    timeline_.SetSampleCount(0);
    timeline_.ResetPlayTime();
    update();
}

int CGSensorCtrl::AddData(int count, const uint8_t* packed)
{
    if (count == 0)
        return 0;
    // The result is 0 only for a count of zero; a negative count or a null pointer gives 1 with
    // nothing appended.
    if (count < 0 || !packed)
        return 1;
    // The caller must supply count x kSize bytes: 100 samples need 300.
    const std::span<const uint8_t> bytes(packed, static_cast<size_t>(count) * GSensorSample::kSize);
    samples_.reserve(samples_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples_.push_back(GSensorSampleAt(bytes, static_cast<uint32_t>(i)));
    // The timeline gets the new total, not the number just added.
    timeline_.SetSampleCount(samples_.size());
    return 1;
}

void CGSensorCtrl::UpdateTimeScale()
{
    timeline_.UpdateTimeScale();
}

void CGSensorCtrl::SetSampleRate(double samplesPerMs)
{
    // No repaint here: the new rate shows at the next paint.
    timeline_.SetSampleRate(samplesPerMs);
}

void CGSensorCtrl::SetPlayTime(int32_t ms)
{
    timeline_.SetPlayTime(ms);
    update();
}

void CGSensorCtrl::SetStopped(bool stopped)
{
    stopped_ = stopped;
    update();
}

void CGSensorCtrl::RepaintNow()
{
    // Paints before returning, whereas update() in the other setters only queues a paint.
    repaint();
}

void CGSensorCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}

void CGSensorCtrl::Draw(QPainter& painter)
{
    painter.fillRect(rect(), Qt::black);
    const GSensorPlotArea area = GSensorPlotAreaFor(width(), height());
    plotRect_ = area.rect;
    const PixelRect& r = area.rect;
    // Taken before anything is placed by time, as the steps below all need this span.
    const double spanMs = timeline_.BeginPaint();

    // Lines end one pixel before their end point, as the curves' line segments do.
    painter.fillRect(r.left, area.Mid(), std::max(r.Width(), 0), 1, Qt::white);
    painter.fillRect(r.left, r.top, 1, std::max(r.Height(), 0), kGrey);
    DrawTicks(painter, area, spanMs);
    // A stopped chart loses its curves but keeps the grid, marker, events and labels.
    if (!stopped_)
        DrawCurves(painter, area, spanMs);

    const int markerX = GSensorMarkerX(area, timeline_, spanMs);
    // A two-pixel pen centred on the column covers it and the one to its left.
    painter.fillRect(markerX - 1, r.top - 4, 2, std::max(r.Height() + 8, 0), QColor(0, 0, 255));

    DrawEvents(painter, area, spanMs);
    // The labels and the legend come last, so their opaque boxes cover any curve beneath them.
    DrawScaleLabels(painter);
    DrawLegend(painter);
}

void CGSensorCtrl::ShowEvents(EventMarks marks)
{
    events_ = std::move(marks);
    update();
}

// A symbol just above the plot's top edge and a dotted line down through the curves.
void CGSensorCtrl::DrawEvents(QPainter& painter, const GSensorPlotArea& area, double spanMs)
{
    // Kept for EventX, so that a mark is found at the column where it was painted.
    paintedSpanMs_ = spanMs;
    for (const EventMark& mark : events_) {
        // A negative column means that the event has no place on the plot; EventAt relies on this
        // too.
        const int x = GSensorTimeX(area, timeline_, spanMs, static_cast<double>(mark.event.timeMs));
        if (x < 0)
            continue;
        painter.setPen(QPen(EventColour(mark.event.kind), 1, Qt::DotLine));
        painter.drawLine(x, area.rect.top, x, area.rect.bottom);
        // A centre 6 below the top edge with a radius of 5 puts the disc between top and top + 11.
        DrawEventSymbol(painter, x, area.rect.top + 6, 11, mark.event.kind);
    }
}

int CGSensorCtrl::EventX(const EventMark& mark) const
{
    const GSensorPlotArea area = GSensorPlotAreaFor(width(), height());
    return GSensorTimeX(area, timeline_, paintedSpanMs_, static_cast<double>(mark.event.timeMs));
}

const EventMark* CGSensorCtrl::EventAt(int x) const
{
    return EventMarkNear(events_, x, 6, [this](const EventMark& m) {
        const int at = EventX(m);
        // Moves an unplaced mark out of reach. Left at -1, it would be 4 pixels from a pointer at
        // column 3 and so be found.
        return at < 0 ? -1000 : at;
    });
}

bool CGSensorCtrl::event(QEvent* event)
{
    // Only tooltip events end here; others go on to QWidget, which dispatches paint and mouse
    // events.
    return ShowEventMarkTip(*this, event, [this](int x) { return EventAt(x); }) ||
           QWidget::event(event);
}

void CGSensorCtrl::DrawTicks(QPainter& painter, const GSensorPlotArea& area, double spanMs)
{
    // Each tick is a stroke of L pixels ending one pixel above y (a line's last pixel is not
    // drawn): the rows y - L .. y - 1.
    const std::vector<GSensorTick> ticks = GSensorTicks(area, spanMs, tickIntervalMs_);
    for (const int y : {area.rect.top, area.Mid(), area.rect.bottom}) {
        for (const GSensorTick& tick : ticks)
            painter.fillRect(tick.x, y - tick.length, 1, tick.length, kGrey);
    }
}

void CGSensorCtrl::DrawCurves(QPainter& painter, const GSensorPlotArea& area, double spanMs)
{
    const auto curves = GSensorCurves(area, timeline_, spanMs, samples_, channelVisible_);
    for (int c = 0; c < kChannelCount; ++c) {
        // A line needs two points, so a channel with fewer is skipped.
        if (curves[c].size() < 2)
            continue;
        QPolygon polygon(static_cast<int>(curves[c].size()));
        for (size_t i = 0; i < curves[c].size(); ++i)
            polygon.setPoint(static_cast<int>(i), curves[c][i].x, curves[c][i].y);
        painter.setPen(QPen(QColor(kChannelColours[c]), 1));
        painter.drawPolyline(polygon);
    }
}

void CGSensorCtrl::DrawScaleLabels(QPainter& painter)
{
    painter.setFont(labelFont_);
    for (const GSensorScaleLabel& label : GSensorScaleLabels(height()))
        DrawOpaqueText(painter, label.topLeft.x, label.topLeft.y, kLabelCell,
                       QString::fromStdString(label.text), Qt::white);
}

void CGSensorCtrl::DrawLegend(QPainter& painter)
{
    // Must precede the metrics, which otherwise would measure the text in the label font.
    painter.setFont(legendFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    const auto values = GSensorLegendValues(timeline_, samples_);
    std::array<QString, kChannelCount> texts;
    std::array<PixelSize, kChannelCount> sizes;
    std::array<bool, kChannelCount> active;
    for (int c = 0; c < kChannelCount; ++c) {
        texts[c] = QString::fromStdString(GSensorLegendText(GSensorChannel(c), values[c]));
        sizes[c] = {metrics.horizontalAdvance(texts[c]), kLegendCell};
        // An entry is lit only while the chart runs, its axis is shown and the clip has a length;
        // otherwise it is drawn grey.
        active[c] = !stopped_ && channelVisible_[c] && timeline_.ClipLengthMs() != 0;
    }
    // All widths must be known first, because the layout places the three entries together.
    const auto entries = GSensorLegendLayout(sizes, active);
    for (int c = 0; c < kChannelCount; ++c) {
        const GSensorLegendEntry& entry = entries[c];
        if (entry.active)
            Draw3dRect(painter, entry.frame, QColor(130, 130, 130), QColor(80, 80, 80));
        else
            Draw3dRect(painter, entry.frame, QColor(100, 100, 100), QColor(50, 50, 50));
        // mouseReleaseEvent tests clicks against these boxes, which are empty until the first
        // paint.
        legendBoxes_[c] = entry.hitBox;
        const QColor colour = entry.active ? QColor(kChannelColours[c]) : QColor(160, 160, 160);
        DrawOpaqueText(painter, entry.textAt.x, entry.textAt.y, kLegendCell, texts[c], colour);
    }
}

void CGSensorCtrl::mousePressEvent(QMouseEvent* event)
{
    // The chart keeps the press (and with it the mouse until the release), so the press never
    // reaches the window, which would start moving with it.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CGSensorCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // Only the release position counts, wherever the press was. A double-click brings two
        // releases, so it toggles an axis twice and leaves it as it was.
        const int channel = GSensorLegendHit(legendBoxes_, at.x(), at.y());
        if (channel >= 0)
            channelVisible_[channel] = !channelVisible_[channel];
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void CGSensorCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        update();
    QWidget::mouseMoveEvent(event);
}

void CGSensorCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Swallowed: a double-click on the chart does nothing, and does not reach the parent.
    event->accept();
}

void CGSensorCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Refreshed here so that PlotRect() is right before the next paint; the legend boxes wait for
    // that paint.
    plotRect_ = GSensorPlotAreaFor(width(), height()).rect;
    timeline_.UpdateTimeScale();
}
