#include "playback/TestClips.h"

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

namespace {

struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-clips-XXXXXX");
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Runs a program without a shell; true when it exits with status 0.
bool Run(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TestClip MakeClip(const std::filesystem::path& path, int width, int height, int seconds,
                  bool withSound)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string duration = std::to_string(seconds);
    std::vector<std::string> command = {
        "ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=" + size + ":rate=25:duration=" + duration};
    if (withSound) {
        command.insert(command.end(),
                       {"-f", "lavfi", "-i",
                        "sine=frequency=440:sample_rate=16000:duration=" + duration, "-c:a",
                        "pcm_s16le"});
    }
    command.insert(command.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                   "yuv420p", "-g", "25", path.string()});
    if (!Run(command) || !std::filesystem::exists(path))
        throw std::runtime_error("ffmpeg could not make " + path.string());
    return {path.string(), width, height, seconds * 1000};
}

TestClip LinkClip(const TestClip& clip, const std::filesystem::path& path)
{
    std::filesystem::create_hard_link(clip.path, path);
    TestClip link = clip;
    link.path = path.string();
    return link;
}

} // namespace

const TestClips& GetTestClips()
{
    static const TemporaryFolder folder;
    static const TestClips clips = [] {
        TestClips made;
        made.avi = MakeClip(folder.path / "CLIP0001F.AVI", 320, 240, 6, true);
        made.mov = MakeClip(folder.path / "CLIP0002F.MOV", 640, 360, 4, false);
        made.movNonAsciiName = LinkClip(made.mov, folder.path / "Fahrt über Straße 2F.MOV");
        return made;
    }();
    return clips;
}
