/*
 * Paints a plain background, with the count over it while busy, and handles left clicks. Setting
 * the busy flag or the number does not repaint by itself; RepaintNow makes the change visible.
 */
#include "widgets/VideoStatic.h"

#include "parser/TextFormat.h"
#include "widgets/GlowText.h"
#include "widgets/PrivateMessageEvent.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

CVideoStatic::CVideoStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CVideoStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(5, 5, 5));
    if (busy_)
        DrawGlowVideo(painter, QString::fromStdString(FormatC("%d\n", busyNumber_)), 10, 72);
}

void CVideoStatic::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isWindow() && windowHandle())
        windowHandle()->startSystemMove();
}

void CVideoStatic::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The QPointer turns null when its target is destroyed, and double-clicks then go to the
    // parent again.
    if (event->button() == Qt::LeftButton)
        SendPrivateMessage(messageTarget_ ? messageTarget_.data() : parentWidget(), UM_VIDEO_DBLCLK);
}
