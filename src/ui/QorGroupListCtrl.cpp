#include "ui/QorGroupListCtrl.h"

#include "library/ListCells.h"
#include "playback/MessageNumbers.h"

CQorGroupListCtrl::CQorGroupListCtrl(QWidget* parent)
    : CQorListCtrl({116, 117, 118, 119, 120}, kGroupColumnShare, UM_GROUP_ACTIVATE, parent)
{
}

bool CQorGroupListCtrl::AddGroupRow(int groupNumber, const std::string& resolution,
                                    uint64_t totalMs, uint64_t totalBytes, int lockImage,
                                    int64_t startTime)
{
    if (!AddRow(GroupRowCells(groupNumber, resolution, totalMs, totalBytes, startTime), lockImage))
        return false;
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
