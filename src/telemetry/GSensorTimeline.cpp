/*
 * Derives the clip length, shown span and window start from the sample count, rate and play time.
 * SetPlayTime runs the chain in order: time scale, clamp, window; BeginPaint replaces the span
 * alone.
 */
#include "telemetry/GSensorTimeline.h"

#include <algorithm>
#include <cmath>

void CGSensorTimeline::SetSampleRate(double samplesPerMs)
{
    sampleRate_ = std::isfinite(samplesPerMs) && samplesPerMs > 0 ? samplesPerMs : 0.0;
    UpdateTimeScale();
}

void CGSensorTimeline::UpdateTimeScale()
{
    clipLengthMs_ = sampleRate_ > 0 ? static_cast<double>(sampleCount_) / sampleRate_ : 0.0;
    if (!std::isfinite(clipLengthMs_))
        clipLengthMs_ = 0;
    spanMs_ = std::clamp(clipLengthMs_, kMinSpanMs, kMaxSpanMs);
}

void CGSensorTimeline::SetPlayTime(int32_t ms)
{
    playTimeMs_ = ms;
    UpdateTimeScale();
    playTimeMs_ = std::clamp(playTimeMs_, 0.0, clipLengthMs_);
    PlaceWindow();
}

void CGSensorTimeline::PlaceWindow()
{
    const double half = spanMs_ * 0.5;
    // Up to one hour the span covers the clip and the start is 0. In a two-hour clip at 3600000
    // ms, half is 1800000 and the window starts at 1800000.
    if (half > playTimeMs_ || clipLengthMs_ < spanMs_)
        windowStartMs_ = 0;
    else if (clipLengthMs_ > playTimeMs_ + half)
        windowStartMs_ = playTimeMs_ - half;
    else
        windowStartMs_ = clipLengthMs_ - spanMs_;
}

double CGSensorTimeline::BeginPaint()
{
    double span = 0;
    if (sampleRate_ > 0)
        span = std::trunc(static_cast<double>(sampleCount_) / sampleRate_);
    if (!std::isfinite(span) || span <= 0)
        span = kSpanWithoutRateMs;
    spanMs_ = span;
    return spanMs_;
}

int64_t CGSensorTimeline::SampleIndexAt(double timeMs) const
{
    const double index = std::trunc(timeMs * sampleRate_);
    // Written as !(index >= 0) so that NaN is refused before the cast.
    if (sampleRate_ <= 0 || !(index >= 0) || index >= static_cast<double>(sampleCount_))
        return -1;
    return static_cast<int64_t>(index);
}
