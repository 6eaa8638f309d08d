/*
 * Makes the real video clips that the playback tests share. The first call of GetTestClips encodes
 * two clips with ffmpeg and links the second under another name; later calls return the same
 * objects. If making them throws, the static stays uninitialised and the next call tries again.
 */
#include "playback/TestClips.h"

#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

// Runs a program with its arguments; true when it exits with status 0 (what it printed on
// standard error goes on to the test's log).
bool Run(const std::vector<std::string>& command)
{
    const fixture::ProgramRun run = fixture::RunProgram(
        command[0], std::vector<std::string>(command.begin() + 1, command.end()));
    std::cerr << run.err;
    return run.exit == 0;
}

TestClip MakeClip(const std::filesystem::path& path, int width, int height, int seconds,
                  bool withSound)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string duration = std::to_string(seconds);
    std::vector<std::string> command = {
        "ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=" + size + ":rate=25:duration=" + duration};
    // The sound is a second input, so it has to come before the video options below, which apply
    // to the output file.
    if (withSound) {
        command.insert(command.end(),
                       {"-f", "lavfi", "-i",
                        "sine=frequency=440:sample_rate=16000:duration=" + duration, "-c:a",
                        "pcm_s16le"});
    }
    // At 25 frames a second, -g 25 gives the keyframe every second.
    command.insert(command.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                   "yuv420p", "-g", "25", path.string()});
    if (!Run(command) || !std::filesystem::exists(path))
        throw std::runtime_error("ffmpeg could not make " + path.string());
    return {path.string(), width, height, seconds * 1000};
}

TestClip LinkClip(const TestClip& clip, const std::filesystem::path& path)
{
    // A hard link needs both names on one file system and throws if the new name is taken. Size
    // and length are copied from the first clip, as the content is the same.
    std::filesystem::create_hard_link(clip.path, path);
    TestClip link = clip;
    link.path = path.string();
    return link;
}

} // namespace

const TestClips& GetTestClips()
{
    // Declared before the clips because they are made inside it; it is removed only when the
    // program ends.
    static const fixture::TempDir folder;
    static const TestClips clips = [] {
        TestClips made;
        made.avi = MakeClip(folder / "CLIP0001F.AVI", 320, 240, 6, true);
        made.mov = MakeClip(folder / "CLIP0002F.MOV", 640, 360, 4, false);
        made.movNonAsciiName = LinkClip(made.mov, folder / "Fahrt über Straße 2F.MOV");
        return made;
    }();
    return clips;
}
