/*
 * Keeps the maximized, full-view and minimized states and works out what a switch should do,
 * returning rectangles and player actions without touching a window. Maximizing and the full view
 * share one saved rectangle, taken on the way in and returned on the way out.
 */
#include "window/FrameModes.h"

#include "window/WindowModes.h"

PixelRect CFrameModes::ToggleMaximize(const PixelRect& window, const PixelRect& monitor)
{
    maximized_ = !maximized_;
    if (!maximized_)
        return restore_;
    restore_ = window;
    return monitor;
}

FullViewSwitch CFrameModes::ToggleFullView(std::optional<VideoSurface> underPointer, bool hasClips,
                                           const std::array<PlayerRun, 2>& players,
                                           const PixelRect& window, const PixelRect& monitor)
{
    // The last video pointed at is remembered, even when no clips are loaded; without one the
    // front video is used.
    if (underPointer)
        video_ = underPointer;
    FullViewSwitch out;
    if (!hasClips)
        return out;
    if (!video_)
        video_ = VideoSurface::Front;
    out.happens = true;
    out.entering = !fullView_;
    out.video = *video_;
    if (out.entering) {
        restore_ = window;
        maximized_ = false;
        out.placement = FullViewRect(monitor, window.Width(), window.Height());
    } else {
        out.placement = restore_;
    }
    fullView_ = out.entering;
    const VideoSurface surfaces[] = {VideoSurface::Front, VideoSurface::Rear};
    for (int i = 0; i < 2; ++i) {
        // A player that is not loaded or is paused keeps the default action in the result.
        if (!players[i].loaded || players[i].paused)
            continue;
        // The other video of the full view plays on out of sight; it shows when the view ends.
        const bool hidden = out.entering && surfaces[i] != out.video;
        out.players[i] = hidden ? AfterSwitch::PlayOutOfSight : AfterSwitch::PlayAndShow;
    }
    return out;
}

bool CFrameModes::RestoredFromMinimized(bool minimizedNow)
{
    // True just once per minimizing: the flag is cleared here, so a second call returns false.
    if (!minimized_ || minimizedNow)
        return false;
    minimized_ = false;
    return true;
}
