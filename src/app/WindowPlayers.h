#pragma once

#include "playback/IVideoPlayer.h"
#include "window/VideoSurface.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CVlcPlayer;
class CVlcMediaProbe;
class IMediaProbe;

// The window's two libVLC players, front and rear. Video needs X11: on another window system
// they are built on a library that does not exist, so they stay not loaded and play nothing
// (the clip is still selected, so that its telemetry and route show).
class CWindowPlayers {
public:
    // videoWanted: the window system can host libVLC's video.
    explicit CWindowPlayers(bool videoWanted);
    ~CWindowPlayers();

    bool Released() const { return !front_; }
    IVideoPlayer& Front() const;
    IVideoPlayer& Rear() const;
    IVideoPlayer* Of(VideoSurface surface) const;
    // Tells the videos the players can play, on the players' library.
    IMediaProbe& Probe() const;

    // Normal rate for loaded players; warn(...) once for each that failed to load.
    void Prepare(const std::function<void()>& warn);
    // The native windows the players draw into.
    void Attach(NativeWindow front, NativeWindow rear);
    // Both players stopped and then released, one after the other (a stop waits for libVLC's
    // threads). Each Stopped event is posted from the thread that stops; released players raise
    // no more events.
    void StopAndRelease();

private:
    bool videoWanted_;
    std::unique_ptr<CVlcPlayer> front_;
    std::unique_ptr<CVlcPlayer> rear_;
    std::unique_ptr<CVlcMediaProbe> probe_;
};
