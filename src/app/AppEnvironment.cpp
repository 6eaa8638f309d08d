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
}

void FinishApplicationEnvironment()
{
    // Qt switches LC_NUMERIC to the user's locale; every number text we write uses ".".
    std::setlocale(LC_NUMERIC, "C");
}
