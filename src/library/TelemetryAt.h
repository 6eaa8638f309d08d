#pragma once

#include "library/LibraryViews.h"

#include <cstdint>
#include <optional>
#include <span>

// The play time as the views show it: one typed value, computed from the current clip's loaded
// telemetry, handed to the views by one call (ITelemetryViews::ShowTelemetry).

// A position as the map marker takes it: the record's raw coordinates divided by 100 (dd.mmmm
// form, IMapView::ShowPosition).
struct MarkerPosition {
    double latitude = 0;
    double longitude = 0;
};

// The GPS record at a play time, a valid fix.
struct GpsAt {
    int32_t index = 0;  // the record's index in the GPS block
    uint16_t speedKmh = 0;
    int headingDegrees = 0;
    // Nothing when the record's position is not usable (IsUsableRawPosition).
    std::optional<MarkerPosition> position;
};

// Everything the views show for one play time: the position slider, the speed read-out, the
// compass, the GPS indicator, the G-sensor curve's marker and the map marker.
struct TelemetryAt {
    int64_t timeMs = 0;
    // The position slider (0 ... 1000); nothing leaves it where it is (the user drags it, or
    // the time came from the slider itself).
    std::optional<int> sliderPosition;
    // The GPS record at timeMs; nothing when it is no valid fix (or there is none): the grey
    // rose, no speed, the indicator grey.
    std::optional<GpsAt> gps;
    // The fix is the record shown last (and not record 0): the compass, the speed and the map
    // marker keep what they show.
    bool gpsShownAlready = false;
    // The GPS index shown last once this value has been shown: gps->index for a fix shown anew,
    // else the one before. A new clip does not reset it; a new source does.
    int32_t gpsIndexShownLast = 0;
    // The curve marker's time; nothing leaves the curve alone (switched off, or no G-sensor
    // data).
    std::optional<int32_t> curveTimeMs;
    // The map is switched on: its marker follows a fix shown anew that has a usable position.
    bool mapFollows = false;

    // The GPS indicator in colour: a fix with a usable position, or the fix shown last.
    bool GpsInColour() const { return gps && (gpsShownAlready || gps->position); }
    // Where the map marker moves to, when it moves.
    std::optional<MarkerPosition> MapMarker() const
    {
        if (!gps || gpsShownAlready || !mapFollows)
            return std::nullopt;
        return gps->position;
    }
};

// The current clip's loaded telemetry, as CClipLibrary holds it.
struct LoadedTelemetry {
    std::span<const uint8_t> gpsBlock;
    double gpsRate = 1.0;  // GPS records per second
    bool hasGSensorData = false;
};

// The window's switches for the views that may be off.
struct TelemetrySwitches {
    bool curve = true;
    bool map = true;
};

// The telemetry at playTimeMs (without a slider position): the GPS record at index
// trunc(t x rate / 1000) when it is a valid fix, whether it is gpsIndexShownLast (record 0
// always counts as new), and the curve's time when the curve is switched on and has data. Pure.
TelemetryAt ComputeTelemetryAt(const LoadedTelemetry& loaded, int64_t playTimeMs,
                               TelemetrySwitches switches, int32_t gpsIndexShownLast);

// The views that show the play time, told once per play time. The main window implements it
// and forwards to its widgets (the slider and the GPS indicator itself, the rest through
// ShowTelemetryOn).
class ITelemetryViews {
public:
    virtual ~ITelemetryViews() = default;
    virtual void ShowTelemetry(const TelemetryAt& at) = 0;
};

// The telemetry widgets the core knows by their own interfaces; any may be absent.
struct TelemetryWidgets {
    ICompass* compass = nullptr;
    ISpeedReadout* speed = nullptr;
    IGSensorCurve* curve = nullptr;
    IMapView* map = nullptr;
};

// Tells the curve, the compass, the speed read-out and the map marker what `at` says: the
// curve (running) its marker time, when it has one; without a fix the grey rose and no speed;
// a fix shown anew its heading, its speed (km/h, the read-out shows its own unit) and, when
// the map follows, its position. A fix shown already changes none of them.
void ShowTelemetryOn(const TelemetryAt& at, const TelemetryWidgets& widgets);
