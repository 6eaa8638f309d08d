/*
 * Builds the dark, read-only table beneath both clip lists, fits its columns and turns a left
 * double-click into a message carrying a row index. Widths are set by FitColumns, reached from
 * InsertColumns and from resizeEvent; fittedSize_, userWidths_ and fittingColumns_ together decide
 * whether a resize may replace widths the user dragged. The current-row mark is stored as data on
 * the cells, so it is independent of the selection and disappears when the rows are cleared.
 */
#include "ui/QorListCtrl.h"

#include "library/ListColumns.h"
#include "settings/AppText.h"
#include "ui/ListCellDelegate.h"
#include "ui/ListHeaderView.h"
#include "widgets/GdiPlusBitmap.h"
#include "widgets/PrivateMessageEvent.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>

namespace {

// The alpha byte is part of the comparison, so only fully opaque magenta matches.
constexpr QRgb kTransparentKey = 0xFFFF00FF; // magenta in bitmap 158
constexpr int kMinimumRowHeight = 26;        // the 24-pixel lock images and a one-pixel margin
constexpr int kMarkRole = CListCellDelegate::kMarkRole;

// Starts from the palette passed in and replaces only the roles named here. Without a colour
// group, setColor covers the active, inactive and disabled states alike, so the selection keeps
// its colour when the list loses focus.
QPalette DarkPalette(QPalette palette)
{
    const QColor text(216, 216, 216);
    palette.setColor(QPalette::Base, QColor(24, 24, 24));
    palette.setColor(QPalette::AlternateBase, QColor(24, 24, 24));
    palette.setColor(QPalette::Window, QColor(20, 20, 20));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Button, QColor(44, 44, 44));
    palette.setColor(QPalette::Light, QColor(80, 80, 80));
    palette.setColor(QPalette::Midlight, QColor(64, 64, 64));
    palette.setColor(QPalette::Mid, QColor(56, 56, 56));
    palette.setColor(QPalette::Dark, QColor(36, 36, 36));
    palette.setColor(QPalette::Shadow, QColor(8, 8, 8));
    palette.setColor(QPalette::Highlight, CQorListCtrl::SelectionColour());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

std::array<QIcon, CQorListCtrl::kLockImageCount> LoadLockIcons()
{
    std::array<QIcon, CQorListCtrl::kLockImageCount> icons;
    CGdiPlusBitmapResource strip;
    strip.Load(158, ResourceType::Bitmap);
    // The cast of each scan line to QRgb below holds only for a 32-bit format, and clearing the
    // key colour needs an alpha channel. If the bitmap failed to load, the image is null with
    // height 0 and the loop is skipped.
    QImage pixels = strip.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        std::replace(line, line + pixels.width(), kTransparentKey, QRgb(0));
    }
    const int size = CQorListCtrl::kImageSize;
    for (int i = 0; i < CQorListCtrl::kLockImageCount; ++i) {
        // Image i starts at x = i * 24, so image 2 covers pixels 48 to 71. Without a strip, a
        // transparent square takes its place, which keeps the icon's room in the first column.
        QImage image = pixels.isNull() ? QImage() : pixels.copy(i * size, 0, size, size);
        if (image.isNull()) {
            image = QImage(size, size, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        icons[static_cast<size_t>(i)] = QIcon(QPixmap::fromImage(image));
    }
    return icons;
}

} // namespace

QColor CQorListCtrl::MarkColour()
{
    return QColor(28, 96, 176);
}

QColor CQorListCtrl::SelectionColour()
{
    return QColor(72, 72, 80);
}

QIcon CQorListCtrl::LockIcon(int index)
{
    // Loaded on the first call and shared by all lists from then on. As it creates pixmaps, that
    // call must come after the application object exists.
    static const auto icons = LoadLockIcons();
    if (index < 0 || index >= kLockImageCount)
        return QIcon();
    return icons[static_cast<size_t>(index)];
}

CQorListCtrl::CQorListCtrl(std::vector<int> titleIds, ColumnShare columnShare,
                           unsigned activateMessage, QWidget* parent)
    : QTableWidget(parent), titleIds_(std::move(titleIds)), columnShare_(columnShare),
      activateMessage_(activateMessage), target_(parent)
{
    setPalette(DarkPalette(palette()));
    setAutoFillBackground(true);
    // The custom header has to be in place before the header settings and the sectionResized
    // connection below, which would otherwise apply to the header it replaces.
    setHorizontalHeader(new CListHeaderView(this));
    setItemDelegate(new CListCellDelegate(this));
    // The column count comes from the title ids, which keeps the lookup by column in
    // RelabelColumns within range.
    setColumnCount(static_cast<int>(titleIds_.size()));
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setIconSize(QSize(kImageSize, kImageSize));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 15 pixels high would need 23 and gets the minimum of 26; one 20 pixels high gets 28.
    verticalHeader()->setDefaultSectionSize(
        std::max(kMinimumRowHeight, fontMetrics().height() + 8));
    // The library reads the ticks and sends activations by row index: a header click must never
    // reorder the rows.
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // A width the user drags stays until the list's size changes.
    connect(header, &QHeaderView::sectionResized, this, [this] {
        // setColumnWidth raises this signal too, so the flag keeps the list's own fitting from
        // counting as a drag by the user.
        if (!fittingColumns_)
            userWidths_ = true;
    });
    RelabelColumns();
}

// Drops any dragged widths and records the current size, so that a later resize event counts as a
// new size only if the list really changed.
void CQorListCtrl::InsertColumns()
{
    // Before the list is first shown its viewport may not be laid out yet: the room inside the
    // frame serves until the first resize brings the viewport's own width.
    fittedSize_ = size();
    userWidths_ = false;
    FitColumns(maximumViewportSize().width());
    RelabelColumns();
}

void CQorListCtrl::FitColumns(int room)
{
    const std::vector<int> widths = ColumnWidths(room, columnCount(), columnShare_);
    // The signal arrives during setColumnWidth, so the flag must stay set around the whole loop.
    fittingColumns_ = true;
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, widths[static_cast<size_t>(c)]);
    fittingColumns_ = false;
}

// Called for every resize of the viewport: a change of the list's size (a new window size or a
// splitter) and a scroll bar that comes or goes. The columns follow unless the user has set a
// width since the list's size last changed.
void CQorListCtrl::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // A scroll bar that appears narrows the viewport but leaves size() alone, so dragged widths
    // survive it. A list going from 600 to 700 pixels wide differs from fittedSize_, and the
    // columns are fitted again.
    if (size() != fittedSize_) {
        fittedSize_ = size();
        userWidths_ = false;
    }
    if (!userWidths_)
        FitColumns(viewport()->width());
}

void CQorListCtrl::RelabelColumns()
{
    for (int c = 0; c < columnCount(); ++c) {
        const QString title = QString::fromStdString(LoadAppString(titleIds_[static_cast<size_t>(c)]));
        if (QTableWidgetItem* item = horizontalHeaderItem(c))
            item->setText(title);
        else
            setHorizontalHeaderItem(c, new QTableWidgetItem(title));
    }
}

// Surplus texts are dropped, and columns without a text get no item: five texts in six columns
// leave the last one null, which is why code that reads cells checks the pointer. The flags leave
// out editing and check boxes.
bool CQorListCtrl::AddRow(const std::vector<std::string>& cells, int lockImage)
{
    const int row = rowCount();
    setRowCount(row + 1);
    for (int c = 0; c < columnCount() && c < static_cast<int>(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(cells[static_cast<size_t>(c)]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (c == 0)
            item->setIcon(LockIcon(lockImage));
        setItem(row, c, item);
    }
    return true;
}

// The first cell can speak for the row because SetHighlight writes the mark to every existing
// cell. A row out of range has no item and counts as not highlighted.
bool CQorListCtrl::IsRowHighlighted(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell && cell->data(kMarkRole).toBool();
}

// Marks do not exclude each other: moving the mark means switching it off on the old row as well.
void CQorListCtrl::SetHighlight(int row, bool on)
{
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* cell = item(row, c))
            cell->setData(kMarkRole, on);
    }
}

void CQorListCtrl::ScrollRowIntoView(int row)
{
    QTableWidgetItem* cell = item(row, 0);
    if (!cell)
        return;
    // Scrolling to a cell in column 0 would also pull the view back to the left edge, so the
    // horizontal position is saved and restored.
    const int horizontal = horizontalScrollBar()->value();
    scrollToItem(cell, EnsureVisible);
    horizontalScrollBar()->setValue(horizontal);
}

void CQorListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    // A row of -1 travels as the largest uintptr_t value; the receiver gets -1 back by converting
    // it to a signed type. The target is held in a QPointer, so one already destroyed is passed as
    // null, not as a dangling pointer.
    SendPrivateMessage(target_, activateMessage_, static_cast<uintptr_t>(static_cast<intptr_t>(row)));
}
