#include "widgets/VideoStaticBg.h"

#include "widgets/PrivateMessage.h"

#include <QMouseEvent>

CVideoStaticBg::CVideoStaticBg(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CVideoStaticBg::paintEvent(QPaintEvent*)
{
}

void CVideoStaticBg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendPrivateMessage(parentWidget(), UM_VIDEO_DBLCLK);
}
