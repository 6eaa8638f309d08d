// The real viewer program as a user starts it: on the card it plays, closes through the window
// manager's close message, exits with status 0 and writes next to nothing on standard error;
// on one clip, whose player starts before the map's web view is made, both pictures and the map
// page end up drawn side by side. Later starts hand their path to the running viewer and end;
// --new-window starts a viewer of its own.
#include "e2e/PixelChecks.h"
#include "e2e/StderrCapture.h"
#include "e2e/ViewerJourney.h"
#include "e2e/ViewerProgram.h"
#include "settings/IniFile.h"
#include "support/DemoCard.h"
#include "support/RunProgram.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace {

using ViewerProgram = ViewerJourney;

// Lines that other libraries print by themselves, which the viewer cannot turn off: the video
// driver library's on a machine without hardware decoding, the sound library's on a machine
// without sound, and the web engine's when its sandbox was turned off (as the tests run as root).
constexpr const char* kLibraryLines[] = {"Failed to open VDPAU backend", "ALSA lib",
                                         "Sandboxing disabled by user."};
// Beyond those, a short play may write a few lines at most.
constexpr size_t kMostStderrLines = 3;

// The lines of text that are none of the libraries' own.
std::vector<std::string> OwnLines(const std::string& text)
{
    std::istringstream lines(text);
    std::vector<std::string> own;
    for (std::string line; std::getline(lines, line);) {
        const bool library = std::any_of(std::begin(kLibraryLines), std::end(kLibraryLines),
                                         [&](const char* start) { return line.starts_with(start); });
        if (!line.empty() && !library)
            own.push_back(line);
    }
    return own;
}

// Whether the text holds a line of libVLC's log: the address of the object that logs, in brackets.
bool HasVlcLog(const std::string& text)
{
    static const std::regex line(R"((^|\n)\[[0-9a-f]{16}\] )");
    return std::regex_search(text, line);
}

// Whether the viewer has the clip open (libVLC keeps the file it plays open).
bool Plays(const QProcess& viewer, const char* clipName)
{
    return OpenFileNames(viewer.processId()).count(clipName) != 0;
}

// Ends a started viewer that a test has finished with.
void Stop(QProcess& viewer)
{
    if (viewer.state() == QProcess::NotRunning)
        return;
    viewer.terminate();
    if (!viewer.waitForFinished(kWaitMs))
        viewer.kill();
}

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
    // libVLC's log and the web engine's start report are off.
    EXPECT_LE(OwnLines(errors).size(), kMostStderrLines) << errors;
    EXPECT_FALSE(HasVlcLog(errors)) << errors;
}

// --verbose brings libVLC's log back for a bug report.
TEST_F(ViewerProgram, VerboseWritesTheVideoLibrarysLog)
{
    QProcess viewer;
    StartViewerProgram(viewer, Card(), {"--verbose", "--new-window"});
    ASSERT_TRUE(viewer.waitForStarted(10000));
    std::string errors;
    EXPECT_TRUE(WaitFor([&] {
        errors += viewer.readAllStandardError().toStdString();
        return HasVlcLog(errors) || viewer.state() == QProcess::NotRunning;
    })) << errors;
    EXPECT_TRUE(HasVlcLog(errors)) << errors;
    Stop(viewer);
}

// Two starts in a row, as a file manager makes them for two clips: the second hands its clip to
// the first and ends; the first plays it and remembers it. A start without a path only ends; a
// start with --new-window plays on in a window of its own.
TEST_F(ViewerProgram, ASecondStartHandsItsClipToTheRunningViewer)
{
    QProcess first;
    StartViewerProgram(first, Card());
    ASSERT_TRUE(first.waitForStarted(10000));
    // The card has loaded (it is the newest recent source) and its first clip plays.
    const std::string ini = (environment.Home() / ".config/velmor/Qor.ini").string();
    ASSERT_TRUE(WaitFor([&] {
        return ReadIniString(ini, "RECENT", "1", "") == "folder:" + Card().string() &&
               Plays(first, "MOVI0001F.MOV");
    })) << "the first viewer never played the card\n" << first.readAllStandardError().toStdString();

    QProcess second;
    StartViewerProgram(second, CardFile(CardFile::Avi8));
    ASSERT_TRUE(second.waitForFinished(kWaitMs)) << "the second start did not end";
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // It plays the clip and remembers it as the newest source, before the card.
    const std::string clip = "clip:" + CardFile(CardFile::Avi8);
    EXPECT_TRUE(WaitFor([&] {
        return Plays(first, "FILE0008.AVI") && ReadIniString(ini, "RECENT", "1", "") == clip;
    })) << "the running viewer did not open the clip it was handed";
    EXPECT_EQ(ReadIniString(ini, "RECENT", "2", ""), "folder:" + Card().string());

    QProcess third;
    StartViewerProgram(third, {});
    ASSERT_TRUE(third.waitForFinished(kWaitMs)) << "a start without a path did not end";
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    QProcess own;
    StartViewerProgram(own, Card(), {"--new-window"});
    ASSERT_TRUE(own.waitForStarted(10000));
    EXPECT_TRUE(WaitFor([&] { return Plays(own, "MOVI0001F.MOV"); }))
        << "--new-window did not start a viewer of its own\n"
        << own.readAllStandardError().toStdString();
    Stop(own);
    Stop(first);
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
