// The whole main window on a real X server (Xvfb) with real libVLC and the real map page: what it
// shows, and how it answers the pointer.
#include "app/OwnScreen.h"
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "map/HtmlMapDlg.h"
#include "playback/IVideoPlayer.h"
#include "playback/TestClips.h"
#include "support/DemoCard.h"
#include "support/ModalAnswerer.h"
#include "widgets/FakeX11Input.h"
#include "widgets/VideoStatic.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 60000;

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

bool Colourful(const QColor& c)
{
    return c.hsvSaturation() > 150 && c.value() > 150;
}

int ColourfulPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += Colourful(image.pixelColor(x, y));
    }
    return count;
}

// A started window at its default place and size, with its native panes and its map page.
struct ShownWindow {
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;

    ShownWindow()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.VideoPanesReady(); }, kTimeoutMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.MapView() && window.MapView()->IsPageLoaded(); }, kTimeoutMs));
    }
    ~ShownWindow() { window.close(); }
};

// A left-button drag as a hand makes it through the X server, in three steps.
void Drag(CFakeX11Input& input, QPoint from, QPoint to)
{
    input.Press(from.x(), from.y());
    QTest::qWait(50);
    input.MoveTo((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    QTest::qWait(50);
    input.MoveTo(to.x(), to.y());
    QTest::qWait(50);
    input.Release(to.x(), to.y());
}

// The map view and the web page inside it at rect, once the window has laid itself out.
bool MapAt(CHtmlMapDlg& map, const QRect& rect)
{
    return QTest::qWaitFor(
        [&] { return map.geometry() == rect && map.WebView()->size() == rect.size(); },
        kTimeoutMs);
}

TEST(MainWindowOnX, DrawsItsSkinTheMapAndAClipInOneGrab)
{
    ShownWindow shown;
    CQorDlg& window = shown.window;
    ASSERT_EQ(window.geometry(), QRect(0, 0, 800, 560));
    ASSERT_TRUE(window.FrontPlayer().IsLoaded());
    ASSERT_TRUE(window.RearPlayer().IsLoaded());

    // A clip played into the front pane through the player's window.
    CVideoStatic* front = window.Controls().frontVideo;
    front->show();
    window.FrontPlayer().Open(GetTestClips().mov.path);
    window.FrontPlayer().Play();
    const QRect frontArea = front->geometry().adjusted(4, 4, -4, -4);
    QImage shot;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shot = GrabScreen();
            return ColourfulPixels(shot, frontArea) > frontArea.width() * frontArea.height() / 2;
        },
        kTimeoutMs))
        << "the clip never appeared in the front pane";

    EXPECT_EQ(shot.pixelColor(258, 540), QColor(5, 5, 5)) << "background between the buttons";
    // The glow title: bright pixels in the title band right of the logo, none in the gap
    // between the logo (ending at x = 167) and the title.
    int titlePixels = 0;
    for (int y = 4; y < 40; ++y) {
        for (int x = 171; x < 300; ++x)
            titlePixels += shot.pixelColor(x, y).value() > 150;
        for (int x = 167; x < 171; ++x)
            EXPECT_EQ(shot.pixelColor(x, y), QColor(5, 5, 5)) << x << "," << y;
    }
    EXPECT_GT(titlePixels, 200);
    // The grip: lines from (W - d, H) to (W, H - d).
    for (int d : {25, 20, 15, 10})
        EXPECT_EQ(shot.pixelColor(800 - d + 5, 560 - 5), QColor(150, 150, 150)) << d;
    // The map page drew in its area beside the native panes: its light tile background.
    const QRect mapArea = window.MapView()->geometry();
    int light = 0;
    for (int y = mapArea.top() + 10; y < mapArea.bottom() - 10; y += 4) {
        for (int x = mapArea.left() + 10; x < mapArea.right() - 10; x += 4)
            light += shot.pixelColor(x, y).value() > 180;
    }
    EXPECT_GT(light, 1000) << "the map area is blank";
    window.FrontPlayer().Stop();
}

// Where the map page draws nothing, as in the moments after a resize or a maximise before the
// page has laid itself out again, the map area shows the window's dark background, not white.
TEST(MainWindowOnX, TheMapAreaShowsTheWindowsBackgroundWhereThePageDrawsNothing)
{
    ShownWindow shown;
    CHtmlMapDlg* map = shown.window.MapView();
    ASSERT_TRUE(map && map->WebView());
    map->WebView()->page()->runJavaScript(QStringLiteral("document.body.style.display = 'none'"));
    const QRect area(map->mapToGlobal(QPoint(0, 0)), map->size());
    const auto dark = [](const QColor& c) {
        const QColor background = CQorDlg::BackgroundColour();
        return std::abs(c.red() - background.red()) <= 8 &&
               std::abs(c.green() - background.green()) <= 8 &&
               std::abs(c.blue() - background.blue()) <= 8;
    };
    int darkPixels = 0;
    int samples = 0;
    const bool shown_dark = QTest::qWaitFor(
        [&] {
            const QImage shot = GrabScreen();
            darkPixels = 0;
            samples = 0;
            for (int y = area.top() + 4; y < area.bottom() - 4; y += 8) {
                for (int x = area.left() + 4; x < area.right() - 4; x += 8, ++samples)
                    darkPixels += dark(shot.pixelColor(x, y));
            }
            return darkPixels == samples;
        },
        kTimeoutMs);
    EXPECT_TRUE(shown_dark) << darkPixels << " of " << samples
                            << " samples in the window's colour; the page's own colour is "
                            << map->WebView()->page()->backgroundColor().name().toStdString();
}

TEST(MainWindowOnX, WithoutLibvlcWarnsTwiceAndStillWorks)
{
    WindowTestEnvironment environment;
    environment.SetText("VELMOR_LIBVLC", "/nonexistent/libvlc.so.5");
    CModalAnswerer answerer;
    answerer.ExpectBox(QMessageBox::Ok);
    answerer.ExpectBox(QMessageBox::Ok);
    CQorDlg window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.VideoPanesReady(); }, kTimeoutMs));

    ASSERT_EQ(answerer.SeenModals().size(), 2u);
    for (const auto& box : answerer.SeenModals()) {
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.text, "Loading video component failed. Please reinstall this program again.");
        EXPECT_TRUE(box.plainText);
    }
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_FALSE(window.FrontPlayer().IsLoaded());

    // It lays out, paints and answers: the maximise button fills the screen and back.
    window.resize(1280, 720);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.MapView()->x() == 891; }, kTimeoutMs));
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(258, 700), QColor(5, 5, 5));
    window.close();
}

// Pointer drags on the window's own surface, as a hand would make them through the X server.
TEST(MainWindowOnX, SplittersGripAndFreeSurfaceFollowThePointer)
{
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready()) << "no X display or no X test extension library";
    ShownWindow shown;
    CQorDlg& window = shown.window;
    CHtmlMapDlg* map = window.MapView();

    // The panel splitter (550..555) dragged to x = 400: the right column is 800 - 400 - 10 wide.
    Drag(input, {552, 200}, {400, 200});
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->x() == 405; }, kTimeoutMs)) << map->x();
    // Dragged to the right edge: the column stops at 20 pixels.
    Drag(input, {402, 200}, {799, 200});
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->width() == 20; }, kTimeoutMs)) << map->width();
    // The map splitter (below the map) dragged up past the top: the map stops at 20.
    Drag(input, {785, 290}, {785, 10});
    ASSERT_TRUE(QTest::qWaitFor([&] { return map->height() == 20; }, kTimeoutMs));

    // The grip never makes the window smaller than 800 x 560, and grows it.
    Drag(input, {795, 555}, {300, 300});
    QTest::qWait(200);
    EXPECT_EQ(window.size(), QSize(800, 560));
    Drag(input, {795, 555}, {900, 700});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(900, 700); }, kTimeoutMs))
        << window.width() << "x" << window.height();

    // A drag on free surface (the title) moves the window.
    Drag(input, {330, 30}, {380, 70});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.pos() == QPoint(50, 40); }, kTimeoutMs))
        << window.x() << "," << window.y();
}

// The map column is 30 % of a window wider than 800; once the panel splitter has been dragged,
// the column keeps its share of the width through every resize.
TEST(MainWindowOnX, MapColumnGrowsWithTheWindowAndKeepsADraggedShare)
{
    CFakeX11Input input;
    ASSERT_TRUE(input.Ready()) << "no X display or no X test extension library";
    ShownWindow shown;
    CQorDlg& window = shown.window;
    CHtmlMapDlg& map = *window.MapView();
    ASSERT_NE(map.WebView(), nullptr);
    ASSERT_TRUE(MapAt(map, QRect(555, 48, 240, 240))) << "240 wide at 800 x 560";

    window.resize(1600, 900);
    ASSERT_TRUE(MapAt(map, QRect(1115, 48, 480, 240))) << "480 = 30 % of 1600";
    // The pointer reaches the new part of the window once the X server has resized it: the
    // window shows the splitter's cursor there.
    int step = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            input.MoveTo(1111 + step++ % 2, 400);
            return window.cursor().shape() == Qt::SizeHorCursor;
        },
        kTimeoutMs));

    // The panel splitter (1110..1115) dragged to x = 790: the column is 1600 - 790 - 10 = 800
    // wide, half the window.
    Drag(input, {1112, 400}, {790, 400});
    ASSERT_TRUE(MapAt(map, QRect(795, 48, 800, 240)))
        << map.x() << " " << map.width() << " window " << window.x() << "," << window.y() << " "
        << window.width() << "x" << window.height();

    for (const QSize size : {QSize(800, 560), QSize(1920, 1080), QSize(1000, 700)}) {
        window.resize(size);
        const int column = size.width() / 2;
        EXPECT_TRUE(MapAt(map, QRect(size.width() - 5 - column, 48, column, 240)))
            << size.width() << ": " << map.x() << " " << map.width();
    }
}

} // namespace

#include <X11/Xlib.h>
#include <cstdlib>

namespace {

// The geometry the X server gives a native window, relative to the top-level window.
QRect NativeGeometry(WId window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, static_cast<Window>(window), &attributes);
    XCloseDisplay(display);
    return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

// Runs inside its own 3840 x 2160 X server at a scale factor of 2 (started by the test below).
TEST(ScaleFactorTwo, NativePanesCoverTheirFittedRectangles)
{
    if (OwnScreenSize() != QSize(3840, 2160))
        GTEST_SKIP() << "runs only on the X server that HiDpiScreen starts";
    WindowTestEnvironment environment;
    CModalAnswerer answerer;
    CQorDlg window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.VideoPanesReady(); }, kTimeoutMs));
    EXPECT_EQ(window.Controls().frontVideo->geometry(), QRect(QPoint(7, 50), QPoint(269, 255)))
        << "the panes fill their backgrounds before any clip";
    window.OpenAtStart(SourceKind::File, (DemoCardMaster() / "DCIM/MOVIE/MOVI0001F.MOV").string());
    CVideoStatic* front = window.Controls().frontVideo;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Library().CurrentClip() == 0; }, kTimeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return front->isVisible(); }, kTimeoutMs));
    // A 640 x 360 clip at 800 x 560 (the recording bar under the slider takes 12 px from the
    // videos): the front pane is (7,79)-(270,226) in logical pixels.
    EXPECT_EQ(front->geometry(), QRect(QPoint(7, 79), QPoint(269, 225)));
    EXPECT_EQ(NativeGeometry(front->winId()), QRect(14, 158, 526, 294));
    CVideoStatic* rear = window.Controls().rearVideo;
    EXPECT_EQ(NativeGeometry(rear->winId()),
              QRect(rear->x() * 2, rear->y() * 2, rear->width() * 2, rear->height() * 2));
    window.close();
}

TEST(ScaleFactorTwo, HiDpiScreen)
{
    if (!OwnScreenSize().isEmpty())
        GTEST_SKIP() << "the inner run";
    setenv("QT_SCALE_FACTOR", "2", 1);
    const int status =
        RunOnOwnScreen("ScaleFactorTwo.NativePanesCoverTheirFittedRectangles", 3840, 2160);
    unsetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(status, 0);
}

} // namespace
