#pragma once

#include "library/LibraryViews.h"
#include "library/RecordingRouteScript.h"

#include <cstddef>
#include <string>

// What the map shows of the current recording: its route (sent once when the recording changes),
// the current clip's part, and the driven part up to the play time (sent only when its count of
// points changes, so a tick costs one short statement at most).
class CRecordingRouteView {
public:
    void Attach(IMapView* map) { map_ = map; }
    void SetStyle(RouteColour colour, const std::string& speedUnit);

    // Shows track with clip as the current clip; the route is sent again only when the track is
    // another recording's (or the style changed).
    void Show(RecordingTrack track, int32_t clip);
    // The driven part up to offsetSeconds of the recording.
    void ShowDriven(double offsetSeconds);
    // Sends everything again, as a freshly loaded page needs it.
    void Redraw();
    // Takes the route off the map and forgets it.
    void Clear();
    // Keeps the map as it is but makes the next Show send its route (the list was regrouped).
    void Forget() { forgotten_ = true; }

    const RecordingTrack& Track() const { return track_; }
    bool Shown() const { return shown_; }
    bool Forgotten() const { return forgotten_; }

private:
    void Send(const std::string& statement) const;
    void SendRoute() const;

    IMapView* map_ = nullptr;
    RecordingTrack track_;
    int32_t clip_ = -1;
    bool shown_ = false;
    bool forgotten_ = false;
    size_t drivenSent_ = 0;
    RouteColour colour_ = RouteColour::BySpeed;
    std::string speedUnit_ = "km/h";
};
