#pragma once

#include "playback/MediaProbe.h"

#include <string>
#include <vector>

// IMediaProbe over libVLC, bound at run time as CVlcPlayer is: a library that cannot be opened
// or lacks an entry point plays nothing, so every probe says no. Each probe makes and drops its
// own libVLC instance, outside the players.
class CVlcMediaProbe final : public IMediaProbe {
public:
    explicit CVlcMediaProbe(std::string libraryFile, std::vector<std::string> extraArguments = {});
    bool Probe(const std::string& path, MediaFacts& facts) override;

private:
    std::string libraryFile_;
    std::vector<std::string> arguments_;
};
