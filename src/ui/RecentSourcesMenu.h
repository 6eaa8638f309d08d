#pragma once

#include "playback/PlaybackHost.h"

#include <QMenu>
#include <QString>
#include <optional>
#include <vector>

// How a recent source is listed: its path.
QString RecentSourceText(const MediaSourceChoice& source);

// The recent sources as a context menu, newest first. A source that no longer exists is drawn
// greyed (its action carries the property "gone") and can still be chosen, so that it can be
// taken off the list; no sources give one greyed line that says so.
class CRecentSourcesMenu : public QMenu {
public:
    CRecentSourcesMenu(const std::vector<MediaSourceChoice>& sources, QWidget* parent);

    // Runs the menu at a screen position; the source chosen, or none.
    std::optional<MediaSourceChoice> Choose(const QPoint& globalPos);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    std::vector<MediaSourceChoice> sources_;
};
