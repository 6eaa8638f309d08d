#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "support/ModalAnswerer.h"

#include <QImage>
#include <gtest/gtest.h>

// Offscreen the viewer has no video (libVLC needs X11) and shows no warning for it; the window
// still lays itself out and paints its skin.
TEST(MainWindow, IsFramelessAndNearBlackWithoutVideoOffscreen)
{
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.windowTitle(), "Velmor PC Viewer");
    EXPECT_FALSE(window.FrontPlayer().IsLoaded());
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(258, 540), CQorDlg::BackgroundColour());
    EXPECT_EQ(CQorDlg::BackgroundColour(), QColor(5, 5, 5));
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(window.close());
}
