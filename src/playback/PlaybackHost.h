#pragma once

#include "library/SourceScan.h"
#include "playback/IVideoPlayer.h"
#include "playback/PlayerMessages.h"
#include "playback/SourceKind.h"
#include "window/VideoSurface.h"

#include <cstdint>
#include <functional>
#include <string>

// A source to open: chosen in the media source dialog, named on the command line or dropped on
// the window.
struct MediaSourceChoice {
    SourceKind kind = SourceKind::Disk;
    // The drive's mount point, the chosen file or the chosen folder.
    std::string path;

    bool operator==(const MediaSourceChoice&) const = default;
};

// What the playback logic asks of the main window. Everything runs on the user-interface
// thread except PostPlayerMessage, which libVLC's threads call.
class IPlaybackHost {
public:
    virtual ~IPlaybackHost() = default;

    // Queues a player message for the user-interface thread, which hands it back to
    // CPlaybackControl::OnPlayerMessage as it was. Safe from any thread; never blocks.
    virtual void PostPlayerMessage(const PlayerMessage& message) = 0;

    // Window timers: starting a running timer restarts its period. Ticks go to
    // CPlaybackControl::OnTimer.
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;

    // Show: when the surface is recorded as hidden, record it as shown and show it.
    // Hide: when it is recorded as shown, hide it and record it as hidden.
    virtual void ShowSurface(VideoSurface surface) = 0;
    virtual void HideSurface(VideoSurface surface) = 0;
    // The surface's native window, when it has one yet.
    virtual bool SurfaceWindow(VideoSurface surface, NativeWindow& window) = 0;
    // The front surface's busy state (the count of examined files while a source loads),
    // repainted at once.
    virtual void SetFrontBusy(bool busy) = 0;
    // The scan of a disk or folder tree being opened (ScanSource), its result handed to done on
    // this thread. The window runs it on its background thread and calls done from its event
    // loop, counting the examined files on the front surface meanwhile; a window that closes
    // first never calls done.
    virtual void ScanTree(const std::string& root, std::function<void(SourceScan)> done) = 0;
    virtual void FitVideos() = 0;
    // A new source replaces the clips: the zooms into the videos go back to the whole picture.
    virtual void ResetZoom() = 0;

    // Position slider (0 ... 1000), repainted.
    virtual void SetPositionSlider(int position) = 0;
    virtual bool PositionSliderDragged() = 0;
    // Play button pictures, repainted.
    virtual void SetPlayButton(bool altShown, bool greyed) = 0;
    // GPS indicator in colour or grey, repainted.
    virtual void SetGpsInColour(bool inColour) = 0;
    // The switches of the G-sensor curve and the map.
    virtual bool CurveEnabled() = 0;
    virtual bool MapEnabled() = 0;

    // A modal message box with an OK button; an empty caption means the application's name.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The media source dialog; choice holds the source open now (an empty path when none) and
    // receives the one chosen. False when cancelled.
    virtual bool ChooseMediaSource(MediaSourceChoice& choice) = 0;
    // A source opened and listed clips (to be offered again as a recent source).
    virtual void SourceOpened(const MediaSourceChoice& source) = 0;
    // The save-file dialog of a snapshot (JPEG or PNG, overwrite prompt); path holds the name
    // to suggest and receives the chosen path. False when cancelled.
    virtual bool ChooseSnapshotFile(std::string& path) = 0;
    // Rewrites the PNG picture at pngPath as JPEG data at jpegPath; false on failure.
    virtual bool ConvertPngToJpeg(const std::string& pngPath, const std::string& jpegPath) = 0;
};
