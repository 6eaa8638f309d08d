#pragma once

#include <QStyledItemDelegate>

// Draws the cells of the clip lists: a marked row (the current group or clip) in the mark colour
// whether or not it is selected, so that it stays visible wherever the selection is; a text too
// long for its cell cut with an ellipsis, and the whole text as the cell's tooltip.
class CListCellDelegate : public QStyledItemDelegate {
public:
    // The item data role that marks a cell's row as current (a bool).
    static constexpr int kMarkRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The text as the cell shows it: whole, or cut to the cell's text room with an ellipsis.
    static QString ShownText(const QStyleOptionViewItem& option);
};
