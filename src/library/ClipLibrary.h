#pragma once

#include "library/ClipCopyJob.h"
#include "library/ClipEntry.h"
#include "library/FileOutcome.h"
#include "library/FileSystem.h"
#include "library/LibraryViews.h"
#include "library/RecordingRouteView.h"
#include "library/TelemetryAt.h"
#include "parser/ClipInfo.h"
#include "settings/ClockOffset.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The clips of the current source, in start-time order and grouped into recordings, with the
// current clip and its loaded telemetry. It fills the two list views, the curve's data and the
// map's routes, all of which may be absent; what the play time shows it computes and returns
// (TelemetryAtTime) for the playback logic to hand to the views. Runs on one thread.
class CClipLibrary {
public:
    CClipLibrary() = default;
    CClipLibrary(const CClipLibrary&) = delete;
    CClipLibrary& operator=(const CClipLibrary&) = delete;

    // Loading
    void Attach(IGroupListView* groupList, IClipListView* fileList, IGSensorCurve* curve,
                IMapView* map, ILibraryOwner* owner);
    // The view that counts the examined files while a folder tree loads (the front video pane).
    void SetProgressView(IProgressView* view) { progressView_ = view; }
    // Empties the list and both list views, and clears the curve and the map's route.
    void Clear();
    void Release();
    // A folder tree (file name empty) or one file in root. 0 when the root or the file does
    // not exist; 1 otherwise, also when nothing was found. What could not be read on the way is
    // left in ReadProblems.
    int LoadSource(const std::string& root, const std::string& fileName);
    static bool AcceptClipName(const std::string& folder, const std::string& name, bool& nameLock,
                               bool& readOnly);
    std::string ClipPath(int index) const;

    // The list as it is made without loading: a clip record appended as a load would list it
    // (neither parsed nor grouped: Regroup groups the list and fills the views), a clip taken
    // off the list (its file stays), and the current clip set without the lists' highlights.
    void AddClip(ClipEntry entry);
    void RemoveClip(int index);
    void SetCurrentClip(int index) { currentClip_ = index; }

    // Grouping and the two lists
    void Regroup();
    // 1 when index names a listed row (it becomes the current clip), else 0.
    int MarkCurrentClip(int index);
    // 1 when group names a listed group with clips (its first clip becomes current), else 0.
    int MarkCurrentGroup(int group);
    int FindCurrentGroup();

    // File operations on the ticked groups: 0 when no group is ticked, else 1. outcome, when
    // given, receives how many files were tried, how many failed and the first failure's reason.
    // The lists are filled anew with the current clip marked, when it is still listed (a delete
    // moves it with its entry, or leaves none when its file went).
    bool MarkCheckedGroups();
    int DeleteChecked(FileOutcome* outcome = nullptr);
    int UnlockChecked(FileOutcome* outcome = nullptr);
    // The copy of the ticked clips into destination, below their sub-folders: asks the owner
    // before a file would be overwritten; a declined (or, without an owner, any) existing file is
    // counted in kept instead of being planned.
    int PlanCopy(const std::string& destination, std::vector<CopyItem>& items, int& kept);
    // How many files the ticked groups hold and their bytes; false when no group is ticked.
    bool CheckedFiles(int& files, uint64_t& bytes);

    // The current clip: its picture size (0 without a current clip; a current clip beyond the
    // list moves to the last clip) and its path.
    int CurrentClipSize(int* width, int* height);
    std::string CurrentClipPath() const;

    // Telemetry at play time: what the loaded blocks say at playTimeMs (ComputeTelemetryAt).
    TelemetryAt TelemetryAtTime(int64_t playTimeMs, TelemetrySwitches switches,
                                int32_t gpsIndexShownLast) const;

    // The current clip's telemetry, and its recording's route on the map
    bool SelectClip(int index);
    // The driven part of the recording's route up to playTimeMs of the current clip.
    void RedrawDrivenPath(uint32_t playTimeMs);
    // A freshly loaded map page: the current recording's route, and for a play time above 0 the
    // part driven up to it and the marker at it. Nothing when the loaded blocks are not the
    // current clip's.
    void RedrawMap(int64_t playTimeMs);
    // Route, driven part and marker off the map: nothing of an earlier source stays on it.
    void ClearMap();
    // The correction of the camera's clock. Every time the library hands out is on the corrected
    // clock: the list rows, the recordings' tracks and figures, the KML file. A new offset fills
    // the lists again and reads the shown recording anew.
    void SetClock(const ClockOffset& clock);
    const ClockOffset& Clock() const { return clock_; }
    // How the route is coloured, and the unit of its legend ("km/h" or "mph").
    void SetRouteStyle(RouteColour colour, const std::string& speedUnit);
    // The recording the map shows (empty before a clip was selected).
    const RecordingTrack& ShownRecording() const { return routeView_.Track(); }

    // The route of recording group read from its clips' files (an empty track for a group that
    // is not listed).
    RecordingTrack GroupTrack(int group) const;
    // The group of listed clip index; -1 when the list is not grouped or index is not listed.
    int GroupOfClip(int index) const;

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
    LoadedTelemetry Telemetry() const;

    // The list, its groups and rows (row i describes clip i), and the current clip and group
    // (-1: none).
    const std::vector<ClipEntry>& Clips() const { return clips_; }
    const std::vector<ClipGroup>& Groups() const { return groups_; }
    const std::vector<ClipRow>& Rows() const { return rows_; }
    bool Empty() const { return clips_.empty(); }
    int ClipCount() const { return static_cast<int>(clips_.size()); }
    int32_t CurrentClip() const { return currentClip_; }
    int32_t CurrentGroup() const { return currentGroup_; }
    // The files examined by the last folder load.
    int32_t FilesSeen() const { return filesSeen_; }
    // What the last load skipped because the system refused it: folders that could not be
    // listed (the root included) and clip files that could not be opened or read, in the order
    // met. The lists show what could be read; these say what is missing from them.
    const std::vector<ReadProblem>& ReadProblems() const { return readProblems_; }

private:
    int UnlockClip(int index);
    void FollowRemovedClip(int removed);
    static void AddFoundFile(const std::string& root, const std::string& subPath,
                             const std::string& name, int isFolder, const TreeEntryRecord& entry,
                             void* library);
    static void AddReadProblem(const ReadProblem& problem, void* library);
    void AddClipFile(const std::string& folder, const std::string& name);
    void SortClips();
    void AddParsedClip(ClipEntry entry, const std::string& path, bool wantStatus);
    void BuildGroups();
    void FillLists();
    void ClearListViews();
    void SetHighlights(bool on, bool scroll);
    RecordingTrack RecordingOfClip(int index) const;
    void ShowRecordingRoute(int index);
    void ForgetBlocks();

    std::vector<ClipEntry> clips_;
    std::vector<ClipGroup> groups_;
    std::vector<ClipRow> rows_;
    int32_t currentClip_ = -1;
    int32_t currentGroup_ = 0;
    int32_t filesSeen_ = 0;
    std::vector<ReadProblem> readProblems_;
    IProgressView* progressView_ = nullptr;
    IGroupListView* groupList_ = nullptr;
    IClipListView* fileList_ = nullptr;
    IGSensorCurve* gsensorCurve_ = nullptr;
    IMapView* mapView_ = nullptr;
    CRecordingRouteView routeView_;
    ILibraryOwner* owner_ = nullptr;
    std::vector<uint8_t> gpsBlock_;
    std::vector<uint8_t> gsensorBlock_;
    std::string loadedClipPath_;
    double gpsRate_ = 1.0;
    ClockOffset clock_;
};

// Reads size bytes at offset of the file at path with one positioned read. Empty when the file
// cannot be opened as a regular file, when size is 0 or when the block does not lie wholly
// inside the file.
std::vector<uint8_t> ReadTelemetryBlock(const std::string& path, uint64_t offset, uint32_t size);
