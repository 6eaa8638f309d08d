/*
 * Adds to the shared table what a group row needs: a check box, a distance cell and a tooltip that
 * joins the recording's figures with an events line. figures_ and events_ lie beside the table and
 * are indexed by row, which works because rows are appended and then cleared together with both
 * vectors. Figures and events may arrive in either order, since each setter rebuilds the tip from
 * whatever is stored.
 */
#include "ui/QorGroupListCtrl.h"

#include "library/ListCells.h"
#include "library/RecordingFiguresText.h"
#include "playback/MessageNumbers.h"
#include "settings/AppText.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

// Counted from zero: the sixth title in the constructor's list, string 280.
constexpr int kDistanceColumn = 5;

} // namespace

CQorGroupListCtrl::CQorGroupListCtrl(QWidget* parent)
    : CQorListCtrl({116, 117, 118, 119, 120, 280}, kGroupColumnShare, UM_GROUP_ACTIVATE, parent)
{
}

CQorGroupListCtrl::~CQorGroupListCtrl() = default;

// Clearing only the rows would let a new group at row 0 inherit the old row's figures and events
// the next time its tip is built.
void CQorGroupListCtrl::DeleteAllRows()
{
    ClearRows();
    figures_.clear();
    events_.clear();
}

bool CQorGroupListCtrl::AddGroupRow(int groupNumber, const std::string& resolution,
                                    uint64_t totalMs, uint64_t totalBytes, int lockImage,
                                    int64_t startTime)
{
    if (!AddRow(GroupRowCells(groupNumber, resolution, totalMs, totalBytes, startTime), lockImage))
        return false;
    // AddRow makes cells that are only enabled and selectable, so the check box is added
    // afterwards. The new row is the last one, hence rowCount() - 1.
    QTableWidgetItem* first = item(rowCount() - 1, 0);
    first->setFlags(first->flags() | Qt::ItemIsUserCheckable);
    first->setCheckState(Qt::Unchecked);
    return true;
}

bool CQorGroupListCtrl::IsRowChecked(int row) const
{
    const QTableWidgetItem* first = item(row, 0);
    return first && first->checkState() == Qt::Checked;
}

void CQorGroupListCtrl::SetRowChecked(int row, bool checked)
{
    if (QTableWidgetItem* first = item(row, 0))
        first->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CQorGroupListCtrl::SetGroupFigures(int row, const RecordingFigures& figures)
{
    if (row < 0 || row >= rowCount())
        return;
    // Grows only as far as needed: with two entries stored, figures for row 4 make five, and rows
    // 2 and 3 hold an empty optional that ShowFigures skips.
    if (figures_.size() <= static_cast<size_t>(row))
        figures_.resize(static_cast<size_t>(row) + 1);
    figures_[static_cast<size_t>(row)] = figures;
    ShowFigures(row);
}

// The figures are stored unformatted, so a change of unit rewrites the distance cells and tips
// without asking for them again.
void CQorGroupListCtrl::SetUnitKmh(bool unitKmh)
{
    unitKmh_ = unitKmh;
    for (int row = 0; row < rowCount(); ++row)
        ShowFigures(row);
}

void CQorGroupListCtrl::ShowFigures(int row)
{
    if (static_cast<size_t>(row) >= figures_.size() || !figures_[static_cast<size_t>(row)])
        return;
    const RecordingFigures& figures = *figures_[static_cast<size_t>(row)];
    QTableWidgetItem* distance = item(row, kDistanceColumn);
    // AddRow creates no item for a column it got no text for, so the cell may have to be made
    // here, with the same read-only flags.
    if (!distance) {
        distance = new QTableWidgetItem;
        distance->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, kDistanceColumn, distance);
    }
    distance->setText(QString::fromStdString(DistanceText(figures.distanceMeters, unitKmh_)));
    ShowTip(row, QString::fromStdString(RecordingFiguresText(figures, unitKmh_)));
}

void CQorGroupListCtrl::SetGroupEvents(int row, const QString& text)
{
    if (row < 0 || row >= rowCount())
        return;
    if (events_.size() < static_cast<size_t>(rowCount()))
        events_.resize(static_cast<size_t>(rowCount()));
    events_[static_cast<size_t>(row)] = text;
    // With figures present the tip goes through ShowFigures, because their text is not stored and
    // must be formatted again; otherwise the events stand alone.
    const bool figures = static_cast<size_t>(row) < figures_.size() && figures_[static_cast<size_t>(row)];
    if (figures)
        ShowFigures(row);
    else
        ShowTip(row, {});
}

void CQorGroupListCtrl::ShowTip(int row, const QString& figures)
{
    const QString events =
        static_cast<size_t>(row) < events_.size() ? events_[static_cast<size_t>(row)] : QString();
    const QString tip = figures.isEmpty() || events.isEmpty() ? figures + events
                                                             : figures + "\n" + events;
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* cell = item(row, c))
            cell->setToolTip(tip);
    }
}

std::unique_ptr<QMenu> CQorGroupListCtrl::RowMenu(int row)
{
    if (row < 0 || row >= rowCount() || !routeSaver_)
        return nullptr;
    // The list is the menu's parent, but the returned pointer owns it; deleting the menu also
    // takes it out of the parent's children. Each action keeps the row number by value.
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [&](int textId, RouteFormat format) {
        menu->addAction(QString::fromStdString(LoadAppString(textId)), this,
                        [this, row, format] { routeSaver_(row, format); });
    };
    add(289, RouteFormat::Gpx);
    add(290, RouteFormat::Kml);
    return menu;
}

void CQorGroupListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // rowAt counts from the top of the viewport, below the header, so the position is mapped there
    // first. Below the last row it gives -1, for which RowMenu returns null.
    const int row = rowAt(viewport()->mapFromGlobal(event->globalPos()).y());
    if (std::unique_ptr<QMenu> menu = RowMenu(row))
        menu->exec(event->globalPos());
    event->accept();
}
