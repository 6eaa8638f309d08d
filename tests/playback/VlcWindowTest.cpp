// Real libVLC drawing a real clip into a native X11 window of a Qt widget (run under Xvfb).
#include "playback/PlayerEventQueue.h"
#include "playback/TestClips.h"
#include "playback/VlcPlayer.h"

#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 60000;

int CountPixels(const QImage& image, const QRect& area,
                const std::function<bool(const QColor&)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Pixels of a strong, saturated colour (the test pattern's bars, not a black or grey pane).
int ColourfulPixels(const QImage& image, const QRect& area)
{
    return CountPixels(image, area, [](const QColor& colour) {
        return colour.hsvSaturation() > 150 && colour.value() > 150;
    });
}

// Pixels of the marquee's green in an area of the pattern that has no green of its own.
int MarqueeGreenPixels(const QImage& image, const QRect& area)
{
    return CountPixels(image, area, [](const QColor& colour) {
        return colour.green() > 180 && colour.red() < 100 && colour.blue() < 100;
    });
}

class VlcWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        pane.setAttribute(Qt::WA_NativeWindow);
        pane.setStyleSheet("background: black");
        pane.resize(480, 270);  // the 640 x 360 clip at three quarters
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        ASSERT_TRUE(player.IsLoaded());
        player.AttachEvents(&events, &PlayerEventQueue::Handler);
    }

    QImage GrabPane() const
    {
        return pane.screen()->grabWindow(pane.winId()).toImage();
    }

    const TestClips& clips = GetTestClips();
    PlayerEventQueue events;
    QWidget pane;  // outlives the player, which draws into it
    CVlcPlayer player{CVlcPlayer::DefaultLibraryFile(), {"--aout=alsa", "--alsa-audio-device=null"}};
};

TEST_F(VlcWindowTest, DrawsIntoTheWindowWithMarqueeAndTakesAPngSnapshot)
{
    const QRect paneArea(0, 0, 480, 270);
    const QRect marqueeCorner(0, 0, 70, 40);
    EXPECT_EQ(ColourfulPixels(GrabPane(), paneArea), 0);

    player.SetWindow(pane.winId());
    player.Open(clips.mov.path);
    player.Play();
    ASSERT_TRUE(events.WaitForTimeAtLeast(500));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ColourfulPixels(GrabPane(), paneArea) > paneArea.width() * paneArea.height() / 2; },
        kTimeoutMs))
        << "the clip's picture never appeared in the window";
    EXPECT_EQ(MarqueeGreenPixels(GrabPane(), marqueeCorner), 0);

    EXPECT_EQ(player.SetMarquee("2.0 X", 36, true), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MarqueeGreenPixels(GrabPane(), marqueeCorner) > 30; },
                                kTimeoutMs))
        << "the marquee never appeared";
    if (const char* folder = std::getenv("VELMOR_SCREENSHOT_DIR"))
        GrabPane().save(QString(folder) + "/vlc-window.png");

    player.Pause();
    ASSERT_TRUE(events.WaitFor(PlayerEvent::State(VideoPlayerState::Paused)));
    QTemporaryDir folder;
    const QString snapshot = folder.filePath("shot.jpg");
    // The snapshot is written before the call returns.
    EXPECT_EQ(player.TakeSnapshot(snapshot.toStdString()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(snapshot).size() > 0; }, kTimeoutMs));

    QImageReader reader(snapshot);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), "png");  // whatever the name says
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(picture.size(), QSize(clips.mov.width, clips.mov.height));
    EXPECT_GT(ColourfulPixels(picture, picture.rect()), picture.width() * picture.height() / 2);
}

TEST_F(VlcWindowTest, RecreateLeavesTheWindowBlank)
{
    const QRect paneArea(0, 0, 480, 270);
    player.SetWindow(pane.winId());
    player.Open(clips.mov.path);
    player.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ColourfulPixels(GrabPane(), paneArea) > 0; },
                                kTimeoutMs));

    // libVLC's own window inside the pane goes with the old player; the pane shows its own
    // background again once it is repainted (the window repaints the pane after Recreate).
    ASSERT_EQ(player.Recreate(), 1);
    pane.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ColourfulPixels(GrabPane(), paneArea) == 0; },
                                kTimeoutMs))
        << "the earlier clip's picture stayed in the window";
}

} // namespace
