#pragma once

#include "window/PixelGeometry.h"
#include "window/VideoSurface.h"

#include <array>
#include <optional>

// A player as a full-view switch finds it.
struct PlayerRun {
    bool loaded = false;
    bool paused = false;
};

// What a player that ran before a full-view switch does after it: it is played again and its
// surface shown, or played again with its surface kept out of sight (the other video of the
// full view, recorded as shown so that it appears when the full view ends).
enum class AfterSwitch { Untouched, PlayAndShow, PlayOutOfSight };

// One full-view switch, for the window to carry out: pause the running players, enter or leave,
// place the window, then play them again.
struct FullViewSwitch {
    bool happens = false;  // false: no clip is listed and nothing changes
    bool entering = false;
    VideoSurface video = VideoSurface::Front;
    PixelRect placement;   // the window's rectangle after the switch
    std::array<AfterSwitch, 2> players{};  // front, rear
};

// The window's frame modes: maximised, minimised and the full view of one video, with the
// rectangle that the maximise toggle and the full view give back. Pure decisions; the window
// applies them.
class CFrameModes {
public:
    bool Maximized() const { return maximized_; }
    bool InFullView() const { return fullView_; }
    // The video last chosen for the full view, none before the first choice.
    std::optional<VideoSurface> FullViewVideo() const { return video_; }
    // The free surface moves the window and the grip resizes it only in the plain window.
    bool Movable() const { return !maximized_ && !fullView_; }

    // One of the three sizes was chosen: the window is not maximised any more.
    void SizeChosen() { maximized_ = false; }
    // The maximise toggle from the window's rectangle: where the window goes.
    PixelRect ToggleMaximize(const PixelRect& window, const PixelRect& monitor);

    // A full-view toggle. underPointer: the video a double-click hit, which becomes the chosen
    // one even when nothing is listed; a key passes none and keeps the last chosen video (the
    // front one when none was chosen).
    FullViewSwitch ToggleFullView(std::optional<VideoSurface> underPointer, bool hasClips,
                                  const std::array<PlayerRun, 2>& players, const PixelRect& window,
                                  const PixelRect& monitor);

    void Minimized() { minimized_ = true; }
    // True once, for the first state change that finds the minimised window back.
    bool RestoredFromMinimized(bool minimizedNow);

private:
    bool maximized_ = false;
    bool fullView_ = false;
    bool minimized_ = false;
    std::optional<VideoSurface> video_;
    PixelRect restore_;
};
