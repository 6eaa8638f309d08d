// The window's side of playback: commands, sent and posted messages and timer ticks go to the
// playback logic.
#include "app/QorDlg.h"

#include "playback/PlaybackControl.h"
#include "playback/VlcPlayer.h"
#include "playback/MessageNumbers.h"
#include "settings/AppSettings.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/RecordingBar.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/VideoSlider.h"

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
    if (activation && fileCommands_.RefuseWhileBusy())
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

void CQorDlg::ApplyRouteStyle()
{
    const bool bySpeed =
        CAppSettings::Instance().ReadInt(SettingsKey::Ui, SettingsKey::RouteBySpeed, 1) != 0;
    library_.SetRouteStyle(bySpeed ? RouteColour::BySpeed : RouteColour::Single,
                           c_.speed->UnitKmh() ? "km/h" : "mph");
    c_.groupList->SetUnitKmh(c_.speed->UnitKmh());
}

// A loaded page starts empty: the current recording's route, the part driven up to the play
// time and the marker at it are drawn again, playing or paused.
void CQorDlg::RedrawMapAfterLoad()
{
    library_.RedrawMap(players_.Released() ? -1 : players_.Front().GetTime());
}
