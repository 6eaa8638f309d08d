#pragma once

#include "app/WindowMover.h"
#include "window/FrameModes.h"
#include "window/WindowModes.h"

class QWidget;

// The frameless window's frame on the screen: its place at start, the three sizes, maximise,
// minimise, the shape and the move by hand. The frame modes decide; this applies their
// rectangles to the window.
class CWindowFrame {
public:
    explicit CWindowFrame(QWidget& window) : window_(window), mover_(window) {}

    const CFrameModes& Modes() const { return modes_; }
    CWindowMover& Mover() { return mover_; }

    // The template's rectangle fitted onto the primary screen, then the saved rectangle fitted
    // into its work area.
    void PlaceAtStart();
    void SetSize(WindowSizeMode mode);
    void ToggleMaximize();
    void Minimize();
    // True once, when a state change finds the minimised window back.
    bool RestoredFromMinimized();
    // A full-view switch decided from the window's and its monitor's rectangles.
    FullViewSwitch ToggleFullView(std::optional<VideoSurface> underPointer, bool hasClips,
                                  const std::array<PlayerRun, 2>& players);
    void Place(const PixelRect& r);
    // The rounded shape of the plain window, or the whole rectangle in the full view.
    void ApplyShape();
    // Takes the window out of the user's sight without unmapping it: fully transparent (where a
    // compositor draws the screen) and moved beyond every screen. Its native children, the video
    // surfaces included, stay mapped and keep their size.
    void LeaveSight();

private:
    PixelRect MonitorRect() const;
    PixelRect FrameRect() const;

    QWidget& window_;
    CFrameModes modes_;
    CWindowMover mover_;
};
