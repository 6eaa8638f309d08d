#pragma once

#include "FakePlaybackHost.h"

#include "library/RecordingViews.h"
#include "library/TelemetryAt.h"

#include <optional>

// The window's side of the play time, as CQorDlg::ShowTelemetry does it: the slider and the GPS
// indicator on the fake window, the curve, compass, speed read-out and map marker through
// ShowTelemetryOn on the recording views. Counts the calls and keeps the last value.
class FakeTelemetryViews : public ITelemetryViews {
public:
    FakeTelemetryViews(FakePlaybackHost& host, RecordingViews& views) : host_(host), views_(views) {}

    void ShowTelemetry(const TelemetryAt& at) override
    {
        ++calls;
        last = at;
        if (at.sliderPosition)
            host_.SetPositionSlider(*at.sliderPosition);
        host_.SetGpsInColour(at.GpsInColour());
        ShowTelemetryOn(at, {&views_, &views_, &views_, &views_});
    }

    int calls = 0;
    std::optional<TelemetryAt> last;

private:
    FakePlaybackHost& host_;
    RecordingViews& views_;
};
