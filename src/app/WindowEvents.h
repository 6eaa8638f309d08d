#pragma once

#include "app/BackgroundWork.h"
#include "library/RecordingEvents.h"
#include "widgets/EventMark.h"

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

// The events of the listed clips, found on a thread of their own once the lists are filled (the
// lists never wait for them), and marked on the views: the current recording's on the recording
// bar and the map, the current clip's on the slider and the curve, a count per group in the group
// list's tooltips. A result found for a list that has changed since is dropped.
class CWindowEvents {
public:
    CWindowEvents(const CClipLibrary& library, EventViews views);

    // The lists were filled anew or emptied (a load, a regroup, a delete, an unlock): the events
    // held are stale; those of the new lists are looked for.
    void ListsFilled() { Find(); }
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
    void Find();
    void Take(std::vector<RecordingEvent> events);
    // Marks the views and the group tooltips with the events held now.
    void Publish();
    void MarkViews();
    void MarkGroups();
    EventMarks MarksOf(const std::vector<RecordingEvent>& events) const;

    const CClipLibrary& library_;
    EventViews views_;
    CBackgroundWork work_;
    // Counts the searches: a result posted by one that was stopped since is dropped.
    unsigned generation_ = 0;
    double threshold_ = kDefaultShockThresholdG;
    bool known_ = false;
    std::vector<RecordingEvent> events_;
    int markedClip_ = -2;
    int markedGroup_ = -2;
    std::string mapStatement_;
};
