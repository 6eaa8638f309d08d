#pragma once

#include "window/VideoZoom.h"

#include <cstdint>
#include <string>

// Native window a player renders into: an X11 window id (QWidget::winId() of a native widget).
using NativeWindow = std::uintptr_t;

// What a player is doing. Our own numbering (CVlcPlayer translates libVLC's states); the values
// are those of libVLC 3's states, so that a state carried in a window message reads the same.
enum class VideoPlayerState {
    Idle = 0,
    Opening = 1,
    Buffering = 2,
    Playing = 3,
    Paused = 4,
    Stopped = 5,
    Ended = 6,
    Error = 7,
};

// One event of a player, a plain value copied out of the player's own event.
struct PlayerEvent {
    enum class Kind {
        TimeChanged,   // timeMs: the new play time
        StateChanged,  // state: opening, playing, paused or stopped
        EndReached,    // the media played to its end
        Error,         // the media could not be played
    };

    Kind kind = Kind::StateChanged;
    std::int64_t timeMs = 0;
    VideoPlayerState state = VideoPlayerState::Idle;

    static PlayerEvent Time(std::int64_t ms) { return {Kind::TimeChanged, ms, VideoPlayerState::Idle}; }
    static PlayerEvent State(VideoPlayerState newState) { return {Kind::StateChanged, 0, newState}; }
    static PlayerEvent EndReached() { return {Kind::EndReached, 0, VideoPlayerState::Ended}; }
    static PlayerEvent Error() { return {Kind::Error, 0, VideoPlayerState::Error}; }
};

// Receives a player's events on the player's own threads (libVLC's). It may only copy plain
// values and post them on; it must never block, call the player, or touch a widget.
using PlayerEventHandler = void (*)(const PlayerEvent& event, void* owner);

// What the main window asks of its front and rear video players. CVlcPlayer implements it over
// libVLC; the window's playback logic is tested against fakes of it.
//
// Every operation does nothing on a player that is not loaded; GetLength and GetTime then
// return -1 and SetMarquee and Recreate return 0.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;

    virtual bool IsLoaded() const = 0;
    // Set by Play, cleared by Pause and Stop.
    virtual bool IsPlaying() const = 0;
    // Set by Pause (and after construction), cleared by Play and Stop.
    virtual bool IsPaused() const = 0;

    // Replaces the libVLC instance and player by new ones, keeping the attached handler and the
    // volume (not the window, rate or marquee). Returns 1 on success, 0 when nothing was replaced
    // (no media opened yet) or it failed.
    virtual int Recreate() = 0;
    virtual void SetWindow(NativeWindow window) = 0;
    // Hands the player's events to handler, with owner: its time changes, its state changes
    // (opening, playing, paused, stopped), the end of its media and its errors.
    virtual void AttachEvents(void* owner, PlayerEventHandler handler) = 0;

    // Sets the media of a local file (UTF-8 path); Play starts it.
    virtual void Open(const std::string& path) = 0;
    virtual void Play() = 0;
    // Pauses a player that is not paused; a paused player stays paused.
    virtual void Pause() = 0;
    // Stops; the media stays set and a later Play plays it from its start.
    virtual void Stop() = 0;
    // Shows the next frame and leaves the player paused (a playing player pauses first).
    virtual void NextFrame() = 0;

    // Milliseconds; the length is 0 until libVLC knows it.
    virtual std::int64_t GetLength() const = 0;
    virtual std::int64_t GetTime() const = 0;
    // The video's frames per second and its own size in pixels; 0 while not known.
    virtual double FramesPerSecond() const = 0;
    virtual void VideoSize(int& width, int& height) const = 0;
    virtual void SetTime(std::int64_t ms) = 0;
    virtual void SetRate(float rate) = 0;
    // libVLC percent, 0..200.
    virtual void SetVolume(int volume) = 0;
    virtual void SetMute(bool mute) = 0;

    // Writes the current picture, at its own size, to a file (UTF-8 path). libVLC writes PNG data
    // whatever the extension says. Returns libVLC's result: 0 when the file was written, -1 when
    // not (no picture, a stopped player, a player that is not loaded).
    virtual int TakeSnapshot(const std::string& path) = 0;
    // Shows only the part of the picture inside the crop's borders (all of it when they are
    // empty), for this media and the next ones, across Recreate too. Snapshots hold the whole
    // picture all the same.
    virtual void SetCrop(const VideoCrop& crop) = 0;
    // Mirrors the picture left to right, on the screen and in snapshots. A change re-creates the
    // player as Recreate does (whether a media was opened or not): the media, the window, the
    // rate and the marquee are gone.
    virtual void SetMirrored(bool mirrored) = 0;

    // Shows (or hides) a green text of the given pixel size in the picture's top-left corner.
    virtual int SetMarquee(const std::string& text, int size, bool enable) = 0;
};
