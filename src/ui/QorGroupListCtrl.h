#pragma once

#include "library/LibraryViews.h"
#include "library/RouteFile.h"
#include "ui/QorListCtrl.h"

#include <functional>
#include <memory>
#include <optional>

class QMenu;

// The group list: one row per clip group with a check box, the group's lock image and the
// columns Group, Resolution, Start Time, Length, File Size and Distance, each a sixth of its
// room. A row's tooltip shows all figures of its recording. A double-click sends
// UM_GROUP_ACTIVATE with the row under the pointer (-1 on empty space); the context menu of a
// row offers to save the recording's route as GPX or KML.
class CQorGroupListCtrl : public CQorListCtrl, public IGroupListView {
public:
    // Saves the route of a group (its row) in a format.
    using RouteSaver = std::function<void(int row, RouteFormat format)>;

    explicit CQorGroupListCtrl(QWidget* parent = nullptr);
    ~CQorGroupListCtrl() override;

    void DeleteAllRows() override;
    void SetRowHighlight(int row, bool on) override { SetHighlight(row, on); }
    void EnsureRowVisible(int row) override { ScrollRowIntoView(row); }
    bool AddGroupRow(int groupNumber, const std::string& resolution, uint64_t totalMs,
                     uint64_t totalBytes, int lockImage, int64_t startTime) override;
    bool IsRowChecked(int row) const override;
    void SetGroupFigures(int row, const RecordingFigures& figures) override;
    bool ShowsGroupFigures() const override { return true; }
    // Ticks or clears the check box of a row (as the user's click does).
    void SetRowChecked(int row, bool checked);

    // Shows distances and speeds in km and km/h, or in miles and mph.
    void SetUnitKmh(bool unitKmh);
    // The row's events as a line under its figures in the tooltip ("3 events: shock, locked
    // clip"); empty for none.
    void SetGroupEvents(int row, const QString& text);
    void SetRouteSaver(RouteSaver saver) { routeSaver_ = std::move(saver); }
    // The context menu of a row; null where there is none (no such row, no saver).
    std::unique_ptr<QMenu> RowMenu(int row);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowFigures(int row);
    void ShowTip(int row, const QString& figures);

    std::vector<std::optional<RecordingFigures>> figures_;
    bool unitKmh_ = true;
    std::vector<QString> events_;
    RouteSaver routeSaver_;
};
