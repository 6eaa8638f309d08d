/*
 * Maps between slider values and pixels, and turns left-button drags into positions and messages
 * to the parent. Drawing and hit testing share one channel rectangle, computed afresh from the
 * widget's size, so a resize needs no extra work. The thumb and focus mark are drawn by helpers
 * that a derived class calls from its own paint method.
 */
#include "widgets/SkinnedSlider.h"

#include "telemetry/SliderClick.h"
#include "widgets/FocusMark.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/SkinPalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CSkinnedSlider::CSkinnedSlider(const Behaviour& behaviour, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), thumbColour(behaviour.thumbColour),
      thumbColourPressed(behaviour.thumbColourPressed), changeMessage_(behaviour.changeMessage),
      positionFromRelease_(behaviour.positionFromRelease)
{
    // Reached with Tab, never taken by a click: the window's keys stay the window's.
    setFocusPolicy(Qt::TabFocus);
}

void CSkinnedSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    SetPositionFromX(event->position().toPoint().x());
    dragging_ = true;
    // A press at the current position changes no value, so the thumb's pressed colour needs its
    // own repaint.
    update();
}

void CSkinnedSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        SetPositionFromX(event->position().toPoint().x());
        // The position is set first, so a parent that reads it on this message finds the new one.
        SendPrivateMessage(parentWidget(), changeMessage_);
    }
}

void CSkinnedSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only after a left press that began a drag here; any other sends nothing.
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    if (positionFromRelease_)
        SetPositionFromX(event->position().toPoint().x());
    update();
    SendPrivateMessage(parentWidget(), changeMessage_);
}

int CSkinnedSlider::ThumbWidth() const
{
    return std::clamp(height() / 2, 6, 11);
}

PixelRect CSkinnedSlider::ChannelRect() const
{
    // Half the thumb plus 3 pixels, so the thumb stays inside the frame at both ends: at height 20
    // the thumb is 10 wide and the channel starts at 8.
    const int inset = ThumbWidth() / 2 + 3;
    const int mid = height() / 2;
    return {inset, mid - 2, std::max(inset, width() - inset), mid + 2};
}

PixelRect CSkinnedSlider::ThumbRect() const
{
    const PixelRect channel = ChannelRect();
    const int span = maximum() - minimum();
    // Value 250 of 0..1000 on a channel 200 wide gives 250 * 200 / 1000 = 50 pixels. The product
    // is taken in 64 bits so that a wide range cannot overflow it; an empty range puts the thumb
    // at the left end.
    const int offset = span > 0 ? static_cast<int>(int64_t{value() - minimum()} *
                                                   channel.Width() / span)
                                : 0;
    const int centre = channel.left + offset;
    const int w = ThumbWidth();
    return {centre - w / 2, 2, centre - w / 2 + w, std::max(3, height() - 2)};
}

int CSkinnedSlider::PositionAt(int x) const
{
    const PixelRect channel = ChannelRect();
    return SliderClickPosition(x, channel.left, channel.right, 0, minimum(), maximum());
}

void CSkinnedSlider::DrawThumb(QPainter& painter) const
{
    QColor colour = dragging_ ? thumbColourPressed : thumbColour;
    if (colour == QColor(Qt::black))
        colour = SkinPalette().color(dragging_ ? QPalette::Highlight : QPalette::Button);
    const PixelRect r = ThumbRect();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    // The 1-pixel outline reaches one pixel past the given size, hence the - 1.
    painter.drawEllipse(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

void CSkinnedSlider::DrawFocus(QPainter& painter) const
{
    DrawFocusMark(painter, *this);
}
