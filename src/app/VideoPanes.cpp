/*
 * Creates the two native video surfaces and keeps them in step with the backgrounds behind them.
 * Create makes the widgets, MakeNative then fits them to the window's surface type and stacks
 * them, and from there Show, Hide and ShowRecorded switch them while Fit lays them over their
 * backgrounds. The hidden flag kept by each background is the lasting record: Show and Hide change
 * it, ShowRecorded only applies it. Backgrounds must exist before these calls, whereas most
 * methods accept a surface that is not created yet.
 */
#include "app/VideoPanes.h"

#include "app/MainWindowControls.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"
#include "window/VideoFit.h"

#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QWindow>

namespace {

constexpr VideoSurface kBoth[] = {VideoSurface::Front, VideoSurface::Rear};

// The window composes itself with OpenGL once the map's web view is in it; a native child must
// then have an OpenGL surface as well, or each of its repaints fails to make the context current.
void MatchWindowSurface(QWidget* pane)
{
    // A widget has no window handle until its native window exists; without both handles there is
    // nothing to match.
    QWindow* top = pane->window()->windowHandle();
    QWindow* own = pane->windowHandle();
    if (!top || !own || top->surfaceType() == own->surfaceType())
        return;
    // A new surface type takes effect only when the platform window is created, so the old one is
    // destroyed first and made again after the change.
    own->destroy();
    own->setSurfaceType(top->surfaceType());
    own->create();
}

PixelRect RectOf(const QWidget* w)
{
    // Right and bottom lie one past the last pixel: a pane at left 10, 100 wide, gives right 110,
    // where QRect::right() would say 109.
    const QRect g = w->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void Place(QWidget* pane, const PixelRect& r)
{
    if (pane)
        pane->setGeometry(r.left, r.top, r.Width(), r.Height());
}

} // namespace

void CVideoPanes::PrepareWindowSurface(QWidget& window)
{
    // Only X11 has the native surfaces libVLC draws into (and an OpenGL the widget can use).
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The window is the parent and deletes the widget with itself.
    auto* composed = new QOpenGLWidget(&window);
    composed->setObjectName(QStringLiteral("openGlSurface"));
    composed->setGeometry(0, 0, 1, 1);
    composed->hide();
}

bool CVideoPanes::Create(QWidget& window)
{
    if (Ready())
        return false;
    c_.frontVideo = new CVideoStatic(&window);
    c_.rearVideo = new CVideoStatic(&window);
    c_.frontVideo->setProperty("controlId", 1002);
    c_.rearVideo->setProperty("controlId", 1011);
    return true;
}

void CVideoPanes::MakeNative(QWidget* below)
{
    // Both surfaces are used unchecked here, so Create must have run before.
    for (CVideoStatic* pane : {c_.frontVideo, c_.rearVideo}) {
        MatchWindowSurface(pane);
        pane->stackUnder(below);
        pane->hide();
    }
}

bool CVideoPanes::Ready() const
{
    // Create sets both surfaces together, so the front one answers for the pair.
    return c_.frontVideo != nullptr;
}

CVideoStatic* CVideoPanes::Surface(VideoSurface surface) const
{
    return surface == VideoSurface::Front ? c_.frontVideo : c_.rearVideo;
}

CVideoStaticBg* CVideoPanes::Background(VideoSurface surface) const
{
    return surface == VideoSurface::Front ? c_.frontBg : c_.rearBg;
}

std::optional<VideoSurface> CVideoPanes::Under(const QPoint& pos) const
{
    // Front is tested first and wins where the two overlap. Hidden widgets do not count, so a
    // video out of sight is still found through its visible background.
    for (VideoSurface surface : kBoth) {
        const QWidget* pane = Surface(surface);
        const QWidget* background = Background(surface);
        if ((pane && pane->isVisible() && pane->geometry().contains(pos)) ||
            (background->isVisible() && background->geometry().contains(pos)))
            return surface;
    }
    return std::nullopt;
}

void CVideoPanes::Show(VideoSurface surface)
{
    // The flag decides, not the widget's own visibility: a surface hidden by other means while
    // recorded as shown stays hidden here, and ShowRecorded brings it back.
    CVideoStaticBg* background = Background(surface);
    if (!background->SurfaceHidden())
        return;
    background->SetSurfaceHidden(false);
    if (CVideoStatic* pane = Surface(surface))
        pane->show();
}

void CVideoPanes::Hide(VideoSurface surface)
{
    CVideoStaticBg* background = Background(surface);
    if (background->SurfaceHidden())
        return;
    if (CVideoStatic* pane = Surface(surface))
        pane->hide();
    background->SetSurfaceHidden(true);
}

void CVideoPanes::ShowRecorded()
{
    for (VideoSurface surface : kBoth) {
        if (CVideoStatic* pane = Surface(surface))
            pane->setVisible(!Background(surface)->SurfaceHidden());
    }
}

void CVideoPanes::Fit(int clipWidth, int clipHeight, bool fullView,
                      std::optional<VideoSurface> video)
{
    // The rectangles come from the backgrounds as they lie now, so those must be laid out before
    // this call. A surface whose move flag is unset keeps its old geometry.
    const VideoSurfaces fitted = FitVideos(RectOf(c_.frontBg), RectOf(c_.rearBg), fullView, video,
                                           clipWidth, clipHeight);
    if (fitted.moveFront)
        Place(c_.frontVideo, fitted.front);
    if (fitted.moveRear)
        Place(c_.rearVideo, fitted.rear);
}
