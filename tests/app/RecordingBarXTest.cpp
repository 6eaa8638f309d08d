// The recording bar and Shift+arrows in the whole window: real libVLC plays the demo card's first
// recording (MOVI0001, MOVI0002, MOVG0003: 3 x 16 s) and jumps between its clips.
#include "app/PlayingWindowFixture.h"
#include "widgets/RecordingBar.h"

#include <QTest>
#include <cmath>

namespace {

using RecordingBarX = PlayingWindow;

TEST_F(RecordingBarX, AClickAt70PercentPlaysTheThirdClipFromItsOffset)
{
    OpenCard();
    CRecordingBar& bar = *Controls().recordingBar;
    ASSERT_TRUE(WaitFor([&] { return bar.TotalSeconds() > 0; }));
    EXPECT_NEAR(bar.TotalSeconds(), 48.0, 0.1);
    ASSERT_TRUE(bar.isVisible());
    ASSERT_GT(bar.width(), 100);

    const int x = static_cast<int>(std::lround(bar.width() * 0.7));
    const double offset = 48.0 * x / bar.width(); // 33.6 s, 1.6 s into MOVG0003
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(x, bar.height() / 2));

    ASSERT_TRUE(WaitForPlayFrom("MOVG0003F.MOV", 1000))
        << MediaName(Front()) << " at " << times_->last;
    const int64_t time = PlayerTime(Front());
    EXPECT_NEAR(static_cast<double>(time), (offset - 32.0) * 1000.0, 500.0);
    EXPECT_EQ(MediaName(Rear()), "MOVG0003R.MOV");
    EXPECT_TRUE(WaitFor([&] { return PlayerTime(Rear()) >= 1000; })) << "the rear seeks too";
    EXPECT_EQ(Window().Library().Clips()[static_cast<size_t>(Window().Library().CurrentClip())].name,
              "MOVG0003F.MOV");
    EXPECT_NEAR(bar.PlayOffset(), 32.0 + static_cast<double>(times_->last) / 1000.0, 1.0);
}

TEST_F(RecordingBarX, ShiftArrowsJump30SecondsAcrossClipBoundaries)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 500; }));
    const int64_t before = times_->last;
    QTest::keyClick(&Window(), Qt::Key_Right, Qt::ShiftModifier);
    // 30 s on from MOVI0001 is 14 s into MOVI0002.
    const int64_t target = before + 30000 - 16000;
    ASSERT_TRUE(WaitForPlayFrom("MOVI0002F.MOV", target - 500))
        << MediaName(Front()) << " at " << times_->last;
    EXPECT_LE(PlayerTime(Front()), target + 1500);
    EXPECT_EQ(MediaName(Rear()), "MOVI0002R.MOV");

    const int64_t back = times_->last;
    QTest::keyClick(&Window(), Qt::Key_Left, Qt::ShiftModifier);
    const int64_t backTarget = back + 16000 - 30000;  // near the start of MOVI0001
    ASSERT_TRUE(WaitForPlayFrom("MOVI0001F.MOV", backTarget - 500))
        << MediaName(Front()) << " at " << times_->last;
    EXPECT_LE(PlayerTime(Front()), backTarget + 1500);
}

} // namespace
