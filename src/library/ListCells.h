#pragma once

#include <array>
#include <cstdint>
#include <string>

// The cell texts of the group list and the clip list, shared by the list views and the
// command-line tool. Times are seconds since 1970 shown in the computer's local time zone;
// a time the platform cannot convert shows as an empty text.

// The short name of a picture size ("FHD" for 1920 x 1080), "WxH" for other non-zero sizes,
// otherwise empty.
std::string ResolutionName(int width, int height);

std::string GroupIdText(int groupNumber);                   // "G3"
std::string ClipIdText(int groupNumber, int indexInGroup);  // "G3-12"
std::string GroupStartText(int64_t startTime);              // "2026-03-01 10:00:00"
std::string ClipTimeText(int64_t time);                     // "10:00:00"
std::string ClipEndTimeText(int64_t startTime, uint64_t lengthMs);
std::string LengthText(uint64_t lengthMs);                  // " 181 s "
std::string SizeText(uint64_t bytes);                       // " 5 MB" (whole MiB)

// The five cells of a group row and the six cells of a clip row, in column order: group,
// resolution, start time, length, size; id, file name, start time, end time, size, folder.
// Names and folders are shown with invalid UTF-8 bytes replaced.
using GroupCells = std::array<std::string, 5>;
using ClipCells = std::array<std::string, 6>;
GroupCells GroupRowCells(int groupNumber, const std::string& resolution, uint64_t totalMs,
                         uint64_t totalBytes, int64_t startTime);
ClipCells ClipRowCells(int groupNumber, int indexInGroup, const std::string& folder,
                       const std::string& name, uint32_t lengthMs, uint64_t bytes,
                       int64_t startTime);
