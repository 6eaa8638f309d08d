#pragma once

#include "window/VideoSurface.h"

#include <optional>

class CVideoStatic;
class CVideoStaticBg;
class QPoint;
class QWidget;
struct MainWindowControls;

// The two video panes of the main window: each a native surface the player draws into, in front
// of a background that paints the bands beside the fitted picture. The surfaces are made after
// the window's first show; the backgrounds record whether their surface is out of sight.
class CVideoPanes {
public:
    explicit CVideoPanes(MainWindowControls& controls) : c_(controls) {}

    // Gives the top-level window its OpenGL-composed surface before its first show, with a
    // hidden 1 x 1 OpenGL widget: the map's web view composes the window with OpenGL, and a
    // window whose surface changes once the native surfaces exist (the web view made after the
    // first clip has started) loses them.
    static void PrepareWindowSurface(QWidget& window);

    // The surfaces; false when they existed already.
    bool Create(QWidget& window);
    // The surfaces made native windows, hidden, stacked under `below`.
    void MakeNative(QWidget* below);
    bool Ready() const;
    CVideoStatic* Surface(VideoSurface surface) const;
    CVideoStaticBg* Background(VideoSurface surface) const;
    // The video whose surface or background holds pos (window coordinates).
    std::optional<VideoSurface> Under(const QPoint& pos) const;

    // A surface shown or hidden once: it shows only when it was recorded out of sight.
    void Show(VideoSurface surface);
    void Hide(VideoSurface surface);
    // Every surface recorded as shown shows again (after the full view or a minimise).
    void ShowRecorded();
    // The surfaces over their backgrounds, fitted to a clip picture of clipWidth x clipHeight
    // (0 x 0: none); in the full view only the shown video moves.
    void Fit(int clipWidth, int clipHeight, bool fullView, std::optional<VideoSurface> video);

private:
    MainWindowControls& c_;
};
