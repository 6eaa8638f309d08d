#pragma once

#include "ui/PixelGeometry.h"

#include <QColor>
#include <QSlider>

class QPainter;

// A horizontal slider that draws its own channel and round thumb and jumps straight to a
// clicked place. The user's changes reach the parent as private messages (see the subclasses)
// and, for the keyboard and the wheel, as QAbstractSlider::actionTriggered; never act on
// valueChanged, which also fires when the owner moves the slider.
class CSkinnedSlider : public QSlider {
    Q_OBJECT
public:
    CSkinnedSlider(QColor thumbColour, QColor thumbColourPressed, QWidget* parent);

    // The channel the thumb's centre travels along, in client coordinates.
    PixelRect ChannelRect() const;
    // The thumb at the current position.
    PixelRect ThumbRect() const;
    // The position a click at x selects.
    int PositionAt(int x) const;
    bool Dragging() const { return dragging_; }

    // Thumb colours; black (0) stands for the system's button colours.
    QColor thumbColour;
    QColor thumbColourPressed;

protected:
    void SetPositionFromX(int x) { setValue(PositionAt(x)); }
    void DrawThumb(QPainter& painter) const;

    bool dragging_ = false;

private:
    int ThumbWidth() const;
};
