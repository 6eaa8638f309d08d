#include "widgets/VideoStaticBg.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoStaticBg, DrawsNothingAndReportsDoubleClicks)
{
    CMessageRecorder parent;
    auto* pane = new CVideoStaticBg(&parent);
    pane->setGeometry(0, 0, 50, 40);
    EXPECT_TRUE(pane->firstShow);
    EXPECT_EQ(Pixel(Rendered(*pane), 10, 10), Rgb(255, 0, 255)) << "what lay under it stays";

    Click(pane, QPoint(5, 5));
    EXPECT_TRUE(parent.messages.empty());
    SendMouse(pane, QEvent::MouseButtonDblClick, QPoint(5, 5));
    EXPECT_EQ(parent.messages, std::vector<unsigned>{UM_VIDEO_DBLCLK});
}

} // namespace
