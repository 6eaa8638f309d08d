#pragma once

#include "library/LibraryViews.h"
#include "ui/QorListCtrl.h"

// The group list: one row per clip group with a check box, the group's lock image and the
// columns Group, Resolution, Start Time, Length and File Size, each a fifth of its room.
// A double-click sends UM_GROUP_ACTIVATE with the row under the pointer (-1 on empty space).
class CQorGroupListCtrl : public CQorListCtrl, public IGroupListView {
public:
    explicit CQorGroupListCtrl(QWidget* parent = nullptr);

    void DeleteAllRows() override { ClearRows(); }
    void SetRowHighlight(int row, bool on) override { SetHighlight(row, on); }
    void EnsureRowVisible(int row) override { ScrollRowIntoView(row); }
    bool AddGroupRow(int groupNumber, const std::string& resolution, uint64_t totalMs,
                     uint64_t totalBytes, int lockImage, int64_t startTime) override;
    bool IsRowChecked(int row) const override;
    // Ticks or clears the check box of a row (as the user's click does).
    void SetRowChecked(int row, bool checked);
};
