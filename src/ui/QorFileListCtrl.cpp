/*
 * Supplies the base table with the clip list's six title string ids, column share and activation
 * message, and appends clips as rows whose texts come from ClipRowCells in the same column order.
 */
#include "ui/QorFileListCtrl.h"

#include "library/ListCells.h"
#include "playback/MessageNumbers.h"

CQorFileListCtrl::CQorFileListCtrl(QWidget* parent)
    : CQorListCtrl({121, 122, 118, 123, 120, 124}, kClipColumnShare, UM_FILE_ACTIVATE, parent)
{
}

bool CQorFileListCtrl::AddClipRow(int groupNumber, int indexInGroup, const std::string& folder,
                                  const std::string& name, uint32_t lengthMs, uint64_t bytes,
                                  int lockImage, int64_t startTime)
{
    return AddRow(ClipRowCells(groupNumber, indexInGroup, folder, name, lengthMs, bytes, startTime),
                  lockImage);
}
