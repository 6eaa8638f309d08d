// The video panes on their own: a parent with two backgrounds, no window, no players.
#include "app/MainWindowControls.h"
#include "app/VideoPanes.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct PanesFixture : testing::Test {
    QWidget parent;
    MainWindowControls c;
    CVideoPanes panes{c};

    PanesFixture()
    {
        parent.resize(400, 200);
        c.frontBg = new CVideoStaticBg(&parent);
        c.rearBg = new CVideoStaticBg(&parent);
        c.frontBg->setGeometry(0, 0, 200, 200);
        c.rearBg->setGeometry(200, 0, 200, 200);
        parent.show();
    }
};

TEST_F(PanesFixture, SurfacesShowAndHideOnceAndComeBackAsRecorded)
{
    EXPECT_FALSE(panes.Ready());
    panes.Show(VideoSurface::Front); // before the surfaces exist: only the record changes
    EXPECT_FALSE(c.frontBg->SurfaceHidden());
    panes.Hide(VideoSurface::Front);
    ASSERT_TRUE(panes.Create(parent));
    EXPECT_FALSE(panes.Create(parent)) << "made twice";
    ASSERT_TRUE(panes.Ready());
    c.frontVideo->hide();
    c.rearVideo->hide();

    panes.Show(VideoSurface::Rear);
    EXPECT_TRUE(c.rearVideo->isVisible());
    EXPECT_FALSE(c.frontVideo->isVisible());
    // A surface recorded as shown is not shown again: whoever hid it by hand keeps it hidden.
    c.rearVideo->hide();
    panes.Show(VideoSurface::Rear);
    EXPECT_FALSE(c.rearVideo->isVisible());
    panes.ShowRecorded();
    EXPECT_TRUE(c.rearVideo->isVisible());
    EXPECT_FALSE(c.frontVideo->isVisible());

    panes.Hide(VideoSurface::Rear);
    EXPECT_FALSE(c.rearVideo->isVisible());
    EXPECT_TRUE(c.rearBg->SurfaceHidden());
}

TEST_F(PanesFixture, UnderFindsTheVideoByItsSurfaceOrItsBackground)
{
    ASSERT_TRUE(panes.Create(parent));
    const struct {
        QPoint at;
        std::optional<VideoSurface> expected;
    } cases[] = {
        {{10, 10}, VideoSurface::Front},
        {{199, 199}, VideoSurface::Front},
        {{200, 0}, VideoSurface::Rear},
        {{399, 100}, VideoSurface::Rear},
        {{400, 100}, std::nullopt},
        {{-1, 5}, std::nullopt},
    };
    for (const auto& row : cases)
        EXPECT_EQ(panes.Under(row.at), row.expected) << row.at.x() << "," << row.at.y();
    // A hidden background does not count.
    c.rearBg->hide();
    EXPECT_EQ(panes.Under({300, 100}), std::nullopt);
}

TEST_F(PanesFixture, FitPlacesBothSurfacesOrOnlyTheFullViewVideo)
{
    ASSERT_TRUE(panes.Create(parent));
    panes.Fit(0, 0, false, std::nullopt);
    // Without a clip size the surfaces fill their backgrounds inside the 2-pixel edge.
    EXPECT_EQ(c.frontVideo->geometry(), QRect(2, 2, 196, 196));
    EXPECT_EQ(c.rearVideo->geometry(), QRect(202, 2, 196, 196));

    c.frontBg->setGeometry(0, 0, 400, 200);
    c.rearBg->setGeometry(0, 0, 400, 200);
    panes.Fit(0, 0, true, VideoSurface::Rear);
    EXPECT_EQ(c.rearVideo->geometry(), QRect(0, 0, 400, 200));
    EXPECT_EQ(c.frontVideo->geometry(), QRect(2, 2, 196, 196)) << "the other video stays";
}

} // namespace
