#pragma once

#include "playback/IVideoPlayer.h"

#include <vlc/vlc.h>

#include <string>
#include <vector>

// One libVLC instance with one media player, bound at run time: the library is opened with
// dlopen when the player is made, and each entry point is looked up with dlsym when an
// operation needs it. A missing library or a missing entry point leaves the player not loaded,
// and every operation is then a no-op, so the window keeps working without video.
//
// All operations run on the user-interface thread; only the attached handler runs on libVLC's
// threads, called by a callback that translates libVLC's event into a PlayerEvent.
class CVlcPlayer final : public IVideoPlayer {
public:
    // The library opened when the caller names none: $VELMOR_LIBVLC when set (tests use it to
    // run without libVLC), else "libvlc.so.5".
    static std::string DefaultLibraryFile();

    // extraArguments follow the player's own instance arguments (tests add "--aout=dummy" or
    // "--vout=dummy" there).
    explicit CVlcPlayer(const std::string& libraryFile = DefaultLibraryFile(),
                        std::vector<std::string> extraArguments = {});
    ~CVlcPlayer() override;
    CVlcPlayer(const CVlcPlayer&) = delete;
    CVlcPlayer& operator=(const CVlcPlayer&) = delete;

    bool IsLoaded() const override { return loaded_ != 0; }
    bool IsPlaying() const override { return playing_ != 0; }
    bool IsPaused() const override { return paused_ != 0; }

    int Recreate() override;
    void SetWindow(NativeWindow window) override;
    void AttachEvents(void* owner, PlayerEventHandler handler) override;
    void Open(const std::string& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void NextFrame() override;
    std::int64_t GetLength() const override;
    std::int64_t GetTime() const override;
    double FramesPerSecond() const override;
    void VideoSize(int& width, int& height) const override;
    void SetTime(std::int64_t ms) override;
    void SetRate(float newRate) override;
    void SetVolume(int newVolume) override;
    void SetMute(bool mute) override;
    int TakeSnapshot(const std::string& path) override;
    int SetMarquee(const std::string& text, int size, bool enable) override;
    void SetCrop(const VideoCrop& crop) override;
    void SetMirrored(bool mirrored) override;

    // The libVLC media player in use (changes with Recreate), for checks that ask libVLC itself.
    libvlc_media_player_t* MediaPlayer() const { return player_; }

private:
    template <class Fn>
    Fn* Entry(const char* name) const;
    bool HasAllEntryPoints() const;
    bool CreatePlayer();
    // A new instance and player in place of the present ones, with the handler, volume and crop.
    int Rebuild();
    void ApplyCrop();
    void AttachAll();
    // libVLC's callback (on libVLC's threads): translates the event and hands it on.
    static void OnVlcEvent(const libvlc_event_t* event, void* self);

    libvlc_instance_t* instance_ = nullptr;
    libvlc_media_player_t* player_ = nullptr;
    libvlc_media_t* media_ = nullptr;
    libvlc_event_manager_t* eventManager_ = nullptr;
    void* eventOwner_ = nullptr;
    PlayerEventHandler eventHandler_ = nullptr;
    void* library_ = nullptr;
    std::string mediaPath_;
    int loaded_ = 1;
    int playing_ = 0;
    int paused_ = 1;
    int volume_ = 200;
    float rate_ = 1.0f;
    VideoCrop crop_;
    bool mirrored_ = false;
    std::vector<std::string> arguments_;
};
