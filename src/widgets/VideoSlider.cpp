/*
 * Paints the play slider in layers, from the frame through the event ticks to the thumb and focus
 * mark, and finds the event under a column. Painting and lookup place an event through the same
 * function, so a tick and its tip agree.
 */
#include "widgets/VideoSlider.h"

#include "playback/MessageNumbers.h"
#include "widgets/Edge3D.h"

#include <QPainter>

#include <algorithm>

CVideoSlider::CVideoSlider(QWidget* parent)
    : CSkinnedSlider({UM_SEEK, true, QColor(100, 250, 100), QColor(240, 0, 180)}, parent)
{
    setRange(0, 1000);
}

void CVideoSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    DrawEdge(painter, {0, 0, width(), height()}, Edge::Sunken);
    // Each tick is a 3 x 3 square centred on its column; the thumb, drawn later, covers it.
    for (const EventMark& mark : events_)
        painter.fillRect(EventX(mark) - 1, height() - 5, 3, 3, EventColour(mark.event.kind));
    DrawThumb(painter);
    DrawFocus(painter);
}

void CVideoSlider::ShowEvents(EventMarks marks, uint32_t clipMs)
{
    events_ = std::move(marks);
    clipMs_ = clipMs;
    update();
}

int CVideoSlider::EventX(const EventMark& mark) const
{
    const PixelRect channel = ChannelRect();
    if (clipMs_ == 0)
        return channel.left;
    // An event at 15000 in a clip of 60000 gives 0.25, which is 50 pixels into a channel 200 wide.
    // A time past the clip's end is held at the right end.
    const double f = std::clamp(static_cast<double>(mark.event.timeMs) / clipMs_, 0.0, 1.0);
    return channel.left + static_cast<int>(f * channel.Width());
}

const EventMark* CVideoSlider::EventAt(int x) const
{
    return EventMarkNear(events_, x, 3, [this](const EventMark& m) { return EventX(m); });
}

bool CVideoSlider::event(QEvent* event)
{
    return ShowEventMarkTip(*this, event, [this](int x) { return EventAt(x); }) ||
           CSkinnedSlider::event(event);
}
