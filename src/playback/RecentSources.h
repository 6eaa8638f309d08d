#pragma once

#include "playback/PlaybackHost.h"

#include <vector>

class CAppSettings;

// The sources opened last (cards, folders and clips), newest first, at most kMost of them. They
// are kept in the settings file as RECENT/1 .. RECENT/10, each "card:", "folder:" or "clip:"
// followed by the path.
class CRecentSources {
public:
    static constexpr int kMost = 10;

    explicit CRecentSources(CAppSettings& settings) : settings_(settings) {}

    std::vector<MediaSourceChoice> List() const;
    bool Contains(const MediaSourceChoice& source) const;
    // Puts source first; an older entry of the same source goes, and the oldest beyond kMost.
    void Add(const MediaSourceChoice& source);
    void Remove(const MediaSourceChoice& source);

private:
    void Write(const std::vector<MediaSourceChoice>& sources);

    CAppSettings& settings_;
};

// Whether the source is still there: the folder (or the card's mount point) or the clip file.
bool SourceExists(const MediaSourceChoice& source);
