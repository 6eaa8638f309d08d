// Journeys of playing the card: open it from the media dialog, watch both pictures and the
// telemetry, seek, change the speed, switch the speed unit.
#include "e2e/PixelChecks.h"
#include "e2e/ViewerJourney.h"
#include "playback/PlaybackControl.h"
#include "playback/VlcPlayer.h"
#include "playback/VlcTestSupport.h"
#include "support/DemoCard.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/FakeX11Input.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"

#include <QTest>
#include <cmath>

namespace {

using Playing = ViewerJourney;

// The card's first recording drives the Ringstrasse in central Vienna.
bool InCentralVienna(const QVariant& point)
{
    const QVariantList p = point.toList();
    if (p.size() != 2)
        return false;
    const double lat = p[0].toDouble();
    const double lon = p[1].toDouble();
    return lat > 48.19 && lat < 48.22 && lon > 16.35 && lon < 16.39;
}

bool MarqueeShown(IVideoPlayer& player)
{
    auto* get = VLC_FUNCTION(libvlc_video_get_marquee_int);
    libvlc_media_player_t* mp = static_cast<CVlcPlayer&>(player).MediaPlayer();
    return get && mp && get(mp, libvlc_marquee_Enable) != 0;
}

TEST_F(Playing, TheCardOpensFromTheMediaDialogAndBothPanesPlayWithTheirTelemetry)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();

    // Step: the lists show the card: three recordings, fourteen clips, the first ones marked.
    EXPECT_EQ(Controls().groupList->rowCount(), 3);
    EXPECT_EQ(Controls().fileList->rowCount(), 14);
    EXPECT_TRUE(Controls().groupList->IsRowHighlighted(0));
    EXPECT_TRUE(Controls().fileList->IsRowHighlighted(0));

    // Step: both pictures show the card's colourful test pictures and move.
    const QRect front = OnScreen(Controls().frontVideo).adjusted(4, 4, -4, -4);
    const QRect rear = OnScreen(Controls().rearVideo).adjusted(4, 4, -4, -4);
    QImage first;
    ASSERT_TRUE(WaitFor([&] {
        first = GrabScreen();
        return ColourfulPixels(first, front) > SampledPixels(front) / 3 &&
               ColourfulPixels(first, rear) > SampledPixels(rear) / 3;
    })) << "the pictures never appeared in both panes";
    ASSERT_TRUE(WaitFor([&] {
        const QImage now = GrabScreen();
        return ChangedPixels(first, now, front) > 50 && ChangedPixels(first, now, rear) > 50;
    })) << "the pictures stand still";
    EXPECT_TRUE(WaitFor([&] { return window.RearPlayer().GetTime() > 1000; }))
        << "the rear player's time stays at " << window.RearPlayer().GetTime();

    // Step: the telemetry follows the play time: speed of the Ringstrasse drive, a compass
    // heading (not the grey rose of "no fix"), the curve's time, the marker on the route.
    ASSERT_TRUE(WaitFor([&] { return window.FrontPlayer().GetTime() > 2500; }));
    const CSpeedLabelStatic* speed = Controls().speed;
    EXPECT_TRUE(speed->ShowSpeed());
    EXPECT_GE(speed->SpeedKmh(), 18);
    EXPECT_LE(speed->SpeedKmh(), 52);
    EXPECT_EQ(speed->UnitText(), "Km/h");
    EXPECT_NE(Controls().compass->FrameIndex(), 0u);
    ASSERT_TRUE(WaitFor([&] {
        return std::abs(Controls().curve->Timeline().PlayTimeMs() -
                        double(window.FrontPlayer().GetTime())) < 1500;
    })) << "curve at " << Controls().curve->Timeline().PlayTimeMs() << " ms, player at "
        << window.FrontPlayer().GetTime();
    QVariantMap map;
    ASSERT_TRUE(WaitFor([&] {
        map = MapState();
        return InCentralVienna(map.value("marker")) && map.value("route").toList().size() >= 10;
    })) << "no marker on a route in central Vienna";
    for (const QVariant& point : map.value("route").toList())
        EXPECT_TRUE(InCentralVienna(point));
    const QVariant firstMarker = map.value("marker");
    ASSERT_TRUE(WaitFor([&] {
        const QVariant marker = MapState().value("marker");
        return InCentralVienna(marker) && marker != firstMarker;
    })) << "the marker stays where it was";
}

TEST_F(Playing, AClickOnTheSliderSeeksBothPlayersThereAndTheThumbStaysOn)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    CVideoSlider* slider = Controls().slider;
    // Three quarters of the slider: about 12 s into the 16-s clip.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
    ASSERT_TRUE(WaitFor([&] {
        return window.FrontPlayer().GetTime() > 10500 && window.RearPlayer().GetTime() > 10500;
    })) << "front at " << window.FrontPlayer().GetTime() << " ms, rear at "
        << window.RearPlayer().GetTime();
    EXPECT_LT(window.FrontPlayer().GetTime(), 14000);
    EXPECT_EQ(FrontMedia(), CardFile(CardFile::Front1));
    // While the clip plays on to its end the thumb never falls back before the seek.
    int lowest = 1000;
    ASSERT_TRUE(WaitFor([&] {
        lowest = std::min(lowest, slider->value());
        return window.FrontPlayer().GetTime() > 14500 || FrontMedia() != CardFile(CardFile::Front1);
    }));
    EXPECT_GE(lowest, 650);
    // The speed read-out shows the record of the time sought to.
    EXPECT_TRUE(Controls().speed->ShowSpeed());
}

TEST_F(Playing, FasterAndSlowerChangeBothPlayersRateAndTheirMarquee)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    CPlaybackControl& playback = window.Playback();

    struct Step {
        CGdipButton* button;
        int clicks;
        float rate;
        const char* label; // nullptr: no marquee at normal speed
    };
    const Step steps[] = {
        {Controls().faster, 1, 1.2f, "1.2 X"},
        {Controls().faster, 4, 2.0f, "2.0 X"},
        {Controls().faster, 5, 4.0f, "4.0 X"},
        {Controls().faster, 1, 4.0f, "4.0 X"}, // the fastest row holds
        {Controls().slower, 10, 1.0f, nullptr},
        {Controls().slower, 3, 0.7f, "0.7 X"},
        {Controls().slower, 5, 0.3f, "0.3 X"}, // the slowest row holds
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label ? step.label : "1.0");
        for (int i = 0; i < step.clicks; ++i)
            Click(step.button);
        ASSERT_TRUE(WaitFor([&] {
            return std::abs(FrontRate() - step.rate) < 0.01f &&
                   std::abs(RearRate() - step.rate) < 0.01f;
        })) << "front " << FrontRate() << ", rear " << RearRate();
        if (step.label) {
            EXPECT_EQ(Marquee(true), step.label);
            EXPECT_EQ(Marquee(false), step.label);
        }
        EXPECT_TRUE(WaitFor([&] {
            return MarqueeShown(window.FrontPlayer()) == (step.label != nullptr) &&
                   MarqueeShown(window.RearPlayer()) == (step.label != nullptr);
        }));
    }
    // Stop resets the speed; the next play is at the normal rate.
    Click(Controls().stop);
    Click(Controls().play);
    ASSERT_TRUE(WaitFor([&] { return window.FrontPlayer().IsPlaying(); }));
    EXPECT_EQ(playback.RateIndex(), 7);
    EXPECT_TRUE(WaitFor([&] { return std::abs(FrontRate() - 1.0f) < 0.01f; }));
}

TEST_F(Playing, ADoubleClickOnTheSpeedReadoutSwitchesBetweenKmhAndMph)
{
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    Start();
    OpenCardFromDialog();
    const CSpeedLabelStatic* speed = Controls().speed;
    ASSERT_TRUE(WaitFor([&] { return speed->ShowSpeed() && speed->SpeedKmh() > 0; }));
    const QPoint centre = OnScreen(speed).center();

    input.DoubleClick(centre.x(), centre.y());
    ASSERT_TRUE(WaitFor([&] { return speed->UnitText() == "MPH"; }));
    // The number follows: km/h times 0.625 (the read-out's mile), whatever the speed is now.
    ASSERT_TRUE(WaitFor([&] {
        const int shown = speed->SpeedText().trimmed().toInt();
        return std::abs(shown - speed->SpeedKmh() * 0.625) <= 1.0;
    })) << speed->SpeedText().toStdString() << " for " << speed->SpeedKmh() << " km/h";

    input.DoubleClick(centre.x(), centre.y());
    ASSERT_TRUE(WaitFor([&] { return speed->UnitText() == "Km/h"; }));
    ASSERT_TRUE(WaitFor([&] { return speed->SpeedText().trimmed().toInt() == speed->SpeedKmh(); }));
    // The double-click neither maximised the window nor opened a full view.
    EXPECT_FALSE(Window().Maximized());
    EXPECT_FALSE(Window().InFullView());
}

} // namespace
