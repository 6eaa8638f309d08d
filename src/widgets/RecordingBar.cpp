/*
 * Draws a recording as a strip with one coloured column per pixel and lets the left button seek in
 * it. Positions are kept in seconds and converted at the current width whenever they are drawn or
 * hit, so marks, events and the play marker follow a resize; the column plan is the part that has
 * to be rebuilt. During a drag the pointer decides the play offset and reports from outside are
 * ignored.
 */
#include "widgets/RecordingBar.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kTrough(0, 0, 0);
const QColor kTick(210, 210, 210);
const QColor kMarker(250, 250, 250);
const QColor kStretchMark(255, 176, 0);

// Points are compared by their number, not one by one.
bool SameRecording(const RecordingTrack& a, const RecordingTrack& b)
{
    return a.group == b.group && a.clips == b.clips && a.totalSeconds == b.totalSeconds &&
           a.points.size() == b.points.size() && a.startTime == b.startTime;
}

} // namespace

CRecordingBar::CRecordingBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CRecordingBar::ShowRecording(const RecordingTrack& track)
{
    // Showing the same recording again keeps the in and out marks; a different one drops them,
    // since they are offsets into the old track.
    if (SameRecording(track, track_))
        return;
    track_ = track;
    plan_ = PlanRecordingBar(track_, width());
    in_.reset();
    out_.reset();
    update();
}

void CRecordingBar::SetInPoint(double seconds)
{
    // In a 60-second recording, 75 becomes 60 and -3 becomes 0.
    in_ = std::clamp(seconds, 0.0, track_.totalSeconds);
    update();
}

void CRecordingBar::SetOutPoint(double seconds)
{
    out_ = std::clamp(seconds, 0.0, track_.totalSeconds);
    update();
}

void CRecordingBar::ClearMarks()
{
    in_.reset();
    out_.reset();
    update();
}

void CRecordingBar::SetMenuHandler(std::function<void(const QPoint&, double)> handler)
{
    onMenu_ = std::move(handler);
}

void CRecordingBar::contextMenuEvent(QContextMenuEvent* event)
{
    if (!onMenu_ || track_.totalSeconds <= 0)
        return;
    // A menu opened from the keyboard has no pointer position to convert, so it refers to the play
    // offset.
    const double offset = event->reason() == QContextMenuEvent::Mouse
                              ? RecordingBarOffset(event->pos().x(), track_.totalSeconds, width())
                              : playOffset_;
    onMenu_(event->globalPos(), offset);
}

// The stretch between the marks as an amber line along the top, each mark as an amber bracket.
void CRecordingBar::PaintMarks(QPainter& painter)
{
    const int h = height();
    const int total = width();
    const int in = in_ ? RecordingBarX(*in_, track_.totalSeconds, total) : 0;
    // A missing mark stands for that end of the bar. With only an in mark at x = 50 on a bar 200
    // wide, the line covers 50 to 199, which is 150 pixels. If out does not lie right of in, the
    // line is left out but the brackets are still drawn.
    const int out = out_ ? RecordingBarX(*out_, track_.totalSeconds, total) : total - 1;
    if ((in_ || out_) && out > in)
        painter.fillRect(in, 0, out - in + 1, 2, kStretchMark);
    if (in_) {
        painter.fillRect(in, 0, 2, h, kStretchMark);
        painter.fillRect(in, h - 2, 4, 2, kStretchMark);
    }
    if (out_) {
        // Mirrors the in bracket: both grow inwards, so the outermost column of each is the mark's
        // own position.
        painter.fillRect(out - 1, 0, 2, h, kStretchMark);
        painter.fillRect(out - 3, h - 2, 4, 2, kStretchMark);
    }
}

void CRecordingBar::ShowPlayOffset(double seconds)
{
    // Otherwise playback reports would pull the marker away from the pointer.
    if (dragging_)
        return;
    const int before = RecordingBarX(playOffset_, track_.totalSeconds, width());
    playOffset_ = seconds;
    // Pixels are compared rather than seconds, so small steps that leave the marker in place cost
    // no repaint.
    if (RecordingBarX(playOffset_, track_.totalSeconds, width()) != before)
        update();
}

void CRecordingBar::SetSeekHandler(std::function<void(double)> handler)
{
    onSeek_ = std::move(handler);
}

void CRecordingBar::ShowEvents(EventMarks marks)
{
    events_ = std::move(marks);
    update();
}

const EventMark* CRecordingBar::EventAt(int x) const
{
    // Uses the same conversion as paintEvent, so a mark is found where it is drawn.
    return EventMarkNear(events_, x, 3, [this](const EventMark& m) {
        return RecordingBarX(m.event.offsetSeconds, track_.totalSeconds, width());
    });
}

bool CRecordingBar::event(QEvent* event)
{
    return ShowEventMarkTip(*this, event, [this](int x) { return EventAt(x); }) ||
           QWidget::event(event);
}

void CRecordingBar::resizeEvent(QResizeEvent*)
{
    // The painting gives each column one pixel, so the plan must match the new width.
    plan_ = PlanRecordingBar(track_, width());
}

// Black trough; the speed strip between a one-pixel top and bottom margin; a tick is a dark
// gap through the strip with light ends; the marker is a light line with dark sides.
void CRecordingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kTrough);
    if (plan_.columns.empty())
        return;
    const int h = height();
    for (size_t x = 0; x < plan_.columns.size(); ++x)
        painter.fillRect(static_cast<int>(x), 1, 1, h - 2, QColor::fromRgb(plan_.columns[x]));
    for (const int x : plan_.ticks) {
        painter.fillRect(x, 0, 1, h, kTrough);
        painter.fillRect(x, 0, 1, 2, kTick);
        painter.fillRect(x, h - 2, 1, 2, kTick);
    }
    // Later layers cover earlier ones: events over ticks, the in and out marks over events, the
    // play marker on top. An event at x = 100 darkens 98 to 102 and colours 99 to 101, which
    // leaves a dark pixel on each side.
    for (const EventMark& mark : events_) {
        const int x = RecordingBarX(mark.event.offsetSeconds, track_.totalSeconds, width());
        painter.fillRect(x - 2, 0, 5, h, kTrough);
        painter.fillRect(x - 1, 0, 3, h, EventColour(mark.event.kind));
    }
    PaintMarks(painter);
    const int marker = RecordingBarX(playOffset_, track_.totalSeconds, width());
    painter.fillRect(marker - 2, 0, 5, h, kTrough);
    painter.fillRect(marker - 1, 0, 3, h, kMarker);
}

void CRecordingBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || track_.totalSeconds <= 0)
        return;
    dragging_ = true;
    SeekToPointer(event->position().toPoint().x());
}

void CRecordingBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const int x = event->position().toPoint().x();
    // Exact comparison works because SeekToPointer stored the result of this same conversion and
    // ShowPlayOffset cannot change it during a drag. Moves that give the same offset do not call
    // the seek handler again.
    if (RecordingBarOffset(x, track_.totalSeconds, width()) != playOffset_)
        SeekToPointer(x);
}

void CRecordingBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    // Cleared before the last seek, so a ShowPlayOffset call made from the handler takes effect.
    dragging_ = false;
    const int x = event->position().toPoint().x();
    if (RecordingBarOffset(x, track_.totalSeconds, width()) != playOffset_)
        SeekToPointer(x);
}

void CRecordingBar::SeekToPointer(int x)
{
    const double offset = RecordingBarOffset(x, track_.totalSeconds, width());
    // Stored before the handler runs, so the handler's own calls already meet the new offset.
    playOffset_ = offset;
    update();
    if (onSeek_)
        onSeek_(offset);
}
