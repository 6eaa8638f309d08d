#pragma once

#include "library/RecordingEvents.h"
#include "widgets/EventMark.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CClipLibrary;
class CGSensorCtrl;
class CQorGroupListCtrl;
class CRecordingBar;
class CVideoSlider;
class IMapView;

// The views that mark events.
struct EventViews {
    CRecordingBar* bar = nullptr;
    CVideoSlider* slider = nullptr;
    CGSensorCtrl* curve = nullptr;
    CQorGroupListCtrl* groups = nullptr;
    IMapView* map = nullptr;
};

// The events of the listed clips, found on a thread of its own once the lists are filled (the
// lists never wait for them), and marked on the views: the current recording's on the recording
// bar and the map, the current clip's on the slider and the curve, a count per group in the group
// list's tooltips. A result found for a list that has changed since is dropped.
class CWindowEvents : public QObject {
public:
    CWindowEvents(const CClipLibrary& library, EventViews views);
    ~CWindowEvents() override;

    // Starts watching the list (a load, a regroup, a delete or an unlock changes it).
    void Start();
    // Reads the threshold setting; finds the events again when it changed.
    void ApplyThreshold();
    // Marks the views anew when the current clip or its recording changed.
    void Follow();
    // Sends the marks to a freshly loaded map page.
    void RedrawMap();

    bool Known() const { return known_; }
    double ThresholdG() const { return threshold_; }
    const std::vector<RecordingEvent>& Events() const { return events_; }
    // The events of the recording the map shows, in time order.
    std::vector<RecordingEvent> ShownRecordingEvents() const;

private:
    void CheckList();
    void Find();
    void StopWorker();
    void Take(std::vector<RecordingEvent> events);
    // Marks the views and the group tooltips with the events held now.
    void Publish();
    void MarkViews();
    void MarkGroups();
    EventMarks MarksOf(const std::vector<RecordingEvent>& events) const;

    const CClipLibrary& library_;
    EventViews views_;
    QTimer watch_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> stop_;
    unsigned generation_ = 0;
    size_t listKey_ = 0;
    double threshold_ = kDefaultShockThresholdG;
    bool known_ = false;
    std::vector<RecordingEvent> events_;
    int markedClip_ = -2;
    int markedGroup_ = -2;
    std::string mapStatement_;
};
