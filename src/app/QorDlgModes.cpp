// Window modes: the three sizes, maximise, minimise and the full view of one video. The frame
// modes decide; here the decisions are carried out on the window, its controls and players.
#include "app/QorDlg.h"

#include "playback/VlcPlayer.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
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

#include <QCursor>
#include <QScreen>

namespace {

PixelRect ToPixelRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

VideoSurface Other(VideoSurface surface)
{
    return surface == VideoSurface::Front ? VideoSurface::Rear : VideoSurface::Front;
}

} // namespace

// The full rectangle of the monitor that holds the window.
PixelRect CQorDlg::MonitorRect() const
{
    const QScreen* monitor = screen();
    return ToPixelRect(monitor ? monitor->geometry() : QRect(0, 0, 1920, 1080));
}

PixelRect CQorDlg::FrameRect() const
{
    return ToPixelRect(geometry());
}

void CQorDlg::PlaceWindow(const PixelRect& r)
{
    setGeometry(r.left, r.top, r.Width(), r.Height());
    raise();
    show();
}

void CQorDlg::SetWindowSize(WindowSizeMode mode)
{
    PlaceWindow(WindowSizeRect(mode, MonitorRect()));
    modes_.SizeChosen();
}

void CQorDlg::ToggleMaximize()
{
    PlaceWindow(modes_.ToggleMaximize(FrameRect(), MonitorRect()));
    RepaintMapView();
}

void CQorDlg::Minimize()
{
    modes_.Minimized();
    showMinimized();
}

// The controls hidden in the full view and shown again when it ends.
void CQorDlg::ShowControls(bool show)
{
    if (c_.curve)
        c_.curve->setVisible(show && wishes_.gsensorEnabled);
    QWidget* const controls[] = {
        c_.play, c_.stop, c_.slower, c_.faster, c_.config, c_.del, c_.saveAs, c_.snapshot,
        c_.open, c_.loop, c_.rotate, c_.kml, c_.map, c_.gsensor, c_.unlock, c_.slider,
        c_.volume, c_.gps, c_.close, c_.maximise, c_.minimise, c_.about, c_.sound,
        c_.groupList, c_.fileList, c_.compass, c_.speed, c_.small, c_.medium, c_.large};
    for (QWidget* control : controls) {
        if (control)
            control->setVisible(show);
    }
    c_.board->hide();
    if (show && wishes_.mapEnabled)
        map_.Show();
    else
        map_.Park();
    const VideoSurface other = Other(modes_.FullViewVideo().value_or(VideoSurface::Front));
    if (CVideoStatic* pane = panes_.Surface(other))
        pane->setVisible(show);
    panes_.Background(other)->setVisible(show);
}

// A double-click on a video or a key: that video fills the monitor, or the full view ends. The
// players that run are paused around the switch, so that libVLC never draws into a moving
// window.
void CQorDlg::ToggleFullView(bool fromPointer)
{
    IVideoPlayer* players[] = {frontPlayer_.get(), rearPlayer_.get()};
    std::array<PlayerRun, 2> runs;
    for (int i = 0; i < 2; ++i)
        runs[i] = {players[i] && players[i]->IsLoaded(), players[i] && players[i]->IsPaused()};
    const FullViewSwitch step =
        modes_.ToggleFullView(fromPointer ? panes_.Under(mapFromGlobal(QCursor::pos()))
                                          : std::nullopt,
                              !library_.clips.empty(), runs, FrameRect(), MonitorRect());
    if (!step.happens)
        return;
    for (int i = 0; i < 2; ++i) {
        if (step.players[i] != AfterSwitch::Untouched)
            players[i]->Pause();
    }
    SwitchFullView(step);
    const VideoSurface surfaces[] = {VideoSurface::Front, VideoSurface::Rear};
    for (int i = 0; i < 2; ++i) {
        if (step.players[i] == AfterSwitch::Untouched)
            continue;
        players[i]->Play();
        if (step.players[i] == AfterSwitch::PlayOutOfSight)
            panes_.Background(surfaces[i])->SetSurfaceHidden(false);
        else
            ShowSurface(surfaces[i]);
    }
}

void CQorDlg::SwitchFullView(const FullViewSwitch& step)
{
    panes_.Background(step.video)->SetSunkenEdge(!step.entering);
    ShowControls(!step.entering);
    PlaceWindow(step.placement);
    ApplyWindowShape();
    Layout();
    if (!step.entering) {
        panes_.ShowRecorded();
        return;
    }
    // The play button is hidden now, and a hidden widget takes no keys: the window takes the
    // focus itself, so that the full view's keys never go to the map view left behind.
    setFocus();
    timers_.SetTimer(TIMER_FULL_VIEW, 800);
    if (CVideoStatic* other = panes_.Surface(Other(step.video)))
        other->hide();
    if (CVideoStatic* chosen = panes_.Surface(step.video))
        chosen->update();
}
