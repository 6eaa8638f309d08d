#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"
#include "playback/MediaProbe.h"
#include "playback/MessageNumbers.h"
#include "settings/AppText.h"
#include "settings/TextFill.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// Opening a source ------------------------------------------------------------------------------

void CPlaybackControl::OpenSource()
{
    if (!ListEmpty() && openPending_)
        return;
    PrepareOpen();
    MediaSourceChoice choice = openedSource_;
    if (host_.ChooseMediaSource(choice))
        OpenChosenSource(choice);
}

void CPlaybackControl::OpenSource(const MediaSourceChoice& choice)
{
    if (!ListEmpty() && openPending_)
        return;
    PrepareOpen();
    OpenChosenSource(choice);
}

// Before the dialog, so that a cancelled dialog leaves playback stopped.
void CPlaybackControl::PrepareOpen()
{
    // The dialog runs an event loop: no earlier start may fire behind it.
    CancelListStart();
    deferredCountdown_ = 0;
    seekTargetMs_ = 0;
    StopBoth();
    ResetRate();
}

void CPlaybackControl::OpenChosenSource(const MediaSourceChoice& choice)
{
    openedSource_ = choice;
    switch (choice.kind) {
    case SourceKind::File:
        if (OpenFile(choice.path))
            host_.SourceOpened(choice);
        break;
    case SourceKind::Folder:
    case SourceKind::Disk:
        LoadTree(choice.path, choice.kind);
        break;
    }
}

// Nothing of the earlier source stays on show while the new one loads and its first clip waits
// for its start: empty lists, no route or marker, the slider at its start, an empty curve, no
// speed and the grey rose. The GPS record shown last is forgotten with them, so that the new
// source's first fix shows even when it has the same index.
void CPlaybackControl::ForgetSource()
{
    library_.Clear();
    library_.ClearMap();
    if (curve_)
        curve_->RepaintNow();
    gpsIndexShownLast_ = 0;
    host_.ResetZoom();
    TelemetryAt nothing;
    nothing.sliderPosition = 0;
    views_.ShowTelemetry(nothing);
}

bool CPlaybackControl::OpenFile(const std::string& path)
{
    ForgetSource();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool found = library_.LoadSource(folder, name) != 0;
    if (ListEmpty() && !(found && library_.ReadProblems().empty() && ListPlainVideo(folder, name))) {
        ShowOpenFailure(path, found);
        return false;
    }
    startPath_ = path;
    NativeWindow window = 0;
    if (host_.SurfaceWindow(VideoSurface::Front, window)) {
        front_.player.SetWindow(window);
        StartFirstClip();
    }
    return true;
}

// A file that is no camera clip but a video the player can play is listed alone, without
// telemetry: the map, the curve and the speed stay empty while it plays.
bool CPlaybackControl::ListPlainVideo(const std::string& folder, const std::string& name)
{
    MediaFacts facts;
    if (!probe_ || !probe_->Probe(folder + name, facts))
        return false;
    ClipEntry entry;
    entry.name = name;
    entry.rootFolder = folder;
    entry.info.durationMs = static_cast<uint32_t>(std::min<int64_t>(facts.durationMs, UINT32_MAX));
    entry.info.duration = facts.durationMs / 1000;
    entry.info.width = static_cast<uint16_t>(std::min(facts.width, 65535u));
    entry.info.height = static_cast<uint16_t>(std::min(facts.height, 65535u));
    struct stat status {};
    if (stat((folder + name).c_str(), &status) == 0) {
        entry.info.fileSize = static_cast<uint64_t>(status.st_size);
        // The list shows the file's time where a clip shows its recording's.
        entry.info.startTime = static_cast<int64_t>(status.st_mtime);
    }
    library_.AddClip(std::move(entry));
    library_.Regroup();
    return true;
}

// Why a file source gives nothing to play: the system's reason when the file could not be read,
// else that it is neither a clip nor a playable video.
void CPlaybackControl::ShowOpenFailure(const std::string& path, bool found)
{
    int error = 0;
    struct stat status {};
    if (!found)
        error = stat(path.c_str(), &status) == 0 ? ENOENT : errno;
    else if (!library_.ReadProblems().empty())
        error = library_.ReadProblems().front().error;
    const std::string text = error != 0 ? FillIn(LoadAppString(230), {path, std::strerror(error)})
                                        : FillIn(LoadAppString(231), {path});
    host_.ShowMessage(text, LoadAppString(131));
}

// Loads a disk or folder tree behind the open guard, which stays set until the first clip
// starts (or the tree holds none).
void CPlaybackControl::LoadTree(const std::string& path, SourceKind kind)
{
    SetOpenGuard();
    if (path.empty()) {
        ReleaseOpenGuard();
        return;
    }
    ForgetSource();
    // The front surface shows the count of examined files while the tree loads.
    host_.ShowSurface(VideoSurface::Front);
    host_.SetFrontBusy(true);
    host_.ScanTree(path, [this, kind](SourceScan scan) { FinishTreeLoad(kind, std::move(scan)); });
}

// A folder's first clip starts after a short delay, a disk's at once.
void CPlaybackControl::FinishTreeLoad(SourceKind kind, SourceScan scan)
{
    host_.SetFrontBusy(false);
    library_.TakeSource(std::move(scan));
    if (ListEmpty()) {
        ReleaseOpenGuard();
        host_.HideSurface(VideoSurface::Front);
        return;
    }
    host_.SourceOpened(openedSource_);
    if (kind == SourceKind::Folder) {
        deferredClip_ = 0;
        deferredCountdown_ = 5;
    } else {
        StartFirstClip();
    }
}

// The first clip of a disk or file source, at once.
void CPlaybackControl::StartFirstClip()
{
    library_.MarkCurrentClip(0);
    library_.SelectClip(0);
    const std::string clipPath = library_.CurrentClipPath();
    const std::string frontFile = FrontFileOf(clipPath);
    Open(front_, frontFile);
    host_.ShowSurface(VideoSurface::Front);
    host_.SetPlayButton(true, false);
    host_.FitVideos();
    Play(front_);
    lastFrontPath_ = frontFile;
    StartRear(clipPath);
    // The rate was put back to 1.0: a label of the earlier speed must go.
    StartSpeedLabel();
}

// List starts -----------------------------------------------------------------------------------

void CPlaybackControl::OnGroupActivate(int group)
{
    BeginListStart(UM_GROUP_ACTIVATE, group);
}

void CPlaybackControl::OnFileActivate(int clip)
{
    BeginListStart(UM_FILE_ACTIVATE, clip);
}

// Stops both players and starts the chosen clip 200 ms later (timer 107). The open guard is set
// at once, so a second activation or OPEN during the wait changes nothing; the stop makes an
// end-of-clip message of the old clip stale.
void CPlaybackControl::BeginListStart(unsigned message, int index)
{
    if (openPending_ || index == -1)
        return;
    StopBoth();
    SetOpenGuard();
    startSeek_.reset();
    listStartMessage_ = message;
    listStartIndex_ = index;
    host_.SetTimer(kListStartTimer, 200);
}

void CPlaybackControl::CancelListStart()
{
    if (listStartMessage_ == 0)
        return;
    host_.KillTimer(kListStartTimer);
    listStartMessage_ = 0;
    listStartIndex_ = -1;
    ReleaseOpenGuard();
}

void CPlaybackControl::RunListStart()
{
    host_.KillTimer(kListStartTimer);
    const unsigned message = listStartMessage_;
    const int index = listStartIndex_;
    listStartMessage_ = 0;
    listStartIndex_ = -1;
    // The list may have changed during the wait (a modal box runs the event loop).
    int clip = -1;
    if (message == UM_FILE_ACTIVATE) {
        if (library_.MarkCurrentClip(index))
            clip = index;
    } else if (message == UM_GROUP_ACTIVATE) {
        library_.MarkCurrentGroup(index);
        if (!ListEmpty())
            clip = std::min(library_.CurrentClip(), static_cast<int>(library_.Clips().size()) - 1);
    }
    if (!ValidClip(clip)) {
        ReleaseOpenGuard();
        return;
    }
    StartClip(clip);
}
