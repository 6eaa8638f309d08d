/*
 * Decides whether a file can be played by letting libVLC parse it, and collects its picture size
 * and duration on the way. A probe opens the library, looks up its entry points, makes an instance
 * and a media, and starts the parse, which runs on libVLC's side. The calling thread blocks until
 * the parsed event arrives or the wait runs out, then reads the tracks if the parse succeeded.
 * Everything made for the probe is given back before it returns.
 */
#include "playback/VlcMediaProbe.h"

#include <vlc/vlc.h>

#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>

namespace {

constexpr int kParseTimeoutMs = 5000;

// The parse's end, signalled from libVLC's thread.
struct ParseDone {
    // Guards done, which libVLC's thread sets and the probing thread reads.
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
};

void OnParsedChanged(const libvlc_event_t*, void* user)
{
    ParseDone& parse = *static_cast<ParseDone*>(user);
    const std::lock_guard lock(parse.mutex);
    parse.done = true;
    parse.changed.notify_all();
}

// The opened library, closed with the object.
class Library {
public:
    // RTLD_NODELETE keeps the library mapped after dlclose, so its code and static data stay in
    // place between probes.
    explicit Library(const std::string& file) : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}
    ~Library()
    {
        if (handle_)
            dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    template <class Fn>
    Fn* Entry(const char* name) const
    {
        return handle_ ? reinterpret_cast<Fn*>(dlsym(handle_, name)) : nullptr;
    }

private:
    void* handle_;
};

// Takes the function's type from <vlc/vlc.h> and its name as text, so a lookup cannot disagree
// with the declaration and nothing links to libVLC.
#define VLC_ENTRY(library, function) (library).Entry<decltype(function)>(#function)

// The facts of a parsed media; false when it holds no video or sound track.
bool ReadTracks(const Library& vlc, libvlc_media_t* media, MediaFacts& facts)
{
    auto tracksGet = VLC_ENTRY(vlc, libvlc_media_tracks_get);
    auto tracksRelease = VLC_ENTRY(vlc, libvlc_media_tracks_release);
    auto duration = VLC_ENTRY(vlc, libvlc_media_get_duration);
    if (!tracksGet || !tracksRelease || !duration)
        return false;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = tracksGet(media, &tracks);
    bool playable = false;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t& track = *tracks[i];
        // The first video track with a known width sets the size; later ones leave it alone.
        if (track.i_type == libvlc_track_video && facts.width == 0) {
            facts.width = track.video->i_width;
            facts.height = track.video->i_height;
        }
        playable = playable || track.i_type == libvlc_track_video || track.i_type == libvlc_track_audio;
    }
    if (tracks)
        tracksRelease(tracks, count);
    // libVLC reports -1 for an unknown duration, which becomes 0 here.
    facts.durationMs = std::max<libvlc_time_t>(duration(media), 0);
    return playable;
}

} // namespace

CVlcMediaProbe::CVlcMediaProbe(std::string libraryFile, std::vector<std::string> extraArguments)
    : libraryFile_(std::move(libraryFile)),
      arguments_{"-I", "dummy", "--ignore-config", "--no-video-title-show"}
{
    arguments_.insert(arguments_.end(), extraArguments.begin(), extraArguments.end());
}

// Blocks for up to about seven seconds, the parse time-out of 5000 ms plus the margin of 2000 ms.
// facts is cleared first, so nothing from an earlier file survives a failure.
bool CVlcMediaProbe::Probe(const std::string& path, MediaFacts& facts)
{
    facts = {};
    // Declared before the looked-up functions are used and destroyed last, so the library stays
    // open until the instance is released.
    const Library vlc(libraryFile_);
    auto create = VLC_ENTRY(vlc, libvlc_new);
    auto release = VLC_ENTRY(vlc, libvlc_release);
    auto mediaNew = VLC_ENTRY(vlc, libvlc_media_new_path);
    auto mediaRelease = VLC_ENTRY(vlc, libvlc_media_release);
    auto events = VLC_ENTRY(vlc, libvlc_media_event_manager);
    auto attach = VLC_ENTRY(vlc, libvlc_event_attach);
    auto detach = VLC_ENTRY(vlc, libvlc_event_detach);
    auto parse = VLC_ENTRY(vlc, libvlc_media_parse_with_options);
    auto status = VLC_ENTRY(vlc, libvlc_media_get_parsed_status);
    if (!create || !release || !mediaNew || !mediaRelease || !events || !attach || !detach ||
        !parse || !status)
        return false;

    // The pointers borrow the text of arguments_, which must not change while the instance is
    // being created.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments_)
        argv.push_back(argument.c_str());
    libvlc_instance_t* instance = create(static_cast<int>(argv.size()), argv.data());
    if (!instance)
        return false;
    bool playable = false;
    if (libvlc_media_t* media = mediaNew(instance, path.c_str())) {
        ParseDone done;
        libvlc_event_manager_t* manager = events(media);
        attach(manager, libvlc_MediaParsedChanged, &OnParsedChanged, &done);
        // A parse that could not be started sends no event to wait for, so the wait is skipped.
        if (parse(media, libvlc_media_parse_local, kParseTimeoutMs) == 0) {
            // An event that comes before the wait is not lost: the predicate looks at done first.
            std::unique_lock lock(done.mutex);
            // The parse ends itself at its time-out; the margin only guards against a lost event.
            done.changed.wait_for(lock, std::chrono::milliseconds(kParseTimeoutMs + 2000),
                                  [&] { return done.done; });
        }
        // Must come before done goes out of scope, as the callback writes to it. The lock is
        // already released here, because a callback still running may need the mutex.
        detach(manager, libvlc_MediaParsedChanged, &OnParsedChanged, &done);
        // A parse that failed or timed out has another status, and its tracks are not read.
        playable = status(media) == libvlc_media_parsed_status_done && ReadTracks(vlc, media, facts);
        mediaRelease(media);
    }
    release(instance);
    return playable;
}
