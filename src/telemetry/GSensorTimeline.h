#pragma once

#include <cstddef>
#include <cstdint>

// The G-sensor curve's time model: how long the clip is, how much play time the plot shows and
// where the shown window starts.
//
// Two steps write the span. UpdateTimeScale (run by SetSampleRate and by every SetPlayTime)
// limits it to 1 s..1 h; every paint rewrites it with the clip's own length in whole ms, without
// limits (BeginPaint). The next SetPlayTime limits it again, so the window is always placed with
// the limited span and drawn with the unlimited one.
class CGSensorTimeline {
public:
    static constexpr double kDefaultSampleRate = 0.016;
    static constexpr double kMinSpanMs = 1000.0;
    static constexpr double kMaxSpanMs = 3600000.0;
    static constexpr double kSpanWithoutRateMs = 20000.0;

    CGSensorTimeline() { UpdateTimeScale(); }

    // The number of samples held; changing it recomputes nothing.
    void SetSampleCount(size_t count) { sampleCount_ = count; }

    // Samples per ms. A rate that is not finite and positive is kept as 0: the clip then has no
    // time base (length 0) and no sample is placed on the time axis.
    void SetSampleRate(double samplesPerMs);
    double SampleRate() const { return sampleRate_; }

    // clipLengthMs = count / rate; spanMs = clipLengthMs limited to [1 s, 1 h].
    void UpdateTimeScale();

    // Stores the play time, updates the time scale, clamps the time to [0, clip length] and
    // places the window.
    void SetPlayTime(int32_t ms);

    // The paint's span: the clip length in whole ms, unlimited; 20 s when there is no rate or the
    // length is 0. Stored as the span until the next SetPlayTime.
    double BeginPaint();

    double ClipLengthMs() const { return clipLengthMs_; }
    double SpanMs() const { return spanMs_; }
    double WindowStartMs() const { return windowStartMs_; }
    double PlayTimeMs() const { return playTimeMs_; }

    // Index of the sample at play time t (ms), or -1 when t falls outside the samples.
    int64_t SampleIndexAt(double timeMs) const;

    // Back to the start of the clip (ClearData): play time 0, the scale is left as it is.
    void ResetPlayTime() { playTimeMs_ = 0; }

private:
    void PlaceWindow();

    size_t sampleCount_ = 0;
    double sampleRate_ = kDefaultSampleRate;
    double clipLengthMs_ = 0;
    double spanMs_ = kMinSpanMs;
    double windowStartMs_ = 0;
    double playTimeMs_ = 0;
};
