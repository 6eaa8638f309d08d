#pragma once

#include "library/ListColumns.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QTableWidget>
#include <array>
#include <vector>

// What the two clip lists share: a report-style table on the skin's dark colours with grid
// lines, full-row selection and no sorting; a lock image (bitmap 158) in the first column; the
// mark of the current row, drawn apart from the selection; and the double-click message.
// Rows are only ever addressed by their index, as the clip library adds them.
class CQorListCtrl : public QTableWidget {
public:
    // The lock images: none, name lock, read-only lock, both.
    static constexpr int kLockImageCount = 4;
    static constexpr int kImageSize = 24;

    // The colours of the current-row mark and of the selection.
    static QColor MarkColour();
    static QColor SelectionColour();

    // Column widths: every column takes the list's share of the room inside the frame and beside
    // the scroll bar (ColumnWidths). The window calls it once, after its first layout; from then
    // on the widths follow every change of the list's size. A width the user drags on the header
    // stays until the list's size changes; a language change keeps the widths.
    void InsertColumns();
    // Titles every column again from the strings of the current interface language.
    void RelabelColumns();

    bool IsRowHighlighted(int row) const;
    // The picture of lock image index 0..3 (an empty icon for any other index).
    static QIcon LockIcon(int index);

    // The object that receives the activation messages; the parent by default.
    void SetMessageTarget(QObject* target) { target_ = target; }

protected:
    // titleIds: the string id of each column's title. activateMessage: sent on a double-click
    // with the row under the pointer, or -1.
    CQorListCtrl(std::vector<int> titleIds, ColumnShare columnShare, unsigned activateMessage,
                 QWidget* parent);

    // Appends a row of the given cell texts with the lock image in the first column.
    template <size_t N>
    bool AddRow(const std::array<std::string, N>& cells, int lockImage);
    bool AddRow(const std::vector<std::string>& cells, int lockImage);

    void ClearRows() { setRowCount(0); }
    void SetHighlight(int row, bool on);
    // Scrolls vertically only, so the user's horizontal position stays.
    void ScrollRowIntoView(int row);

    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns(int room);

    std::vector<int> titleIds_;
    ColumnShare columnShare_;
    QSize fittedSize_;
    bool userWidths_ = false;
    bool fittingColumns_ = false;
    unsigned activateMessage_;
    QPointer<QObject> target_;
};

template <size_t N>
bool CQorListCtrl::AddRow(const std::array<std::string, N>& cells, int lockImage)
{
    return AddRow(std::vector<std::string>(cells.begin(), cells.end()), lockImage);
}
