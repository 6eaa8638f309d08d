#include "WindowBars.h"

#include <QColor>
#include <gtest/gtest.h>

// The gallery's bars come from the real widgets as they draw themselves, with no render hints
// of the sheet's own.
TEST(GalleryBars, TheBottomBarShowsTheRealVolumeSliderAndAnAliasedGrip)
{
    const QImage bar = RenderBottomBar(960);
    ASSERT_EQ(bar.size(), QSize(960, 60));
    // The volume slider (464, 24, 80 x 20) draws a red thumb on a sunken channel.
    int red = 0;
    for (int x = 464; x < 544; ++x)
        for (int y = 24; y < 44; ++y)
            red += bar.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 20) << "the slider's own thumb";
    EXPECT_EQ(bar.pixelColor(464 + 40, 24 + 2), QColor(5, 5, 5)) << "the window shows through";

    // The grip's one-pixel lines: every pixel of the corner is the line grey or the background.
    int line = 0;
    for (int x = 960 - 26; x < 960; ++x)
        for (int y = 60 - 26; y < 60; ++y) {
            const QColor c = bar.pixelColor(x, y);
            line += c == QColor(150, 150, 150);
            EXPECT_TRUE(c == QColor(150, 150, 150) || c == QColor(5, 5, 5))
                << "blended grip pixel at " << x << "," << y;
        }
    EXPECT_GE(line, 60);
}

TEST(GalleryBars, TheTopBarShowsLogoAndTitleApart)
{
    const QImage bar = RenderTopBar(960);
    auto drawn = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 48; ++y)
                n += bar.pixelColor(x, y) != QColor(5, 5, 5);
        return n;
    };
    EXPECT_GT(drawn(13, 167), 500) << "the logo";
    EXPECT_EQ(drawn(167, 171), 0) << "a clear margin between logo and title";
    EXPECT_GT(drawn(171, 300), 300) << "the title";
}
