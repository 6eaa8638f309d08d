#pragma once

#include "library/LibraryViews.h"
#include "ui/QorListCtrl.h"

// The clip list: one row per clip with its lock image and the columns ID, File Name, Start Time,
// End Time, File Size and Folder, each three tenths of its room (together wider than the view:
// it scrolls sideways). A double-click sends UM_FILE_ACTIVATE with the row under the pointer
// (-1 on empty space).
class CQorFileListCtrl : public CQorListCtrl, public IClipListView {
public:
    explicit CQorFileListCtrl(QWidget* parent = nullptr);

    void DeleteAllRows() override { ClearRows(); }
    void SetRowHighlight(int row, bool on) override { SetHighlight(row, on); }
    void EnsureRowVisible(int row) override { ScrollRowIntoView(row); }
    bool AddClipRow(int groupNumber, int indexInGroup, const std::string& folder,
                    const std::string& name, uint32_t lengthMs, uint64_t bytes, int lockImage,
                    int64_t startTime) override;
};
