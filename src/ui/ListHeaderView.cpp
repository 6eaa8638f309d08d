/*
 * Cuts column titles to their room and offers the whole title as a tooltip. Painting and tooltip
 * both go through ShownTitle, so the tooltip decision rests on the same cut as the painted title.
 */
#include "ui/ListHeaderView.h"

#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QToolTip>

CListHeaderView::CListHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
}

QString CListHeaderView::ShownTitle(int logicalIndex, const QString& title) const
{
    QStyleOptionHeader option;
    // The general option is used here because initStyleOptionForIndex calls this method and would
    // recurse without end.
    initStyleOption(&option);
    option.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    option.text = title;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    return option.fontMetrics.elidedText(title, Qt::ElideRight, label.width());
}

void CListHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->text = ShownTitle(logicalIndex, option->text);
}

bool CListHeaderView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !model())
        return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int column = logicalIndexAt(help->pos());
    // Beside the columns logicalIndexAt gives -1, which leads to an empty title and hides the
    // tooltip.
    const QString title =
        column < 0 ? QString() : model()->headerData(column, orientation()).toString();
    if (!title.isEmpty() && ShownTitle(column, title) != title)
        QToolTip::showText(help->globalPos(), title, viewport());
    else
        QToolTip::hideText();
    return true;
}
