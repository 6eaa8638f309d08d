#include "ui/ListCellDelegate.h"

#include "ui/QorListCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

QString CListCellDelegate::ShownText(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the text inside its text rectangle less a focus-frame margin each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight, room.width() - 2 * margin);
}

void CListCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownText(*option);
    // The check box: a grey outline (drawn from the window colour) around a fill a little
    // lighter than the rows, so that it shows on every row colour.
    option->palette.setColor(QPalette::Window, QColor(150, 150, 150));
    option->palette.setColor(QPalette::Base, QColor(40, 40, 40));
    if (!index.data(kMarkRole).toBool())
        return;
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = CQorListCtrl::MarkColour();
    option->palette.setColor(QPalette::Text, Qt::white);
}

bool CListCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    QStyledItemDelegate::initStyleOption(&cell, index);
    if (!cell.text.isEmpty() && ShownText(cell) != cell.text)
        QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}
