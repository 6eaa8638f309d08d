/*
 * Gathers snapshots under aside names and moves each to its target once its picture is there. Add
 * hands out the aside name to write to, and PlaceWritten can be repeated until it returns true,
 * which means no requested file is still waiting. Placed and Missing then tell the outcome.
 */
#include "playback/SnapshotFiles.h"

#include "playback/SnapshotNames.h"

#include <filesystem>

namespace fs = std::filesystem;

void CSnapshotFiles::Clear()
{
    files_.clear();
}

std::string CSnapshotFiles::Add(const std::string& target, bool expected)
{
    File file;
    file.target = target;
    file.aside = target + ".velmor-snapshot.png";
    file.expected = expected;
    std::error_code ignored;
    // Place takes a non-empty aside file as written, so one left from an earlier snapshot would
    // pass for the new picture.
    fs::remove(file.aside, ignored);
    files_.push_back(file);
    return file.aside;
}

void CSnapshotFiles::Refused()
{
    // Withdraws the latest Add only, so it has to come before the next one.
    if (!files_.empty())
        files_.back().requested = false;
}

bool CSnapshotFiles::PlaceWritten(const Converter& convert)
{
    bool waiting = false;
    for (File& file : files_) {
        if (!file.requested || file.placed)
            continue;
        file.placed = Place(file, convert);
        waiting = waiting || !file.placed;
    }
    return !waiting;
}

// A file libVLC has begun but not yet filled is empty; a JPEG conversion of a picture still being
// written fails and is tried again on the next look.
bool CSnapshotFiles::Place(const File& file, const Converter& convert)
{
    std::error_code ec;
    // For an absent file the size is an error value, not 0, hence the second test.
    if (fs::file_size(file.aside, ec) == 0 || ec)
        return false;
    if (IsJpegName(file.target)) {
        if (!convert(file.aside, file.target))
            return false;
        fs::remove(file.aside, ec);
        return true;
    }
    fs::rename(file.aside, file.target, ec);
    return !ec;
}

void CSnapshotFiles::DropAsideFiles()
{
    std::error_code ignored;
    for (const File& file : files_)
        fs::remove(file.aside, ignored);
}

std::vector<std::string> CSnapshotFiles::Placed() const
{
    std::vector<std::string> names;
    for (const File& file : files_)
        if (file.placed)
            names.push_back(file.target);
    return names;
}

std::vector<std::string> CSnapshotFiles::Missing() const
{
    std::vector<std::string> names;
    // An expected file that was refused counts as missing too.
    for (const File& file : files_)
        if (file.expected && !file.placed)
            names.push_back(file.target);
    return names;
}
