// A double-click on a video pane while real libVLC draws into it still reaches the pane (and so
// the main window as UM_VIDEO_DBLCLK): the clicks go through the X server, as a user's would,
// to whatever window lies under the pointer (run under Xvfb).
#include "playback/PlayerEventQueue.h"
#include "playback/TestClips.h"
#include "playback/VlcPlayer.h"
#include "widgets/FakeX11Input.h"
#include "widgets/VideoStatic.h"
#include "widgets/WidgetTestSupport.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 60000;

int ColourfulPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            count += colour.hsvSaturation() > 150 && colour.value() > 150;
        }
    }
    return count;
}

TEST(VideoPaneUnderPlayback, ADoubleClickReachesTheWindow)
{
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready()) << "no X display or no X test extension library";

    CMessageRecorder window;
    window.resize(560, 330);
    auto* pane = new CVideoStatic(&window);
    pane->setGeometry(40, 30, 480, 270);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    PlayerEventQueue events;
    CVlcPlayer player(CVlcPlayer::DefaultLibraryFile(), {"--aout=dummy"});
    ASSERT_TRUE(player.IsLoaded());
    player.AttachEvents(&events, &PlayerEventQueue::Handler);
    player.SetWindow(pane->winId());
    player.Open(GetTestClips().avi.path);
    player.Play();
    const auto grab = [&] { return pane->screen()->grabWindow(pane->winId()).toImage(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ColourfulPixels(grab()) > 480 * 270 / 2; },
                                kTimeoutMs))
        << "the clip's picture never appeared in the pane";

    const QPoint centre = pane->mapToGlobal(QPoint(240, 135));
    input.DoubleClick(centre.x(), centre.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Count(UM_VIDEO_DBLCLK) == 1; }, kTimeoutMs))
        << "the double-click stayed in libVLC's window";
    EXPECT_GT(ColourfulPixels(grab()), 480 * 270 / 2) << "the video is still drawn";
    player.Stop();
}

} // namespace
