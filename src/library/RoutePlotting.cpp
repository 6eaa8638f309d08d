/*
 * Loads the telemetry of a selected clip and keeps the map in step with it. SelectClip reads the
 * clip's two data blocks, feeds the G-sensor curve and then has ShowRecordingRoute pass the
 * recording's track to routeView_. RedrawMap sends the map's contents again and RedrawDrivenPath
 * follows playback; both work on currentClip_, so a clip has to be selected first.
 */
#include "library/ClipLibrary.h"

#include "parser/ByteReader.h"
#include "library/RecordingTrack.h"

namespace {

// The block at offset when it lies wholly inside the file; empty otherwise.
std::vector<uint8_t> ReadBlock(FileSource& file, uint64_t offset, uint32_t size)
{
    // Compares size with what is left after offset. Adding offset and size could wrap around for
    // large values and pass the test.
    if (size == 0 || offset > file.Size() || size > file.Size() - offset)
        return {};
    std::vector<uint8_t> block(size);
    try {
        // A short read, whether returned or thrown, ends like a block outside the file: with an
        // empty result, not a partly filled one.
        if (file.ReadAt(offset, block.data(), size) == size)
            return block;
    } catch (const ShortReadError&) {
    }
    return {};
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
    ForgetBlocks();
    // Set before the file is opened, so when opening fails the new index is current although none
    // of its data was loaded.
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
        // In samples per millisecond. A rate byte of 5 gives 5 / 500 = 0.01; without a rate byte,
        // 600 samples over 60000 ms give the same 0.01. With no duration either, it stays 0.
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
    if (!gpsBlock_.empty())
        gpsRate_ = info.GpsRateByte() == 0 ? 1.0 : info.GpsRateByte();
    ShowRecordingRoute(index);
    return true;
}

// The map shows the whole recording of the clip; its route is read only when the recording
// changes (and its figures shown then), the current clip's part at every clip.
void CClipLibrary::ShowRecordingRoute(int index)
{
    const int group = GroupOfClip(index);
    // Decided before Show is called, since Show replaces the track and resets the forgotten mark
    // that this test reads. A clip without a group has its track fetched every time.
    const bool same = routeView_.Shown() && !routeView_.Forgotten() && group >= 0 &&
                      routeView_.Track().group == group;
    RecordingTrack track = same ? routeView_.Track() : TrackOfClip(index);
    // For the file of a pair that was not read, this is the other file, whose points are on the
    // map. It must be looked up before the track is moved away.
    const int32_t read = track.ReadClipFor(index, clips_);
    routeView_.Show(std::move(track), read);
    if (!same && figuresView_)
        figuresView_->ShowFigures(ComputeRecordingFigures(routeView_.Track()));
}

void CClipLibrary::RedrawMap(int64_t playTimeMs)
{
    if (!mapView_ || !BlocksBelongTo(currentClip_))
        return;
    // A route that is already known is sent again without reading files.
    if (routeView_.Shown())
        routeView_.Redraw();
    else
        ShowRecordingRoute(currentClip_);
    if (playTimeMs <= 0)
        return;
    RedrawDrivenPath(static_cast<uint32_t>(playTimeMs));
    const TelemetryAt at = TelemetryAtTime(playTimeMs, {}, -1);
    if (at.gps && at.gps->position)
        mapView_->ShowPosition(at.gps->position->latitude, at.gps->position->longitude);
}

void CClipLibrary::ClearMap()
{
    routeView_.Clear();
    // The position marker is not part of the route, so clearing the route view does not remove it.
    if (mapView_)
        mapView_->RunScript("marker_hide()");
}

void CClipLibrary::RedrawDrivenPath(uint32_t playTimeMs)
{
    const RecordingTrack& track = routeView_.Track();
    // The play time counts from the start of the current clip, the route from the start of the
    // recording: 5000 ms into a clip that starts at 120 s is 125 s.
    routeView_.ShowDriven(track.OffsetOfClip(currentClip_, clips_) + playTimeMs / 1000.0);
}
