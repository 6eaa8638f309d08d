#include "library/ClipLibrary.h"

#include "parser/ByteReader.h"
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"

#include <algorithm>

namespace {

// The block at offset when it lies wholly inside the file; empty otherwise.
std::vector<uint8_t> ReadBlock(FileSource& file, uint64_t offset, uint32_t size)
{
    if (size == 0 || offset > file.Size() || size > file.Size() - offset)
        return {};
    std::vector<uint8_t> block(size);
    try {
        if (file.ReadAt(offset, block.data(), size) == size)
            return block;
    } catch (const ShortReadError&) {
    }
    return {};
}

// The record's position in decimal degrees when it is a valid fix with a usable position. The
// test is on the raw values: a raw 19980 (199.80, converted 200.33) is still plotted.
bool PlottedPosition(std::span<const uint8_t> block, uint32_t index, double& lat, double& lon)
{
    const GpsSample sample = GpsSampleAt(block, index);
    lat = sample.latitude;
    lon = sample.longitude;
    if (!sample.IsValidFix() || !IsUsableRawPosition(lat, lon))
        return false;
    ConvertPosition(lat, lon);
    return true;
}

} // namespace

std::vector<uint8_t> ReadTelemetryBlock(const std::string& path, uint64_t offset, uint32_t size)
{
    const std::unique_ptr<FileSource> file = FileSource::Open(path);
    return file ? ReadBlock(*file, offset, size) : std::vector<uint8_t>{};
}

bool CClipLibrary::SelectClip(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= clips_.size())
        return false;
    if (mapView_) {
        mapView_->RunScript("pathdrived_delete()");
        mapView_->RunScript("path_delete()");
    }
    ForgetBlocks();
    currentClip_ = index;
    const ClipInfo& info = clips_[static_cast<size_t>(index)].info;
    const std::string path = ClipPath(index);
    const std::unique_ptr<FileSource> file = FileSource::Open(path);
    if (!file)
        return false;
    loadedClipPath_ = path;

    if (gsensorCurve_)
        gsensorCurve_->ClearData();
    gsensorBlock_ = ReadBlock(*file, info.gsensorOffset, info.gsensorSize);
    if (gsensorCurve_ && !gsensorBlock_.empty()) {
        const uint32_t count = info.GSensorSampleCount();
        const uint8_t rateByte = info.GSensorRateByte();
        double rate = 0.0;
        if (rateByte != 0)
            rate = rateByte / 500.0;
        else if (info.durationMs != 0)
            rate = static_cast<double>(count) / info.durationMs;
        gsensorCurve_->ClearData();
        gsensorCurve_->AddData(static_cast<int>(count), gsensorBlock_.data());
        gsensorCurve_->UpdateTimeScale();
        gsensorCurve_->SetSampleRate(rate);
    }

    gpsBlock_ = ReadBlock(*file, info.gpsOffset, info.gpsSize);
    if (!gpsBlock_.empty()) {
        gpsRate_ = info.GpsRateByte() == 0 ? 1.0 : info.GpsRateByte();
        PlotRoutePoints();
    }
    return true;
}

void CClipLibrary::PlotRoutePoints()
{
    if (!mapView_)
        return;
    double lat = 0;
    double lon = 0;
    for (uint32_t i = 0; i < gpsBlock_.size() / GpsSample::kSize; ++i) {
        if (PlottedPosition(gpsBlock_, i, lat, lon))
            mapView_->RunScript(FormatC("path_plot(%f,%f)", lat, lon));
    }
}

void CClipLibrary::RedrawMap(int64_t playTimeMs)
{
    if (!mapView_ || !BlocksBelongTo(currentClip_))
        return;
    mapView_->RunScript("path_delete()");
    PlotRoutePoints();
    if (playTimeMs <= 0) {
        mapView_->RunScript("pathdrived_delete()");
        return;
    }
    RedrawDrivenPath(static_cast<uint32_t>(playTimeMs));
    const TelemetryAt at = TelemetryAtTime(playTimeMs, {}, -1);
    if (at.gps && at.gps->position)
        mapView_->ShowPosition(at.gps->position->latitude, at.gps->position->longitude);
}

void CClipLibrary::ClearMap()
{
    if (!mapView_)
        return;
    mapView_->RunScript("pathdrived_delete()");
    mapView_->RunScript("path_delete()");
    mapView_->RunScript("marker_hide()");
}

void CClipLibrary::RedrawDrivenPath(uint32_t playTimeMs)
{
    if (gpsRate_ == 0)
        gpsRate_ = 1.0;
    const int64_t n = GpsIndexOf(playTimeMs);
    if (!mapView_)
        return;
    mapView_->RunScript("pathdrived_delete()");
    const int64_t count = std::min<int64_t>(n, gpsBlock_.size() / GpsSample::kSize);
    double lat = 0;
    double lon = 0;
    for (int64_t i = 0; i < count; ++i) {
        if (PlottedPosition(gpsBlock_, static_cast<uint32_t>(i), lat, lon))
            mapView_->RunScript(FormatC("pathdrived_plot(%f,%f)", lat, lon));
    }
}
