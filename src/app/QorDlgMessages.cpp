// The main window's dispatch: private messages, timers, the first show, the library owner's parts,
// the players' release and closing.
#include "app/QorDlg.h"

#include "app/MessageBoxes.h"
#include "playback/MessageNumbers.h"
#include "playback/PlaybackControl.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoStatic.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

bool CQorDlg::event(QEvent* event)
{
    if (event->type() == CPrivateMessageEvent::Type()) {
        const auto* message = static_cast<CPrivateMessageEvent*>(event);
        // A player's message goes to the playback logic as the typed value it was posted as.
        if (const std::optional<PlayerMessage> player =
                PlayerMessageOf(message->Message(), message->WParam(), message->Generation())) {
            if (playback_)
                playback_->OnPlayerMessage(*player);
        } else {
            OnPrivateMessage(message->Message(), message->WParam(), message->Generation());
        }
        return true;
    }
    return QWidget::event(event);
}

void CQorDlg::timerEvent(QTimerEvent* event)
{
    const int id = timers_.IdOf(event->timerId());
    if (id)
        OnTimer(id);
    else
        QWidget::timerEvent(event);
}

// The first show makes the native video panes (the window has composed itself with OpenGL since
// before that show, so the map's web view may come later) and opens a source named on the
// command line; the map's web view is made after that, so that the engine's start does not hold
// up the first picture.
void CQorDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (VideoPanesReady())
        return;
    QTimer::singleShot(0, this, [this] {
        CreateVideoPanes();
        if (startSource_) {
            const MediaSourceChoice start = *startSource_;
            startSource_.reset();
            OpenAtStart(start.kind, start.path);
        }
        QTimer::singleShot(0, this, [this] {
            if (!players_.Released())
                map_.StartWebView();
        });
    });
}

void CQorDlg::OnPrivateMessage(unsigned message, uintptr_t wParam, uint64_t generation)
{
    switch (message) {
    case UM_VIDEO_DBLCLK:
        ToggleFullView(true);
        break;
    case UM_LANGUAGE_CHANGED:
        OnLanguageChanged();
        break;
    case UM_MAP_PROVIDER_CHANGED:
        ApplyRouteStyle();
        ReloadMapPage(CAppSettings::Instance().ReadMapOption());
        break;
    default:
        OnPlayerMessage(message, wParam, generation);
        break;
    }
}

void CQorDlg::OnTimer(int id)
{
    if (id == kFullViewTimer) {
        timers_.KillTimer(kFullViewTimer);
        raise();
        activateWindow();
        return;
    }
    OnPlaybackTimer(id);
}

IStatusBoard* CQorDlg::StatusBoard()
{
    return c_.board;
}

bool CQorDlg::ConfirmOverwrite(const std::string& path)
{
    return AskPlainQuestion(this, SubstitutePath(LoadAppString(141), path), LoadAppString(140));
}

// What the lists hold is worked out again in the background: the recordings' figures and the
// events.
void CQorDlg::ListsFilled()
{
    figuresWork_.Restart();
    if (events_)
        events_->ListsFilled();
}

IVideoPlayer& CQorDlg::FrontPlayer() const
{
    return players_.Front();
}

IVideoPlayer& CQorDlg::RearPlayer() const
{
    return players_.Rear();
}

void CQorDlg::ReleasePlayers()
{
    // A load's end would go to the playback logic, which goes here.
    work_.Abandon();
    timers_.KillTimer(CPlaybackControl::kMarqueeTimer);
    // A stop posts its Stopped event at once, from the stopping thread, to this window: the
    // window must still exist. Released players raise no more events; then the playback logic,
    // which holds them, goes.
    players_.StopAndRelease();
    playback_.reset();
}

// The window leaves the user's sight at once, but stays mapped until both players have stopped
// (one after the other, while the window object exists): unmapping it, or stopping both at once,
// with their video outputs still drawing crashed now and then inside the software GL driver. The
// first close takes the window out of sight and is refused; the stops follow on the next turn of
// the event loop, then a second close hides the window for good. Without players (or once they
// are released) the close is taken at once.
void CQorDlg::closeEvent(QCloseEvent* event)
{
    if (leaving_) {
        event->setAccepted(players_.Released());
        return;
    }
    emit Closing();
    work_.Abandon();
    videoExport_.Abandon();
    const QRect frame = geometry();
    CAppSettings::Instance().WriteWindowRect(
        {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()});
    if (players_.Released() || !players_.Front().IsLoaded()) {
        ReleasePlayers();
        event->accept();
        return;
    }
    leaving_ = true;
    event->ignore();
    frame_.LeaveSight();
    QTimer::singleShot(0, this, [this] {
        ReleasePlayers();
        close();
    });
}
