#pragma once

#include <QHeaderView>

// The column titles of the clip lists: a title too long for its column is cut with an ellipsis
// and shows the whole title as its tooltip.
class CListHeaderView : public QHeaderView {
public:
    explicit CListHeaderView(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

private:
    // The title of a column as the header shows it: whole, or cut to its label room.
    QString ShownTitle(int logicalIndex, const QString& title) const;
};
