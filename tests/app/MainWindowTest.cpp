#include "app/QorDlg.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(MainWindow, IsFramelessAndNearBlack)
{
    CQorDlg window;
    window.show();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_EQ(centre, CQorDlg::BackgroundColour());
    EXPECT_TRUE(window.close());
}
