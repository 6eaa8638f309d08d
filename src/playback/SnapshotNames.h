#pragma once

#include <cstdint>
#include <string>

// The two files of a snapshot: the chosen name with "_f" (front) and "_r" (rear) before the
// extension. Only the file name is split: a dot in a folder name is never taken as the
// extension's, and a name without an extension gets the marks at its end.
struct SnapshotNames {
    std::string front;
    std::string rear;
};

SnapshotNames SnapshotNamesFor(const std::string& chosenPath);

// The name a snapshot's save dialog suggests: the clip's file name without its extension and
// without the front or rear mark, and the play time as minutes and seconds
// ("/card/MOVI0001F.MOV" at 42 s: "MOVI0001_00-42").
std::string SuggestedSnapshotName(const std::string& clipPath, std::int64_t playTimeMs);

// True for a name ending in ".jpg" or ".jpeg", in any letter case: such a snapshot must be
// JPEG data, not the PNG data libVLC writes.
bool IsJpegName(const std::string& path);
