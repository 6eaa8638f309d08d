// The real viewer program as a user starts it on the card: it plays, closes through the window
// manager's close message, exits with status 0 and leaves no warning of a lost drawing surface or
// video output on standard error.
#include "e2e/PixelChecks.h"
#include "e2e/StderrCapture.h"
#include "e2e/ViewerJourney.h"
#include "support/RunProgram.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

namespace {

using ViewerProgram = ViewerJourney;

struct XWindow {
    QString id;
    QRect geometry;
};

// The viewer's top-level window as the X server lists it (its title, shown at 800 x 560 or
// larger), or an empty id.
XWindow FindViewerWindow()
{
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-root", "-tree"});
    if (!xwininfo.waitForFinished(10000))
        return {};
    static const QRegularExpression line(
        R"((0x[0-9a-f]+) "Velmor PC Viewer": .*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+))");
    for (const QString& text : QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        if (match.hasMatch() && match.captured(2).toInt() >= 800)
            return {match.captured(1), QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                                              match.captured(2).toInt(), match.captured(3).toInt())};
    }
    return {};
}

TEST_F(ViewerProgram, PlaysTheCardClosesByTheWindowManagersMessageAndExitsClean)
{
    const QString binary = QString::fromUtf8(std::getenv("VELMOR_BINARY_DIR"));
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    viewer.setProcessEnvironment(env); // HOME, XDG folders and VELMOR_VLC_ARGS of this journey
    viewer.start(binary + "/src/app/velmor-viewer", {QString::fromStdString(Card().string())});
    ASSERT_TRUE(viewer.waitForStarted(10000));

    XWindow window;
    ASSERT_TRUE(WaitFor([&] {
        window = FindViewerWindow();
        return !window.id.isEmpty() || viewer.state() == QProcess::NotRunning;
    })) << "the viewer's window never appeared";
    ASSERT_FALSE(window.id.isEmpty()) << viewer.readAllStandardError().toStdString();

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
