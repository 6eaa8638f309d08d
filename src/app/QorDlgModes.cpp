// Window modes: the three sizes, maximise, minimise and the full view of one video. The frame
// modes decide; here the decisions are carried out on the window, its controls and players.
#include "app/QorDlg.h"

#include "widgets/GSensorCtrl.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QCursor>

namespace {

VideoSurface Other(VideoSurface surface)
{
    return surface == VideoSurface::Front ? VideoSurface::Rear : VideoSurface::Front;
}

} // namespace

void CQorDlg::ToggleMaximize()
{
    frame_.ToggleMaximize();
    RepaintMapView();
}

// The controls hidden in the full view and shown again when it ends.
void CQorDlg::ShowControls(bool show)
{
    if (c_.curve)
        c_.curve->setVisible(show && wishes_.gsensorEnabled);
    ShowPanelControls(c_, show);
    if (show && wishes_.mapEnabled)
        map_.Show();
    else
        map_.Park();
    const VideoSurface other = Other(frame_.Modes().FullViewVideo().value_or(VideoSurface::Front));
    if (CVideoStatic* pane = panes_.Surface(other))
        pane->setVisible(show);
    panes_.Background(other)->setVisible(show);
}

// A double-click on a video or a key: that video fills the monitor, or the full view ends. The
// players that run are paused around the switch, so that libVLC never draws into a moving
// window.
void CQorDlg::ToggleFullView(bool fromPointer)
{
    IVideoPlayer* players[] = {players_.Of(VideoSurface::Front), players_.Of(VideoSurface::Rear)};
    std::array<PlayerRun, 2> runs;
    for (int i = 0; i < 2; ++i)
        runs[i] = {players[i] && players[i]->IsLoaded(), players[i] && players[i]->IsPaused()};
    const FullViewSwitch step =
        frame_.ToggleFullView(fromPointer ? panes_.Under(mapFromGlobal(QCursor::pos()))
                                          : std::nullopt,
                              !library_.Empty(), runs);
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
    frame_.Place(step.placement);
    frame_.ApplyShape();
    Layout();
    if (!step.entering) {
        panes_.ShowRecorded();
        return;
    }
    // The play button is hidden now, and a hidden widget takes no keys: the window takes the
    // focus itself, so that the full view's keys never go to the map view left behind.
    setFocus();
    timers_.SetTimer(kFullViewTimer, 800);
    if (CVideoStatic* other = panes_.Surface(Other(step.video)))
        other->hide();
    if (CVideoStatic* chosen = panes_.Surface(step.video))
        chosen->update();
}
