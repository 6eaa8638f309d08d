// Window modes: the three sizes, maximise, minimise and the full view of one video.
#include "app/QorDlg.h"

#include "map/HtmlMapDlg.h"
#include "playback/VlcPlayer.h"
#include "window/WindowModes.h"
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

} // namespace

// The full rectangle of the monitor that holds the window.
PixelRect CQorDlg::MonitorRect() const
{
    const QScreen* monitor = screen();
    return ToPixelRect(monitor ? monitor->geometry() : QRect(0, 0, 1920, 1080));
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
    maximized = false;
}

void CQorDlg::ToggleMaximize()
{
    if (maximized) {
        PlaceWindow({restoreLeft, restoreTop, restoreLeft + restoreWidth,
                     restoreTop + restoreHeight});
        maximized = false;
    } else {
        SaveRestoreRect();
        PlaceWindow(MonitorRect());
        maximized = true;
    }
    RepaintMapView();
}

void CQorDlg::Minimize()
{
    wasMinimized = true;
    showMinimized();
}

void CQorDlg::SaveRestoreRect()
{
    restoreLeft = x();
    restoreTop = y();
    restoreWidth = width();
    restoreHeight = height();
}

// The controls hidden in the full view and shown again when it ends.
void CQorDlg::ShowControls(bool show)
{
    if (c_.curve)
        c_.curve->setVisible(show && gsensorEnabled);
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
    if (mapView) {
        if (show && mapEnabled)
            mapView->show();
        else
            mapView->setGeometry(0, 0, 1, 1);
    }
    QWidget* otherVideo = fullViewVideo == 1 ? c_.rearVideo : c_.frontVideo;
    QWidget* otherBg = fullViewVideo == 1 ? static_cast<QWidget*>(c_.rearBg) : c_.frontBg;
    if (otherVideo)
        otherVideo->setVisible(show);
    otherBg->setVisible(show);
}

// Which video the pointer is over: 1 front, 2 rear, 0 neither.
int CQorDlg::VideoUnderCursor() const
{
    const QPoint pos = mapFromGlobal(QCursor::pos());
    const auto inside = [&](const QWidget* pane, const QWidget* background) {
        return (pane && pane->isVisible() && pane->geometry().contains(pos)) ||
               (background->isVisible() && background->geometry().contains(pos));
    };
    if (inside(c_.frontVideo, c_.frontBg))
        return 1;
    if (inside(c_.rearVideo, c_.rearBg))
        return 2;
    return 0;
}

// A double-click on a video: that video fills the monitor, or the full view ends.
void CQorDlg::ToggleFullView(bool fromPointer)
{
    IVideoPlayer* players[] = {frontPlayer.get(), rearPlayer.get()};
    bool wasPaused[2] = {};
    for (int i = 0; i < 2; ++i)
        wasPaused[i] = players[i] && players[i]->IsLoaded() && players[i]->IsPaused();
    if (const int under = fromPointer ? VideoUnderCursor() : 0)
        fullViewVideo = under;
    if (library_.Empty())
        return;
    // The full view never starts without a chosen video.
    if (fullViewVideo == 0)
        fullViewVideo = 1;
    for (int i = 0; i < 2; ++i) {
        if (players[i] && players[i]->IsLoaded() && !wasPaused[i])
            players[i]->Pause();
    }
    if (!fullView)
        EnterFullView();
    else
        LeaveFullView();
    for (int i = 0; i < 2; ++i) {
        if (players[i] && players[i]->IsLoaded() && !wasPaused[i]) {
            players[i]->Play();
            const VideoSurface surface = i == 0 ? VideoSurface::Front : VideoSurface::Rear;
            // The other video stays out of sight in the full view; it shows when that ends.
            if (fullView && i + 1 != fullViewVideo)
                Background(surface)->firstShow = false;
            else
                ShowSurface(surface);
        }
    }
}

void CQorDlg::EnterFullView()
{
    SaveRestoreRect();
    const PixelRect monitor = MonitorRect();
    fullView = true;
    maximized = false;
    ShowControls(false);
    ChosenBackground()->sunkenEdge = false;
    PlaceWindow(FullViewRect(monitor, width(), height()));
    ApplyWindowShape(width(), height());
    Layout(width(), height());
    // The play button is hidden now, and a hidden widget takes no keys: the window takes the
    // focus itself, so that the full view's keys never go to the map view left behind.
    setFocus();
    timers_.SetTimer(TIMER_FULL_VIEW, 800);
    CVideoStatic* other = fullViewVideo == 1 ? c_.rearVideo : c_.frontVideo;
    CVideoStatic* chosen = fullViewVideo == 1 ? c_.frontVideo : c_.rearVideo;
    if (other)
        other->hide();
    if (chosen)
        chosen->update();
}

void CQorDlg::LeaveFullView()
{
    fullView = false;
    ChosenBackground()->sunkenEdge = true;
    ShowControls(true);
    PlaceWindow({restoreLeft, restoreTop, restoreLeft + restoreWidth, restoreTop + restoreHeight});
    ApplyWindowShape(width(), height());
    Layout(width(), height());
    if (c_.frontVideo)
        c_.frontVideo->setVisible(!c_.frontBg->firstShow);
    if (c_.rearVideo)
        c_.rearVideo->setVisible(!c_.rearBg->firstShow);
}

CVideoStaticBg* CQorDlg::ChosenBackground() const
{
    return fullViewVideo == 2 ? c_.rearBg : c_.frontBg;
}

CVideoStatic* CQorDlg::Surface(VideoSurface surface) const
{
    return surface == VideoSurface::Front ? c_.frontVideo : c_.rearVideo;
}

CVideoStaticBg* CQorDlg::Background(VideoSurface surface) const
{
    return surface == VideoSurface::Front ? c_.frontBg : c_.rearBg;
}
