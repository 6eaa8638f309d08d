/*
 * Tests the image button through what its window shows, using half-transparent images so that both
 * the picture and the background beneath it can be probed. The fixture puts the button on a green
 * parent; tests give it images, send it events directly and then grab its area. The grab paints
 * the button, so what is checked is the current state after a paint.
 */
#include "widgets/GdipButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kBackground(0, 80, 0);
const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 200);

// A 20 x 20 image: the left half `colour`, the right half fully transparent.
std::unique_ptr<CGdiPlusBitmapResource> HalfImage(QColor colour)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is handed on.
    QPainter(&image).fillRect(0, 0, 10, 20, colour);
    return std::make_unique<CGdiPlusBitmapResource>(image);
}

// A parent with a distinctive background and a 20 x 20 button at (10, 10).
struct ButtonFixture : testing::Test {
    QWidget parent;
    // The button is a child of the parent widget, which deletes it.
    CGdipButton* button = new CGdipButton(&parent);

    ButtonFixture()
    {
        parent.resize(60, 60);
        QPalette palette;
        palette.setColor(QPalette::Window, kBackground);
        parent.setPalette(palette);
        // Makes the parent paint its palette's window colour, which the button's transparent half
        // has to show.
        parent.setAutoFillBackground(true);
        button->setGeometry(10, 10, 20, 20);
    }

    void ShowWith(std::unique_ptr<CGdiPlusBitmapResource> image,
                  std::unique_ptr<CGdiPlusBitmapResource> alternate = nullptr)
    {
        // Images come before show() here; the last test covers the opposite order.
        button->SetImages(std::move(image), std::move(alternate));
        parent.show();
    }

    // A toggle with a red standard and a blue alternate set, counting its clicks.
    void ShowToggle()
    {
        ShowWith(HalfImage(kRed), HalfImage(kBlue));
        button->SetToggle(true);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
    }
    int clicks = 0;

    // The button as the window shows it.
    QImage Shown() { return parent.grab(QRect(10, 10, 20, 20)).toImage(); }

    void Mouse(QEvent::Type type)
    {
        const QPointF at(5, 5);
        // A mouse event's last button argument is the state after the event, so a release carries
        // no button while a press carries the left one.
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
};

} // namespace

TEST_F(ButtonFixture, RenderingsAreMadeOverTheBackgroundUnderTheButton)
{
    ShowWith(HalfImage(QColor(128, 128, 128)));
    const QImage& normal = button->Rendering(ButtonRendering::Normal);
    const QImage& hot = button->Rendering(ButtonRendering::Hot);
    const QImage& pressed = button->Rendering(ButtonRendering::Pressed);
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(normal.size(), QSize(20, 20));
    // Column 15 is in the transparent half and column 5 in the coloured one; the other tests use
    // the same two probes.
    EXPECT_EQ(normal.pixelColor(15, 5), kBackground);
    EXPECT_EQ(normal.pixelColor(5, 5), QColor(128, 128, 128));

    // Hot: brighter where the image is, and the transparent part gains no colour.
    EXPECT_NEAR(hot.pixelColor(5, 5).red(), 147, 1);
    EXPECT_EQ(hot.pixelColor(15, 5), kBackground);

    // Pressed: the same image one pixel right and down.
    EXPECT_EQ(pressed.pixelColor(0, 0), kBackground);
    // The coloured half ends at column 9, so after the shift column 10 is its last one. Row 1 is
    // used because row 0 has become background.
    EXPECT_EQ(pressed.pixelColor(10, 1), QColor(128, 128, 128));
    EXPECT_EQ(pressed.pixelColor(11, 1), kBackground);

    EXPECT_EQ(button->CurrentRendering(), ButtonRendering::Normal);
    EXPECT_EQ(Shown().pixelColor(5, 5), QColor(128, 128, 128));
}

TEST_F(ButtonFixture, GreyedDrawsTheGreyRendering)
{
    ShowWith(HalfImage(QColor(200, 100, 50)));
    button->SetGreyed(true);
    const QImage shown = Shown();
    EXPECT_EQ(button->CurrentRendering(), ButtonRendering::Grey);
    const QColor grey = shown.pixelColor(5, 5);
    // 0.3 x 200 + 0.59 x 100 + 0.11 x 50 = 124.5, so either rounding is accepted.
    EXPECT_NEAR(grey.red(), 124, 1);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_EQ(shown.pixelColor(15, 5), kBackground);
}

TEST_F(ButtonFixture, HoverShowsTheHotRenderingUntilThePointerLeaves)
{
    ShowWith(HalfImage(QColor(128, 128, 128)));
    // Sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->Hovering());
    EXPECT_NEAR(Shown().pixelColor(5, 5).red(), 147, 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->Hovering());
    EXPECT_EQ(Shown().pixelColor(5, 5), QColor(128, 128, 128));
}

TEST_F(ButtonFixture, ToggleFlipsOncePerPressAndDrawsTheOtherSetPressed)
{
    ShowToggle();

    Mouse(QEvent::MouseButtonPress);
    // The flip happens on the press, before any release or click.
    EXPECT_TRUE(button->AltShown());
    // Held: however often it is painted, it stays flipped and shows the alternate set pressed.
    for (int paint = 0; paint < 3; ++paint) {
        const QImage shown = Shown();
        // Background at (0, 0) and blue at (1, 1) together show the pressed shift; after the
        // release blue is back at (0, 0).
        EXPECT_EQ(shown.pixelColor(0, 0), kBackground);
        EXPECT_EQ(shown.pixelColor(1, 1), kBlue);
    }
    EXPECT_TRUE(button->AltShown());
    EXPECT_EQ(button->CurrentRendering(), ButtonRendering::AltPressed);

    Mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->AltShown());
    EXPECT_EQ(Shown().pixelColor(0, 0), kBlue);

    // A second full click brings back the red standard set.
    Mouse(QEvent::MouseButtonPress);
    Mouse(QEvent::MouseButtonRelease);
    EXPECT_FALSE(button->AltShown());
    EXPECT_EQ(Shown().pixelColor(0, 0), kRed);
}

TEST_F(ButtonFixture, DoubleClickActsAsASecondPress)
{
    ShowToggle();
    Mouse(QEvent::MouseButtonPress);
    Mouse(QEvent::MouseButtonRelease);
    // Qt delivers the second press of a quick pair as a double click. If the button ignored it,
    // one flip and one click would be lost.
    Mouse(QEvent::MouseButtonDblClick);
    Mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button->AltShown());
}

TEST_F(ButtonFixture, MissingImageDrawsNothing)
{
    auto image = std::make_unique<CGdiPlusBitmapResource>();
    // The failed load leaves an empty resource, which is still passed on as the button's image.
    EXPECT_FALSE(image->Load(9999));
    ShowWith(std::move(image));
    // An empty image gives a null rendering, so the paint leaves the background as it is at each
    // probed point.
    EXPECT_TRUE(button->Rendering(ButtonRendering::Normal).isNull());
    const QImage shown = Shown();
    for (QPoint p : {QPoint(0, 0), QPoint(5, 5), QPoint(19, 19)})
        EXPECT_EQ(shown.pixelColor(p), kBackground);
}

TEST_F(ButtonFixture, ImagesGivenAfterShowingAreRenderedAfterThePaint)
{
    parent.show();
    button->SetImages(HalfImage(kRed));
    Shown(); // the paint that finds the renderings missing
    // The missing renderings are made later from the event loop and not within the paint, so
    // pending events must run before they can be read.
    QApplication::processEvents();
    ASSERT_FALSE(button->Rendering(ButtonRendering::Normal).isNull());
    EXPECT_EQ(Shown().pixelColor(5, 5), kRed);
    EXPECT_EQ(Shown().pixelColor(15, 5), kBackground);
}
