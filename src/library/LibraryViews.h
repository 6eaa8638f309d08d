#pragma once

#include "library/RecordingFigures.h"

#include <cstdint>
#include <string>

// The collaborators the clip library writes into, and the telemetry widgets the play time
// reaches (TelemetryAt.h). The Qt widgets implement these; the library never reads anything back
// except the group list's check boxes and the owner's answer to the overwrite question. Every
// collaborator may be absent (a null pointer).

// Operations both list views share.
class IListView {
public:
    virtual ~IListView() = default;
    virtual void DeleteAllRows() = 0;
    // The drop-highlight state that marks the current group or clip (not the selection).
    virtual void SetRowHighlight(int row, bool on) = 0;
    virtual void EnsureRowVisible(int row) = 0;
};

// The group list (CQorGroupListCtrl): one row per group, with a check box.
class IGroupListView : public IListView {
public:
    // Appends a row; false when the view refused it.
    virtual bool AddGroupRow(int groupNumber, const std::string& resolution, uint64_t totalMs,
                             uint64_t totalBytes, int lockImage, int64_t startTime) = 0;
    virtual bool IsRowChecked(int row) const = 0;
    // The recording's figures of a row already added (distance, times, speeds); they come after
    // all rows are in, as they are worked out. A view that shows no figures keeps this default.
    virtual void SetGroupFigures(int /*row*/, const RecordingFigures& /*figures*/) {}
    // Whether SetGroupFigures shows anything: the figures read every clip's GPS block, which a
    // view without them (the command-line tool's text lists) should not pay for.
    virtual bool ShowsGroupFigures() const { return false; }
};

// The clip list (CQorFileListCtrl): one row per clip. Both lists format their cells with
// GroupRowCells and ClipRowCells (library/ListCells.h).
class IClipListView : public IListView {
public:
    // Appends a row; false when the view refused it. folder is the clip's folder text.
    virtual bool AddClipRow(int groupNumber, int indexInGroup, const std::string& folder,
                            const std::string& name, uint32_t lengthMs, uint64_t bytes,
                            int lockImage, int64_t startTime) = 0;
};

// The G-sensor curve (CGSensorCtrl).
class IGSensorCurve {
public:
    virtual ~IGSensorCurve() = default;
    virtual void ClearData() = 0;
    // count samples of 3 bytes each. Returns 0 when count is 0, else 1.
    virtual int AddData(int count, const uint8_t* samples) = 0;
    virtual void UpdateTimeScale() = 0;
    virtual void SetSampleRate(double samplesPerMs) = 0;
    virtual void SetPlayTime(int32_t ms) = 0;
    virtual void SetStopped(bool stopped) = 0;
    // Invalidates and repaints the whole control at once.
    virtual void RepaintNow() = 0;
};

// The map view (CHtmlMapDlg) and its page's script interface.
class IMapView {
public:
    virtual ~IMapView() = default;
    // Moves the marker; both values are raw coordinates divided by 100 (dd.mmmm form).
    // Returns true.
    virtual bool ShowPosition(double rawLatDdmm, double rawLonDdmm) = 0;
    // Runs one statement of the page's script interface, such as "path_delete()". Returns true.
    virtual bool RunScript(const std::string& statement) = 0;
};

// The figures of the recording the map shows (CRecordingFiguresPanel).
class IRecordingFiguresView {
public:
    virtual ~IRecordingFiguresView() = default;
    virtual void ShowFigures(const RecordingFigures& figures) = 0;
    virtual void ClearFigures() = 0;
};

// The front video surface (CVideoStatic) while a folder tree is loaded: it shows how many
// files were examined.
class IProgressView {
public:
    virtual ~IProgressView() = default;
    virtual void SetBusyNumber(int filesSeen) = 0;
    // Invalidates with erase and repaints at once.
    virtual void RepaintNow() = 0;
};

// The compass rose (CPngCompassStatic).
class ICompass {
public:
    virtual ~ICompass() = default;
    virtual void SetHeading(int degrees) = 0;
    // 0 shows the grey rose (no heading). Returns 0 and changes nothing for an index beyond
    // the frames, else 1.
    virtual int SetFrame(unsigned index) = 0;
};

// The speed read-out (CSpeedLabelStatic).
class ISpeedReadout {
public:
    virtual ~ISpeedReadout() = default;
    // The speed in km/h; the read-out shows it in its own unit (km/h or mph).
    virtual void SetSpeed(bool show, uint16_t kmh) = 0;
};

// The copy progress board (CStatusBoardStatic).
class IStatusBoard {
public:
    virtual ~IStatusBoard() = default;
    // Shows the board with the bar at percent and the centred text, repainted at once.
    virtual void ShowProgress(int percent, const std::string& text) = 0;
    virtual void Hide() = 0;
};

// The main window (CQorDlg) as the library sees it.
class ILibraryOwner {
public:
    virtual ~ILibraryOwner() = default;
    virtual IStatusBoard* StatusBoard() = 0;
    // Asks whether the existing file at path may be overwritten (OK = true, Cancel = false).
    virtual bool ConfirmOverwrite(const std::string& path) = 0;
    // The lists were filled anew or emptied: figures worked out for what they listed before are
    // stale. CClipLibrary::FiguresJobForLists says what to work out now.
    virtual void ListsFilled() {}
};
