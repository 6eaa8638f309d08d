/*
 * Pins the arithmetic that places the main window and turns mouse positions into hits, cursors and
 * new splitter values. The placement tests are tables of inputs with exact expected rectangles,
 * integer truncation included. The mouse tests follow the path of a gesture: HitTestSurface names
 * what lies under a point, CursorFor maps that to a cursor, DraggedSplitter returns a new layout
 * state, and ComputeLayout turns such a state into rectangles. The tests share no state.
 */
#include "window/SurfaceMouse.h"
#include "window/WindowModes.h"

#include <gtest/gtest.h>
#include <ostream>

// Lets gtest print the edges when a comparison fails. It stands outside the unnamed namespace
// because gtest finds it by argument-dependent lookup, which would not look in there.
static std::ostream& operator<<(std::ostream& os, const PixelRect& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

TEST(WindowModes, ThreeSizesFromTheMonitor)
{
    struct Case {
        PixelRect monitor;
        WindowSizeMode mode;
        PixelRect expected;
    };
    // The offset is an eighth of the monitor for Small and a ninth for Medium, the size four
    // fifths and seven eighths: 1920 x 7 / 8 = 1680, so Medium ends at 213 + 1680 = 1893. On 640 x
    // 480 both are raised to 800 x 560 even though that overhangs the monitor, while Large takes
    // the monitor as it is.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, WindowSizeMode::Small, {240, 135, 1776, 999}},
        {{0, 0, 1920, 1080}, WindowSizeMode::Medium, {213, 120, 1893, 1065}},
        {{0, 0, 1920, 1080}, WindowSizeMode::Large, {0, 0, 1920, 1080}},
        {{0, 0, 640, 480}, WindowSizeMode::Small, {80, 60, 880, 620}},
        {{0, 0, 640, 480}, WindowSizeMode::Medium, {71, 53, 871, 613}},
        {{0, 0, 640, 480}, WindowSizeMode::Large, {0, 0, 640, 480}},
        // A second monitor: 1024 x 4 / 5 = 819 (dividing first would give 816).
        {{1920, 0, 3200, 1024}, WindowSizeMode::Small, {2080, 128, 3104, 947}},
        {{1920, 0, 3200, 1024}, WindowSizeMode::Medium, {2062, 113, 3182, 1009}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowSizeRect(c.mode, c.monitor), c.expected) << c.monitor;
}

TEST(WindowModes, FullViewIsOnePixelLowerWhenTheWindowHasAMonitorSide)
{
    struct Case {
        PixelRect monitor;
        int clientWidth, clientHeight;
        PixelRect expected;
    };
    // One matching side is enough to lose the bottom row: 1920 x 1000 and 1000 x 1080 both end at
    // 1079. The sides are compared with the monitor's size, not its edges, so on the second
    // monitor the width that counts is 3200 - 1920 = 1280.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, 1536, 864, {0, 0, 1920, 1080}},
        {{0, 0, 1920, 1080}, 1920, 1080, {0, 0, 1920, 1079}},
        {{0, 0, 1920, 1080}, 1920, 1000, {0, 0, 1920, 1079}},
        {{0, 0, 1920, 1080}, 1000, 1080, {0, 0, 1920, 1079}},
        {{1920, 0, 3200, 1024}, 1280, 1024, {1920, 0, 3200, 1023}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullViewRect(c.monitor, c.clientWidth, c.clientHeight), c.expected)
            << c.clientWidth << "x" << c.clientHeight;
}

TEST(WindowModes, StartUpFitOntoTheScreen)
{
    struct Case {
        PixelRect window;
        int screenWidth, screenHeight;
        PixelRect expected;
    };
    // A negative or off-screen origin goes to 0 on that axis alone, and a top of exactly 1080
    // already counts as off-screen. The size is kept in the move, raised to 800 x 560 when
    // smaller, then capped by the screen, which wins over the minimum in the 640 x 480 case.
    const Case cases[] = {
        {{10, 10, 1000, 700}, 1920, 1080, {10, 10, 1000, 700}},
        {{-50, -20, 850, 580}, 1920, 1080, {0, 0, 900, 600}},
        {{100, 2000, 900, 2560}, 1920, 1080, {100, 0, 900, 560}},
        {{100, 1080, 900, 1640}, 1920, 1080, {100, 0, 900, 560}},
        {{2000, 10, 2800, 570}, 1920, 1080, {0, 10, 800, 570}},
        {{100, 100, 500, 400}, 1920, 1080, {100, 100, 900, 660}},
        {{0, 0, 930, 673}, 640, 480, {0, 0, 640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitOntoScreen(c.window, c.screenWidth, c.screenHeight), c.expected) << c.window;
}

TEST(SurfaceMouse, HitTestPrecedence)
{
    MainWindowLayout all;
    // All three rectangles cover the whole window, so only the order of the checks decides;
    // emptying them one by one exposes the next in line.
    all.mapSplitterRect = all.groupSplitterRect = all.panelSplitterRect = {0, 0, 800, 560};
    EXPECT_EQ(HitTestSurface(790, 550, 800, 560, all), SurfaceHit::Grip);
    EXPECT_EQ(HitTestSurface(10, 10, 800, 560, all), SurfaceHit::MapSplitter);
    all.mapSplitterRect = {};
    EXPECT_EQ(HitTestSurface(10, 10, 800, 560, all), SurfaceHit::GroupSplitter);
    all.groupSplitterRect = {};
    EXPECT_EQ(HitTestSurface(10, 10, 800, 560, all), SurfaceHit::PanelSplitter);
    all.panelSplitterRect = {};
    EXPECT_EQ(HitTestSurface(10, 10, 800, 560, all), SurfaceHit::None);
}

TEST(SurfaceMouse, HitsAndCursorsOnTheDefaultWindow)
{
    MainWindowLayout layout;
    layout.mapSplitterRect = {555, 48, 795, 496};
    layout.groupSplitterRect = {5, 366, 549, 371};
    layout.panelSplitterRect = {550, 48, 555, 496};
    struct Case {
        int x, y;
        SurfaceHit hit;
        SurfaceCursor cursor;
    };
    // The grip is the last 20 pixels both ways, from 800 - 20 = 780 and 560 - 20 = 540, so x = 779
    // just misses it.
    const Case cases[] = {
        {780, 540, SurfaceHit::Grip, SurfaceCursor::DiagonalSize},
        {799, 559, SurfaceHit::Grip, SurfaceCursor::DiagonalSize},
        {779, 540, SurfaceHit::None, SurfaceCursor::Arrow},
        {600, 290, SurfaceHit::MapSplitter, SurfaceCursor::VerticalSize},
        {100, 368, SurfaceHit::GroupSplitter, SurfaceCursor::VerticalSize},
        {552, 100, SurfaceHit::PanelSplitter, SurfaceCursor::HorizontalSize},
        {300, 20, SurfaceHit::None, SurfaceCursor::Arrow},
    };
    for (const Case& c : cases) {
        const SurfaceHit hit = HitTestSurface(c.x, c.y, 800, 560, layout);
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(CursorFor(hit), c.cursor) << c.x << "," << c.y;
    }
}

TEST(SurfaceMouse, DragsSetTheSplitterValues)
{
    const LayoutState start;
    // The map height is the mouse y less the 48 pixels above the map: 300 - 48 = 252.
    const LayoutState map = DraggedSplitter(start, SurfaceHit::MapSplitter, 600, 300, 800, 560);
    EXPECT_EQ(map.mapHeight, 252);
    EXPECT_EQ(map.groupListHeight, 120);
    EXPECT_FALSE(map.rightPanelShare);
    // The list grows upwards, so its height is 486 - y: 366 gives the starting 120, and 400 gives
    // 86.
    EXPECT_EQ(DraggedSplitter(start, SurfaceHit::GroupSplitter, 100, 400, 800, 560).groupListHeight,
              86);
    // The grip is a valid hit but not a splitter, so the state must come back unchanged.
    const LayoutState none = DraggedSplitter(start, SurfaceHit::Grip, 500, 100, 800, 560);
    EXPECT_EQ(none.mapHeight, 240);
    EXPECT_EQ(none.groupListHeight, 120);
    EXPECT_FALSE(none.rightPanelShare);
}

// The panel splitter dragged to x = 500 at 800 wide leaves a 290-pixel column there; the share
// stays, so the column is 580 wide at 1600 and 290 again back at 800. Past the edges the share
// stops at 0 and 1 (the layout's 20-pixel stops).
TEST(SurfaceMouse, PanelSplitterKeepsItsShareOfTheWidth)
{
    const LayoutState dragged =
        DraggedSplitter(LayoutState{}, SurfaceHit::PanelSplitter, 500, 100, 800, 560);
    // Has to be an ASSERT, because the next line dereferences the share.
    ASSERT_TRUE(dragged.rightPanelShare);
    EXPECT_DOUBLE_EQ(*dragged.rightPanelShare, 290.0 / 800);
    // Returning to 800 after 1600 shows that no rounding builds up. The width 1237 does not divide
    // evenly: 1237 x 290 / 800 = 448.4, expected as 448.
    for (const int width : {800, 1600, 800, 1237}) {
        const PixelRect map = ComputeLayout(width, 560, dragged).mapView;
        EXPECT_EQ(map.Width(), width == 1237 ? 448 : width * 290 / 800) << width;
        EXPECT_EQ(map.right, width - 5) << width;
    }
    // Unclamped, these would be (790 - 799) / 800, below 0, and (790 + 40) / 800, above 1.
    EXPECT_EQ(*DraggedSplitter(dragged, SurfaceHit::PanelSplitter, 799, 100, 800, 560).rightPanelShare,
              0.0);
    EXPECT_EQ(*DraggedSplitter(dragged, SurfaceHit::PanelSplitter, -40, 100, 800, 560).rightPanelShare,
              1.0);
}

TEST(SurfaceMouse, GripNeverBelowTheMinimum)
{
    // Width and height are raised to the minimum separately, so a drag too small in one direction
    // keeps the other.
    EXPECT_EQ(GripResizeSize(700, 500), (WindowSize{800, 560}));
    EXPECT_EQ(GripResizeSize(1000, 700), (WindowSize{1000, 700}));
    EXPECT_EQ(GripResizeSize(900, 300), (WindowSize{900, 560}));
    EXPECT_EQ(GripResizeSize(-5, 600), (WindowSize{800, 600}));
}

} // namespace
