/*
 * Paints the slider over a stored copy of the parent's background, so it looks transparent
 * although it fills its whole area itself. Moving, resizing, or showing it without a copy queues a
 * capture; until that runs, the parent's plain window colour stands in.
 */
#include "widgets/MySliderControl.h"

#include "playback/MessageNumbers.h"
#include "widgets/Edge3D.h"

#include <QPainter>
#include <QTimer>

CMySliderControl::CMySliderControl(QWidget* parent)
    : CSkinnedSlider({UM_VOLUME_CHANGED, false, QColor(255, 0, 0), QColor(170, 0, 0)}, parent)
{
    setRange(0, 100);
    setValue(100);
    // Qt no longer erases the widget first, so paintEvent must cover the whole rectangle on every
    // path.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CMySliderControl::CaptureBackground()
{
    // Cleared before the early return, so a later resize can queue a capture again.
    capturePending_ = false;
    QWidget* parent = parentWidget();
    if (!parent || size().isEmpty())
        return;
    QPixmap pixels(size());
    pixels.fill(parent->palette().color(QPalette::Window));
    parent->render(&pixels, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    background_ = pixels;
    update();
}

void CMySliderControl::RenewBackground()
{
    background_ = QPixmap();
    update();
    if (capturePending_)
        return;
    capturePending_ = true;
    // Waiting for the event loop lets several moves and resizes share one capture. A direct
    // CaptureBackground call in the meantime clears the flag and turns this into a no-op.
    QTimer::singleShot(0, this, [this] {
        if (capturePending_)
            CaptureBackground();
    });
}

void CMySliderControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                : palette().color(QPalette::Window));
    else
        painter.drawPixmap(0, 0, background_);
    PixelRect channel = ChannelRect();
    channel.top -= 2;
    channel.bottom += 2;
    DrawEdge(painter, channel, Edge::Sunken);
    DrawThumb(painter);
    DrawFocus(painter);
}

void CMySliderControl::moveEvent(QMoveEvent* event)
{
    QSlider::moveEvent(event);
    RenewBackground();
}

void CMySliderControl::resizeEvent(QResizeEvent* event)
{
    QSlider::resizeEvent(event);
    RenewBackground();
}

void CMySliderControl::showEvent(QShowEvent* event)
{
    QSlider::showEvent(event);
    if (background_.isNull())
        RenewBackground();
}
