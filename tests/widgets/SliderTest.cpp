#include "widgets/MySliderControl.h"
#include "widgets/VideoSlider.h"
#include "widgets/WidgetTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QPoint ChannelMiddle(const CSkinnedSlider& slider)
{
    const PixelRect q = slider.ChannelRect();
    return {q.left + q.Width() / 2, slider.height() / 2};
}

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
    ASSERT_EQ(slider->ChannelRect().Width() % 2, 0);
    SendMouse(slider, QEvent::MouseButtonPress, ChannelMiddle(*slider));
    EXPECT_EQ(slider->value(), 500) << "the position jumps at the press";
    EXPECT_TRUE(parent.messages.empty()) << "nothing is sent before the release";
    SendMouse(slider, QEvent::MouseButtonRelease, ChannelMiddle(*slider));
    EXPECT_EQ(slider->value(), 500);
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_SEEK});
}

TEST_F(PositionSlider, DraggingSeeksOnEveryMoveAndOnRelease)
{
    const PixelRect q = slider->ChannelRect();
    SendMouse(slider, QEvent::MouseButtonPress, QPoint(q.left + 10, 10));
    SendMouse(slider, QEvent::MouseMove, QPoint(q.left + 100, 10));
    EXPECT_EQ(slider->value(), 100 * 1000 / q.Width());
    SendMouse(slider, QEvent::MouseMove, QPoint(q.left - 40, 10));
    EXPECT_EQ(slider->value(), 0) << "left of the channel clamps to 0";
    SendMouse(slider, QEvent::MouseButtonRelease, QPoint(q.right + 40, 10));
    EXPECT_EQ(slider->value(), 1000);
    EXPECT_EQ(parent.Count(UM_SEEK), 3);
    EXPECT_EQ(parent.messages.size(), 3u);
}

TEST_F(PositionSlider, MovesWithoutAPressAndOwnerChangesSendNothing)
{
    SendMouse(slider, QEvent::MouseMove, QPoint(100, 10));
    slider->setValue(250);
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
    const PixelRect thumb = slider->ThumbRect();
    const QPoint centre(thumb.left + thumb.Width() / 2, thumb.top + thumb.Height() / 2);
    EXPECT_EQ(Pixel(image, centre.x(), centre.y()), Rgb(100, 250, 100));
    EXPECT_EQ(Pixel(image, thumb.left, thumb.top), Rgb(0, 0, 0)) << "the corner is outside";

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
    SendMouse(slider, QEvent::MouseButtonPress, ChannelMiddle(*slider));
    EXPECT_EQ(slider->value(), 50);
    EXPECT_TRUE(parent.messages.empty());
    SendMouse(slider, QEvent::MouseMove, QPoint(30, 10));
    SendMouse(slider, QEvent::MouseMove, QPoint(40, 10));
    SendMouse(slider, QEvent::MouseButtonRelease, QPoint(70, 10));
    EXPECT_EQ(slider->value(), slider->PositionAt(40)) << "the release keeps the last move";
    EXPECT_EQ(parent.Count(UM_VOLUME_CHANGED), 3);
    EXPECT_EQ(parent.messages.size(), 3u);
}

TEST_F(VolumeSlider, AClickWithoutMovementSendsOnceOnRelease)
{
    Click(slider, QPoint(30, 10));
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_VOLUME_CHANGED});
}

TEST_F(VolumeSlider, CapturesTheBackgroundAgainAfterAMove)
{
    parent.show();
    QApplication::processEvents();
    ASSERT_TRUE(slider->HasBackground());
    EXPECT_EQ(Pixel(Rendered(*slider), 1, 1), Rgb(90, 0, 0));

    slider->move(300, 40);
    EXPECT_FALSE(slider->HasBackground()) << "the old background is dropped at once";
    QApplication::processEvents();
    ASSERT_TRUE(slider->HasBackground());
    const QImage image = Rendered(*slider);
    EXPECT_EQ(Pixel(image, 1, 1), Rgb(0, 0, 90));
    const PixelRect q = slider->ChannelRect();
    EXPECT_EQ(Pixel(image, q.left, q.top - 2), Rgb(24, 26, 30)) << "sunken channel edge";
    EXPECT_EQ(Pixel(image, q.left + 2, q.bottom + 1), Rgb(96, 104, 114));
    const PixelRect thumb = slider->ThumbRect();
    EXPECT_EQ(Pixel(image, thumb.left + thumb.Width() / 2, thumb.top + thumb.Height() / 2),
              Rgb(255, 0, 0));
}

} // namespace
