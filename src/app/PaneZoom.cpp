/*
 * Keeps a zoom state for each pane and hands every change to that pane's player as a crop.
 * Positions and movements are turned into fractions of the pane, so the state does not depend on
 * its size in pixels; Apply brings in the video's own size. Drag acts only between a successful
 * BeginDrag and EndDrag or ResetAll.
 */
#include "app/PaneZoom.h"

#include "app/VideoPanes.h"
#include "app/WindowPlayers.h"
#include "widgets/VideoStatic.h"

namespace {

constexpr int kNotch = 120;

} // namespace

bool CPaneZoom::Wheel(const QPoint& pos, int angleDelta)
{
    const std::optional<VideoSurface> surface = panes_.Under(pos);
    const CVideoStatic* pane = surface ? panes_.Surface(*surface) : nullptr;
    if (!pane || !pane->isVisible() || pane->width() <= 0 || pane->height() <= 0)
        return false;
    // Three turns of 50 add up to 150: one notch is taken and 30 stays for the next turn. Division
    // truncates towards zero, so -150 gives -1 and leaves -30.
    wheelRest_ += angleDelta;
    const int notches = wheelRest_ / kNotch;
    wheelRest_ -= notches * kNotch;
    // Still true, as the turn was used even though the picture does not change yet.
    if (notches == 0)
        return true;
    const QRect area = pane->geometry();
    const double x = static_cast<double>(pos.x() - area.left()) / area.width();
    const double y = static_cast<double>(pos.y() - area.top()) / area.height();
    Of(*surface) = ZoomedAt(Of(*surface), notches, x, y);
    Apply(*surface);
    return true;
}

bool CPaneZoom::BeginDrag(const QPoint& pos)
{
    const std::optional<VideoSurface> surface = panes_.Under(pos);
    if (!surface || !Zoomed(*surface))
        return false;
    dragged_ = surface;
    dragFrom_ = pos;
    return true;
}

bool CPaneZoom::Drag(const QPoint& pos)
{
    if (!dragged_)
        return false;
    const CVideoStatic* pane = panes_.Surface(*dragged_);
    if (pane && pane->width() > 0 && pane->height() > 0) {
        const QPoint moved = pos - dragFrom_;
        Of(*dragged_) = Panned(Of(*dragged_), static_cast<double>(moved.x()) / pane->width(),
                               static_cast<double>(moved.y()) / pane->height());
        Apply(*dragged_);
    }
    // Each move is measured from the previous one, so the start point advances every time;
    // otherwise earlier movement would be added again.
    dragFrom_ = pos;
    return true;
}

bool CPaneZoom::EndDrag()
{
    const bool dragging = dragged_.has_value();
    dragged_.reset();
    return dragging;
}

void CPaneZoom::Reset(VideoSurface surface)
{
    Of(surface) = {};
    Apply(surface);
}

void CPaneZoom::ResetAll()
{
    dragged_.reset();
    Reset(VideoSurface::Front);
    Reset(VideoSurface::Rear);
}

void CPaneZoom::Apply(VideoSurface surface)
{
    // Without a player the zoom state is still kept, but no crop is set.
    IVideoPlayer* player = players_.Released() ? nullptr : players_.Of(surface);
    if (!player)
        return;
    int width = 0;
    int height = 0;
    player->VideoSize(width, height);
    player->SetCrop(CropOf(Of(surface), width, height));
}
