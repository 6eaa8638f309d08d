/*
 * Places, sizes and shapes the main window. The decisions about maximizing, full view and
 * minimising lie in modes_, which gets the current frame and monitor rectangles and returns what
 * to do; the methods here read those rectangles from Qt and mostly apply the answer.
 * ToggleFullView is the exception: it passes the answer on and leaves the window as it is.
 */
#include "app/WindowFrame.h"

#include "settings/AppSettings.h"
#include "window/WindowShape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace {

PixelRect ToPixelRect(const QRect& r)
{
    // Right and bottom are exclusive, one past the last pixel, unlike QRect's own.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

void CWindowFrame::PlaceAtStart()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    const QSize full = screen ? screen->size() : QSize(1920, 1080);
    const PixelRect fitted = FitOntoScreen({0, 0, 930, 673}, full.width(), full.height());
    window_.setGeometry(fitted.left, fitted.top, fitted.Width(), fitted.Height());

    // QRect::right() is the last pixel inside, so 1 is added: a work area 1920 wide from 0 has
    // right() 1919 and becomes 1920.
    const WindowRect work{available.left(), available.top(), available.right() + 1,
                          available.bottom() + 1};
    const WindowRect saved = CAppSettings::Instance().ReadWindowRect(work);
    window_.setGeometry(saved.left, saved.top, saved.Width(), saved.Height());
}

// The full rectangle of the monitor that holds the window.
PixelRect CWindowFrame::MonitorRect() const
{
    const QScreen* monitor = window_.screen();
    return ToPixelRect(monitor ? monitor->geometry() : QRect(0, 0, 1920, 1080));
}

PixelRect CWindowFrame::FrameRect() const
{
    return ToPixelRect(window_.geometry());
}

void CWindowFrame::Place(const PixelRect& r)
{
    // The geometry is set before showing, so a hidden window appears in its new place at once.
    window_.setGeometry(r.left, r.top, r.Width(), r.Height());
    window_.raise();
    window_.show();
}

void CWindowFrame::SetSize(WindowSizeMode mode)
{
    Place(WindowSizeRect(mode, MonitorRect()));
    modes_.SizeChosen();
}

void CWindowFrame::ToggleMaximize()
{
    // Both rectangles are read before Place moves the window, so modes_ sees the frame as it was.
    Place(modes_.ToggleMaximize(FrameRect(), MonitorRect()));
}

void CWindowFrame::Minimize()
{
    // Noted first, so that anything showMinimized sets off already finds the minimise recorded.
    modes_.Minimized();
    window_.showMinimized();
}

bool CWindowFrame::RestoredFromMinimized()
{
    return modes_.RestoredFromMinimized(window_.isMinimized());
}

FullViewSwitch CWindowFrame::ToggleFullView(std::optional<VideoSurface> underPointer,
                                            bool hasClips, const std::array<PlayerRun, 2>& players)
{
    return modes_.ToggleFullView(underPointer, hasClips, players, FrameRect(), MonitorRect());
}

void CWindowFrame::ApplyShape()
{
    // The mask is the union of the bands, and what lies outside is neither drawn nor clickable. It
    // is built from the present size and view mode, so it has to be set again after either
    // changes.
    QRegion shape;
    for (const PixelRect& band :
         WindowShapeRects(window_.width(), window_.height(), modes_.InFullView()))
        shape += QRect(band.left, band.top, band.Width(), band.Height());
    window_.setMask(shape);
}

void CWindowFrame::LeaveSight()
{
    // The window goes just past the corner of the area spanning all screens: two of 1920 x 1080
    // side by side send it to 3840, 1080. It is not hidden, so Qt still counts it as visible; zero
    // opacity keeps it unseen even where the window system limits the move.
    QRect screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens |= screen->geometry();
    window_.setWindowOpacity(0.0);
    window_.move(screens.right() + 1, screens.bottom() + 1);
}
