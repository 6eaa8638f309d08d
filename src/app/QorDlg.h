#pragma once

#include "app/CommandTable.h"
#include "app/FiguresWork.h"
#include "app/FileCommands.h"
#include "app/MainWindowControls.h"
#include "app/MapPane.h"
#include "app/PaneZoom.h"
#include "app/VideoExport.h"
#include "app/VideoPanes.h"
#include "app/WindowEvents.h"
#include "app/WindowPlayers.h"
#include "app/WindowFrame.h"
#include "app/WindowTimers.h"
#include "library/ClipLibrary.h"
#include "playback/PlaybackHost.h"
#include "window/PixelGeometry.h"
#include "window/WindowLayout.h"
#include "window/SurfaceMouse.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

class CPlaybackControl;
class CQocToolTipCtrl;
class CHtmlMapDlg;
class IVideoPlayer;

// The one window of the viewer: frameless and skinned, with the two video panes, the map, the
// telemetry widgets, the two lists and the command buttons. A composition: the frame (sizes,
// maximise, minimise, full view, move), the video panes, the players, the map pane, the command
// table and the file commands each do one job; this class routes Qt's events to them and wires
// the widgets to the pure layout and to the playback logic.
class CQorDlg : public QWidget,
               public ILibraryOwner,
               private IPlaybackHost,
               private ITelemetryViews {
    Q_OBJECT
public:
    explicit CQorDlg(QWidget* parent = nullptr);
    ~CQorDlg() override;

    static QColor BackgroundColour();

    // Opens a folder or a file at start (the command line), once the video panes exist.
    void OpenAtStart(SourceKind kind, const std::string& path);
    // A later start of the viewer handed over a source (or none): the window comes to the front
    // and opens it as a drop would.
    void OpenHandedOver(const std::optional<SourceKind>& kind, const std::string& path);
    // Stops and releases both players; the window object may then go. Called by the close
    // handling (after the window has left the user's sight, before it is hidden) and by the
    // destructor at the latest.
    void ReleasePlayers();

    // ILibraryOwner
    IStatusBoard* StatusBoard() override;
    bool ConfirmOverwrite(const std::string& path) override;
    void ListsFilled() override;

    const MainWindowControls& Controls() const { return c_; }
    bool VideoZoomed(VideoSurface surface) const { return zoom_.Zoomed(surface); }
    bool VideosSwapped() const { return wishes_.videosSwapped; }
    CPlaybackControl& Playback() { return *playback_; }
    CQocToolTipCtrl& ToolTips() { return *toolTips_; }
    CClipLibrary& Library() { return library_; }
    CHtmlMapDlg* MapView() const { return map_.View(); }
    // The events found in the listed clips and marked on the views.
    const CWindowEvents& Events() const { return *events_; }
    IVideoPlayer& FrontPlayer() const;
    IVideoPlayer& RearPlayer() const;
    bool VideoPanesReady() const { return panes_.Ready(); }
    bool PlayersReleased() const { return players_.Released(); }
    // True while a load, copy, delete or unlock runs on the background thread (opening, the list
    // activations and the file commands are refused then).
    bool FileWorkRunning() const { return work_.Running(); }
    // True while the recordings' figures are worked out on their own thread.
    bool FiguresWorkRunning() const { return figuresWork_.Running(); }
    // True while a video export runs on its own thread.
    bool ExportRunning() const { return videoExport_.Running(); }

    // The frame modes and the panel switches, as the layout sees them.
    bool Maximized() const { return frame_.Modes().Maximized(); }
    bool InFullView() const { return frame_.Modes().InFullView(); }
    std::optional<VideoSurface> FullViewVideo() const { return frame_.Modes().FullViewVideo(); }
    bool MapEnabled() override { return wishes_.mapEnabled; }

signals:
    // The native video panes exist and the players draw into them.
    void VideoPanesCreated();
    // The window has begun to close.
    void Closing();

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
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Raises the full view once the window system has placed it; the playback logic's timers
    // use other ids.
    static constexpr int kFullViewTimer = 100;

    // QorDlgInit.cpp
    void OnInitDialog();
    void CreateVideoPanes();
    void RegisterToolTips();
    // QorDlgLayout.cpp
    void Layout();
    LayoutState CurrentLayoutState() const;
    // QorDlgModes.cpp
    void ToggleMaximize();
    void ShowControls(bool show);
    // fromPointer: a double-click chooses the video under the pointer; a key keeps the last
    // chosen video.
    void ToggleFullView(bool fromPointer);
    void SwitchFullView(const FullViewSwitch& step);
    // QorDlgKeys.cpp
    bool HandleKey(QKeyEvent* event);
    // N and P: plays from before the next or previous event of the shown recording.
    void JumpToEvent(bool forward);
    // QorDlgExport.cpp: the in and out points on the recording bar and the video export.
    void SetStretchMark(bool in, double offsetSeconds);
    void ShowRecordingBarMenu(const QPoint& global, double offsetSeconds);
    void ExportMarkedStretch();
    // "Export this event": 10 s either side of the event at eventSeconds of the recording.
    void ExportEvent(double eventSeconds);
    // QorDlgMouse.cpp
    void DragSplitter(const QPoint& pos);
    void RepaintMapView();
    // The context menu of a video: its zoom reset, the videos' places swapped.
    void ShowVideoMenu(VideoSurface surface, const QPoint& globalPos);
    bool FilterPaneMouse(QObject* watched, QEvent* event);
    void SwapVideos();
    // QorDlgMessages.cpp
    void OnPrivateMessage(unsigned message, uintptr_t wParam, uint64_t generation);
    void OnTimer(int id);
    // QorDlgCommands.cpp
    void RegisterCommands();
    void OnCommand(int id);
    void ShowAbout();
    void ToggleMap();
    void ToggleCurve();
    // The map page again; the current clip's route and marker are drawn again once it has
    // loaded.
    void ReloadMapPage(int option);
    void RunConfiguration();
    void OnLanguageChanged();
    // QorDlgPlayback.cpp
    void RegisterPlaybackCommands();
    // The open button's context menu: the recent sources.
    void ShowRecentSources(const QPoint& globalPos);
    void OpenHandedOverWhenFree();
    // True (after telling the user and taking it off the list) when a recent source has gone.
    bool ForgetGoneSource(const MediaSourceChoice& source);
    // The list activations, UM_SEEK and UM_VOLUME_CHANGED; false for another message. (The
    // players' own messages go straight to the playback logic, from event().)
    bool OnPlayerMessage(unsigned message, uintptr_t wParam, uint64_t generation);
    void OnPlaybackTimer(int id);
    void ConnectSliders();
    void RedrawMapAfterLoad();
    // The route's colours (setting UI/ROUTE_BY_SPEED) and its legend's unit (the read-out's).
    void ApplyRouteStyle();

    // IPlaybackHost (QorDlgPlaybackHost.cpp; FitVideos in QorDlgLayout.cpp)
    void PostPlayerMessage(const PlayerMessage& message) override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void ShowSurface(VideoSurface surface) override;
    void HideSurface(VideoSurface surface) override;
    bool SurfaceWindow(VideoSurface surface, NativeWindow& window) override;
    void SetFrontBusy(bool busy) override;
    void ScanTree(const std::string& root, std::function<void(SourceScan)> done) override;
    void ShowFilesSeen(int filesSeen);
    void FitVideos() override;
    void ResetZoom() override { zoom_.ResetAll(); }
    void SetPositionSlider(int position) override;
    bool PositionSliderDragged() override;
    void SetPlayButton(bool altShown, bool greyed) override;
    void SetGpsInColour(bool inColour) override;
    bool CurveEnabled() override { return wishes_.gsensorEnabled; }
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool ChooseMediaSource(MediaSourceChoice& choice) override;
    void SourceOpened(const MediaSourceChoice& source) override;
    bool ChooseSnapshotFile(std::string& path) override;
    bool ConvertPngToJpeg(const std::string& pngPath, const std::string& jpegPath) override;
    // ITelemetryViews (QorDlgPlaybackHost.cpp): the play time to the slider, the GPS indicator,
    // the curve, the compass, the speed read-out and the map marker.
    void ShowTelemetry(const TelemetryAt& at) override;

    MainWindowControls c_;
    std::unique_ptr<CQocToolTipCtrl> toolTips_;
    std::unique_ptr<CPlaybackControl> playback_;
    std::unique_ptr<CWindowEvents> events_;
    CWindowTimers timers_{this};
    CClipLibrary library_;
    // Declared after the library it hands results to: its thread is joined first.
    CFiguresWork figuresWork_{library_};
    CWindowPlayers players_;
    CMapPane map_;
    CVideoPanes panes_;
    CPaneZoom zoom_{panes_, players_};
    CCommandTable commands_;
    CLongWork work_{*this, [this] { HideSurface(VideoSurface::Front); }};
    CFileCommands fileCommands_;
    CVideoExport videoExport_{*this, library_};
    CWindowFrame frame_{*this};
    // The user's panel switches and splitter places; the layout fills in the rest.
    LayoutState wishes_;
    // The rectangles of the last layout.
    MainWindowLayout layout_;
    // The size the last resize laid out for (a resize lays out only when the size changed).
    QSize laidOutSize_;
    // The grip or splitter being dragged, else none.
    SurfaceHit dragged_ = SurfaceHit::None;
    // A source to open once the video panes exist.
    std::optional<MediaSourceChoice> startSource_;
    // A source handed over by a later start, to open once the current open is over.
    std::optional<MediaSourceChoice> handedOver_;
    // A close has taken the window out of sight; the players stop before it is hidden.
    bool leaving_ = false;
};
