// velmor-bench-bare-vlc: plays a list of front/rear pairs the way the viewer starts its two
// players per clip, with nothing else around libVLC (no Qt, no map, no widgets), and prints the
// process's RSS after every loop over the list. Beside the viewer in one soak run it tells the
// memory libVLC and its video output keep per clip start from what the viewer itself keeps.
//
//     velmor-bench-bare-vlc [--rate R] [--loops N] [--new-player] [--vlc ARG]... FRONT[:REAR] ...
//
// Each argument is one clip: its front file and, after a colon, its rear file. Per clip the front
// player opens a new media on the same player and plays it; the rear player does the same, or
// (without a rear file) is released and made anew, as the viewer's rear player is. With
// --new-player both players are released and made anew for every clip.
#include <X11/Xlib.h>
#include <vlc/vlc.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Clip {
    std::string front;
    std::string rear;
};

struct Options {
    float rate = 4.0f;
    int loops = 3;
    bool newPlayer = false;
    std::vector<std::string> vlcArguments;
    std::vector<Clip> clips;
};

// The end of the front media, signalled from libVLC's thread.
class EndSignal {
public:
    static void OnEvent(const libvlc_event_t*, void* self)
    {
        auto* signal = static_cast<EndSignal*>(self);
        std::lock_guard lock(signal->mutex_);
        signal->ended_ = true;
        signal->changed_.notify_all();
    }
    void Reset()
    {
        std::lock_guard lock(mutex_);
        ended_ = false;
    }
    bool Wait(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return ended_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
};

class Player {
public:
    Player(Window window, const std::vector<std::string>& extraArguments)
        : window_(window), extraArguments_(extraArguments)
    {
        Make();
    }
    ~Player() { Release(); }

    void Play(const std::string& path, float rate, EndSignal* end)
    {
        libvlc_media_t* media = libvlc_media_new_path(instance_, path.c_str());
        libvlc_media_player_set_media(player_, media);
        libvlc_media_release(media);
        if (end && !attached_) {
            libvlc_event_attach(libvlc_media_player_event_manager(player_),
                                libvlc_MediaPlayerEndReached, &EndSignal::OnEvent, end);
            attached_ = true;
        }
        libvlc_media_player_play(player_);
        libvlc_media_player_set_rate(player_, rate);
    }
    void Stop() { libvlc_media_player_stop(player_); }
    void Renew()
    {
        Release();
        Make();
    }

private:
    void Make()
    {
        std::vector<const char*> argv = {"-I", "dummy", "--ignore-config", "--no-osd",
                                         "--aout=dummy"};
        for (const std::string& argument : extraArguments_)
            argv.push_back(argument.c_str());
        instance_ = libvlc_new(static_cast<int>(argv.size()), argv.data());
        player_ = libvlc_media_player_new(instance_);
        libvlc_media_player_set_xwindow(player_, static_cast<std::uint32_t>(window_));
        attached_ = false;
    }
    void Release()
    {
        libvlc_media_player_stop(player_);
        libvlc_media_player_release(player_);
        libvlc_release(instance_);
    }

    Window window_;
    std::vector<std::string> extraArguments_;
    libvlc_instance_t* instance_ = nullptr;
    libvlc_media_player_t* player_ = nullptr;
    bool attached_ = false;
};

long RssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rate" && i + 1 < argc) {
            options.rate = std::strtof(argv[++i], nullptr);
        } else if (argument == "--loops" && i + 1 < argc) {
            options.loops = std::atoi(argv[++i]);
        } else if (argument == "--vlc" && i + 1 < argc) {
            options.vlcArguments.push_back(argv[++i]);
        } else if (argument == "--new-player") {
            options.newPlayer = true;
        } else {
            const auto colon = argument.find(':');
            options.clips.push_back({argument.substr(0, colon),
                                     colon == std::string::npos ? "" : argument.substr(colon + 1)});
        }
    }
    return !options.clips.empty() && options.rate > 0 && options.loops > 0;
}

Window MakeWindow(Display* display, int x, int width, int height)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, 0, width,
                                              height, 0, 0, 0);
    XMapWindow(display, window);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: velmor-bench-bare-vlc [--rate R] [--loops N] [--new-player] "
                             "[--vlc ARG]... FRONT[:REAR] ...\n");
        return 2;
    }
    XInitThreads();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velmor-bench-bare-vlc: no X display\n");
        return 1;
    }
    // The viewer's panes at its default size.
    Player front(MakeWindow(display, 0, 263, 147), options.vlcArguments);
    Player rear(MakeWindow(display, 300, 272, 153), options.vlcArguments);
    XFlush(display);
    EndSignal end;
    std::printf("loop 0 rss_kib %ld\n", RssKiB());
    for (int loop = 1; loop <= options.loops; ++loop) {
        for (const Clip& clip : options.clips) {
            if (options.newPlayer) {
                front.Renew();
                rear.Renew();
            }
            end.Reset();
            front.Play(clip.front, options.rate, &end);
            if (clip.rear.empty())
                rear.Renew();
            else
                rear.Play(clip.rear, options.rate, nullptr);
            if (!end.Wait(std::chrono::seconds(60))) {
                std::fprintf(stderr, "velmor-bench-bare-vlc: %s did not end\n", clip.front.c_str());
                return 1;
            }
        }
        front.Stop();
        rear.Stop();
        std::printf("loop %d rss_kib %ld\n", loop, RssKiB());
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
