#pragma once

#include <vlc/vlc.h>

#include <cstdint>
#include <string>

// Native window a player renders into: an X11 window id (QWidget::winId() of a native widget).
using NativeWindow = std::uintptr_t;

// Receives libVLC player events on libVLC's own threads. It may only copy plain values and post
// them on; it must never block, stop or release a player.
using PlayerEventCallback = libvlc_callback_t;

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

    // Replaces the libVLC instance and player by new ones, keeping the attached callback and the
    // volume (not the window, rate or marquee). Returns 1 on success, 0 when nothing was replaced
    // (no media opened yet) or it failed.
    virtual int Recreate() = 0;
    virtual void SetWindow(NativeWindow window) = 0;
    // Attaches the callback, with owner as its user data, to the player's twelve event types.
    virtual void AttachEvents(void* owner, PlayerEventCallback callback) = 0;

    // Sets the media of a local file (UTF-8 path); Play starts it.
    virtual void Open(const std::string& path) = 0;
    virtual void Play() = 0;
    // Pauses a player that is not paused; a paused player stays paused.
    virtual void Pause() = 0;
    // Stops; the media stays set and a later Play plays it from its start.
    virtual void Stop() = 0;

    // Milliseconds; the length is 0 until libVLC knows it.
    virtual std::int64_t GetLength() const = 0;
    virtual std::int64_t GetTime() const = 0;
    virtual void SetTime(std::int64_t ms) = 0;
    virtual void SetRate(float rate) = 0;
    // libVLC percent, 0..200.
    virtual void SetVolume(int volume) = 0;
    virtual void SetMute(bool mute) = 0;

    // Writes the current picture, at its own size, to a file (UTF-8 path). libVLC writes PNG data
    // whatever the extension says. Returns libVLC's result: 0 when the file was written, -1 when
    // not (no picture, a stopped player, a player that is not loaded).
    virtual int TakeSnapshot(const std::string& path) = 0;
    // Shows (or hides) a green text of the given pixel size in the picture's top-left corner.
    virtual int SetMarquee(const std::string& text, int size, bool enable) = 0;
};
