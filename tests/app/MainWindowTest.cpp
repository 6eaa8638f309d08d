#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "playback/PlaybackControl.h"
#include "support/ModalAnswerer.h"
#include "widgets/GdipButton.h"

#include <QImage>
#include <QTest>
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

namespace {

// The loop button's face as drawn: blue (the "on" picture) or the dark standard one, told by a
// pixel of its rounded square left of the arrows.
bool DrawsBlue(CGdipButton& button)
{
    const QColor face = button.grab().toImage().pixelColor(4, 16);
    return face.blue() > face.red() + 80;
}

} // namespace

// Playing the next file at a clip's end is on from the start; the loop button shows its blue
// picture exactly while it is on, through a click off and a click on again.
TEST(MainWindow, LoopButtonIsBlueExactlyWhileAutoPlayNextIsOn)
{
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    CGdipButton& loop = *window.Controls().loop;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !loop.Rendering(ButtonRendering::AltNormal).isNull() && loop.CurrentRendering();
    }, 10000));
    for (const bool on : {true, false, true}) {
        EXPECT_EQ(window.Playback().AutoPlayNext(), on);
        EXPECT_EQ(DrawsBlue(loop), on) << "auto play next " << (on ? "on" : "off");
        QTest::mouseClick(&loop, Qt::LeftButton, {}, QPoint(16, 16));
    }
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(window.close());
}
