#pragma once

#include <cstdint>
#include <string>

// Why a clip file could not be read, for an error message that gives the true reason.
struct ClipReadFailure {
    enum Kind {
        kNone,               // the clip was read
        kSystem,             // the file could not be opened or read: error holds errno
        kFolder,             // the path names a folder
        kNotRegular,         // a device, FIFO or socket
        kNotClip,            // not the container the parser reads
        kNoPictureOrLength,  // the container lacks a picture size or a length
        kCutOff,             // data runs past the end of the file, which ends at byte
        kCancelled,          // the parse was asked to stop before the end of the file
    };
    Kind kind = kNone;
    int error = 0;
    uint64_t byte = 0;

    bool Failed() const { return kind != kNone; }
    // "Permission denied" (the system's words), "is a folder", "not a regular file",
    // "not a clip", "not a clip with a picture size and a length", "cut off at byte N", "cancelled".
    std::string Text() const;
};
