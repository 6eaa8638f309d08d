// The real viewer program as a user starts it: on the card it plays, closes through the window
// manager's close message, exits with status 0 and leaves no warning of a lost drawing surface or
// video output on standard error; on one clip, whose player starts before the map's web view is
// made, both pictures and the map page end up drawn side by side.
#include "e2e/PixelChecks.h"
#include "e2e/StderrCapture.h"
#include "e2e/ViewerJourney.h"
#include "e2e/ViewerProgram.h"
#include "support/DemoCard.h"
#include "support/RunProgram.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

using ViewerProgram = ViewerJourney;

// Sends the window manager's close message to the window, as its title bar's close button does.
void CloseByWindowManager(const XWindow& window)
{
    int status = -1;
    const std::string output = fixture::RunCommand(
        fixture::ShellQuote(std::string(VELMOR_SOURCE_DIR) + "/scripts/close-x-window") + " " +
            window.id.toStdString() + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << output;
}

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

    CloseByWindowManager(window);
    ASSERT_TRUE(viewer.waitForFinished(kWaitMs)) << "the viewer did not end after the close";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
    const std::string errors = viewer.readAllStandardError().toStdString();
    for (const char* bad : kBadStderrLines)
        EXPECT_EQ(errors.find(bad), std::string::npos) << "standard error says \"" << bad << "\"\n" << errors;
}

// Light pixels where the map page draws (its tiles, or its light ground where no tile loads);
// the window's background there is near-black.
int LightPixels(const QImage& image, const QRect& area)
{
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2)
            light += image.pixelColor(x, y).value() > 180;
    }
    return light;
}

TEST_F(ViewerProgram, StartedOnAClipShowsBothPicturesAndTheMapPageInOneGrab)
{
    QProcess viewer;
    StartViewerProgram(viewer, CardFile(CardFile::Front1));
    ASSERT_TRUE(viewer.waitForStarted(10000));
    const XWindow window = WaitForViewerWindow(viewer);
    ASSERT_FALSE(window.id.isEmpty()) << "the viewer's window never appeared\n"
                                      << viewer.readAllStandardError().toStdString();

    // The panes, the curve below them and the map at the first start's 800 x 560. A pane that
    // lost its place when the window changed its surface draws the picture over the window's
    // top-left corner, the curve included.
    const QPoint origin = window.geometry.topLeft();
    const QRect front(origin + QPoint(12, 90), QSize(250, 135));
    const QRect rear(origin + QPoint(285, 90), QSize(250, 135));
    const QRect curve(origin + QPoint(40, 320), QSize(480, 30));
    const QRect map(origin + QPoint(565, 58), QSize(220, 220));
    QImage shot;
    const bool seen = WaitFor([&] {
        shot = GrabScreen();
        return ColourfulPixels(shot, front) > SampledPixels(front) / 3 &&
               ColourfulPixels(shot, rear) > SampledPixels(rear) / 3 &&
               LightPixels(shot, map) > SampledPixels(map) / 2 && ColourfulPixels(shot, map) > 20;
    });
    // The window shown first is still the viewer's: changing its surface would have replaced it.
    const XWindow now = FindViewerWindow();
    EXPECT_EQ(now.id.toStdString(), window.id.toStdString()) << "the window was made again";
    CloseByWindowManager(now);
    EXPECT_TRUE(viewer.waitForFinished(kWaitMs)) << "the viewer did not end after the close";
    ASSERT_TRUE(seen) << "in the last grab: front " << ColourfulPixels(shot, front) << ", rear "
                      << ColourfulPixels(shot, rear) << " colourful, map "
                      << LightPixels(shot, map) << " light and " << ColourfulPixels(shot, map)
                      << " colourful of " << SampledPixels(front) << ", " << SampledPixels(rear)
                      << ", " << SampledPixels(map) << " sampled";
    EXPECT_LT(ColourfulPixels(shot, curve), SampledPixels(curve) / 8) << "video over the curve";
}

} // namespace
