#include "widgets/VideoStaticBg.h"

#include "widgets/Edge3D.h"
#include "widgets/PrivateMessageEvent.h"

#include <QMouseEvent>
#include <QPainter>

CVideoStaticBg::CVideoStaticBg(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CVideoStaticBg::SetSunkenEdge(bool sunken)
{
    sunkenEdge_ = sunken;
    update();
}

void CVideoStaticBg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(5, 5, 5));
    if (sunkenEdge_)
        DrawEdge(painter, {0, 0, width(), height()}, Edge::Sunken);
}

void CVideoStaticBg::mousePressEvent(QMouseEvent* event)
{
    // A press here does nothing; passed on, it would start moving the window and the second
    // click of a double-click would never arrive.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CVideoStaticBg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendPrivateMessage(parentWidget(), UM_VIDEO_DBLCLK);
}
