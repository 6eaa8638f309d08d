#pragma once

#include "library/ClipEntry.h"
#include "library/FileSystem.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The clip records of a source as a load reads them: the files walked, named like clips and
// parsed, in the order met (neither sorted nor grouped). Plain data, made on any thread.
struct SourceScan {
    // The root (or the one file) exists.
    bool found = false;
    // The walk was stopped before its end; the records hold what was read until then.
    bool cancelled = false;
    std::vector<ClipEntry> clips;
    // What the system refused on the way (folders that could not be listed, clip files that
    // could not be read), in the order met.
    std::vector<ReadProblem> readProblems;
    // The files examined by a folder walk.
    int32_t filesSeen = 0;
};

// Reads a folder tree (fileName empty) or one file in root. Touches nothing but the files, so it
// runs on any thread. progress(filesSeen), when given, before each file the walk examines;
// cancel, when given and set (from any thread), stops the walk soon, within the file it reads.
SourceScan ScanSource(const std::string& root, const std::string& fileName,
                      const std::function<void(int32_t)>& progress = {},
                      const std::atomic<bool>* cancel = nullptr);

// Whether a file of folder is named like a clip (four name characters, four digits, and an AVI
// name of 12 characters), with the locks its name and its permissions carry.
bool AcceptClipName(const std::string& folder, const std::string& name, bool& nameLock,
                    bool& readOnly);
