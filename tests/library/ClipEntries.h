#pragma once

#include "library/ClipLibrary.h"
#include "parser/DecodingRules.h"

#include <string>

// A hand-made clip entry, as a load would list it.
inline ClipEntry MakeEntry(const std::string& name, int64_t startTime, uint32_t durationMs,
                           int flags = 0, uint64_t bytes = 1 << 20)
{
    ClipEntry entry;
    entry.name = name;
    entry.rootFolder = "/card/";
    entry.flags = flags;
    entry.info.startTime = startTime;
    entry.info.durationMs = durationMs;
    entry.info.duration = durationMs / 1000;
    entry.info.fileSize = bytes;
    entry.info.width = 1920;
    entry.info.height = 1080;
    return entry;
}

// Appends the entries to the library's list, in this order (not grouped).
inline void AddClips(CClipLibrary& library, const std::vector<ClipEntry>& entries)
{
    for (const ClipEntry& entry : entries)
        library.AddClip(entry);
}

// Seconds of a clock time on 2026-03-01, local time.
inline int64_t At(int hour, int minute, int second)
{
    return MakeLocalTime(2026, 3, 1, hour, minute, second);
}
