/*
 * Drives the position and volume sliders with synthetic mouse events and checks the value, the
 * messages the parent receives and the painted pixels. Both sliders jump to the pointer at the
 * press but stay silent until a move or the release. They differ at the release: the position
 * slider takes the release point, while the volume slider keeps the value of the last move. Mouse
 * points are in the slider's own coordinates, so its place in the parent doesn't enter the
 * arithmetic.
 */
#include "widgets/MySliderControl.h"
#include "widgets/VideoSlider.h"
#include "widgets/WidgetTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The channels of the two sliders at the sizes below (20 pixels high: a thumb 10 wide, the
// channel inset by half of it and 3 more), pinned so that the expected positions come from the
// click formula of the trackbar, not from the slider under test:
// position = (x - channel left - client left) x (max - min) / (channel right - channel left).
constexpr PixelRect kPositionChannel{8, 8, 572, 12}; // a 580 x 20 slider
constexpr PixelRect kVolumeChannel{8, 8, 72, 12};    // an 80 x 20 slider

struct PositionSlider : testing::Test {
    CMessageRecorder parent;
    CVideoSlider* slider = new CVideoSlider(&parent);
    PositionSlider()
    {
        parent.resize(700, 100);
        slider->setGeometry(5, 50, 580, 20);
    }
};

TEST_F(PositionSlider, AClickAtTheMiddleSeeksToHalfOnRelease)
{
    // Checked first, so that a changed channel layout fails here and not as a puzzling wrong
    // position further on.
    ASSERT_EQ(slider->ChannelRect(), kPositionChannel);
    const QPoint middle(290, 10); // (290 - 8) x 1000 / (572 - 8) = 500
    SendMouse(slider, QEvent::MouseButtonPress, middle);
    EXPECT_EQ(slider->value(), 500) << "the position jumps at the press";
    EXPECT_TRUE(parent.messages.empty()) << "nothing is sent before the release";
    SendMouse(slider, QEvent::MouseButtonRelease, middle);
    EXPECT_EQ(slider->value(), 500);
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_SEEK});
}

TEST_F(PositionSlider, DraggingSeeksOnEveryMoveAndOnRelease)
{
    ASSERT_EQ(slider->ChannelRect(), kPositionChannel);
    SendMouse(slider, QEvent::MouseButtonPress, QPoint(18, 10));
    EXPECT_EQ(slider->value(), 17); // (18 - 8) x 1000 / 564 = 17.7
    SendMouse(slider, QEvent::MouseMove, QPoint(108, 10));
    EXPECT_EQ(slider->value(), 177); // (108 - 8) x 1000 / 564 = 177.3
    SendMouse(slider, QEvent::MouseMove, QPoint(-32, 10));
    EXPECT_EQ(slider->value(), 0) << "left of the channel clamps to 0";
    // The release point counts as well: (612 - 8) x 1000 / 564 = 1070, clamped to the maximum of
    // 1000.
    SendMouse(slider, QEvent::MouseButtonRelease, QPoint(612, 10));
    EXPECT_EQ(slider->value(), 1000);
    // Two moves and the release make three; the press adds none.
    EXPECT_EQ(parent.Count(UM_SEEK), 3);
    EXPECT_EQ(parent.messages.size(), 3u);
}

TEST_F(PositionSlider, MovesWithoutAPressAndOwnerChangesSendNothing)
{
    SendMouse(slider, QEvent::MouseMove, QPoint(100, 10));
    slider->setValue(250);
    // Without a press the release point is ignored; taking it would give (100 - 8) x 1000 / 564 =
    // 163 in place of 250.
    SendMouse(slider, QEvent::MouseButtonRelease, QPoint(100, 10));
    EXPECT_EQ(slider->value(), 250);
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(PositionSlider, PaintsABlackChannelWithARoundThumb)
{
    slider->setValue(500);
    QImage image = Rendered(*slider);
    EXPECT_EQ(Pixel(image, 0, 0), Rgb(24, 26, 30)) << "sunken edge in the dark palette";
    EXPECT_EQ(Pixel(image, 579, 19), Rgb(96, 104, 114));
    EXPECT_EQ(Pixel(image, 50, 10), Rgb(0, 0, 0));
    // Sample points are taken from the thumb's rectangle, whose corner shows the black channel
    // because the thumb is round.
    const PixelRect thumb = slider->ThumbRect();
    const QPoint centre(thumb.left + thumb.Width() / 2, thumb.top + thumb.Height() / 2);
    EXPECT_EQ(Pixel(image, centre.x(), centre.y()), Rgb(100, 250, 100));
    EXPECT_EQ(Pixel(image, thumb.left, thumb.top), Rgb(0, 0, 0)) << "the corner is outside";

    // Pressing at the thumb's own centre keeps it under the sampled point, although a press makes
    // the value follow the pointer.
    SendMouse(slider, QEvent::MouseButtonPress, centre);
    image = Rendered(*slider);
    EXPECT_EQ(Pixel(image, centre.x(), centre.y()), Rgb(240, 0, 180)) << "pressed";
    SendMouse(slider, QEvent::MouseButtonRelease, centre);

    slider->thumbColour = Qt::black;
    image = Rendered(*slider);
    EXPECT_EQ(Pixel(image, centre.x(), centre.y()), Rgb(44, 48, 54))
        << "colour 0 stands for the skin's button face";
    SendMouse(slider, QEvent::MouseButtonPress, centre);
    slider->thumbColourPressed = Qt::black;
    image = Rendered(*slider);
    EXPECT_EQ(Pixel(image, centre.x(), centre.y()), Rgb(47, 168, 255))
        << "and, pressed, for the skin's highlight";
    SendMouse(slider, QEvent::MouseButtonRelease, centre);
}

// A parent whose left half is dark red and right half dark blue.
class CTwoToneWindow : public CMessageRecorder {
protected:
    // The two colours tell which part of the parent a slider captured as its background. In a
    // parent 400 wide they meet at x = 200, so a slider at 20 lies wholly on red and one at 300
    // wholly on blue.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width() / 2, height(), QColor(90, 0, 0));
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), QColor(0, 0, 90));
    }
};

struct VolumeSlider : testing::Test {
    CTwoToneWindow parent;
    CMySliderControl* slider = new CMySliderControl(&parent);
    VolumeSlider()
    {
        parent.resize(400, 100);
        slider->setGeometry(20, 40, 80, 20);
    }
};

TEST_F(VolumeSlider, StartsFullAndDragsSendOnEveryMove)
{
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    ASSERT_EQ(slider->ChannelRect(), kVolumeChannel);
    SendMouse(slider, QEvent::MouseButtonPress, QPoint(40, 10));
    // The value has already changed here, yet the parent hears nothing until the first move.
    EXPECT_EQ(slider->value(), 50); // (40 - 8) x 100 / (72 - 8)
    EXPECT_TRUE(parent.messages.empty());
    SendMouse(slider, QEvent::MouseMove, QPoint(30, 10));
    EXPECT_EQ(slider->value(), 34); // 22 x 100 / 64 = 34.4
    SendMouse(slider, QEvent::MouseMove, QPoint(60, 10));
    SendMouse(slider, QEvent::MouseButtonRelease, QPoint(70, 10));
    EXPECT_EQ(slider->value(), 81) << "the release keeps the last move: 52 x 100 / 64 = 81.3, "
                                      "where the release point would give 96";
    // Two moves and the release; the release sends a message even though it leaves the value
    // alone.
    EXPECT_EQ(parent.Count(UM_VOLUME_CHANGED), 3);
    EXPECT_EQ(parent.messages.size(), 3u);
}

TEST_F(VolumeSlider, AClickWithoutMovementSendsOnceOnRelease)
{
    // The press and release share one point, so the single message must come from the release.
    Click(slider, QPoint(30, 10));
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_VOLUME_CHANGED});
}

TEST_F(VolumeSlider, CapturesTheBackgroundAgainAfterAMove)
{
    parent.show();
    // The capture needs the pending events of the newly shown window to run; the same holds after
    // the move below.
    QApplication::processEvents();
    ASSERT_TRUE(slider->HasBackground());
    EXPECT_EQ(Pixel(Rendered(*slider), 1, 1), Rgb(90, 0, 0));

    slider->move(300, 40);
    // Checked before events are processed: the move itself must drop the red capture, or it could
    // be painted at the new place.
    EXPECT_FALSE(slider->HasBackground()) << "the old background is dropped at once";
    QApplication::processEvents();
    ASSERT_TRUE(slider->HasBackground());
    const QImage image = Rendered(*slider);
    EXPECT_EQ(Pixel(image, 1, 1), Rgb(0, 0, 90));
    const PixelRect q = slider->ChannelRect();
    // The edge lies outside the channel rectangle: with the channel from 8 to 12, the samples fall
    // on row 6 above it and row 13 below it.
    EXPECT_EQ(Pixel(image, q.left, q.top - 2), Rgb(24, 26, 30)) << "sunken channel edge";
    EXPECT_EQ(Pixel(image, q.left + 2, q.bottom + 1), Rgb(96, 104, 114));
    const PixelRect thumb = slider->ThumbRect();
    EXPECT_EQ(Pixel(image, thumb.left + thumb.Width() / 2, thumb.top + thumb.Height() / 2),
              Rgb(255, 0, 0));
}

} // namespace
