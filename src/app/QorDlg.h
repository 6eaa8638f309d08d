#pragma once

#include "app/WindowTimers.h"
#include "library/ClipLibrary.h"
#include "playback/PlaybackHost.h"
#include "window/PixelGeometry.h"
#include "window/WindowLayout.h"
#include "window/WindowModes.h"

#include <QIcon>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

class CGdipButton;
class CPlaybackControl;
class CQocToolTipCtrl;
class CQorFileListCtrl;
class CQorGroupListCtrl;
class CGSensorCtrl;
class CHtmlMapDlg;
class CMySliderControl;
class CPngCompassStatic;
class CPngStatic;
class CSpeedLabelStatic;
class CStatusBoardStatic;
class CVideoSlider;
class CVideoStatic;
class CVideoStaticBg;
class CVlcPlayer;
class IVideoPlayer;

// The child controls of the main window, by role (their control ids in the comments).
struct MainWindowControls {
    CVideoStatic* frontVideo = nullptr; // 1002: made once the window has been shown
    CVideoStatic* rearVideo = nullptr;  // 1011: likewise
    CVideoStaticBg* frontBg = nullptr;  // 1007
    CVideoStaticBg* rearBg = nullptr;   // 1009
    CGSensorCtrl* curve = nullptr;      // 1003
    CVideoSlider* slider = nullptr;     // 1008
    CMySliderControl* volume = nullptr; // 1019
    CPngStatic* gps = nullptr;          // 1010
    CPngStatic* logo = nullptr;         // 1050
    CPngStatic* spare = nullptr;        // 1064
    CPngCompassStatic* compass = nullptr;  // 1055
    CSpeedLabelStatic* speed = nullptr;    // 1056
    CStatusBoardStatic* board = nullptr;   // 1061
    CGdipButton* play = nullptr;     // 1015
    CGdipButton* stop = nullptr;     // 1016
    CGdipButton* slower = nullptr;   // 1018
    CGdipButton* faster = nullptr;   // 1017
    CGdipButton* open = nullptr;     // 1001
    CGdipButton* snapshot = nullptr; // 1006
    CGdipButton* saveAs = nullptr;   // 1005
    CGdipButton* del = nullptr;      // 1013
    CGdipButton* config = nullptr;   // 1014
    CGdipButton* loop = nullptr;     // 1021
    CGdipButton* rotate = nullptr;   // 1022
    CGdipButton* kml = nullptr;      // 1023
    CGdipButton* map = nullptr;      // 1024
    CGdipButton* gsensor = nullptr;  // 1025
    CGdipButton* unlock = nullptr;   // 1026
    CGdipButton* sound = nullptr;    // 1046
    CGdipButton* close = nullptr;    // 1045
    CGdipButton* maximise = nullptr; // 4
    CGdipButton* minimise = nullptr; // 1044
    CGdipButton* about = nullptr;    // 57670
    CGdipButton* small = nullptr;    // 1052
    CGdipButton* medium = nullptr;   // 1059
    CGdipButton* large = nullptr;    // 1060
    CQorGroupListCtrl* groupList = nullptr; // 1028
    CQorFileListCtrl* fileList = nullptr;   // 1027
    QWidget* mapPlaceholder = nullptr; // 1004, replaced by the map view
};

// The one window of the viewer: frameless and skinned, with the two video panes, the map, the
// telemetry widgets, the two lists and the command buttons. Geometry comes from the pure layout
// functions; playback from the playback logic; this class wires widgets to them.
class CQorDlg : public QWidget,
               public ILibraryOwner,
               private IPlaybackHost,
               private ITelemetryViews {
    Q_OBJECT
public:
    // Control ids of the buttons, as commands know them.
    enum ControlId {
        IDC_OPEN = 1001, IDC_SAVE = 1005, IDC_SNAP = 1006, IDC_DEL = 1013, IDC_CONF = 1014,
        IDC_PLAY = 1015, IDC_STOP = 1016, IDC_FAST = 1017, IDC_SLOW = 1018, IDC_LOOP = 1021,
        IDC_FLIP = 1022, IDC_KML = 1023, IDC_MAP = 1024, IDC_GSR = 1025, IDC_LOCK = 1026,
        IDC_MINIMISE = 1044, IDC_CLOSE = 1045, IDC_SOUND = 1046, IDC_SMALL = 1052,
        IDC_MEDIUM = 1059, IDC_LARGE = 1060, IDC_MAXIMISE = 4, IDC_ABOUT = 57670,
    };
    enum TimerId {
        TIMER_FULL_VIEW = 100, TIMER_MARQUEE = 102, TIMER_SEEK = 103, TIMER_DEFERRED_START = 105,
        TIMER_OPEN_GUARD = 106,
    };

    explicit CQorDlg(QWidget* parent = nullptr);
    ~CQorDlg() override;

    static QColor BackgroundColour();

    // Opens a folder or a file at start (the command line), once the video panes exist.
    void OpenAtStart(SourceKind kind, const std::string& path);
    // Stops and releases both players; the window object may then go. Called by the close
    // handling and by the destructor at the latest.
    void ReleasePlayers();

    // ILibraryOwner
    IStatusBoard* StatusBoard() override;
    bool ConfirmOverwrite(const std::string& path) override;

    const MainWindowControls& Controls() const { return c_; }
    CPlaybackControl& Playback() { return *playback_; }
    CQocToolTipCtrl& ToolTips() { return *toolTips_; }
    CClipLibrary& Library() { return library_; }
    CHtmlMapDlg* MapView() const { return mapView; }
    IVideoPlayer& FrontPlayer() const;
    IVideoPlayer& RearPlayer() const;
    bool VideoPanesReady() const { return c_.frontVideo != nullptr; }

    // Window state, as the layout and the window modes see it.
    int clientWidth = 0;
    int clientHeight = 0;
    bool maximized = false;
    bool fullView = false;
    bool wasMinimized = false;
    int restoreLeft = 0, restoreTop = 0, restoreWidth = 0, restoreHeight = 0;
    int rightPanelWidth = 240;
    int mapHeight = 240;
    int groupListHeight = 120;
    PixelRect mapSplitterRect, groupSplitterRect, panelSplitterRect;
    // The rectangles of the last layout.
    MainWindowLayout layout_;
    bool resizing = false;
    bool draggingMapSplitter = false;
    bool draggingGroupSplitter = false;
    bool draggingPanelSplitter = false;
    int fullViewVideo = 0;
    bool mapEnabled = true;
    bool gsensorEnabled = true;
    int mapOption = 0;

signals:
    // The native video panes exist and the players draw into them.
    void VideoPanesCreated();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // QorDlgControls.cpp
    void CreateControls();
    void LoadPictures();
    // QorDlgInit.cpp
    void OnInitDialog();
    void InitPlayers();
    void CreateMapView();
    void LoadMapPage();
    void PlaceWindowAtStart();
    void CreateVideoPanes();
    void RegisterToolTips();
    // QorDlgLayout.cpp
    void Layout(int width, int height);
    LayoutState CurrentLayoutState() const;
    void PlaceControls(const MainWindowLayout& layout);
    void ApplyWindowShape(int width, int height);
    // QorDlgModes.cpp
    PixelRect MonitorRect() const;
    void PlaceWindow(const PixelRect& r);
    void SetWindowSize(WindowSizeMode mode);
    void ToggleMaximize();
    void Minimize();
    void SaveRestoreRect();
    void ShowControls(bool show);
    int VideoUnderCursor() const;
    // fromPointer: a double-click chooses the video under the pointer; a key keeps the last
    // chosen video (the front one when none was chosen).
    void ToggleFullView(bool fromPointer);
    void EnterFullView();
    void LeaveFullView();
    CVideoStaticBg* ChosenBackground() const;
    CVideoStatic* Surface(VideoSurface surface) const;
    CVideoStaticBg* Background(VideoSurface surface) const;
    // QorDlgKeys.cpp
    bool HandleKey(QKeyEvent* event);
    // QorDlgMouse.cpp
    void StartMoveOrDrag(const QPoint& pos);
    void RepaintMapView();
    // QorDlgMessages.cpp
    void OnPrivateMessage(unsigned message, uintptr_t wParam, uint64_t generation);
    void OnTimer(int id);
    void OnCommand(int id);
    void ShowAbout();
    // QorDlgCommands.cpp
    void ToggleMap();
    void ToggleCurve();
    void ReloadMapPage();
    // QorDlgPlayback.cpp
    void OnPlaybackCommand(int id);
    // The list activations, UM_SEEK and UM_VOLUME_CHANGED; false for another message. (The
    // players' own messages go straight to the playback logic, from event().)
    bool OnPlayerMessage(unsigned message, uintptr_t wParam, uint64_t generation);
    void OnPlaybackTimer(int id);
    void ConnectSliders();
    // QorDlgFileCommands.cpp
    void OnFileCommand(int id);
    bool ReportEmptyList();
    void ReportNothingTicked();
    void StopAndHideVideos();
    void SaveChecked();
    int CheckedClipCount();
    void DeleteChecked();
    void UnlockChecked();
    void ExportKml();
    void RunConfiguration();
    void RedrawRouteAfterReload();
    // QorDlgLists.cpp
    void OnLanguageChanged();

    // IPlaybackHost (QorDlgPlaybackHost.cpp)
    void PostPlayerMessage(const PlayerMessage& message) override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void ShowSurface(VideoSurface surface) override;
    void HideSurface(VideoSurface surface) override;
    bool SurfaceWindow(VideoSurface surface, NativeWindow& window) override;
    void SetFrontBusy(bool busy) override;
    void FitVideos() override;
    void SetPositionSlider(int position) override;
    bool PositionSliderDragged() override;
    void SetPlayButton(bool altShown, bool greyed) override;
    void SetGpsInColour(bool inColour) override;
    bool CurveEnabled() override { return gsensorEnabled; }
    bool MapEnabled() override { return mapEnabled; }
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool ChooseMediaSource(MediaSourceChoice& choice) override;
    bool ChooseSnapshotFile(std::string& path) override;
    bool ConvertPngToJpeg(const std::string& pngPath, const std::string& jpegPath) override;
    // ITelemetryViews (QorDlgPlaybackHost.cpp): the play time to the slider, the GPS indicator,
    // the curve, the compass, the speed read-out and the map marker.
    void ShowTelemetry(const TelemetryAt& at) override;

    MainWindowControls c_;
    std::unique_ptr<CQocToolTipCtrl> toolTips_;
    std::unique_ptr<CPlaybackControl> playback_;
    CWindowTimers timers_{this};
    CClipLibrary library_;
    std::unique_ptr<CVlcPlayer> frontPlayer;
    std::unique_ptr<CVlcPlayer> rearPlayer;
    CHtmlMapDlg* mapView = nullptr;
    QString title;
    int titleSize = 24;
    QIcon icon;
    // Pointer state of a press on the window's own surface that may become a window move.
    QPoint pressPoint_;
    bool movePending_ = false;
    QPoint moveOrigin_;
    bool movingByHand_ = false;
    // The size the last layout ran for (the size handler lays out only when it changes).
    int laidOutWidth_ = 0;
    int laidOutHeight_ = 0;
    // A source to open once the video panes exist.
    std::optional<MediaSourceChoice> startSource_;
    bool videoWanted_ = true;
};
