#include "FfmpegEncoder.h"

#include "parser/TextFormat.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>

extern char** environ;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf";
constexpr int kFramesPerSecond = 15;

struct Look {
    const char* pattern; // lavfi source
    int width, height;
    int toneHz;          // 0 = no sound
    const char* audioCodec;
};

Look LookOf(const DemoClip& clip)
{
    switch (clip.camera) {
    case Camera::Front:
        return {"testsrc", 640, 360, 440, "aac"};
    case Camera::Rear:
        return {"smptebars", 480, 270, 0, nullptr};
    case Camera::Single:
        break;
    }
    return {"rgbtestsrc", 640, 480, 660, "mp2"};
}

// The clip's name and its wall-clock time, counted on from the clip's start. The clock fields
// are passed as if they were UTC, so the text shows the camera's local time whatever the time
// zone of the machine. Without the font the picture carries no text (drawtext needs a font file).
std::string PictureFilter(const DemoClip& clip, const ClockTime& start)
{
    if (!std::filesystem::exists(kFont))
        return "null";
    return FormatC("drawtext=fontfile=%s:text='%s %%{pts\\:gmtime\\:%lld\\:%%F %%T}'"
                   ":x=12:y=h-th-12:fontsize=22:fontcolor=white:box=1:boxcolor=black@0.6"
                   ":boxborderw=6",
                   kFont, clip.Name().c_str(), static_cast<long long>(ClockAsUtcSeconds(start)));
}

} // namespace

std::vector<std::string> EncodeArguments(const std::string& ffmpeg, const DemoClip& clip,
                                         const ClockTime& start,
                                         const std::filesystem::path& output)
{
    const Look look = LookOf(clip);
    std::vector<std::string> a = {
        ffmpeg, "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i",
        FormatC("%s=size=%dx%d:rate=%d:duration=%d", look.pattern, look.width, look.height,
                kFramesPerSecond, clip.seconds)};
    if (look.toneHz != 0) {
        a.insert(a.end(), {"-f", "lavfi", "-i",
                           FormatC("sine=frequency=%d:sample_rate=22050:duration=%d", look.toneHz,
                                   clip.seconds)});
    }
    // The video track comes first: the clip parser reads the first track only.
    a.insert(a.end(), {"-filter_complex", "[0:v]" + PictureFilter(clip, start) + "[v]",
                       "-map", "[v]"});
    if (look.toneHz != 0)
        a.insert(a.end(), {"-map", "1:a", "-c:a", look.audioCodec, "-b:a", "32k",
                           "-flags:a", "+bitexact"});
    a.insert(a.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "32",
                       "-g", std::to_string(kFramesPerSecond), "-pix_fmt", "yuv420p",
                       "-threads", "1", "-flags:v", "+bitexact", "-fflags", "+bitexact",
                       "-map_metadata", "-1", "-t", std::to_string(clip.seconds),
                       "-f", clip.IsAvi() ? "avi" : "mov", output.string()});
    return a;
}

pid_t StartProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& s : arguments)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    return pid;
}
