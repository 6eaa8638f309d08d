#include "playback/SnapshotNames.h"

#include <algorithm>
#include <cctype>

SnapshotNames SnapshotNamesFor(const std::string& chosenPath)
{
    const size_t slash = chosenPath.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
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
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg";
}
