#pragma once

#include "library/FileSystem.h"
#include "library/LibraryViews.h"
#include "parser/ClipInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One listed clip. The strings are the file system's bytes (UTF-8 as a rule).
struct ClipEntry {
    static constexpr int kNameLock = 1;     // the name's 4th character is "G"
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

// The clips of the current source, in start-time order and grouped into recordings, with the
// current clip and its loaded telemetry. Writes into its collaborators, all of which may be
// absent. Runs on one thread.
class CClipLibrary {
public:
    CClipLibrary() = default;
    CClipLibrary(const CClipLibrary&) = delete;
    CClipLibrary& operator=(const CClipLibrary&) = delete;

    // Loading
    int Attach(IGroupListView* groupList, IClipListView* fileList, IGSensorCurve* curve,
               IMapView* map, ILibraryOwner* owner);
    int Clear();
    void Release();
    // A folder tree (file name empty) or one file in root. 0 when the root or the file does
    // not exist; 1 otherwise, also when nothing was found. What could not be read on the way is
    // left in readProblems.
    int LoadSource(const std::string& root, const std::string& fileName);
    static void AddFoundFile(const std::string& root, const std::string& subPath,
                             const std::string& name, int isFolder, const TreeEntryRecord& entry,
                             void* library);
    static void AddReadProblem(const ReadProblem& problem, void* library);
    int AddClipFile(const std::string& folder, const std::string& name);
    static bool AcceptClipName(const std::string& folder, const std::string& name, bool& nameLock,
                               bool& readOnly);
    std::string ClipPath(int index) const;

    // Grouping and the two lists
    int Regroup();
    int BuildGroups();
    int FillLists();
    int MarkCurrentClip(int index);
    int MarkCurrentGroup(int group);
    int FindCurrentGroup();

    // File operations on the ticked groups: 0 when no group is ticked, else 1. failures, when
    // given, receives the number of files whose operation failed.
    bool MarkCheckedGroups();
    int DeleteChecked(int* failures = nullptr);
    int UnlockChecked(int* failures = nullptr);
    int CopyChecked(const std::string& destination, int* failures = nullptr);

    // Telemetry at play time
    int ShowTelemetryAt(int64_t playTimeMs, bool updateCurve, bool moveMap);
    int CurrentClipSize(int* width, int* height);
    std::string CurrentClipPath() const;

    // The current clip's telemetry and route
    bool SelectClip(int index);
    bool RedrawDrivenPath(uint32_t playTimeMs);

    // KML export of the current clip's track (ClipLibraryKml.cpp)
    bool ExportKml(const std::string& kmlFolder, std::string& path, std::string* error = nullptr);
    static bool KmlFolder(std::string& folder);

    // The loaded telemetry blocks and the clip they were read from (its full path at the time;
    // an unlock rename is followed, a delete is not).
    std::span<const uint8_t> GpsBlock() const { return gpsBlock_; }
    uint32_t GpsBlockLength() const { return static_cast<uint32_t>(gpsBlock_.size()); }
    std::span<const uint8_t> GSensorBlock() const { return gsensorBlock_; }
    uint32_t GSensorBlockLength() const { return static_cast<uint32_t>(gsensorBlock_.size()); }
    double GpsRate() const { return gpsRate_; }
    const std::string& LoadedClipPath() const { return loadedClipPath_; }
    // True when the loaded blocks were read from clip index as it is now listed.
    bool BlocksBelongTo(int index) const;

    std::vector<ClipEntry> clips;
    std::vector<ClipGroup> groups;
    std::vector<ClipRow> rows;
    IProgressView* progressView = nullptr; // set by the main window right after Attach
    int32_t filesSeen = 0;
    // What the last load skipped because the system refused it: folders that could not be
    // listed (the root included) and clip files that could not be opened or read, in the order
    // met. The lists show what could be read; these say what is missing from them.
    std::vector<ReadProblem> readProblems;
    int32_t currentClip = -1;
    int32_t currentGroup = 0;

private:
    void SortClips();
    void AddParsedClip(ClipEntry entry, const std::string& path, bool wantStatus);
    void ClearListViews();
    void SetHighlights(bool on, bool scroll);
    int64_t GpsIndexOf(int64_t playTimeMs) const;
    void ShowNoGps();
    void ForgetBlocks();

    IGroupListView* groupList_ = nullptr;
    IClipListView* fileList_ = nullptr;
    IGSensorCurve* gsensorCurve_ = nullptr;
    IMapView* mapView_ = nullptr;
    ILibraryOwner* owner_ = nullptr;
    std::vector<uint8_t> gpsBlock_;
    std::vector<uint8_t> gsensorBlock_;
    std::string loadedClipPath_;
    double gpsRate_ = 1.0;
    // The GPS index shown last lives for the program's run: a new clip does not reset it.
    int32_t gpsIndexShownLast_ = 0;
};

// Reads size bytes at offset of the file at path with one positioned read. Empty when the file
// cannot be opened as a regular file, when size is 0 or when the block does not lie wholly
// inside the file.
std::vector<uint8_t> ReadTelemetryBlock(const std::string& path, uint64_t offset, uint32_t size);
