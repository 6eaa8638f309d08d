#include "app/AppEnvironment.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdlib>

void PrepareApplicationEnvironment()
{
    // libVLC draws into native X windows, so the viewer runs on X11 (XWayland on a Wayland
    // desktop) unless the user chose a platform.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Only the video panes are native windows: by default Qt would make every sibling of a
    // native widget native too, and those raster children cannot be drawn beside the map's
    // web view, which composes the window with OpenGL.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

void FinishApplicationEnvironment()
{
    // Qt switches LC_NUMERIC to the user's locale; every number text we write uses ".".
    std::setlocale(LC_NUMERIC, "C");
}
