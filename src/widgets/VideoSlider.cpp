#include "widgets/VideoSlider.h"

#include "playback/MessageNumbers.h"
#include "widgets/Edge3D.h"

#include <QPainter>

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
    DrawThumb(painter);
    DrawFocus(painter);
}
