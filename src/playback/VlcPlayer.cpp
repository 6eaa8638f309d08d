#include "playback/VlcPlayer.h"

#include "parser/ByteReader.h"

#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>

namespace {

// Without its own interface and configuration file; no on-screen messages (the snapshot's path
// would be printed over the picture) and no snapshot thumbnail over the picture.
// libVLC 3 finds its plug-ins itself (a "--plugin-path" argument only earns a warning), and it
// picks hardware decoding on its own (its "avcodec-hw" default), so neither is passed.
constexpr std::array kInstanceArguments = {"-I", "dummy", "--ignore-config", "--no-osd",
                                           "--no-snapshot-preview"};

// The libVLC events the player translates for its handler, in the order they are attached.
constexpr std::array kEventTypes = {
    libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerOpening,   libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,      libvlc_MediaPlayerStopped,   libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerEncounteredError,
};

// libVLC's event as ours; nothing for an event we do not hand on. Copies values only.
std::optional<PlayerEvent> Translate(const libvlc_event_t& event)
{
    switch (event.type) {
    case libvlc_MediaPlayerTimeChanged:
        return PlayerEvent::Time(event.u.media_player_time_changed.new_time);
    case libvlc_MediaPlayerOpening:
        return PlayerEvent::State(VideoPlayerState::Opening);
    case libvlc_MediaPlayerPlaying:
        return PlayerEvent::State(VideoPlayerState::Playing);
    case libvlc_MediaPlayerPaused:
        return PlayerEvent::State(VideoPlayerState::Paused);
    case libvlc_MediaPlayerStopped:
        return PlayerEvent::State(VideoPlayerState::Stopped);
    case libvlc_MediaPlayerEndReached:
        return PlayerEvent::EndReached();
    case libvlc_MediaPlayerEncounteredError:
        return PlayerEvent::Error();
    default:
        return std::nullopt;
    }
}

struct MarqueeSetting {
    libvlc_video_marquee_option_t option;
    int value;
};

// Written after the text and the size, before the enable flag: opaque green in the top-left
// corner, shown until it is hidden.
constexpr std::array<MarqueeSetting, 5> kMarqueeStyle = {{
    {libvlc_marquee_Opacity, 255},
    {libvlc_marquee_Color, static_cast<int>(0xFF00FF00u)},
    {libvlc_marquee_Timeout, -1},
    {libvlc_marquee_X, 0},
    {libvlc_marquee_Y, 0},
}};

// Every entry point the player calls; a library that lacks one is not used at all.
constexpr std::array kEntryPoints = {
    "libvlc_new",
    "libvlc_release",
    "libvlc_media_player_new",
    "libvlc_media_player_release",
    "libvlc_media_player_event_manager",
    "libvlc_event_attach",
    "libvlc_media_new_path",
    "libvlc_media_release",
    "libvlc_media_player_set_media",
    "libvlc_media_player_set_xwindow",
    "libvlc_media_player_play",
    "libvlc_media_player_pause",
    "libvlc_media_player_stop",
    "libvlc_media_player_get_length",
    "libvlc_media_player_get_time",
    "libvlc_media_player_set_time",
    "libvlc_media_player_set_rate",
    "libvlc_audio_set_volume",
    "libvlc_audio_set_mute",
    "libvlc_video_set_key_input",
    "libvlc_video_set_mouse_input",
    "libvlc_video_take_snapshot",
    "libvlc_video_set_marquee_string",
    "libvlc_video_set_marquee_int",
    "libvlc_media_player_next_frame",
    "libvlc_video_get_size",
    "libvlc_video_set_crop_geometry",
};

// The instance arguments of a mirrored picture: libVLC's transform filter, flipped left to right
// before the picture reaches the screen or a snapshot.
constexpr std::array kMirrorArguments = {"--video-filter=transform", "--transform-type=hflip"};

// A snapshot taken right after the crop was lifted still comes cropped (libVLC applies the change
// on its video thread); the next one is whole. Tries before a cropped snapshot is left as it is.
constexpr int kSnapshotTries = 3;

// Whether the PNG file at path holds a picture of width x height.
bool PngSizeIs(const std::string& path, int width, int height)
{
    const std::unique_ptr<FileSource> file = FileSource::Open(path);
    if (!file)
        return false;
    try {
        ByteReader reader(*file);
        reader.seek(12);
        if (reader.fourcc() != FourCC::Of("IHDR"))
            return false;
        const std::uint32_t w = reader.u32be();
        const std::uint32_t h = reader.u32be();
        return static_cast<int>(w) == width && static_cast<int>(h) == height;
    } catch (const ShortReadError&) {
        return false;
    }
}

// libVLC's crop in its border form, "left+top+right+bottom" (its "WxH+X+Y" form reads W and H as
// the right and bottom edges in libVLC 3.0).
std::string CropGeometry(const VideoCrop& crop)
{
    return std::to_string(crop.left) + "+" + std::to_string(crop.top) + "+" +
           std::to_string(crop.right) + "+" + std::to_string(crop.bottom);
}

} // namespace

// Looks up a libVLC function by its own name, typed by its declaration in <vlc/vlc.h>.
#define VLC_ENTRY(function) Entry<decltype(function)>(#function)

template <class Fn>
Fn* CVlcPlayer::Entry(const char* name) const
{
    return library_ ? reinterpret_cast<Fn*>(dlsym(library_, name)) : nullptr;
}

std::string CVlcPlayer::DefaultLibraryFile()
{
    const char* file = std::getenv("VELMOR_LIBVLC");
    return file && *file ? file : "libvlc.so.5";
}

CVlcPlayer::CVlcPlayer(const std::string& libraryFile, std::vector<std::string> extraArguments)
    : arguments_(kInstanceArguments.begin(), kInstanceArguments.end())
{
    arguments_.insert(arguments_.end(), extraArguments.begin(), extraArguments.end());
    library_ = dlopen(libraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_ || !HasAllEntryPoints() || !CreatePlayer()) {
        loaded_ = 0;
        return;
    }
    // Not examined: without a sound device the call fails, yet the player plays video.
    VLC_ENTRY(libvlc_audio_set_volume)(player_, volume_);
}

CVlcPlayer::~CVlcPlayer()
{
    if (player_)
        VLC_ENTRY(libvlc_media_player_release)(player_);
    if (media_)
        VLC_ENTRY(libvlc_media_release)(media_);
    if (instance_)
        VLC_ENTRY(libvlc_release)(instance_);
    if (library_)
        dlclose(library_);
}

bool CVlcPlayer::HasAllEntryPoints() const
{
    for (const char* name : kEntryPoints) {
        if (!dlsym(library_, name))
            return false;
    }
    return true;
}

bool CVlcPlayer::CreatePlayer()
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments_)
        argv.push_back(argument.c_str());
    if (mirrored_)
        argv.insert(argv.end(), kMirrorArguments.begin(), kMirrorArguments.end());
    instance_ = VLC_ENTRY(libvlc_new)(static_cast<int>(argv.size()), argv.data());
    if (!instance_)
        return false;
    player_ = VLC_ENTRY(libvlc_media_player_new)(instance_);
    if (!player_)
        return false;
    eventManager_ = VLC_ENTRY(libvlc_media_player_event_manager)(player_);
    return eventManager_ != nullptr;
}

void CVlcPlayer::AttachAll()
{
    auto attach = VLC_ENTRY(libvlc_event_attach);
    for (libvlc_event_e type : kEventTypes)
        attach(eventManager_, type, &OnVlcEvent, this);
}

// Runs on libVLC's threads: no libVLC call, no lock, only the translation and the handler (whose
// owner and function were set before the events were attached).
void CVlcPlayer::OnVlcEvent(const libvlc_event_t* event, void* self)
{
    const CVlcPlayer& receiver = *static_cast<const CVlcPlayer*>(self);
    if (const std::optional<PlayerEvent> translated = Translate(*event))
        receiver.eventHandler_(*translated, receiver.eventOwner_);
}

int CVlcPlayer::Recreate()
{
    if (!loaded_ || !media_)
        return 0;
    return Rebuild();
}

int CVlcPlayer::Rebuild()
{
    if (media_)
        VLC_ENTRY(libvlc_media_release)(media_);
    media_ = nullptr;
    VLC_ENTRY(libvlc_media_player_release)(player_);
    player_ = nullptr;
    eventManager_ = nullptr;
    VLC_ENTRY(libvlc_release)(instance_);
    instance_ = nullptr;
    if (!CreatePlayer()) {
        loaded_ = 0;
        return 0;
    }
    if (eventHandler_)
        AttachAll();
    VLC_ENTRY(libvlc_audio_set_volume)(player_, volume_);
    ApplyCrop();
    return 1;
}

void CVlcPlayer::SetWindow(NativeWindow window)
{
    if (loaded_)
        VLC_ENTRY(libvlc_media_player_set_xwindow)(player_, static_cast<std::uint32_t>(window));
}

void CVlcPlayer::AttachEvents(void* owner, PlayerEventHandler handler)
{
    if (!loaded_ || !handler)
        return;
    eventOwner_ = owner;
    eventHandler_ = handler;
    AttachAll();
}

void CVlcPlayer::Open(const std::string& path)
{
    if (!loaded_)
        return;
    VLC_ENTRY(libvlc_audio_set_volume)(player_, volume_);
    mediaPath_ = path;
    libvlc_media_t* previous = media_;
    media_ = VLC_ENTRY(libvlc_media_new_path)(instance_, mediaPath_.c_str());
    // The player keeps its own reference to the media it plays; ours to the previous one goes.
    VLC_ENTRY(libvlc_media_player_set_media)(player_, media_);
    if (previous)
        VLC_ENTRY(libvlc_media_release)(previous);
    // Keyboard and mouse over the picture reach the video pane (its double-click toggles the
    // full view) instead of libVLC's window.
    VLC_ENTRY(libvlc_video_set_key_input)(player_, 0);
    VLC_ENTRY(libvlc_video_set_mouse_input)(player_, 0);
}

void CVlcPlayer::Play()
{
    if (!loaded_)
        return;
    VLC_ENTRY(libvlc_media_player_play)(player_);
    playing_ = 1;
    paused_ = 0;
}

void CVlcPlayer::Pause()
{
    // libVLC's pause call toggles: on a paused player it would resume playback.
    if (!loaded_ || paused_)
        return;
    playing_ = 0;
    VLC_ENTRY(libvlc_media_player_pause)(player_);
    paused_ = 1;
}

void CVlcPlayer::Stop()
{
    if (!loaded_)
        return;
    VLC_ENTRY(libvlc_media_player_stop)(player_);
    playing_ = 0;
    paused_ = 0;
}

void CVlcPlayer::NextFrame()
{
    if (!loaded_)
        return;
    VLC_ENTRY(libvlc_media_player_next_frame)(player_);
    playing_ = 0;
    paused_ = 1;
}

std::int64_t CVlcPlayer::GetLength() const
{
    return loaded_ ? VLC_ENTRY(libvlc_media_player_get_length)(player_) : -1;
}

std::int64_t CVlcPlayer::GetTime() const
{
    return loaded_ ? VLC_ENTRY(libvlc_media_player_get_time)(player_) : -1;
}

// libVLC 3 keeps its frame rate call only as a deprecated one; it is looked up by name.
double CVlcPlayer::FramesPerSecond() const
{
    using GetFps = float(libvlc_media_player_t*);
    auto* getFps = Entry<GetFps>("libvlc_media_player_get_fps");
    if (!loaded_ || !getFps)
        return 0;
    const float fps = getFps(player_);
    return fps > 0 ? fps : 0;
}

void CVlcPlayer::VideoSize(int& width, int& height) const
{
    unsigned w = 0;
    unsigned h = 0;
    if (!loaded_ || VLC_ENTRY(libvlc_video_get_size)(player_, 0, &w, &h) != 0)
        w = h = 0;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

void CVlcPlayer::SetTime(std::int64_t ms)
{
    if (loaded_)
        VLC_ENTRY(libvlc_media_player_set_time)(player_, ms);
}

void CVlcPlayer::SetRate(float newRate)
{
    if (!loaded_)
        return;
    VLC_ENTRY(libvlc_media_player_set_rate)(player_, newRate);
    rate_ = newRate;
}

void CVlcPlayer::SetVolume(int newVolume)
{
    if (!loaded_)
        return;
    VLC_ENTRY(libvlc_audio_set_volume)(player_, newVolume);
    volume_ = newVolume;
}

void CVlcPlayer::SetMute(bool mute)
{
    if (loaded_)
        VLC_ENTRY(libvlc_audio_set_mute)(player_, mute ? 1 : 0);
}

// libVLC's snapshot holds only the cropped part: the crop is lifted for it, until a snapshot of
// the picture's own size is written, and set again.
int CVlcPlayer::TakeSnapshot(const std::string& path)
{
    // Video output 0 at the picture's own width and height.
    auto snapshot = VLC_ENTRY(libvlc_video_take_snapshot);
    if (!loaded_)
        return -1;
    if (crop_.Empty())
        return snapshot(player_, 0, path.c_str(), 0, 0);
    VLC_ENTRY(libvlc_video_set_crop_geometry)(player_, nullptr);
    int width = 0;
    int height = 0;
    VideoSize(width, height);
    int result = -1;
    for (int attempt = 0; attempt < kSnapshotTries; ++attempt) {
        result = snapshot(player_, 0, path.c_str(), 0, 0);
        if (result != 0 || PngSizeIs(path, width, height))
            break;
    }
    ApplyCrop();
    return result;
}

void CVlcPlayer::SetCrop(const VideoCrop& crop)
{
    crop_ = crop;
    if (loaded_)
        ApplyCrop();
}

void CVlcPlayer::ApplyCrop()
{
    const std::string geometry = CropGeometry(crop_);
    VLC_ENTRY(libvlc_video_set_crop_geometry)(player_, crop_.Empty() ? nullptr : geometry.c_str());
}

void CVlcPlayer::SetMirrored(bool mirrored)
{
    if (!loaded_ || mirrored == mirrored_)
        return;
    mirrored_ = mirrored;
    Rebuild();
}

int CVlcPlayer::SetMarquee(const std::string& text, int size, bool enable)
{
    if (!loaded_)
        return 0;
    VLC_ENTRY(libvlc_video_set_marquee_string)(player_, libvlc_marquee_Text, text.c_str());
    auto setInt = VLC_ENTRY(libvlc_video_set_marquee_int);
    setInt(player_, libvlc_marquee_Size, size);
    for (const MarqueeSetting& setting : kMarqueeStyle)
        setInt(player_, setting.option, setting.value);
    setInt(player_, libvlc_marquee_Enable, enable ? 1 : 0);
    return 1;
}
