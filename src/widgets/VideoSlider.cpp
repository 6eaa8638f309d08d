#include "widgets/VideoSlider.h"

#include "widgets/Edge3D.h"
#include "widgets/PrivateMessage.h"

#include <QMouseEvent>
#include <QPainter>

CVideoSlider::CVideoSlider(QWidget* parent)
    : CSkinnedSlider(QColor(100, 250, 100), QColor(240, 0, 180), parent)
{
    setRange(0, 1000);
}

void CVideoSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    DrawEdge(painter, {0, 0, width(), height()}, Edge::Sunken);
    DrawThumb(painter);
}

void CVideoSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    SetPositionFromX(event->position().toPoint().x());
    dragging_ = true;
    update();
}

void CVideoSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        SetPositionFromX(event->position().toPoint().x());
        SendPrivateMessage(parentWidget(), UM_SEEK);
    }
}

void CVideoSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    SetPositionFromX(event->position().toPoint().x());
    update();
    SendPrivateMessage(parentWidget(), UM_SEEK);
}
