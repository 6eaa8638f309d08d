// Journeys through the window's modes: the full view of one picture and back, the three window
// sizes, and the viewer without its video component.
#include "e2e/PixelChecks.h"
#include "e2e/ViewerJourney.h"
#include "map/HtmlMapDlg.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/FakeX11Input.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"

#include <QMessageBox>
#include <QTest>

namespace {

using WindowModes = ViewerJourney;

// The full view and the large size must match this exactly, so the journeys need a display of 1920
// x 1080.
const QRect kScreen(0, 0, 1920, 1080);

// The double clicks go to screen coordinates, so the rear pane is taken with OnScreen. That
// rectangle is used again after the return, which holds because the window must first be back at
// its former geometry.
TEST_F(WindowModes, ADoubleClickOnARearPictureFillsTheScreenAndASecondOneBringsAllBack)
{
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    CQorDlg& window = Start();
    OpenCardFromDialog();
    const QRect normal = window.geometry();
    const QRect rear = OnScreen(Controls().rearVideo);
    // The grabbed area leaves out 4 pixels at each edge of the pane, while the quarter is counted
    // over the whole pane, so the bar is slightly higher than a quarter.
    ASSERT_TRUE(WaitFor([&] {
        return ColourfulPixels(GrabScreen(), rear.adjusted(4, 4, -4, -4)) > SampledPixels(rear) / 4;
    }));

    input.DoubleClick(rear.center().x(), rear.center().y());
    // The mode flag alone would not show that the window has reached the screen's size, so both
    // are waited for together.
    ASSERT_TRUE(WaitFor([&] { return window.InFullView() && window.geometry() == kScreen; }))
        << window.geometry().width() << "x" << window.geometry().height();
    // Only the rear picture, fitted to the screen (16:9 fills it), and it plays on.
    EXPECT_TRUE(Controls().rearVideo->isVisible());
    EXPECT_FALSE(Controls().frontVideo->isVisible());
    EXPECT_EQ(OnScreen(Controls().rearVideo), kScreen);
    for (QWidget* control : std::initializer_list<QWidget*>{
             Controls().play, Controls().slider, Controls().groupList, Controls().fileList,
             Controls().curve, Controls().close})
        EXPECT_FALSE(control->isVisible()) << control->metaObject()->className();
    // The map view is judged by its width and not by isVisible, unlike the controls above: at most
    // one pixel of it may remain.
    EXPECT_LE(window.MapView()->width(), 1);
    QImage shot;
    ASSERT_TRUE(WaitFor([&] {
        shot = GrabScreen();
        return ColourfulPixels(shot, kScreen) > SampledPixels(kScreen) / 3;
    })) << "the rear picture does not fill the screen";
    // shot still holds the last grab of the wait above, so movement is measured against a picture
    // known to fill the screen.
    ASSERT_TRUE(WaitFor([&] { return ChangedPixels(shot, GrabScreen(), kScreen) > 200; }))
        << "the full-view picture stands still";
    EXPECT_TRUE(window.RearPlayer().IsPlaying());

    // The middle of the 1920 x 1080 screen, which the rear picture now covers.
    input.DoubleClick(960, 540);
    ASSERT_TRUE(WaitFor([&] { return !window.InFullView() && window.geometry() == normal; }));
    // Every control is back, the unlock and about buttons included, and both pictures play.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Controls().play, Controls().slider, Controls().groupList, Controls().fileList,
             Controls().curve, Controls().close, Controls().unlock, Controls().about,
             Controls().frontVideo, Controls().rearVideo, window.MapView()})
        EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();
    // The map is 30 % of the 800 pixel width, 240, and keeps 5 pixels free at the right: 800 - 240
    // - 5 = 555.
    EXPECT_EQ(window.MapView()->geometry(), QRect(555, 48, 240, 240));
    const QRect front = OnScreen(Controls().frontVideo).adjusted(4, 4, -4, -4);
    ASSERT_TRUE(WaitFor([&] {
        const QImage now = GrabScreen();
        return ColourfulPixels(now, front) > SampledPixels(front) / 3 &&
               ColourfulPixels(now, rear.adjusted(4, 4, -4, -4)) > SampledPixels(rear) / 4;
    })) << "the pictures did not come back";
}

// Each size button must give one exact window rectangle on the 1920 x 1080 screen, with the map
// column and close button laid out again and the front picture still playing.
TEST_F(WindowModes, SmallMediumAndLargeFollowTheScreen)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    struct Size {
        CGdipButton* button;
        QRect expected;
        int mapLeft;  // the map column is 30 % of the width
    };
    // Small is four fifths of the screen, placed an eighth of its width and height from the
    // corner. Its map starts at 1536 - 460 - 5 = 1071, where 460 is 30 % of the width rounded
    // down. Small comes again at the end so that shrinking from the full screen is covered too.
    for (const Size& size : {Size{Controls().small, {240, 135, 1536, 864}, 1071},
                             Size{Controls().medium, {213, 120, 1680, 945}, 1171},
                             Size{Controls().large, kScreen, 1339},
                             Size{Controls().small, {240, 135, 1536, 864}, 1071}}) {
        SCOPED_TRACE(size.expected.width());
        Click(size.button);
        ASSERT_TRUE(WaitFor([&] { return window.geometry() == size.expected; }))
            << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
        // Laid out for the new size: the map column at the right, the close button in the corner.
        ASSERT_TRUE(WaitFor([&] { return window.MapView()->x() == size.mapLeft; }))
            << window.MapView()->x();
        // For the small size this is 1536 - 32 = 1504. It is read once, without a wait, because
        // the map has already reached its place.
        EXPECT_EQ(Controls().close->x(), size.expected.width() - 32);
        EXPECT_TRUE(window.FrontPlayer().IsPlaying());
    }
}

TEST_F(WindowModes, WithoutTheVideoComponentTheCardStillOpensAndTheCommandsAnswer)
{
    // The path has to be set, and both boxes expected, before Start, since the warnings are
    // already counted right after it returns.
    environment.SetText("VELMOR_LIBVLC", "/nonexistent/libvlc.so.5");
    answerer.ExpectBox(QMessageBox::Ok);
    answerer.ExpectBox(QMessageBox::Ok);
    CQorDlg& window = Start();
    ASSERT_EQ(answerer.SeenModals().size(), 2u);
    for (const auto& box : answerer.SeenModals())
        EXPECT_EQ(box.text, "Loading video component failed. Please reinstall this program again.");
    EXPECT_FALSE(window.FrontPlayer().IsLoaded());
    EXPECT_FALSE(window.RearPlayer().IsLoaded());

    OpenCardFromDialog(false);
    // Three recordings; their six front files, six rear files and two AVI clips make the 14 rows.
    EXPECT_EQ(Controls().groupList->rowCount(), 3);
    EXPECT_EQ(Controls().fileList->rowCount(), 14);
    // The commands answer without video: play, faster, stop, the map and the sizes.
    Click(Controls().play);
    Click(Controls().faster);
    Click(Controls().stop);
    // The first click hides the map and the second shows it again, so the order of the two checks
    // matters.
    Click(Controls().map);
    EXPECT_FALSE(window.MapView()->isVisible());
    Click(Controls().map);
    EXPECT_TRUE(window.MapView()->isVisible());
    Click(Controls().medium);
    EXPECT_TRUE(WaitFor([&] { return window.geometry() == QRect(213, 120, 1680, 945); }));
    // The count runs from the start of the test: two warnings and two dialogs. A command that
    // opened a box of its own would raise it above 4.
    EXPECT_EQ(answerer.SeenModals().size(), 4u) << "only the two warnings and the media and folder dialogs";
    CloseWindow();
}

} // namespace
