/*
 * Names and writes a recording's route file. RouteFileName builds a suggested name from the clip
 * name and start time, and WriteRouteFile picks the document writer for the format.
 */
#include "library/RouteFile.h"

#include "library/GpxWriter.h"
#include "library/KmlWriter.h"
#include "library/ListCells.h"

namespace {

bool SafeInName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.';
}

// Works byte by byte, so a letter that takes two bytes in UTF-8 becomes two underscores.
std::string SafeName(std::string text)
{
    for (char& c : text) {
        if (c == ' ')
            c = '_';
        else if (c == ':')
            c = '-';
        else if (!SafeInName(c))
            c = '_';
    }
    // A name starting with a dot would be a hidden file.
    if (!text.empty() && text.front() == '.')
        text.front() = '_';
    return text;
}

} // namespace

std::string RouteFileName(const std::string& firstClipName, int64_t startTime, RouteFormat format)
{
    const size_t dot = firstClipName.rfind('.');
    // A name without a dot is kept whole. So is one whose last dot comes first: ".avi" would
    // otherwise leave nothing, and becomes "_avi".
    std::string name = SafeName(firstClipName.substr(0, dot == 0 ? firstClipName.size() : dot));
    const std::string time = startTime ? SafeName(GroupStartText(startTime)) : std::string();
    if (name.empty())
        name = "route";
    if (!time.empty())
        name += "_" + time;
    return name + (format == RouteFormat::Gpx ? ".gpx" : ".kml");
}

bool WriteRouteFile(const std::string& path, RouteFormat format, const std::string& name,
                    const RecordingTrack& track, std::string& error)
{
    // The whole document is built in memory before the file is touched.
    const std::string document =
        format == RouteFormat::Gpx ? GpxDocument(name, track) : KmlTrackDocument(name, track);
    return WriteFileReplacing(path, document, error);
}
