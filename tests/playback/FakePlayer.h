#pragma once

#include "parser/TextFormat.h"
#include "playback/IVideoPlayer.h"

#include <fstream>
#include <string>
#include <vector>

// An IVideoPlayer that writes every call to a shared log ("front.Open /x/MOVI0001F.MOV") and
// keeps the state a test asks about. Stop delivers the Stopped event at once, on the calling
// thread, as libVLC does; every other event is raised by the test with Fire.
class FakePlayer : public IVideoPlayer {
public:
    FakePlayer(const char* name, std::vector<std::string>& log) : name_(name), log_(log) {}

    bool loaded = true;
    bool playing = false;
    bool paused = true;
    std::int64_t length = 60000;
    std::int64_t time = 0;
    std::string media;
    float rate = 1.0f;
    int volume = 200;
    bool muted = false;
    int marqueeWrites = 0;
    std::string marqueeText;
    int marqueeSize = 0;
    bool marqueeShown = false;
    double fps = 15;
    int videoWidth = 640;
    int videoHeight = 360;
    VideoCrop crop;
    bool mirrored = false;
    // What TakeSnapshot returns; on 0 it writes "PNG" into the file, as libVLC writes PNG data.
    int snapshotResult = 0;
    // When set, an accepted snapshot is written only by WriteSnapshots, as libVLC may write it
    // after the request has returned (or never, when the card has gone).
    bool snapshotLater = false;
    std::vector<std::string> snapshotsToWrite;

    void WriteSnapshots()
    {
        for (const std::string& path : snapshotsToWrite)
            std::ofstream(path) << "PNG";
        snapshotsToWrite.clear();
    }

    // Raises an event through the attached handler.
    void Fire(const PlayerEvent& event)
    {
        if (handler_)
            handler_(event, owner_);
    }

    bool IsLoaded() const override { return loaded; }
    bool IsPlaying() const override { return playing; }
    bool IsPaused() const override { return paused; }
    int Recreate() override
    {
        Log("Recreate");
        if (!loaded || media.empty())
            return 0;
        media.clear();
        rate = 1.0f;
        marqueeShown = false;
        marqueeText.clear();
        return 1;
    }
    void SetWindow(NativeWindow window) override { Log(FormatC("SetWindow %lu", static_cast<unsigned long>(window))); }
    void AttachEvents(void* owner, PlayerEventHandler handler) override
    {
        owner_ = owner;
        handler_ = handler;
    }
    void Open(const std::string& path) override
    {
        Log("Open " + path);
        media = path;
    }
    void Play() override
    {
        Log("Play");
        playing = true;
        paused = false;
    }
    void Pause() override
    {
        Log("Pause");
        playing = false;
        paused = true;
    }
    void Stop() override
    {
        Log("Stop");
        const bool wasActive = playing || !paused;
        playing = false;
        paused = false;
        if (wasActive)
            Fire(PlayerEvent::State(VideoPlayerState::Stopped));
    }
    void NextFrame() override
    {
        Log("NextFrame");
        playing = false;
        paused = true;
    }
    std::int64_t GetLength() const override { return loaded ? length : -1; }
    std::int64_t GetTime() const override { return loaded ? time : -1; }
    double FramesPerSecond() const override { return loaded ? fps : 0; }
    void VideoSize(int& width, int& height) const override
    {
        width = loaded ? videoWidth : 0;
        height = loaded ? videoHeight : 0;
    }
    void SetCrop(const VideoCrop& newCrop) override { crop = newCrop; }
    void SetMirrored(bool mirror) override
    {
        if (!loaded || mirror == mirrored)
            return;
        Log(mirror ? "SetMirrored on" : "SetMirrored off");
        mirrored = mirror;
        media.clear();
        rate = 1.0f;
        marqueeShown = false;
    }
    void SetTime(std::int64_t ms) override { Log(FormatC("SetTime %lld", static_cast<long long>(ms))); }
    void SetRate(float newRate) override
    {
        Log(FormatC("SetRate %.1f", newRate));
        rate = newRate;
    }
    void SetVolume(int newVolume) override
    {
        Log(FormatC("SetVolume %d", newVolume));
        volume = newVolume;
    }
    void SetMute(bool mute) override { muted = mute; }
    int TakeSnapshot(const std::string& path) override
    {
        Log("TakeSnapshot " + path);
        if (snapshotResult == 0 && snapshotLater)
            snapshotsToWrite.push_back(path);
        else if (snapshotResult == 0)
            std::ofstream(path) << "PNG";
        return snapshotResult;
    }
    int SetMarquee(const std::string& text, int size, bool enable) override
    {
        ++marqueeWrites;
        marqueeText = text;
        marqueeSize = size;
        marqueeShown = enable;
        return loaded ? 1 : 0;
    }

private:
    void Log(const std::string& call) { log_.push_back(std::string(name_) + "." + call); }

    const char* name_;
    std::vector<std::string>& log_;
    void* owner_ = nullptr;
    PlayerEventHandler handler_ = nullptr;
};
