// The window modes on X screens of their own: the three sizes, the maximise toggle, the
// double-clicks on the window's surface and the full view of one video, with real libVLC, the
// real map page and the pointer through the X server.
#include "app/OwnScreen.h"
#include "app/ShownCardWindow.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/FakeX11Input.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QGuiApplication>
#include <QScreen>
#include <map>

namespace {

const QRect kFullHd(0, 0, 1920, 1080);

// The inner tests run only in a child on a screen of their own.
#define REQUIRE_OWN_SCREEN()                                                        \
    if (OwnScreenSize().isEmpty())                                                  \
        GTEST_SKIP() << "runs on a screen of its own, through WindowModes.*";       \
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), OwnScreenSize())

bool WaitForGeometry(const CQorDlg& window, const QRect& expected)
{
    return QTest::qWaitFor([&] { return window.geometry() == expected; }, kWindowTimeoutMs);
}

QPoint Centre(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// Every control that the full view hides and shows again (the curve, the map and the other
// video apart); the rotate button has no command and is never shown.
std::vector<QWidget*> ShowList(const MainWindowControls& c)
{
    return {c.play, c.stop, c.slower, c.faster, c.config, c.del, c.saveAs, c.snapshot, c.open,
            c.loop, c.kml, c.map, c.gsensor, c.unlock, c.slider, c.volume, c.gps,
            c.close, c.maximise, c.minimise, c.about, c.sound, c.groupList, c.fileList,
            c.compass, c.speed, c.small, c.medium, c.large};
}

void ExpectFullViewOf(const CQorDlg& window, VideoSurface video, const QRect& windowRect)
{
    const MainWindowControls& c = window.Controls();
    EXPECT_TRUE(window.InFullView());
    EXPECT_FALSE(window.Maximized());
    EXPECT_EQ(window.FullViewVideo(), video);
    EXPECT_EQ(window.geometry(), windowRect);
    const bool front = video == VideoSurface::Front;
    CVideoStatic* chosen = front ? c.frontVideo : c.rearVideo;
    CVideoStatic* other = front ? c.rearVideo : c.frontVideo;
    QWidget* otherBg = front ? static_cast<QWidget*>(c.rearBg) : c.frontBg;
    EXPECT_TRUE(chosen->isVisible());
    // Both clips of a pair are 16:9: the chosen picture fills the 1920 x 1080 monitor.
    EXPECT_EQ(chosen->geometry(), kFullHd);
    EXPECT_FALSE(other->isVisible());
    EXPECT_FALSE(otherBg->isVisible());
    for (QWidget* control : ShowList(c))
        EXPECT_FALSE(control->isVisible()) << control->metaObject()->className();
    EXPECT_FALSE(c.rotate->isVisible());
    EXPECT_FALSE(c.curve->isVisible());
    EXPECT_FALSE(c.board->isVisible());
    EXPECT_EQ(window.MapView()->size(), QSize(1, 1));
}

void ExpectNormalViewAt(const CQorDlg& window, const QRect& windowRect)
{
    const MainWindowControls& c = window.Controls();
    EXPECT_FALSE(window.InFullView());
    EXPECT_EQ(window.geometry(), windowRect);
    for (QWidget* control : ShowList(c))
        EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();
    EXPECT_FALSE(c.rotate->isVisible());
    EXPECT_FALSE(c.rotate->isEnabled());
    EXPECT_TRUE(c.curve->isVisible());
    EXPECT_FALSE(c.board->isVisible());
    EXPECT_TRUE(window.MapView()->isVisible());
    EXPECT_GT(window.MapView()->width(), 1);
    EXPECT_TRUE(c.frontBg->isVisible());
    EXPECT_TRUE(c.rearBg->isVisible());
}

TEST(OnOwnScreen, SizesAndMaximiseRoundTrip)
{
    REQUIRE_OWN_SCREEN();
    struct Sizes {
        QRect small, medium, large;
    };
    // Small and medium never below 800 x 560; large is the monitor whatever its size.
    const std::map<int, Sizes> byScreenWidth = {
        {1920, {QRect(240, 135, 1536, 864), QRect(213, 120, 1680, 945), kFullHd}},
        {640, {QRect(80, 60, 800, 560), QRect(71, 53, 800, 560), QRect(0, 0, 640, 480)}},
    };
    const Sizes& sizes = byScreenWidth.at(OwnScreenSize().width());
    ShownCardWindow shown;
    CQorDlg& window = *shown.window;
    const MainWindowControls& c = shown.Controls();

    const struct {
        CGdipButton* button;
        QRect expected;
    } commands[] = {{c.small, sizes.small}, {c.medium, sizes.medium}, {c.large, sizes.large},
                    {c.small, sizes.small}};
    for (const auto& command : commands) {
        command.button->click();
        EXPECT_TRUE(WaitForGeometry(window, command.expected)) << window.geometry().x() << ","
            << window.geometry().y() << " " << window.width() << "x" << window.height();
        EXPECT_FALSE(window.Maximized());
    }

    // Maximise and back to the small rectangle; a size command ends the maximised mode, and the
    // next toggle maximises again, remembering the new rectangle.
    c.maximise->click();
    EXPECT_TRUE(WaitForGeometry(window, sizes.large));
    EXPECT_TRUE(window.Maximized());
    c.maximise->click();
    EXPECT_TRUE(WaitForGeometry(window, sizes.small));
    EXPECT_FALSE(window.Maximized());
    c.maximise->click();
    EXPECT_TRUE(WaitForGeometry(window, sizes.large));
    c.medium->click();
    EXPECT_TRUE(WaitForGeometry(window, sizes.medium));
    EXPECT_FALSE(window.Maximized());
    c.maximise->click();
    EXPECT_TRUE(WaitForGeometry(window, sizes.large));
    EXPECT_TRUE(window.Maximized());
    c.maximise->click();
    EXPECT_TRUE(WaitForGeometry(window, sizes.medium));
}

TEST(OnOwnScreen, DoubleClicksOnFreeSurfaceAndSpeedReadout)
{
    REQUIRE_OWN_SCREEN();
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    ShownCardWindow shown;
    CQorDlg& window = *shown.window;
    ASSERT_EQ(window.geometry(), QRect(0, 0, 800, 560));

    // The title band is free surface: maximise and back.
    input.DoubleClick(330, 30);
    ASSERT_TRUE(WaitForGeometry(window, kFullHd));
    EXPECT_TRUE(window.Maximized());
    input.MoveTo(340, 30);
    input.DoubleClick(330, 30);
    ASSERT_TRUE(WaitForGeometry(window, QRect(0, 0, 800, 560)));
    EXPECT_FALSE(window.Maximized());

    // On the speed read-out the unit switches, and the window stays as it is.
    CSpeedLabelStatic* speed = shown.Controls().speed;
    ASSERT_TRUE(speed->UnitKmh());
    for (bool kmh : {false, true}) {
        input.MoveTo(0, 0);
        const QPoint at = Centre(speed);
        input.DoubleClick(at.x(), at.y());
        EXPECT_TRUE(QTest::qWaitFor([&] { return speed->UnitKmh() == kmh; }, kWindowTimeoutMs));
    }
    EXPECT_EQ(window.geometry(), QRect(0, 0, 800, 560));
    EXPECT_FALSE(window.Maximized());
}

TEST(OnOwnScreen, FullViewInAndOut)
{
    REQUIRE_OWN_SCREEN();
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    ShownCardWindow shown;
    CQorDlg& window = *shown.window;
    const MainWindowControls& c = shown.Controls();
    shown.OpenCard();
    ASSERT_EQ(window.geometry(), QRect(0, 0, 800, 560));
    // Before any full view the window shows the same controls as after one.
    ExpectNormalViewAt(window, QRect(0, 0, 800, 560));

    // A double-click on the rear video: it fills the monitor, and nothing else shows.
    QPoint at = Centre(c.rearVideo);
    input.DoubleClick(at.x(), at.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.InFullView(); }, kWindowTimeoutMs));
    ASSERT_TRUE(WaitForGeometry(window, kFullHd));
    ExpectFullViewOf(window, VideoSurface::Rear, kFullHd);
    EXPECT_TRUE(shown.WaitUntilBothPlay());

    // The map command does nothing in the full view.
    c.map->click();
    EXPECT_TRUE(window.MapEnabled());
    EXPECT_EQ(window.MapView()->size(), QSize(1, 1));
    EXPECT_FALSE(window.MapView()->isVisible() && window.MapView()->width() > 1);

    // The next double-click ends it: every control is back, the video too.
    input.MoveTo(10, 10);
    at = Centre(c.rearVideo);
    input.DoubleClick(at.x(), at.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.InFullView(); }, kWindowTimeoutMs));
    ASSERT_TRUE(WaitForGeometry(window, QRect(0, 0, 800, 560)));
    ExpectNormalViewAt(window, QRect(0, 0, 800, 560));
    EXPECT_TRUE(c.frontVideo->isVisible());
    EXPECT_TRUE(c.rearVideo->isVisible());
    EXPECT_TRUE(shown.WaitUntilBothPlay());

    // From the maximised window (the monitor's size) the full view is one pixel lower, and it
    // shares the remembered rectangle with the maximise toggle: leaving it gives the monitor
    // rectangle back, not maximised, and the toggle then keeps that rectangle.
    c.maximise->click();
    ASSERT_TRUE(WaitForGeometry(window, kFullHd));
    QTest::keyClick(&window, Qt::Key_F);
    ASSERT_TRUE(WaitForGeometry(window, QRect(0, 0, 1920, 1079)));
    ExpectFullViewOf(window, VideoSurface::Rear, QRect(0, 0, 1920, 1079));
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(WaitForGeometry(window, kFullHd));
    ExpectNormalViewAt(window, kFullHd);
    EXPECT_FALSE(window.Maximized());
    c.maximise->click();
    EXPECT_TRUE(window.Maximized());
    c.maximise->click();
    EXPECT_FALSE(window.Maximized());
    QTest::qWait(100);
    EXPECT_EQ(window.geometry(), kFullHd);
}

// The point in the middle of the widest band of background beside or above the video.
QPoint LetterboxBand(const QWidget* background, const QWidget* video)
{
    const QRect bg = background->geometry();
    const QRect v = video->geometry();
    const QRect bands[] = {QRect(QPoint(bg.left(), bg.top()), QPoint(bg.right(), v.top() - 1)),
                           QRect(QPoint(bg.left(), bg.top()), QPoint(v.left() - 1, bg.bottom()))};
    const QRect& band = bands[0].height() >= bands[1].width() ? bands[0] : bands[1];
    if (band.width() < 6 || band.height() < 6)
        return {};
    return background->parentWidget()->mapToGlobal(band.center());
}

TEST(OnOwnScreen, FirstDoubleClickOnALetterboxBandChoosesThatVideo)
{
    REQUIRE_OWN_SCREEN();
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    ShownCardWindow shown;
    CQorDlg& window = *shown.window;
    const MainWindowControls& c = shown.Controls();
    shown.OpenCard();
    ASSERT_EQ(window.FullViewVideo(), std::nullopt);
    // Wide video areas: the 16:9 pictures get bands at their sides.
    window.resize(1600, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !LetterboxBand(c.rearBg, c.rearVideo).isNull(); },
                                kWindowTimeoutMs));
    const QPoint band = LetterboxBand(c.rearBg, c.rearVideo);
    ASSERT_FALSE(c.rearVideo->geometry().contains(window.mapFromGlobal(band)));

    input.DoubleClick(band.x(), band.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.InFullView(); }, kWindowTimeoutMs));
    ASSERT_TRUE(WaitForGeometry(window, kFullHd));
    ExpectFullViewOf(window, VideoSurface::Rear, kFullHd);
}

TEST(OnOwnScreen, FullViewAfterStopShowsTheStartedPlayer)
{
    REQUIRE_OWN_SCREEN();
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready());
    ShownCardWindow shown;
    CQorDlg& window = *shown.window;
    const MainWindowControls& c = shown.Controls();
    shown.OpenCard();
    c.stop->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window.FrontPlayer().IsPlaying() && !window.RearPlayer().IsPlaying() &&
                   !c.frontVideo->isVisible() && !c.rearVideo->isVisible();
        },
        kWindowTimeoutMs));

    // A double-click on the front background (its surface is hidden): the full view plays the
    // front video and shows it; the rear starts too, out of sight.
    const QPoint at = Centre(c.frontBg);
    input.DoubleClick(at.x(), at.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.InFullView(); }, kWindowTimeoutMs));
    ASSERT_TRUE(WaitForGeometry(window, kFullHd));
    EXPECT_TRUE(shown.WaitUntilBothPlay());
    ExpectFullViewOf(window, VideoSurface::Front, kFullHd);

    // Back in the window both started players show their surfaces.
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(WaitForGeometry(window, QRect(0, 0, 800, 560)));
    ExpectNormalViewAt(window, QRect(0, 0, 800, 560));
    EXPECT_TRUE(c.frontVideo->isVisible());
    EXPECT_TRUE(c.rearVideo->isVisible());
}

// The outer tests: each inner test in a child process on a new X server of the given size.
struct OwnScreenRun {
    const char* test;
    int width;
    int height;
};

class WindowModes : public testing::TestWithParam<OwnScreenRun> {};

TEST_P(WindowModes, OnItsOwnScreen)
{
    if (!OwnScreenSize().isEmpty())
        GTEST_SKIP() << "already on a screen of its own";
    const OwnScreenRun& run = GetParam();
    EXPECT_EQ(RunOnOwnScreen(std::string("OnOwnScreen.") + run.test, run.width, run.height), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowModes,
    testing::Values(OwnScreenRun{"SizesAndMaximiseRoundTrip", 1920, 1080},
                    OwnScreenRun{"SizesAndMaximiseRoundTrip", 640, 480},
                    OwnScreenRun{"DoubleClicksOnFreeSurfaceAndSpeedReadout", 1920, 1080},
                    OwnScreenRun{"FullViewInAndOut", 1920, 1080},
                    OwnScreenRun{"FirstDoubleClickOnALetterboxBandChoosesThatVideo", 1920, 1080},
                    OwnScreenRun{"FullViewAfterStopShowsTheStartedPlayer", 1920, 1080}),
    [](const testing::TestParamInfo<OwnScreenRun>& run) {
        return std::string(run.param.test) + "_" + std::to_string(run.param.width) + "x" +
               std::to_string(run.param.height);
    });

} // namespace
