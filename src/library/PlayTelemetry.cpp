#include "library/ClipLibrary.h"

#include "parser/DecodingRules.h"

int64_t CClipLibrary::GpsIndexOf(int64_t playTimeMs) const
{
    return GpsIndexAt(playTimeMs, static_cast<uint8_t>(gpsRate_));
}

void CClipLibrary::ShowNoGps()
{
    if (!owner_)
        return;
    if (ICompass* compass = owner_->Compass())
        compass->SetFrame(0);
    if (ISpeedReadout* speed = owner_->SpeedReadout())
        speed->SetSpeed(false, 0);
}

int CClipLibrary::ShowTelemetryAt(int64_t playTimeMs, bool updateCurve, bool moveMap)
{
    if (updateCurve && gsensorCurve_ && !gsensorBlock_.empty()) {
        gsensorCurve_->SetStopped(false);
        gsensorCurve_->SetPlayTime(static_cast<int32_t>(playTimeMs));
    }
    const int64_t count = gpsBlock_.size() / GpsSample::kSize;
    const int64_t index = GpsIndexOf(playTimeMs);
    if (count == 0 || index < 0 || index >= count) {
        ShowNoGps();
        return 0;
    }
    const GpsSample sample = GpsSampleAt(gpsBlock_, static_cast<uint32_t>(index));
    if (!sample.IsValidFix()) {
        ShowNoGps();
        return 0;
    }
    if (index != 0 && index == gpsIndexShownLast_)
        return 1;
    gpsIndexShownLast_ = static_cast<int32_t>(index);
    if (owner_) {
        if (ICompass* compass = owner_->Compass())
            compass->SetHeading(sample.HeadingDegrees());
        if (ISpeedReadout* speed = owner_->SpeedReadout())
            speed->SetSpeed(true, sample.speed);
    }
    if (!IsUsableRawPosition(sample.latitude, sample.longitude))
        return 0;
    if (moveMap && mapView_)
        mapView_->ShowPosition(sample.latitude / 100.0, sample.longitude / 100.0);
    return 1;
}

int CClipLibrary::CurrentClipSize(int* width, int* height)
{
    if (clips_.empty())
        return 0;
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
