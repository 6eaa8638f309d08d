// The window's side of playback: commands, sent and posted messages and timer ticks go to the
// playback logic.
#include "app/QorDlg.h"
#include "app/MessageBoxes.h"

#include "playback/PlaybackControl.h"
#include "playback/VlcPlayer.h"
#include "playback/MessageNumbers.h"
#include "playback/RecentSources.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/RecentSourcesMenu.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/RecordingBar.h"
#include "widgets/RecordingFiguresPanel.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/VideoSlider.h"

#include <QApplication>
#include <QTimer>

// The playback commands do nothing once the players have been released.
void CQorDlg::RegisterPlaybackCommands()
{
    const auto add = [this](int id, std::function<void(CPlaybackControl&)> run) {
        commands_.Add(id, [this, run = std::move(run)] {
            if (playback_)
                run(*playback_);
        });
    };
    add(IDC_OPEN, [](CPlaybackControl& p) { p.OpenSource(); });
    add(IDC_SNAP, [](CPlaybackControl& p) { p.Snapshot(); });
    add(IDC_PLAY, [](CPlaybackControl& p) { p.TogglePlay(); });
    add(IDC_STOP, [](CPlaybackControl& p) { p.StopPlayback(); });
    add(IDC_FAST, [](CPlaybackControl& p) { p.Faster(); });
    add(IDC_SLOW, [](CPlaybackControl& p) { p.Slower(); });
    add(IDC_LOOP, [](CPlaybackControl& p) { p.ToggleAutoPlayNext(); });
    // The sound button has flipped its picture by the time its click arrives.
    add(IDC_SOUND, [this](CPlaybackControl& p) { p.ToggleMute(c_.sound->AltShown()); });
}

// Returns false for a message the playback logic does not take.
bool CQorDlg::OnPlayerMessage(unsigned message, uintptr_t wParam, uint64_t)
{
    if (!playback_)
        return false;
    const int row = static_cast<int>(static_cast<intptr_t>(wParam));
    const bool activation = message == UM_GROUP_ACTIVATE || message == UM_FILE_ACTIVATE;
    if (activation && work_.RefuseWhileBusy())
        return true;
    switch (message) {
    case UM_GROUP_ACTIVATE:
        playback_->OnGroupActivate(row);
        return true;
    case UM_FILE_ACTIVATE:
        playback_->OnFileActivate(row);
        return true;
    case UM_SEEK:
        playback_->OnSeek(c_.slider->sliderPosition(), true);
        return true;
    case UM_VOLUME_CHANGED:
        playback_->SetVolumeFromSlider(c_.volume->sliderPosition());
        return true;
    default:
        return false;
    }
}

void CQorDlg::OnPlaybackTimer(int id)
{
    if (playback_)
        playback_->OnTimer(id);
}

// The slider's keyboard and wheel moves seek too: the new position is sliderPosition(), while
// value() still holds the old one.
void CQorDlg::ConnectSliders()
{
    connect(c_.slider, &QAbstractSlider::actionTriggered, this, [this] {
        if (playback_)
            playback_->OnSeek(c_.slider->sliderPosition(), false);
    });
    c_.recordingBar->SetSeekHandler([this](double offsetSeconds) {
        if (playback_)
            playback_->SeekRecording(offsetSeconds);
    });
    c_.recordingBar->SetMenuHandler([this](const QPoint& global, double offsetSeconds) {
        ShowRecordingBarMenu(global, offsetSeconds);
    });
    connect(c_.volume, &QAbstractSlider::actionTriggered, this, [this] {
        if (playback_)
            playback_->SetVolumeFromSlider(c_.volume->sliderPosition());
    });
}

void CQorDlg::OpenAtStart(SourceKind kind, const std::string& path)
{
    if (!VideoPanesReady()) {
        startSource_ = MediaSourceChoice{kind, path};
        return;
    }
    if (playback_)
        playback_->OpenSource(MediaSourceChoice{kind, path});
}

void CQorDlg::OpenHandedOver(const std::optional<SourceKind>& kind, const std::string& path)
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (!kind)
        return;
    handedOver_ = MediaSourceChoice{*kind, path};
    OpenHandedOverWhenFree();
}

// A source handed over while another one loads or starts (the load lets events through), or
// while a box or dialog waits for the user, opens once that is over; the later of two waiting
// ones wins.
void CQorDlg::OpenHandedOverWhenFree()
{
    if (!handedOver_ || !playback_)
        return;
    if (playback_->OpenPending() || work_.Running() || QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &CQorDlg::OpenHandedOverWhenFree);
        return;
    }
    const MediaSourceChoice source = *handedOver_;
    handedOver_.reset();
    if (!work_.RefuseWhileBusy())
        OpenAtStart(source.kind, source.path);
}

void CQorDlg::ShowRecentSources(const QPoint& globalPos)
{
    CRecentSourcesMenu menu(CRecentSources(CAppSettings::Instance()).List(), this);
    const std::optional<MediaSourceChoice> chosen = menu.Choose(globalPos);
    if (!chosen || !playback_ || work_.RefuseWhileBusy() || ForgetGoneSource(*chosen))
        return;
    playback_->OpenSource(*chosen);
}

bool CQorDlg::ForgetGoneSource(const MediaSourceChoice& source)
{
    if (SourceExists(source))
        return false;
    CRecentSources(CAppSettings::Instance()).Remove(source);
    ShowMessage(SubstituteText(LoadAppString(400), source.path), LoadAppString(131));
    return true;
}

void CQorDlg::ApplyRouteStyle()
{
    const bool bySpeed =
        CAppSettings::Instance().ReadInt(SettingsKey::Ui, SettingsKey::RouteBySpeed, 1) != 0;
    library_.SetRouteStyle(bySpeed ? RouteColour::BySpeed : RouteColour::Single,
                           c_.speed->UnitKmh() ? "km/h" : "mph");
    c_.groupList->SetUnitKmh(c_.speed->UnitKmh());
    c_.figures->SetUnitKmh(c_.speed->UnitKmh());
}

// A loaded page starts empty: the current recording's route, the part driven up to the play
// time and the marker at it are drawn again, playing or paused.
void CQorDlg::RedrawMapAfterLoad()
{
    library_.RedrawMap(players_.Released() ? -1 : players_.Front().GetTime());
    if (events_)
        events_->RedrawMap();
}
