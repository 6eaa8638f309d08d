#include "app/AppEnvironment.h"

#include "playback/PlayerArguments.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <clocale>
#include <cstdlib>
#include <malloc.h>

void PrepareApplicationEnvironment()
{
    // libVLC starts new decoder and output threads for every clip, and glibc gives each new
    // thread an arena of its own: the freed frame buffers stay spread over ever more arenas, and
    // the process grew by tens of MiB a clip over a long play. Two arenas keep it flat.
    mallopt(M_ARENA_MAX, 2);
    // libVLC draws into native X windows, so the viewer runs on X11 (XWayland on a Wayland
    // desktop) unless the user chose a platform.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Only the video panes are native windows: by default Qt would make every sibling of a
    // native widget native too, and those raster children cannot be drawn beside the map's
    // web view, which composes the window with OpenGL.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The web engine reports its settings on standard error at every start; like libVLC's log it
    // is for bug reports (QT_LOGGING_RULES still overrides this).
    if (!LibraryLogsWanted())
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

void FinishApplicationEnvironment()
{
    // Qt switches LC_NUMERIC to the user's locale; every number text we write uses ".".
    std::setlocale(LC_NUMERIC, "C");
}
