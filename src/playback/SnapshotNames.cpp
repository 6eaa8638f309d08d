/*
 * Builds snapshot file names by string work alone, on paths separated by '/'. The last dot counts
 * as the start of an extension only where it belongs to the file name, so the functions weigh it
 * against the last slash or cut the folder off first.
 */
#include "playback/SnapshotNames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

SnapshotNames SnapshotNamesFor(const std::string& chosenPath)
{
    const size_t slash = chosenPath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // For "/a.b/clip" the last dot lies before the name, so the split moves to the end and gives
    // "/a.b/clip_f" and "/a.b/clip_r".
    size_t dot = chosenPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = chosenPath.size();
    const std::string base = chosenPath.substr(0, dot);
    const std::string extension = chosenPath.substr(dot);
    return {base + "_f" + extension, base + "_r" + extension};
}

bool IsJpegName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = path.substr(dot);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg";
}

std::string SuggestedSnapshotName(const std::string& clipPath, std::int64_t playTimeMs)
{
    const size_t slash = clipPath.rfind('/');
    std::string name = clipPath.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.rfind('.');
    // A dot at position 0 is kept, since cutting there would leave no name.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    // Only a capital mark is dropped, and a name that is just "F" stays.
    if (name.size() > 1 && (name.back() == 'F' || name.back() == 'R'))
        name.pop_back();
    // A negative time counts as 0. Minutes do not roll over into hours: 3725000 ms gives "_62-05".
    const std::int64_t seconds = std::max<std::int64_t>(playTimeMs, 0) / 1000;
    char time[32];
    std::snprintf(time, sizeof time, "_%02lld-%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return name + time;
}
