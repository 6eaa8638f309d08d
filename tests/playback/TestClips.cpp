#include "playback/TestClips.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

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

TestClip MakeClip(const std::filesystem::path& path, int width, int height, int seconds,
                  bool withSound)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string duration = std::to_string(seconds);
    std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=size=" + size +
                          ":rate=25:duration=" + duration;
    if (withSound)
        command += " -f lavfi -i sine=frequency=440:sample_rate=16000:duration=" + duration +
                   " -c:a pcm_s16le";
    command += " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 '" + path.string() + "'";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path))
        throw std::runtime_error("ffmpeg could not make " + path.string());
    return {path.string(), width, height, seconds * 1000};
}

} // namespace

const TestClips& GetTestClips()
{
    static const TemporaryFolder folder;
    static const TestClips clips = {
        MakeClip(folder.path / "CLIP0001F.AVI", 320, 240, 6, true),
        MakeClip(folder.path / "CLIP0002F.MOV", 640, 360, 4, false),
    };
    return clips;
}
