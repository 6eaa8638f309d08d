#pragma once

#include <cstdint>
#include <string>

// A real clip made with ffmpeg: H.264 test pattern, keyframe every second.
struct TestClip {
    std::string path;
    int width = 0;
    int height = 0;
    std::int64_t durationMs = 0;
};

struct TestClips {
    TestClip avi;  // 320 x 240, 6 s, with a PCM sound track
    TestClip mov;  // 640 x 360, 4 s, no sound track
    TestClip movNonAsciiName;  // the same file under a name with spaces and non-ASCII letters
};

// Makes the clips once per test program into a temporary folder that is removed at exit.
// Throws std::runtime_error when ffmpeg fails.
const TestClips& GetTestClips();
