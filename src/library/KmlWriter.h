#pragma once

#include <cstdint>
#include <span>
#include <string>

// The KML 2.2 file of a clip's GPS track: its name, its content and how it is written. Times are
// formatted as the computer's local time, numbers without regard to the locale.

// The clip's name without its last four characters (the extension and its dot), the start time
// as "_YYYY_MM_DD_hh-mm-ss" and ".KML": FILE0001.AVI -> FILE0001_2019_05_01_12-30-00.KML.
// Characters are Unicode characters; bytes that are not valid UTF-8 become U+FFFD.
std::string KmlFileName(const std::string& clipName, int64_t startTime);

// folder, "/" when it does not end in one, and the KML file name.
std::string KmlFilePath(const std::string& folder, const std::string& clipName, int64_t startTime);

// The whole document: the clip's name, its folder below the root (subPath, each folder followed
// by "/"), its start time, and one coordinate line per valid fix with a usable position of the
// GPS block (32-byte records).
std::string KmlDocument(const std::string& clipName, const std::string& subPath,
                        int64_t startTime, std::span<const uint8_t> gpsBlock);

// The document of a recording's track: one placemark named name whose lines break where the
// track is not joined (a gap), in the same blue line style.
struct RecordingTrack;
std::string KmlTrackDocument(const std::string& name, const RecordingTrack& track);

// Writes content to path through a temporary file in the same folder that is renamed over path,
// so path is either replaced whole or left as it was. False with the reason in error otherwise.
bool WriteFileReplacing(const std::string& path, const std::string& content, std::string& error);

// Writes the KML file of a clip into folder. path receives the file's full path, also when the
// file cannot be written; error the reason of a failure.
bool WriteKmlFile(const std::string& folder, const std::string& clipName,
                  const std::string& subPath, int64_t startTime,
                  std::span<const uint8_t> gpsBlock, std::string& path, std::string& error);
