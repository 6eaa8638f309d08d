#pragma once

#include "library/RecordingBarPlan.h"
#include "library/RecordingTrack.h"
#include "widgets/EventMark.h"

#include <QWidget>

#include <functional>
#include <optional>

// The thin bar under the position slider: the whole recording of the current clip, coloured by
// The thin bar under the position slider: the whole recording of the current clip, coloured by
// the speed driven, its clip boundaries as ticks, its events as coloured ticks (a pointer over
// one shows its text), the export's in and out points as amber marks and the play position as a
// light marker. A press or a drag asks for the offset under the pointer through the seek handler;
// the context menu is asked for through the menu handler.
class CRecordingBar : public QWidget {
public:
    explicit CRecordingBar(QWidget* parent = nullptr);

    // The recording shown; the same recording again changes nothing.
    void ShowRecording(const RecordingTrack& track);
    // The play position on the recording's timeline, in seconds (kept while the user drags).
    void ShowPlayOffset(double seconds);
    void SetSeekHandler(std::function<void(double offsetSeconds)> handler);
    // The recording's events, ticked in their kind's colour.
    void ShowEvents(EventMarks marks);
    const EventMarks& Events() const { return events_; }
    // The event whose tick lies under (or within 3 pixels of) column x; null when none.
    const EventMark* EventAt(int x) const;

    // A right click (or the menu key) at the global point over offsetSeconds of the recording.
    void SetMenuHandler(std::function<void(const QPoint& global, double offsetSeconds)> handler);

    // The export's in and out points on the recording's timeline; a new recording clears them.
    void SetInPoint(double seconds);
    void SetOutPoint(double seconds);
    void ClearMarks();
    std::optional<double> InPoint() const { return in_; }
    std::optional<double> OutPoint() const { return out_; }

    double TotalSeconds() const { return track_.totalSeconds; }
    double PlayOffset() const { return playOffset_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SeekToPointer(int x);
    void PaintMarks(QPainter& painter);

    RecordingTrack track_;
    RecordingBarPlan plan_;
    EventMarks events_;
    double playOffset_ = 0;
    bool dragging_ = false;
    std::function<void(double)> onSeek_;
    std::function<void(const QPoint&, double)> onMenu_;
    std::optional<double> in_;
    std::optional<double> out_;
};
