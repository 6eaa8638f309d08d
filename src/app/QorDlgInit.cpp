// The main window's construction and start-up, in the order the window is brought up.
#include "app/QorDlg.h"
#include "app/RouteSaving.h"

#include "app/ControlAccess.h"
#include "playback/PlaybackControl.h"
#include "map/HtmlMapDlg.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/QocToolTipCtrl.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "ui/QtTranslations.h"
#include "window/WindowLayout.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/RecordingBar.h"
#include "widgets/RecordingFiguresPanel.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// libVLC's video needs X11 (the xcb platform); elsewhere the window plays none.
bool VideoWanted()
{
    const bool wanted = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!wanted)
        std::fprintf(stderr, "velmor-viewer: video needs X11 (the xcb platform); playing none\n");
    return wanted;
}

} // namespace

CQorDlg::CQorDlg(QWidget* parent)
    : QWidget(parent),
      players_(VideoWanted()),
      panes_(c_),
      fileCommands_(*this, library_, playback_, work_, [this] {
          HideSurface(VideoSurface::Front);
          HideSurface(VideoSurface::Rear);
      })
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    CVideoPanes::PrepareWindowSurface(*this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);

    c_ = CreateMainWindowControls(*this, [this](int id) { OnCommand(id); });
    // The window's keys keep their meaning whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
    ChainTabOrder(c_);
    IPlaybackHost& host = *this;
    ITelemetryViews& views = *this;
    playback_ = std::make_unique<CPlaybackControl>(host, views, players_.Front(), players_.Rear(),
                                                   library_, c_.curve);
    playback_->SetMediaProbe(&players_.Probe());
    RegisterCommands();
    OnInitDialog();
}

CQorDlg::~CQorDlg()
{
    ReleasePlayers();
    events_.reset();
    library_.Release();
}

void CQorDlg::OnInitDialog()
{
    // The about box lives on the logo's context menu (there is no system menu on this window).
    setWindowIcon(QIcon(QStringLiteral(":/png/128.png")));

    CAppSettings& settings = CAppSettings::Instance();
    InstallQtTranslations(settings.LanguageIndex());
    wishes_.mapEnabled = settings.ReadInt(SettingsKey::Ui, SettingsKey::MapEnable, 1) != 0;
    wishes_.gsensorEnabled = settings.ReadInt(SettingsKey::Ui, SettingsKey::GSensorEnable, 1) != 0;
    wishes_.videosSwapped = settings.ReadInt(SettingsKey::Ui, SettingsKey::SwapVideos, 0) != 0;
    if (!wishes_.gsensorEnabled)
        c_.curve->hide();

    // The players get their windows once the native panes exist.
    players_.Prepare([this] { ShowMessage(LoadAppString(133), LoadAppString(131)); });

    c_.slider->setRange(0, 1000);
    c_.volume->setRange(0, 100);
    c_.volume->setValue(100);

    map_.Create(*this, wishes_.mapEnabled, settings.ReadMapOption(), BackgroundColour(),
                [this] { RedrawMapAfterLoad(); });
    LoadControlPictures(c_);

    c_.rotate->setEnabled(false);
    c_.rotate->hide();
    c_.gps->SetInColour(false);
    c_.logo->SetInColour(true);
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
    frame_.PlaceAtStart();
    Layout();

    c_.board->SetBarBitmap(189);
    c_.board->update();

    toolTips_ = std::make_unique<CQocToolTipCtrl>(this);
    toolTips_->Setup(this);
    RegisterToolTips();
    c_.groupList->InsertColumns();
    c_.fileList->InsertColumns();

    library_.Attach(c_.groupList, c_.fileList, c_.curve, map_.View(), this);
    library_.SetFiguresView(c_.figures);
    events_ = std::make_unique<CWindowEvents>(
        library_, EventViews{c_.recordingBar, c_.slider, c_.curve, c_.groupList, map_.View()});
    c_.groupList->SetRouteSaver(
        [this](int group, RouteFormat format) { SaveRecordingRoute(*this, library_, group, format); });
    ApplyRouteStyle();
    library_.SetClock(CAppSettings::Instance().ReadClockOffset());
    ConnectSliders();
    playback_->Initialize();
    playback_->SetRearMirrored(settings.ReadInt(SettingsKey::Ui, SettingsKey::MirrorRear, 0) != 0);
}

// Every tool once, with the labels of the current language; the same labels name the controls
// for a screen reader.
void CQorDlg::RegisterToolTips()
{
    NameControls(*this);
    toolTips_->RegisterTools([this](int id) -> QWidget* {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->property("controlId").toInt() == id)
                return child;
        }
        return nullptr;
    });
}

// The native video panes, once the window has been shown with its OpenGL surface: a native child
// that exists before the first show leaves the map's web view blank. The players draw into them
// from now on.
void CQorDlg::CreateVideoPanes()
{
    if (!panes_.Create(*this))
        return;
    // Fitted before the native windows are made again, so that they are made at their places.
    FitVideos();
    panes_.MakeNative(c_.slider);
    // A drag on a zoomed picture reaches the zoom through the window's event filter.
    c_.frontVideo->installEventFilter(this);
    c_.rearVideo->installEventFilter(this);
    library_.SetProgressView(c_.frontVideo);
    players_.Attach(c_.frontVideo->winId(), c_.rearVideo->winId());
    emit VideoPanesCreated();
}
