// The main window's construction and start-up, in the order the window is brought up.
#include "app/QorDlg.h"

#include "playback/PlaybackControl.h"
#include "playback/PlayerArguments.h"
#include "map/HtmlMapDlg.h"
#include "map/MapTiles.h"
#include "playback/VlcPlayer.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/QocToolTipCtrl.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "window/WindowLayout.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>

namespace {

// What the players are built on when the window system cannot host libVLC's video: no library
// by that name exists, so both players stay not loaded and play nothing.
constexpr char kNoVideoLibrary[] = "velmor-no-video-without-x11";

bool VideoNeedsX11Warning()
{
    return QGuiApplication::platformName() != QLatin1String("xcb");
}

// The window composes itself with OpenGL once the map's web view is in it; a native child must
// then have an OpenGL surface as well, or each of its repaints fails to make the context current.
void MatchWindowSurface(QWidget* pane)
{
    QWindow* top = pane->window()->windowHandle();
    QWindow* own = pane->windowHandle();
    if (!top || !own || top->surfaceType() == own->surfaceType())
        return;
    own->destroy();
    own->setSurfaceType(top->surfaceType());
    own->create();
}

} // namespace

CQorDlg::CQorDlg(QWidget* parent)
    : QWidget(parent),
      title(QStringLiteral("              PC Viewer")),
      icon(QStringLiteral(":/png/128.png"))
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);

    videoWanted_ = !VideoNeedsX11Warning();
    if (!videoWanted_)
        std::fprintf(stderr, "velmor-viewer: video needs X11 (the xcb platform); playing none\n");
    const std::string libraryFile =
        videoWanted_ ? CVlcPlayer::DefaultLibraryFile() : std::string(kNoVideoLibrary);
    frontPlayer = std::make_unique<CVlcPlayer>(libraryFile, ExtraPlayerArguments());
    rearPlayer = std::make_unique<CVlcPlayer>(libraryFile, ExtraPlayerArguments());

    CreateControls();
    IPlaybackHost& host = *this;
    ITelemetryViews& views = *this;
    playback_ = std::make_unique<CPlaybackControl>(host, views, *frontPlayer, *rearPlayer,
                                                   library_, c_.curve);
    OnInitDialog();
}

CQorDlg::~CQorDlg()
{
    ReleasePlayers();
    library_.Release();
}

void CQorDlg::OnInitDialog()
{
    // The about box lives on the logo's context menu (there is no system menu on this window).
    setWindowIcon(icon);

    CAppSettings& settings = CAppSettings::Instance();
    mapEnabled = settings.ReadInt(SettingsKey::Ui, SettingsKey::MapEnable, 1) != 0;
    gsensorEnabled = settings.ReadInt(SettingsKey::Ui, SettingsKey::GSensorEnable, 1) != 0;
    mapOption = settings.ReadMapOption();
    if (!gsensorEnabled)
        c_.curve->hide();

    InitPlayers();

    c_.slider->setRange(0, 1000);
    c_.volume->setRange(0, 100);
    c_.volume->setValue(100);

    CreateMapView();
    LoadPictures();

    c_.rotate->setEnabled(false);
    c_.rotate->hide();
    c_.gps->inColour = false;
    c_.logo->inColour = true;
    c_.spare->setEnabled(false);

    c_.compass->resize(32, 32);
    for (unsigned id = 167; id <= 174; ++id)
        c_.compass->AddFrame(id);
    c_.compass->SetFrame(0);

    c_.frontBg->show();
    c_.rearBg->show();
    c_.speed->SetSpeed(true, 0);

    // The taskbar shows the product's name; the painted title keeps its leading blanks.
    setWindowTitle(QStringLiteral("Velmor PC Viewer"));
    PlaceWindowAtStart();
    Layout(width(), height());

    c_.board->barBitmapId = 189;
    c_.board->update();

    toolTips_ = std::make_unique<CQocToolTipCtrl>(this);
    toolTips_->Setup(this);
    RegisterToolTips();
    c_.groupList->InsertColumns();
    c_.fileList->InsertColumns();

    library_.Attach(c_.groupList, c_.fileList, c_.curve, mapView, this);
    ConnectSliders();
    playback_->Initialize();
}

// Every tool once, with the labels of the current language.
void CQorDlg::RegisterToolTips()
{
    toolTips_->RegisterTools([this](int id) -> QWidget* {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->property("controlId").toInt() == id)
                return child;
        }
        return nullptr;
    });
}

// Rates and the load warnings; the players get their windows once the native panes exist.
void CQorDlg::InitPlayers()
{
    const std::string text = LoadAppString(133);
    const std::string caption = LoadAppString(131);
    for (CVlcPlayer* player : {frontPlayer.get(), rearPlayer.get()}) {
        if (player->IsLoaded())
            player->SetRate(1.0f);
        else if (videoWanted_)
            ShowMessage(text, caption);
    }
}

void CQorDlg::CreateMapView()
{
    mapView = new CHtmlMapDlg(this);
    if (!mapView->CreateInPlaceholder(this)) {
        delete mapView;
        mapView = nullptr;
        return;
    }
    // A map switched off in an earlier run stays off.
    mapView->setVisible(mapEnabled);
    mapView->setEnabled(mapEnabled);
    mapView->SetMapOption(mapOption);
    LoadMapPage();
}

// The settings the pages read are handed over before every load, so that a change of them in
// Qor.ini takes effect at the next reload.
void CQorDlg::LoadMapPage()
{
    if (!mapView)
        return;
    const CAppSettings& settings = CAppSettings::Instance();
    mapView->SetMapKey(settings.ReadString(SettingsKey::Ui, "MAP_KEY"));
    mapView->SetTileTemplates(settings.ReadString(SettingsKey::Ui, "MAP_TILES", kDefaultMapTiles),
                              settings.ReadString(SettingsKey::Ui, "MAP_TILES_CN",
                                                  kDefaultChinaMapTiles));
    mapView->LoadFromResource(CHtmlMapDlg::PageForMapOption(mapOption));
}

// The template's rectangle fitted onto the primary screen, then the saved rectangle fitted into
// its work area.
void CQorDlg::PlaceWindowAtStart()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    const QSize full = screen ? screen->size() : QSize(1920, 1080);
    const PixelRect fitted = FitOntoScreen({0, 0, 930, 673}, full.width(), full.height());
    setGeometry(fitted.left, fitted.top, fitted.Width(), fitted.Height());

    const WindowRect work{available.left(), available.top(), available.right() + 1,
                          available.bottom() + 1};
    const WindowRect saved = CAppSettings::Instance().ReadWindowRect(work);
    setGeometry(saved.left, saved.top, saved.Width(), saved.Height());
}

// The native video panes, once the window has been shown: a native child that exists before
// the first show leaves the map's web view blank. The players draw into them from now on.
void CQorDlg::CreateVideoPanes()
{
    if (c_.frontVideo)
        return;
    c_.frontVideo = new CVideoStatic(this);
    c_.rearVideo = new CVideoStatic(this);
    c_.frontVideo->setProperty("controlId", 1002);
    c_.rearVideo->setProperty("controlId", 1011);
    // Fitted before the native windows are made again, so that they are made at their places.
    FitVideos();
    for (CVideoStatic* pane : {c_.frontVideo, c_.rearVideo}) {
        MatchWindowSurface(pane);
        pane->stackUnder(c_.slider);
        pane->hide();
    }
    library_.SetProgressView(c_.frontVideo);
    if (videoWanted_) {
        frontPlayer->SetWindow(c_.frontVideo->winId());
        rearPlayer->SetWindow(c_.rearVideo->winId());
    }
    emit VideoPanesCreated();
}
