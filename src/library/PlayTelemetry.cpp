/*
 * Works out what the curve, compass, speed display and map show at a play time, and separately
 * puts that result on the widgets. ComputeTelemetryAt touches no widget: it looks up the GPS
 * sample for the time and returns early with what it has when a check fails. The gpsIndexShownLast
 * of one result is meant as input to the next call, which is how ShowTelemetryOn can leave an
 * unchanged sample alone.
 */
#include "library/ClipLibrary.h"
#include "library/TelemetryAt.h"

#include "parser/DecodingRules.h"

TelemetryAt ComputeTelemetryAt(const LoadedTelemetry& loaded, int64_t playTimeMs,
                               TelemetrySwitches switches, int32_t gpsIndexShownLast)
{
    TelemetryAt at;
    at.timeMs = playTimeMs;
    // Carried over so that the early returns below keep the index of the last sample shown.
    at.gpsIndexShownLast = gpsIndexShownLast;
    at.mapFollows = switches.map;
    if (switches.curve && loaded.hasGSensorData)
        at.curveTimeMs = static_cast<int32_t>(playTimeMs);
    // Integer division leaves out an incomplete sample at the block's end.
    const int64_t count = static_cast<int64_t>(loaded.gpsBlock.size() / GpsSample::kSize);
    const int64_t index = GpsIndexAt(playTimeMs, static_cast<uint8_t>(loaded.gpsRate));
    if (count == 0 || index < 0 || index >= count)
        return at;
    const GpsSample sample = GpsSampleAt(loaded.gpsBlock, static_cast<uint32_t>(index));
    if (!sample.IsValidFix())
        return at;
    GpsAt gps;
    gps.index = static_cast<int32_t>(index);
    gps.speedKmh = sample.speed;
    gps.headingDegrees = sample.HeadingDegrees();
    // Speed and heading are still reported when the position is unusable; only the map marker is
    // missing then.
    if (IsUsableRawPosition(sample.latitude, sample.longitude))
        gps.position = MarkerPosition{sample.latitude / 100.0, sample.longitude / 100.0};
    at.gps = gps;
    // Index 0 never counts as shown already, so the first sample is put on the widgets each time.
    at.gpsShownAlready = index != 0 && index == gpsIndexShownLast;
    if (!at.gpsShownAlready)
        at.gpsIndexShownLast = gps.index;
    return at;
}

void ShowTelemetryOn(const TelemetryAt& at, const TelemetryWidgets& widgets)
{
    // The curve comes before the GPS checks because it moves with the play time even while the
    // sample stays the same.
    if (at.curveTimeMs && widgets.curve) {
        widgets.curve->SetStopped(false);
        widgets.curve->SetPlayTime(*at.curveTimeMs);
    }
    if (!at.gps) {
        if (widgets.compass)
            widgets.compass->SetFrame(0);
        if (widgets.speed)
            widgets.speed->SetSpeed(false, 0);
        return;
    }
    if (at.gpsShownAlready)
        return;
    if (widgets.compass)
        widgets.compass->SetHeading(at.gps->headingDegrees);
    if (widgets.speed)
        widgets.speed->SetSpeed(true, at.gps->speedKmh);
    if (const std::optional<MarkerPosition> marker = at.MapMarker(); marker && widgets.map)
        widgets.map->ShowPosition(marker->latitude, marker->longitude);
}

LoadedTelemetry CClipLibrary::Telemetry() const
{
    return {gpsBlock_, gpsRate_, !gsensorBlock_.empty()};
}

TelemetryAt CClipLibrary::TelemetryAtTime(int64_t playTimeMs, TelemetrySwitches switches,
                                          int32_t gpsIndexShownLast) const
{
    return ComputeTelemetryAt(Telemetry(), playTimeMs, switches, gpsIndexShownLast);
}

int CClipLibrary::CurrentClipSize(int* width, int* height)
{
    if (clips_.empty())
        return 0;
    // The clamp changes the member itself, so later calls see the corrected index too.
    if (currentClip_ >= static_cast<int32_t>(clips_.size()))
        currentClip_ = static_cast<int32_t>(clips_.size()) - 1;
    if (currentClip_ < 0)
        return 0;
    const ClipInfo& info = clips_[static_cast<size_t>(currentClip_)].info;
    if (width)
        *width = info.width;
    if (height)
        *height = info.height;
    return 1;
}

std::string CClipLibrary::CurrentClipPath() const
{
    return ClipPath(currentClip_);
}
