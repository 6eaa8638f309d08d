/*
 * Renders both kinds of video pane into images and checks single pixels, then sends them mouse
 * events through the application. A CMessageRecorder serves as the parent, or as the message
 * target of a pane without a parent, and its counters show what the pane let through. Both panes
 * must paint near-black, keep single presses to themselves and turn a double-click into exactly
 * one UM_VIDEO_DBLCLK.
 */
#include "widgets/VideoStaticBg.h"

#include <QColor>
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoStaticBg, PaintsNearBlackAndReportsDoubleClicks)
{
    CMessageRecorder parent;
    // Qt deletes a child widget with its parent, so the bare new needs no matching delete.
    auto* pane = new CVideoStaticBg(&parent);
    pane->setGeometry(0, 0, 50, 40);
    EXPECT_TRUE(pane->SurfaceHidden());
    pane->SetSunkenEdge(false); // the full view
    QImage image = Rendered(*pane);
    for (const QPoint at : {QPoint(0, 0), QPoint(10, 10), QPoint(49, 39)})
        EXPECT_EQ(Pixel(image, at.x(), at.y()), Rgb(5, 5, 5))
            << "no stale pixels stay in the bands beside the video, at " << at.x() << "," << at.y();

    // The normal mode: a 2-pixel sunken edge in the dark palette around the near-black.
    pane->SetSunkenEdge(true);
    // The earlier image is a snapshot, so the pane has to be rendered again to show the edge.
    image = Rendered(*pane);
    EXPECT_EQ(Pixel(image, 10, 10), Rgb(5, 5, 5));
    EXPECT_EQ(Pixel(image, 2, 2), Rgb(5, 5, 5)) << "the edge is two pixels wide";
    EXPECT_NE(Pixel(image, 0, 10), Rgb(5, 5, 5));
    EXPECT_NE(Pixel(image, 1, 10), Rgb(5, 5, 5));
    for (const QPoint at : {QPoint(0, 10), QPoint(1, 10), QPoint(49, 10), QPoint(10, 39)})
        EXPECT_LT(QColor::fromRgb(Pixel(image, at.x(), at.y())).value(), 128)
            << "no light classic edge at " << at.x() << "," << at.y();

    // An ignored press would travel on to the parent and be counted there, so a count of 0 shows
    // that the pane accepts it.
    Click(pane, QPoint(5, 5));
    EXPECT_TRUE(parent.messages.empty());
    EXPECT_EQ(parent.presses, 0) << "a press would start moving the window";
    SendMouse(pane, QEvent::MouseButtonDblClick, QPoint(5, 5));
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_VIDEO_DBLCLK});
}

} // namespace

#include "widgets/VideoStatic.h"

namespace {

TEST(VideoStatic, IsANativeNearBlackPaneThatCountsWhileBusy)
{
    CMessageRecorder parent;
    auto* pane = new CVideoStatic(&parent);
    pane->setGeometry(0, 0, 400, 200);
    EXPECT_TRUE(pane->testAttribute(Qt::WA_NativeWindow));

    QImage image = Rendered(*pane);
    EXPECT_EQ(Pixel(image, 200, 100), Rgb(5, 5, 5));
    EXPECT_EQ(Pixel(image, 30, 50), Rgb(5, 5, 5));

    pane->SetBusy(true);
    pane->SetBusyNumber(1234);
    image = Rendered(*pane);
    int glowing = 0;
    // The sampled area is 190 x 90 = 17100 pixels. The near-black ground has a blue of 5, far
    // below 100, so it adds nothing to the sum.
    for (int y = 10; y < 100; ++y)
        for (int x = 10; x < 200; ++x)
            glowing += QColor::fromRgb(image.pixel(x, y)).blue() > 100;
    EXPECT_GT(glowing, 500) << "the count glows in blue";

    Click(pane, QPoint(5, 5));
    EXPECT_TRUE(parent.messages.empty());
    EXPECT_EQ(parent.presses, 0);
    SendMouse(pane, QEvent::MouseButtonDblClick, QPoint(5, 5));
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_VIDEO_DBLCLK});
}

TEST(VideoStatic, AnUnparentedPaneReportsToItsMessageTarget)
{
    CMessageRecorder window;
    // Declared after its message target, so the pane is destroyed first.
    CVideoStatic pane;
    pane.SetMessageTarget(&window);
    SendMouse(&pane, QEvent::MouseButtonDblClick, QPoint(5, 5));
    EXPECT_EQ(window.messages, std::vector<unsigned>{UM_VIDEO_DBLCLK});
}

} // namespace
