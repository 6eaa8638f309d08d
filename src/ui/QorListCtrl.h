#pragma once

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

    // Column widths: the outer width of the view times numerator / denominator, for every column.
    // The window calls it once, after its first layout; a language change keeps the widths.
    void InsertColumns(int outerWidth);
    void InsertColumns() { InsertColumns(width()); }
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
    CQorListCtrl(std::vector<int> titleIds, int widthNumerator, int widthDenominator,
                 unsigned activateMessage, QWidget* parent);

    // Appends a row of the given cell texts with the lock image in the first column.
    template <size_t N>
    bool AddRow(const std::array<std::string, N>& cells, int lockImage);
    bool AddRow(const std::vector<std::string>& cells, int lockImage);

    void ClearRows() { setRowCount(0); }
    void SetHighlight(int row, bool on);
    // Scrolls vertically only, so the user's horizontal position stays.
    void ScrollRowIntoView(int row);

    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<int> titleIds_;
    int widthNumerator_;
    int widthDenominator_;
    unsigned activateMessage_;
    QPointer<QObject> target_;
};

template <size_t N>
bool CQorListCtrl::AddRow(const std::array<std::string, N>& cells, int lockImage)
{
    return AddRow(std::vector<std::string>(cells.begin(), cells.end()), lockImage);
}
