#pragma once

#include "library/RecordingEvents.h"
#include "library/TelemetryAt.h"
#include "playback/IVideoPlayer.h"
#include "playback/PlaybackHost.h"
#include "playback/SeekSettle.h"
#include "playback/SnapshotFiles.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class CClipFileJob;
class CClipLibrary;
class FileOutcome;
class IMediaProbe;
class IGSensorCurve;

// The main window's playback logic: which files the front and rear players play, clip starts,
// the play, stop and speed commands, opening a source, seeking, volume, snapshots, the end of a
// clip and the window timers. The window forwards commands, sent messages, the posted player
// messages and timer ticks here and implements IPlaybackHost and ITelemetryViews. Everything runs
// on the user-interface thread except the two player callbacks.
//
// Every player message carries the generation of the media it belongs to; a player's generation
// moves on whenever its media is stopped or replaced, so messages of an earlier media are
// dropped.
//
// The play time has one path: the front player's time event is posted as a typed PlayerMessage,
// comes back to OnPlayerMessage, becomes one TelemetryAt (the library's pure computation over the
// loaded blocks, plus the slider position) and reaches every view that shows it in one
// ITelemetryViews::ShowTelemetry call. Seeks (the arrow keys, UM_SEEK) take the same path.
// One frame on or back, paused (the "." and "," keys).
enum class FrameStep { Back, Forward };

class CPlaybackControl {
public:
    // Window timers.
    static constexpr int kMarqueeTimer = 102;    // 300 ms, speed-label refresh
    static constexpr int kSeekTimer = 103;       // 500 ms, applies a pending seek
    static constexpr int kDeferredTimer = 105;   // 100 ms, delayed clip start
    static constexpr int kOpenGuardTimer = 106;  // 100 s, releases the open guard
    static constexpr int kListStartTimer = 107;  // 200 ms, the wait before a list start
    static constexpr int kSnapshotTimer = 108;   // 100 ms, looks for a snapshot's files

    // views: where the play time goes, once per time (ShowTelemetry); curve: the G-sensor
    // curve, for the stop and the rewind, which show no play time.
    CPlaybackControl(IPlaybackHost& host, ITelemetryViews& views, IVideoPlayer& front,
                     IVideoPlayer& rear, CClipLibrary& library, IGSensorCurve* curve);
    CPlaybackControl(const CPlaybackControl&) = delete;
    CPlaybackControl& operator=(const CPlaybackControl&) = delete;

    // What tells a file the player can play from one it cannot, for a file source that is no
    // camera clip; without one such a file is refused.
    void SetMediaProbe(IMediaProbe* probe) { probe_ = probe; }

    // Attaches the player callbacks, sets the start volumes (front 200, rear 0) and starts
    // timers 103 and 105.
    void Initialize();

    // The players' event handlers (owner: this object), on the players' threads. They only
    // post.
    static void OnFrontPlayerEvent(const PlayerEvent& event, void* owner);
    static void OnRearPlayerEvent(const PlayerEvent& event, void* owner);

    // Commands
    void OpenSource();                                 // 1001, runs the media source dialog
    void OpenSource(const MediaSourceChoice& choice);  // a source given on the command line
    void Snapshot();                                   // 1006
    void TogglePlay();                                 // 1015
    void StopPlayback();                               // 1016
    void Faster();                                     // 1017
    void Slower();                                     // 1018
    void ToggleAutoPlayNext();                         // 1021
    void ToggleMute(bool muted);                       // 1046: the sound button's altShown

    // Sent messages
    void OnGroupActivate(int group);                   // UM_GROUP_ACTIVATE
    void OnFileActivate(int clip);                     // UM_FILE_ACTIVATE
    // The position slider's new position: UM_SEEK (fromUmSeek, with the immediate telemetry
    // update) or the slider's own action.
    void OnSeek(int sliderPosition, bool fromUmSeek);
    void SetVolumeFromSlider(int volume);              // 0 ... 100; UM_VOLUME_CHANGED
    // A seek by deltaMs from the play time (the arrow keys), with the immediate telemetry
    // update; the target is kept at 1 ms or later (0 means no seek) and inside the clip.
    void SeekBy(std::int64_t deltaMs);
    // The recording bar: plays offsetSeconds of the current clip's recording (the map's
    // recording). Inside the current clip it seeks; in another clip it starts that clip as a
    // list activation does and seeks to the offset in it at the new media's first time.
    void SeekRecording(double offsetSeconds);
    // A seek by deltaMs on the recording's timeline, across clip boundaries (Shift+arrows).
    void SeekRecordingBy(std::int64_t deltaMs);
    // N and P: plays the shown recording from before its next or previous event (events: the
    // recording's, in time order; EventJumpTarget); false when there is none that way.
    bool JumpToEvent(const std::vector<RecordingEvent>& events, bool forward);

    // Both players paused and one frame on (libVLC's next frame; a paused seek after a paused
    // seek) or back (a paused seek one frame duration back), with the telemetry of the new time. A pending seek is applied first.
    // Until the players play or seek again their time events are not shown: libVLC's time
    // stands still or runs ahead while it steps.
    void StepFrame(FrameStep step);
    // The rear picture mirrored or not: a change re-creates the rear player, which plays the
    // current clip's rear file again from the front player's time (paused when that is).
    void SetRearMirrored(bool mirrored);

    // A posted player message, back on the user-interface thread.
    void OnPlayerMessage(const PlayerMessage& message);
    // A window timer tick; false for a timer that is not this object's.
    bool OnTimer(int id);

    // Stops both players for a file command (save as, delete), with any start still waiting.
    void StopPlayers();

    // The unlock command's work: CClipLibrary::UnlockChecked, after which the remembered paths
    // of the playing pair follow the new names.
    int UnlockChecked(FileOutcome* outcome = nullptr);
    // The second half of an unlock whose job ran on another thread (planned with
    // CClipLibrary::PlanFileTasks): the results taken into the library, the remembered paths
    // following the new names.
    void TakeUnlock(const CClipFileJob& job, FileOutcome* outcome);

    // State, read by the window and tests
    // The row of the speed table both players play at (kNormalSpeedRow after an open or stop).
    int RateIndex() const { return rateIndex_; }
    // The loop button's state: the end of a clip plays the next one (else it holds the first
    // picture).
    bool AutoPlayNext() const { return autoPlayNext_; }
    // The kind of the source opened last.
    SourceKind OpenedSourceKind() const { return openedSource_.kind; }
    // The front file the front player was started on last.
    const std::string& LastFrontPath() const { return lastFrontPath_; }
    // The open guard: a start is under way and no second start or open is taken, until the
    // first time event of the new media, an error, a stop or 100 s.
    bool OpenPending() const { return openPending_; }
    // A seek waits for timer 103: time events are dropped until it is applied.
    bool SeekPending() const { return seekTargetMs_ != 0; }
    // The pending seek's target in ms; 0 when none.
    std::int64_t SeekTargetMs() const { return seekTargetMs_; }

    std::uint32_t FrontGeneration() const { return frontGeneration_.load(); }
    std::uint32_t RearGeneration() const { return rearGeneration_.load(); }

private:
    struct PlayerSlot {
        PlayerSlot(IVideoPlayer& p, std::atomic<std::uint32_t>& g) : player(p), generation(g) {}
        IVideoPlayer& player;
        std::atomic<std::uint32_t>& generation;
        std::string mediaPath;       // what the player opened last
        bool reopen = false;         // mediaPath was renamed: open it again before playing
        bool showsPicture = false;   // played since its last stop or re-creation
        // Rewind-and-hold: pause once the player shows a picture, that is once its time has
        // moved past 0 (it reports playing before its first picture is drawn, and a pause then
        // leaves the pane with the picture of the clip's end).
        bool holdAtFirstPicture = false;
    };

    // Player steps that keep the slot's state and the generation right.
    void Open(PlayerSlot& slot, const std::string& path);
    void Play(PlayerSlot& slot);
    void Stop(PlayerSlot& slot);
    void Recreate(PlayerSlot& slot);
    // The slot's state after its player was re-created.
    void Recreated(PlayerSlot& slot);
    void ApplySettings(PlayerSlot& slot);
    void StopBoth();
    void ResetRate();

    bool ListEmpty() const;
    bool ValidClip(int index) const;
    void SetOpenGuard();
    void ReleaseOpenGuard();
    void CancelListStart();

    // The front file of a clip: its front companion, else the clip's own file.
    static std::string FrontFileOf(const std::string& clipPath);
    void StartClip(int index);
    void StartRear(const std::string& clipPath);
    void UpdateRateMarquee();
    void StartClipSteps(int index);
    void PlayPair(const std::string& clipPath);
    void StartFirstClip();
    void PrepareOpen();
    void BeginListStart(unsigned message, int index);
    void StartSpeedLabel();
    void OpenChosenSource(const MediaSourceChoice& choice);
    void ForgetSource();
    // True when the file listed as a clip or a plain video.
    bool OpenFile(const std::string& path);
    bool ListPlainVideo(const std::string& folder, const std::string& name);
    void ShowOpenFailure(const std::string& path, bool found);
    // Loads a disk or folder tree: the scan runs where the host runs it (see
    // IPlaybackHost::ScanTree), FinishTreeLoad lists its clips and starts the first.
    void LoadTree(const std::string& path, SourceKind kind);
    void FinishTreeLoad(SourceKind kind, SourceScan scan);
    void RunListStart();

    void OnPlayerTime(std::int64_t timeMs);
    // A seek to targetMs of the clip playing, with the immediate telemetry update; kept at 1 ms
    // or later and inside the clip.
    void SeekTo(std::int64_t targetMs);
    // The play position on the shown recording's timeline, in seconds.
    double RecordingPlayOffset() const;
    bool TakeStartSeek(std::int64_t timeMs);
    // The one path of the play time to the views: the library's telemetry at timeMs with the
    // window's switches, and the slider position when one is given, in one ShowTelemetry call.
    void ShowTelemetryAt(std::int64_t timeMs, std::optional<int> sliderPosition);
    bool HoldAtFirstPicture(PlayerSlot& slot, std::int64_t timeMs);
    void OnPlayerState(VideoPlayerState state);
    void OnPlayerEnd();
    void OnPlayerError();
    void PlayNextClip(int next);
    void WrapToFirstClip();
    void RewindAndHold();
    void ApplySeek();
    void DeferredTick();
    void RefreshSpeedLabel();

    // The time the steps go on from, frame-aligned: the last step, a pending seek, else the time
    // the views show.
    std::int64_t StepBase(double framesPerSecond);
    void RestartRearAt(const std::string& rearFile, std::int64_t timeMs, bool paused);

    bool LookForSnapshotFiles();
    void FinishSnapshot();
    void FollowRename(const std::string& from, const std::string& to);

    int rateIndex_ = 7;
    int marqueeRefreshCount_ = 10;
    bool autoPlayNext_ = true;
    MediaSourceChoice openedSource_;
    std::string startPath_;
    std::string lastFrontPath_;
    // A folder's first clip starts after five ticks of timer 105.
    int deferredClip_ = -1;
    int deferredCountdown_ = 0;
    // Written by the front player's callback too.
    std::atomic<std::int64_t> seekTargetMs_{0};
    CSeekSettle seekSettle_;
    std::atomic<bool> openPending_{false};

    IPlaybackHost& host_;
    ITelemetryViews& views_;
    CClipLibrary& library_;
    IGSensorCurve* curve_;
    IMediaProbe* probe_ = nullptr;
    std::atomic<std::uint32_t> frontGeneration_{1};
    std::atomic<std::uint32_t> rearGeneration_{1};
    PlayerSlot front_;
    PlayerSlot rear_;
    // The GPS record the views show (TelemetryAt::gpsIndexShownLast): a new clip does not
    // reset it; a new source, which clears the views, does.
    std::int32_t gpsIndexShownLast_ = 0;
    int volume_ = 100;
    bool muted_ = false;
    // A list activation waiting for its 200 ms: the message and its index.
    unsigned listStartMessage_ = 0;
    int listStartIndex_ = -1;
    // The snapshot whose files libVLC is writing, the looks for them so far, and the name its
    // failure names when no player was asked for a picture.
    CSnapshotFiles snapshot_;
    int snapshotLooks_ = 0;
    std::string snapshotFallbackName_;
    // A clip started from the recording bar and where it is to play from once its media runs.
    struct StartSeek {
        int clip = -1;
        std::int64_t ms = 0;
    };
    std::optional<StartSeek> startSeek_;
    // The time the views showed last, and the time of the frame stepped to last (none once the
    // players play or seek).
    std::int64_t shownTimeMs_ = 0;
    std::optional<std::int64_t> stepTimeMs_;
    // The front player was seeked while paused and has not played since: libVLC 3 then refuses
    // frame steps (it waits for more data, which it reads only while playing), so the steps on
    // seek instead.
    bool seekedWhilePaused_ = false;
    bool rearMirrored_ = false;
};
