#pragma once

#include "window/PixelGeometry.h"

#include <QColor>
#include <QSlider>

class QPainter;

// A horizontal slider that draws its own channel and round thumb and jumps straight to a
// clicked place. A press sets the position and sends nothing; every move while the button is
// held and the release send `changeMessage` to the parent. The user's changes with the keyboard
// and the wheel come as QAbstractSlider::actionTriggered. Never act on valueChanged, which also
// fires when the owner moves the slider.
class CSkinnedSlider : public QSlider {
    Q_OBJECT
public:
    struct Behaviour {
        unsigned changeMessage;       // sent to the parent on drag moves and on release
        bool positionFromRelease;     // the release point sets the position too
        QColor thumbColour;
        QColor thumbColourPressed;
    };
    CSkinnedSlider(const Behaviour& behaviour, QWidget* parent);

    // The channel the thumb's centre travels along, in client coordinates.
    PixelRect ChannelRect() const;
    // The thumb at the current position.
    PixelRect ThumbRect() const;
    // The position a click at x selects.
    int PositionAt(int x) const;
    bool Dragging() const { return dragging_; }

    // Thumb colours; black (0) stands for the skin palette's button face and highlight.
    QColor thumbColour;
    QColor thumbColourPressed;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void DrawThumb(QPainter& painter) const;
    // The focus mark, last, over the drawn slider.
    void DrawFocus(QPainter& painter) const;

private:
    int ThumbWidth() const;
    void SetPositionFromX(int x) { setValue(PositionAt(x)); }

    unsigned changeMessage_;
    bool positionFromRelease_;
    bool dragging_ = false;
};
