#pragma once

#include "parser/ClipInfo.h"

#include <cstdint>
#include <string>

// One listed clip. The strings are the file system's bytes (UTF-8 as a rule).
struct ClipEntry {
    static constexpr int kNameLock = 1;     // the name's 4th character is "G" or "g"
    static constexpr int kReadOnlyLock = 2; // the file was read-only when loaded

    int32_t groupStart = 0; // 1 when the clip starts a group
    int32_t flags = 0;      // kNameLock | kReadOnlyLock; also the lock image index
    std::string name;       // file name with extension
    std::string rootFolder; // the scanned root (with a trailing "/"), or the picked file's folder
    std::string subPath;    // folders below the root, each followed by "/"; may be empty
    ClipInfo info;

    std::string FolderText() const { return rootFolder + subPath; }
};

// A run of clips recorded back to back: clips firstClip ... firstClip + clipCount - 1.
struct ClipGroup {
    int32_t number = 0;
    int32_t firstClip = 0;
    int32_t clipCount = 0;
    uint64_t totalDurationMs = 0;
    uint64_t totalBytes = 0;
    int32_t lockFlags = 0;
    int32_t isChecked = 0;
};

// Row i of the clip list describes clip i.
struct ClipRow {
    int32_t group = 0;
    int32_t indexInGroup = 0;
    int32_t clip = 0;
};
