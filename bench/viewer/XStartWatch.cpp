// velmor-bench-xwatch: starts one or more programs on an otherwise empty X server and watches
// them from outside, the way a user sees them: when the first window is shown, when video
// pixels first fill an area of it, and, for a playing run, the CPU time and memory of every
// process started while it plays. Prints one line of figures. See README.md.
//
//   velmor-bench-xwatch [--area X,Y,W,H] [--play SECONDS] [--settle SECONDS] [--side-by-side]
//                       [--gap TAIL_MS] [--timeout SECONDS] -- COMMAND [ARG...] [--and ...]...
//
// --area    where the video shows, relative to the first window (default: the whole window)
// --play    after the first frame, let the programs run this long, then end them (default 0:
//           end them at the first frame)
// --settle  steady play is counted from this long after the first frame to the end of --play
//           (default 0: from the first frame)
// --side-by-side  move every new top-level window to the right of the one before, so that the
//           windows of several programs do not cover each other (there is no window manager)
// --gap     the clip-to-clip gap of two clips (make_gap_clips.py): the first ends with TAIL_MS of
//           plain red, the second starts plain blue. Watches the area until blue follows red,
//           then ends the programs; gap_ms = first blue - first red - TAIL_MS
// The programs are ended with SIGTERM (SIGKILL 5 s later); this process adopts their orphaned
// children (a child subreaper), so the CPU and memory of every descendant are counted.
//
// Figures: window_ms, frame_ms (start to window shown, to first frame); start_cpu_s (CPU of all
// processes from start to the first frame); steady_cpu_s over steady_s seconds of steady play;
// cpu_s, user_s, sys_s (everything, start to exit, ending included); peak_pss_mib and
// steady_pss_mib (the proportional set size summed over every process of every program, from
// /proc/PID/smaps_rollup, sampled every 200 ms: its peak, and its mean during steady play).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0; // 0 width: the whole window
    double playSeconds = 0;
    double settleSeconds = 0;
    bool sideBySide = false;
    double gapTailMs = 0; // 0: no gap watch
    double timeoutSeconds = 60;
    std::vector<std::vector<std::string>> commands;
};

int Usage()
{
    std::fprintf(stderr, "usage: velmor-bench-xwatch [--area X,Y,W,H] [--play SECONDS] "
                         "[--settle SECONDS] [--side-by-side] [--gap TAIL_MS] "
                         "[--timeout SECONDS] -- COMMAND [ARG...] [--and COMMAND [ARG...]]...\n");
    return 2;
}

bool ParseOptions(int argc, char* argv[], Options& o)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--side-by-side") {
            o.sideBySide = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        if (arg == "--area") {
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &o.areaX, &o.areaY, &o.areaW, &o.areaH) != 4)
                return false;
        } else if (arg == "--play") {
            o.playSeconds = std::atof(argv[++i]);
        } else if (arg == "--settle") {
            o.settleSeconds = std::atof(argv[++i]);
        } else if (arg == "--gap") {
            o.gapTailMs = std::atof(argv[++i]);
        } else if (arg == "--timeout") {
            o.timeoutSeconds = std::atof(argv[++i]);
        } else {
            return false;
        }
    }
    o.commands.emplace_back();
    for (++i; i < argc; ++i) {
        if (std::strcmp(argv[i], "--and") == 0)
            o.commands.emplace_back();
        else
            o.commands.back().push_back(argv[i]);
    }
    return std::none_of(o.commands.begin(), o.commands.end(),
                        [](const auto& c) { return c.empty(); });
}

pid_t Start(const std::vector<std::string>& command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Every process whose chain of parents leads to this one (with those that ended and wait to be
// reaped, if asked for).
std::vector<pid_t> Descendants(bool withZombies = false)
{
    std::map<pid_t, pid_t> parent;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            const pid_t pid = std::atoi(e->d_name);
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
            std::string line;
            if (!std::getline(stat, line))
                continue;
            const auto close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            char state = 0;
            int ppid = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
                (withZombies || state != 'Z'))
                parent[pid] = ppid;
        }
        closedir(proc);
    }
    const pid_t self = getpid();
    std::vector<pid_t> result;
    for (const auto& [pid, ppid] : parent) {
        pid_t p = ppid;
        for (int depth = 0; depth < 64 && p > 1 && p != self; ++depth) {
            auto it = parent.find(p);
            p = it == parent.end() ? 0 : it->second;
        }
        if (p == self)
            result.push_back(pid);
    }
    return result;
}

long PssKiB(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        if (line.rfind("Pss:", 0) == 0)
            return std::atol(line.c_str() + 4);
    }
    return 0;
}

// The CPU time (user + system, seconds) of every process started so far: those reaped (this
// process's children and the orphans it adopted, with whatever they reaped) and those still
// running or waiting to be reaped (their own time and that of the children they reaped).
double CpuSecondsSoFar()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    double seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                     usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    unsigned long long ticks = 0;
    for (pid_t pid : Descendants(true)) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const auto close = line.rfind(')');
        unsigned long utime = 0, stime = 0;
        long cutime = 0, cstime = 0;
        if (close != std::string::npos &&
            std::sscanf(line.c_str() + close + 1,
                        " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %ld %ld", &utime,
                        &stime, &cutime, &cstime) == 4)
            ticks += utime + stime + static_cast<unsigned long>(cutime + cstime);
    }
    return seconds + static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The first viewable top-level window that was not there before, at least 64 x 64.
Window NewWindow(Display* display, const std::set<Window>& before)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (before.count(children[i]) || !XGetWindowAttributes(display, children[i], &a))
            continue;
        if (a.map_state == IsViewable && a.width >= 64 && a.height >= 64)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

std::set<Window> TopLevelWindows(Display* display)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::set<Window> result;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        result.insert(children, children + count);
        XFree(children);
    }
    return result;
}

// Lays the new viewable top-level windows out in a row at the top of the screen, 8 pixels apart,
// in the order they were first seen; a window that changes its size moves the ones after it.
void PlaceNewWindows(Display* display, const std::set<Window>& before, std::vector<Window>& placed)
{
    for (Window w : TopLevelWindows(display)) {
        XWindowAttributes a;
        if (!before.count(w) && std::find(placed.begin(), placed.end(), w) == placed.end() &&
            XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable && a.width >= 64 &&
            a.height >= 64)
            placed.push_back(w);
    }
    int x = 0;
    bool moved = false;
    for (Window w : placed) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, w, &a))
            continue;
        if (a.x != x || a.y != 0) {
            XMoveWindow(display, w, x, 0);
            moved = true;
        }
        x += a.width + 8;
    }
    if (moved)
        XSync(display, False);
}

// The pixels of the area (every 4th in both directions) as 0xRRGGBB; empty when the window is
// not viewable.
std::vector<unsigned long> AreaPixels(Display* display, Window window, const Options& o)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable)
        return {};
    int x = a.x, y = a.y, w = a.width, h = a.height;
    if (o.areaW > 0) {
        x += o.areaX, y += o.areaY, w = o.areaW, h = o.areaH;
    }
    const int screenW = DisplayWidth(display, DefaultScreen(display));
    const int screenH = DisplayHeight(display, DefaultScreen(display));
    w = std::min(w, screenW - x);
    h = std::min(h, screenH - y);
    if (w <= 0 || h <= 0)
        return {};
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<unsigned long> pixels;
    for (int py = 0; py < h; py += 4) {
        for (int px = 0; px < w; px += 4)
            pixels.push_back(XGetPixel(image, px, py) & 0xffffff);
    }
    XDestroyImage(image);
    return pixels;
}

struct Rgb {
    int r, g, b;
};

Rgb Channels(unsigned long p)
{
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff)};
}

// True when at least a quarter of the area's pixels are saturated colour (the test patterns).
bool ShowsVideo(const std::vector<unsigned long>& pixels)
{
    const long colourful = std::count_if(pixels.begin(), pixels.end(), [](unsigned long p) {
        const Rgb c = Channels(p);
        const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi > 100 && (hi - lo) * 2 > hi;
    });
    return !pixels.empty() && colourful * 4 >= static_cast<long>(pixels.size());
}

// 'r' or 'b' when at least nine tenths of the area are plain red or plain blue, else 0.
char PlainColour(const std::vector<unsigned long>& pixels)
{
    long red = 0, blue = 0;
    for (unsigned long p : pixels) {
        const Rgb c = Channels(p);
        red += c.r > 160 && c.g < 80 && c.b < 80;
        blue += c.b > 160 && c.r < 80 && c.g < 80;
    }
    const long enough = static_cast<long>(pixels.size()) * 9 / 10;
    if (pixels.empty())
        return 0;
    return red >= enough ? 'r' : blue >= enough ? 'b' : 0;
}

// A window may go between two requests about it: such errors only mean "not this one".
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char* argv[])
{
    Options o;
    if (!ParseOptions(argc, argv, o))
        return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velmor-bench-xwatch: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const std::set<Window> before = TopLevelWindows(display);

    const Clock::time_point start = Clock::now();
    std::vector<pid_t> started;
    for (const auto& command : o.commands)
        started.push_back(Start(command));

    Window window = 0;
    std::vector<Window> placed;
    double windowMs = -1, frameMs = -1, redMs = -1, blueMs = -1;
    double startCpu = -1, steadyFromCpu = -1, steadyToCpu = -1, steadySeconds = 0;
    long peakKiB = 0;
    double steadyKiBSum = 0;
    int steadySamples = 0;
    bool ending = false;
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    Clock::time_point steadyFrom = Clock::time_point::max();
    Clock::time_point endAt = start + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(o.timeoutSeconds));
    Clock::time_point killAt = Clock::time_point::max();
    Clock::time_point lastSample{};
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (!ending) {
            if (o.sideBySide)
                PlaceNewWindows(display, before, placed);
            if (!window && (window = NewWindow(display, before)))
                windowMs = Ms(start, now);
            const std::vector<unsigned long> pixels =
                window ? AreaPixels(display, window, o) : std::vector<unsigned long>{};
            if (window && frameMs < 0 && ShowsVideo(pixels)) {
                const Clock::time_point frame = Clock::now();
                frameMs = Ms(start, frame);
                startCpu = CpuSecondsSoFar();
                if (o.gapTailMs <= 0)
                    endAt = std::min(endAt, frame + seconds(o.playSeconds));
                steadyFrom = frame + seconds(o.settleSeconds);
            }
            // A player may open a new window for the next clip: the watch moves to it.
            if (o.gapTailMs > 0 && window && pixels.empty())
                window = NewWindow(display, before);
            if (o.gapTailMs > 0 && window) {
                const char plain = PlainColour(pixels);
                if (plain == 'r' && redMs < 0)
                    redMs = Ms(start, now);
                if (plain == 'b' && redMs >= 0 && blueMs < 0) {
                    blueMs = Ms(start, now);
                    endAt = now;
                }
            }
            if (steadyFromCpu < 0 && now >= steadyFrom && now < endAt) {
                steadyFromCpu = CpuSecondsSoFar();
                steadyFrom = Clock::now();
            }
        }
        if (now - lastSample >= std::chrono::milliseconds(200)) {
            lastSample = now;
            long total = 0;
            for (pid_t pid : Descendants())
                total += PssKiB(pid);
            peakKiB = std::max(peakKiB, total);
            if (!ending && steadyFromCpu >= 0) {
                steadyKiBSum += static_cast<double>(total);
                ++steadySamples;
            }
        }
        if (!ending && now >= endAt) {
            if (steadyFromCpu >= 0) {
                steadyToCpu = CpuSecondsSoFar();
                steadySeconds = std::chrono::duration<double>(Clock::now() - steadyFrom).count();
            }
            ending = true;
            for (pid_t pid : started)
                kill(-pid, SIGTERM);
            for (pid_t pid : Descendants())
                kill(pid, SIGTERM);
            killAt = now + std::chrono::seconds(5);
        }
        if (ending && now >= killAt) {
            for (pid_t pid : Descendants())
                kill(pid, SIGKILL);
            killAt = Clock::time_point::max();
        }
        // Reap whatever ended (ours and the orphans we adopted).
        for (;;) {
            const pid_t pid = waitpid(-1, nullptr, WNOHANG);
            if (pid <= 0) {
                if (pid < 0 && errno == ECHILD) {
                    if (!ending) // every program ended by itself
                        ending = true;
                    goto done;
                }
                break;
            }
        }
        const bool watching = window && (frameMs < 0 || o.gapTailMs > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(watching ? 2 : 5));
    }
done:
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double user = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6;
    const double sys = usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    std::printf("window_ms %.0f frame_ms %.0f start_cpu_s %.2f steady_cpu_s %.2f steady_s %.2f "
                "cpu_s %.2f user_s %.2f sys_s %.2f peak_pss_mib %.1f steady_pss_mib %.1f",
                windowMs, frameMs, startCpu, steadyToCpu < 0 ? -1 : steadyToCpu - steadyFromCpu,
                steadySeconds, user + sys, user, sys, peakKiB / 1024.0,
                steadySamples ? steadyKiBSum / steadySamples / 1024.0 : -1);
    if (o.gapTailMs > 0) {
        std::printf(" red_ms %.0f blue_ms %.0f gap_ms %.0f", redMs, blueMs,
                    blueMs < 0 ? -1 : blueMs - redMs - o.gapTailMs);
    }
    std::printf("\n");
    XCloseDisplay(display);
    if (o.gapTailMs > 0)
        return blueMs < 0 ? 1 : 0;
    return frameMs < 0 ? 1 : 0;
}
