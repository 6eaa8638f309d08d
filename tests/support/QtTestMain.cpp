#include "support/TestEnvironment.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ExportTestEnvironment();
#ifdef VELMOR_TEST_OFFSCREEN
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    // gtest_discover_tests runs the binary at build time without the test's environment:
    // fall back to the offscreen platform when there is no display.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The web engine refuses to run as root without this; only tests set it.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // As the viewer sets them: only the video panes are native windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
