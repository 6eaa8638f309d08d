/*
 * Outlines a focused control.
 */
#include "widgets/FocusMark.h"

#include <QPainter>
#include <QWidget>

void DrawFocusMark(QPainter& painter, const QWidget& control)
{
    if (!control.hasFocus())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the shrink by
    // 1.
    painter.drawRect(control.rect().adjusted(0, 0, -1, -1));
    painter.restore();
}
