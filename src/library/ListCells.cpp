/*
 * Formats numbers, times and names into the cell texts of the group and clip lists. GroupRowCells
 * and ClipRowCells put a row together from the single-cell functions, and their times all pass
 * through LocalTimeText, so they appear in local time.
 */
#include "library/ListCells.h"

#include "library/Utf8Text.h"
#include "parser/TextFormat.h"

#include <ctime>

namespace {

struct NamedSize {
    int width;
    int height;
    const char* name;
};

constexpr NamedSize kResolutions[] = {
    {2048, 1600, "QXGA"}, {2048, 1536, "QXGA"}, {1920, 1080, "FHD"}, {1600, 1200, "UXGA"},
    {1280, 1024, "SXGA"}, {1280, 720, "HD"},    {1152, 870, "MAC"},  {1024, 768, "XGA"},
    {800, 600, "SVGA"},   {720, 480, "480P"},   {640, 480, "VGA"},   {320, 240, "CIF"},
};

std::string LocalTimeText(int64_t time, const char* format)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm fields{};
    if (!localtime_r(&t, &fields))
        return {};
    char text[128];
    // strftime returns the length without the terminator, or 0 when the text does not fit, which
    // then gives an empty string.
    const size_t n = std::strftime(text, sizeof text, format, &fields);
    return std::string(text, n);
}

} // namespace

// Only an exact match of both sides gets a name: 1280x720 gives HD, while 1280x700 is printed as
// numbers. If either side is 0 and nothing matched, the cell stays empty.
std::string ResolutionName(int width, int height)
{
    for (const NamedSize& r : kResolutions) {
        if (r.width == width && r.height == height)
            return r.name;
    }
    if (width != 0 && height != 0)
        return FormatC("%dx%d", width, height);
    return {};
}

std::string GroupIdText(int groupNumber)
{
    return FormatC("G%d", groupNumber);
}

std::string ClipIdText(int groupNumber, int indexInGroup)
{
    return FormatC("G%d-%d", groupNumber, indexInGroup);
}

std::string GroupStartText(int64_t startTime)
{
    return LocalTimeText(startTime, "%Y-%m-%d %H:%M:%S");
}

std::string ClipTimeText(int64_t time)
{
    return LocalTimeText(time, "%H:%M:%S");
}

std::string ClipEndTimeText(int64_t startTime, uint64_t lengthMs)
{
    // Only whole seconds of the length are added: 59999 ms moves the end by 59 s.
    return ClipTimeText(startTime + static_cast<int64_t>(lengthMs / 1000));
}

std::string LengthText(uint64_t lengthMs)
{
    return FormatC(" %lld s ", static_cast<long long>(lengthMs / 1000));
}

std::string SizeText(uint64_t bytes)
{
    // The shift divides by 1048576 and drops the rest, so a file just under 5 MB shows as 4 MB.
    return FormatC(" %lld MB", static_cast<long long>(bytes >> 20));
}

GroupCells GroupRowCells(int groupNumber, const std::string& resolution, uint64_t totalMs,
                         uint64_t totalBytes, int64_t startTime)
{
    return {GroupIdText(groupNumber), resolution, GroupStartText(startTime), LengthText(totalMs),
            SizeText(totalBytes)};
}

ClipCells ClipRowCells(int groupNumber, int indexInGroup, const std::string& folder,
                       const std::string& name, uint32_t lengthMs, uint64_t bytes,
                       int64_t startTime)
{
    // The values must follow the field order of ClipCells, as they are assigned by position.
    return {ClipIdText(groupNumber, indexInGroup), DisplayText(name), ClipTimeText(startTime),
            ClipEndTimeText(startTime, lengthMs), SizeText(bytes), DisplayText(folder)};
}
