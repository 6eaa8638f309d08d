// The window's side of playback: commands, sent and posted messages and timer ticks go to the
// playback logic.
#include "app/QorDlg.h"

#include "playback/PlaybackControl.h"
#include "playback/VlcPlayer.h"
#include "playback/MessageNumbers.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/VideoSlider.h"

void CQorDlg::OnPlaybackCommand(int id)
{
    if (!playback_)
        return;
    switch (id) {
    case IDC_OPEN:
        playback_->OpenSource();
        break;
    case IDC_SNAP:
        playback_->Snapshot();
        break;
    case IDC_PLAY:
        playback_->TogglePlay();
        break;
    case IDC_STOP:
        playback_->StopPlayback();
        break;
    case IDC_FAST:
        playback_->Faster();
        break;
    case IDC_SLOW:
        playback_->Slower();
        break;
    case IDC_LOOP:
        playback_->ToggleAutoPlayNext();
        break;
    case IDC_SOUND:
        playback_->ToggleMute(c_.sound->altShown);
        break;
    default:
        OnFileCommand(id);
        break;
    }
}

// Returns false for a message the playback logic does not take.
bool CQorDlg::OnPlayerMessage(unsigned message, uintptr_t wParam, uint64_t)
{
    if (!playback_)
        return false;
    const int row = static_cast<int>(static_cast<intptr_t>(wParam));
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

// A reloaded page starts empty: the current clip's route, and the part driven up to the play
// time, are drawn again (the statements wait for the page to load).
void CQorDlg::RedrawRouteAfterReload()
{
    const int clip = library_.CurrentClip();
    if (clip < 0 || static_cast<size_t>(clip) >= library_.Clips().size())
        return;
    library_.SelectClip(clip);
    const std::int64_t time = frontPlayer ? frontPlayer->GetTime() : -1;
    if (time > 0)
        library_.RedrawDrivenPath(static_cast<uint32_t>(time));
}
