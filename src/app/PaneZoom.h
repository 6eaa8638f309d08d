#pragma once

#include "window/VideoSurface.h"
#include "window/VideoZoom.h"

#include <QPoint>
#include <array>
#include <optional>

class CVideoPanes;
class CWindowPlayers;

// The digital zoom of the two video panes: the wheel over a pane zooms its picture around the
// pointer, a drag on a zoomed picture moves it. The part in view reaches the pane's player as
// its crop, which the player keeps from clip to clip until the zoom is reset.
class CPaneZoom {
public:
    CPaneZoom(const CVideoPanes& panes, const CWindowPlayers& players)
        : panes_(panes), players_(players)
    {
    }

    // A wheel turn of angleDelta eighths of a degree (120 a notch) at pos (window
    // coordinates); false when no shown video is there.
    bool Wheel(const QPoint& pos, int angleDelta);
    // A press at pos: true when it falls on a zoomed picture, which the drag then moves.
    bool BeginDrag(const QPoint& pos);
    // The pointer at pos during a drag; false when no drag runs.
    bool Drag(const QPoint& pos);
    bool EndDrag();

    bool Zoomed(VideoSurface surface) const { return Of(surface).Zoomed(); }
    void Reset(VideoSurface surface);
    void ResetAll();

private:
    VideoZoom& Of(VideoSurface surface) { return zooms_[surface == VideoSurface::Front ? 0 : 1]; }
    const VideoZoom& Of(VideoSurface surface) const
    {
        return zooms_[surface == VideoSurface::Front ? 0 : 1];
    }
    void Apply(VideoSurface surface);

    const CVideoPanes& panes_;
    const CWindowPlayers& players_;
    std::array<VideoZoom, 2> zooms_;
    // Wheel turns smaller than a notch (touchpads) add up.
    int wheelRest_ = 0;
    std::optional<VideoSurface> dragged_;
    QPoint dragFrom_;
};
