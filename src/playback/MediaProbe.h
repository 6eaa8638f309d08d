#pragma once

#include <cstdint>
#include <string>

// What the player's library says of a media file before it is played.
struct MediaFacts {
    std::int64_t durationMs = 0; // 0 when unknown
    unsigned width = 0;          // of the first video track; 0 without one
    unsigned height = 0;
};

// Tells whether the video player can play a file that is no camera clip. CVlcMediaProbe asks
// libVLC; the playback logic's tests use fakes.
class IMediaProbe {
public:
    virtual ~IMediaProbe() = default;
    // True, with its facts, when the file holds a video or sound track the player can play.
    // Blocks until the file is examined (a few seconds at most).
    virtual bool Probe(const std::string& path, MediaFacts& facts) = 0;
};
