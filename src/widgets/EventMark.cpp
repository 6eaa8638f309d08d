/*
 * Draws, finds and explains event marks for the views that show them. The views keep their marks
 * and pass in a function that gives a mark's column or the mark at a column, so nothing here
 * depends on a view's time scale.
 */
#include "widgets/EventMark.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <QWidget>

#include <cstdlib>

QColor EventColour(EventKind kind)
{
    switch (kind) {
    case EventKind::Shock:
        return {0xe8, 0x26, 0x2b};
    case EventKind::HardBraking:
        return {0xf0, 0x8c, 0x00};
    case EventKind::HardAcceleration:
        return {0x2a, 0x9d, 0x3a};
    case EventKind::Locked:
        return {0x43, 0x61, 0xc2};
    }
    // Reached by a value without a case above.
    return Qt::white;
}

void DrawEventSymbol(QPainter& painter, int x, int y, int size, EventKind kind)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int r = size / 2;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(EventColour(kind));
    painter.drawEllipse(QPoint(x, y), r, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The sign's half width. A size of 11 gives r = 5 and s = 2; the minimum of 2 keeps the sign
    // visible in small discs.
    const int s = std::max(2, r / 2);
    switch (kind) {
    case EventKind::Shock:
        // With s = 2 the stem covers rows y - 3 to y - 1 and the dot rows y + 1 to y + 2, which
        // leaves row y as the gap.
        painter.drawRect(x - 1, y - s - 1, 2, s + 1);
        painter.drawRect(x - 1, y + s - 1, 2, 2);
        break;
    case EventKind::HardBraking:
        painter.drawPolygon(QPolygon({QPoint(x - s, y - s / 2), QPoint(x + s, y - s / 2),
                                      QPoint(x, y + s)}));
        break;
    case EventKind::HardAcceleration:
        painter.drawPolygon(QPolygon({QPoint(x - s, y + s / 2), QPoint(x + s, y + s / 2),
                                      QPoint(x, y - s)}));
        break;
    case EventKind::Locked:
        painter.drawRect(x - s, y - 1, 2 * s, 3);
        break;
    }
    painter.restore();
}

const EventMark* EventMarkNear(const EventMarks& marks, int x, int reach,
                               const std::function<int(const EventMark&)>& xOf)
{
    const EventMark* best = nullptr;
    // One more than reach, so that a mark exactly reach pixels away still counts. On equal
    // distances the earlier mark wins.
    int bestDistance = reach + 1;
    for (const EventMark& mark : marks) {
        const int distance = std::abs(xOf(mark) - x);
        if (distance < bestDistance) {
            best = &mark;
            bestDistance = distance;
        }
    }
    // Points into marks, so it holds only until that vector changes.
    return best;
}

bool ShowEventMarkTip(QWidget& widget, QEvent* event,
                      const std::function<const EventMark*(int x)>& markAt)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    if (const EventMark* mark = markAt(help->pos().x()))
        QToolTip::showText(help->globalPos(), mark->tip, &widget);
    else
        QToolTip::hideText();
    // True even when no mark was found: the event is used up either way.
    return true;
}
