// The real viewer program as a user starts it on the card: it plays, closes through the window
// manager's close message, exits with status 0 and leaves no warning of a lost drawing surface or
// video output on standard error.
#include "e2e/PixelChecks.h"
#include "e2e/StderrCapture.h"
#include "e2e/ViewerJourney.h"
#include "e2e/ViewerProgram.h"
#include "support/RunProgram.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

using ViewerProgram = ViewerJourney;

TEST_F(ViewerProgram, PlaysTheCardClosesByTheWindowManagersMessageAndExitsClean)
{
    QProcess viewer;
    StartViewerProgram(viewer, Card());
    ASSERT_TRUE(viewer.waitForStarted(10000));

    const XWindow window = WaitForViewerWindow(viewer);
    ASSERT_FALSE(window.id.isEmpty()) << "the viewer's window never appeared\n"
                                      << viewer.readAllStandardError().toStdString();

    // The front picture of the first clip appears in its pane and moves.
    const QRect front = QRect(window.geometry.topLeft() + QPoint(12, 90), QSize(250, 135));
    QImage first;
    ASSERT_TRUE(WaitFor([&] {
        first = GrabScreen();
        return ColourfulPixels(first, front) > SampledPixels(front) / 3;
    })) << "the viewer never showed the card's first picture";
    ASSERT_TRUE(WaitFor([&] { return ChangedPixels(first, GrabScreen(), front) > 50; }))
        << "the picture stands still";

    int status = -1;
    const std::string output = fixture::RunCommand(
        fixture::ShellQuote(std::string(VELMOR_SOURCE_DIR) + "/scripts/close-x-window") + " " +
            window.id.toStdString() + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << output;
    ASSERT_TRUE(viewer.waitForFinished(kWaitMs)) << "the viewer did not end after the close";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
    const std::string errors = viewer.readAllStandardError().toStdString();
    for (const char* bad : kBadStderrLines)
        EXPECT_EQ(errors.find(bad), std::string::npos) << "standard error says \"" << bad << "\"\n" << errors;
}

} // namespace
