#pragma once

#include "library/ClipEntries.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

// Writes a MOV clip of 5 s whose track is the given fixes as DCIM/name below temp, and returns
// its entry as the parser lists it, starting at startTime.
inline ClipEntry WriteGpsClip(const fixture::TempDir& temp, const std::string& name,
                              int64_t startTime, const std::vector<fixture::GpsRecord>& track)
{
    fixture::CameraClip clip;
    clip.container = fixture::CameraClip::Mov;
    clip.durationMs = 5000;
    clip.gps = track;
    const fixture::Bytes bytes = clip.Build();
    temp.Write("DCIM/" + name, bytes);
    ClipEntry entry = MakeEntry(name, startTime, 5000);
    entry.rootFolder = temp.Root();
    entry.subPath = "DCIM/";
    // The GPS block is the content of the only "gps0" box.
    const std::string all(bytes.begin(), bytes.end());
    entry.info.gpsOffset = all.find("gps0") + 4;
    entry.info.gpsSize = static_cast<uint32_t>(track.size() * 32);
    return entry;
}
