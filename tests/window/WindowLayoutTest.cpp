/*
 * Checks the pixel arithmetic of the main window: the conversion from dialog units, and
 * ComputeLayout, which turns a client size and a LayoutState into one rectangle for each control.
 * Some tests compare exact rectangles at chosen sizes, while others sweep sizes and splitter
 * positions and check relations such as shared edges and no overlap. ComputeLayout gets all it
 * needs as arguments, so each case stands on its own. Where a rectangle is carried over from an
 * earlier layout, the test puts it into the state itself.
 */
#include "window/DialogUnits.h"
#include "window/WindowLayout.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>

// Used by gtest for failed comparisons and by the overlap tests below for their own messages.
static std::ostream& operator<<(std::ostream& os, const PixelRect& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

// The pointer to member lets a table name a control without having a layout yet, so the same kind
// of row serves any window size.
struct Row {
    const char* name;
    PixelRect MainWindowLayout::*member;
    PixelRect expected;
};

// Compares only the rectangles listed. EXPECT_EQ lets the loop go on after a mismatch, so one run
// shows every control that is off.
void ExpectRows(const MainWindowLayout& layout, std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        EXPECT_EQ(layout.*(row.member), row.expected) << row.name;
}

// Builds the printed name and the pointer from the same word, so the two cannot drift apart.
#define ROW(member, l, t, r, b) Row{#member, &MainWindowLayout::member, PixelRect{l, t, r, b}}

TEST(DialogUnits, ConvertsEachEdgeOnItsOwn)
{
    // Both edges are converted and rounded before the subtraction: 296 * 13 / 8 = 481 and 252 * 13
    // / 8 = 409.5, rounded to 410, give 71. Converting the height of 44 by itself would give 71.5
    // and so 72.
    EXPECT_EQ(DluToPixelY(252 + 44) - DluToPixelY(252), 71) << "curve height";
    // The right edge is (258 + 19) * 1.5 = 415.5, rounded to 416, which makes the indicator 29
    // pixels wide.
    EXPECT_EQ(DluRectToPixels(258, 7, 19, 16), (PixelRect{387, 11, 416, 37})) << "GPS indicator";
    EXPECT_EQ(DluRectToPixels(396, 1, 60, 20), (PixelRect{594, 2, 684, 34})) << "speed read-out";
    EXPECT_EQ(DluRectToPixels(0, 0, 620, 414), (PixelRect{0, 0, 930, 673})) << "template";
    EXPECT_EQ(DluToPixelX(317), 476) << "a half rounds up";
    EXPECT_EQ(DluToPixelY(5), 8);
}

TEST(WindowLayout, DefaultsAt800x560)
{
    // The left side stacks up from the bottom at 496 = 560 - 64: the group list is 125 high, its
    // splitter 5, the curve 71, then a gap of 5, the bar 11, a gap of 1 and the slider 20. The
    // videos get what is left, 48 to 258. The right column is 240 wide and ends 5 short of the
    // window, so it starts at 795 - 240 = 555.
    const MainWindowLayout layout = ComputeLayout(800, 560, LayoutState{});
    ExpectRows(layout, {
        ROW(mapView, 555, 48, 795, 288),
        ROW(figuresPanel, 555, 293, 795, 390), // seven lines of 13 and 2 x 3
        ROW(fileList, 555, 390, 795, 496),
        ROW(panelSplitterRect, 550, 48, 555, 496),
        ROW(mapSplitterRect, 555, 48, 795, 496),
        ROW(groupSplitterRect, 5, 366, 549, 371),
        ROW(frontBackground, 5, 48, 272, 258),
        ROW(rearBackground, 272, 48, 549, 258),
        ROW(positionSlider, 5, 258, 549, 278),
        ROW(recordingBar, 5, 279, 549, 290),
        ROW(gsensorCurve, 5, 295, 549, 366),
        ROW(groupList, 5, 371, 549, 496),
        ROW(progressPanel, 5, 228, 272, 258),
        ROW(closeButton, 768, 2, 793, 27),
        ROW(maximizeButton, 741, 2, 766, 27),
        ROW(minimizeButton, 714, 2, 739, 27),
        ROW(aboutButton, 687, 2, 712, 27),
        ROW(largeButton, 641, 11, 657, 27),
        ROW(mediumButton, 621, 11, 637, 27),
        ROW(smallButton, 601, 11, 617, 27),
        ROW(openButton, 8, 516, 56, 552),
        ROW(configButton, 200, 516, 248, 552),
        ROW(slowerButton, 268, 512, 308, 552),
        ROW(stopButton, 309, 512, 349, 552),
        ROW(playButton, 350, 504, 398, 552),
        ROW(fasterButton, 399, 512, 439, 552),
        ROW(soundButton, 450, 520, 462, 544),
        ROW(volumeSlider, 464, 524, 544, 544),
        ROW(previousEventButton, 552, 522, 576, 546),
        ROW(nextEventButton, 578, 522, 602, 546),
        ROW(loopButton, 605, 520, 637, 552),
        ROW(kmlButton, 639, 520, 671, 552),
        ROW(unlockButton, 741, 520, 773, 552),
        ROW(gpsIndicator, 387, 11, 416, 37),
        ROW(logo, 13, 4, 167, 69),
        ROW(title, 168, 0, 304, 48),
        ROW(compass, 463, 8, 495, 40),        // gives way to the read-out
        ROW(speedReadout, 503, 2, 593, 34),   // 8 left of the size buttons
        ROW(sparePicture, 11, 3, 44, 28),
    });
    EXPECT_TRUE(layout.mapShown);
    EXPECT_TRUE(layout.curveShown);
    EXPECT_FALSE(layout.fullView);
}

TEST(WindowLayout, At1280x720WithAndWithoutMapAndCurve)
{
    // The 160 pixels of extra height all go to the videos, whose bottom moves from 258 to 418; the
    // bar and the curve keep their heights.
    ExpectRows(ComputeLayout(1280, 720, LayoutState{}), {
        ROW(mapView, 891, 48, 1275, 288), // 384 = 30 % of 1280 wide
        ROW(frontBackground, 5, 48, 440, 418),
        ROW(recordingBar, 5, 439, 885, 450),
        ROW(gsensorCurve, 5, 455, 885, 526),
        ROW(gpsIndicator, 387, 11, 416, 37), // the top band at its template places
        ROW(compass, 476, 8, 508, 40),
        ROW(speedReadout, 594, 2, 684, 34),
    });

    LayoutState off;
    off.mapEnabled = false;
    off.gsensorEnabled = false;
    // The column ends at 656, so the odd 600 coming back shows that, with the map off, the
    // splitter's rectangle is kept as given and not worked out again.
    off.mapSplitterRect = {891, 48, 1275, 600};
    // With the map off its view keeps the column's left and right edges but has no height, and the
    // figures panel moves up to 48.
    const MainWindowLayout layout = ComputeLayout(1280, 720, off);
    ExpectRows(layout, {
        ROW(figuresPanel, 891, 48, 1275, 145), // at the top of the column
        ROW(fileList, 891, 145, 1275, 656),
        ROW(groupList, 5, 526, 885, 656),
        ROW(mapView, 891, 0, 1275, 0),
        ROW(mapSplitterRect, 891, 48, 1275, 600),
    });
    EXPECT_FALSE(layout.mapShown);
    EXPECT_FALSE(layout.curveShown);
}

TEST(WindowLayout, CurveOffGrowsTheVideosAndTheGroupList)
{
    LayoutState state;
    // Hiding the curve frees its 71 pixels and a gap of 5. The videos take the 71, from 258 to
    // 329, and the group list takes the 5.
    state.gsensorEnabled = false;
    ExpectRows(ComputeLayout(800, 560, state), {
        ROW(frontBackground, 5, 48, 272, 329),
        ROW(positionSlider, 5, 329, 549, 349),
        ROW(recordingBar, 5, 350, 549, 361),
        ROW(groupList, 5, 366, 549, 496), // 130 = 120 + 10 high; 125 with the curve
        ROW(groupSplitterRect, 5, 361, 549, 366),
    });
}

TEST(WindowLayout, SplittersStopAtTheirLimits)
{
    // The heights stand for drags and may lie far outside the window, even below zero;
    // ComputeLayout has to bring them back within the limits.
    struct Case {
        const char* name;
        double rightPanelShare;
        int mapHeight, groupListHeight;
        std::initializer_list<Row> rows;
    };
    // Worked stops at a height of 560: the map may reach 560 - 127 - 97 = 336, so it ends at 48 +
    // 336 = 384 and leaves the file list 10. In the group list's limit gh is the curve's 71, so
    // the value stops at 560 - 164 - 71 = 325, and the videos keep 5 rows. With the column at 15,
    // the front video would end at 15 / 2 - 5 = 2, left of its start at 5, so its width becomes 0,
    // while the rear one runs from 2 to 9.
    const Case cases[] = {
        {"map dragged to the top: 20 high", 0.3, -48, 120,
         {ROW(mapView, 555, 48, 795, 68), ROW(figuresPanel, 555, 73, 795, 170),
          ROW(fileList, 555, 170, 795, 496)}},
        {"map dragged to the bottom: H - 127 - the figures panel", 0.3, 552, 120,
         {ROW(mapView, 555, 48, 795, 384), ROW(figuresPanel, 555, 389, 795, 486),
          ROW(fileList, 555, 486, 795, 496)}},
        {"group list dragged to the bottom: 20", 0.3, 240, -114,
         {ROW(frontBackground, 5, 48, 272, 358), ROW(groupList, 5, 471, 549, 496)}},
        {"group list dragged to the top: H - 164 - gh", 0.3, 240, 486,
         {ROW(frontBackground, 5, 48, 272, 53), ROW(recordingBar, 5, 74, 549, 85),
          ROW(gsensorCurve, 5, 90, 549, 161)}},
        {"right column dragged to the right edge: 20 wide", 0.0, 240, 120,
         {ROW(mapView, 775, 48, 795, 288), ROW(panelSplitterRect, 770, 48, 775, 496),
          ROW(frontBackground, 5, 48, 382, 258), ROW(rearBackground, 382, 48, 769, 258)}},
        {"right column dragged to the left edge: W - 20 wide, videos empty", 1.0, 240, 120,
         {ROW(mapView, 15, 48, 795, 288), ROW(panelSplitterRect, 10, 48, 15, 496),
          ROW(frontBackground, 5, 48, 5, 258), ROW(rearBackground, 2, 48, 9, 258),
          ROW(positionSlider, 5, 258, 9, 278), ROW(progressPanel, 5, 228, 5, 258)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutState state;
        state.rightPanelShare = c.rightPanelShare;
        state.mapHeight = c.mapHeight;
        state.groupListHeight = c.groupListHeight;
        ExpectRows(ComputeLayout(800, 560, state), c.rows);
    }
}

// Right and bottom edges are exclusive, hence the strict comparisons: rectangles that only share
// an edge, like the figures panel and the file list below it, do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every control of the top band is whole, inside the window and clear of every other one, at
// every width the window can have; the read-out keeps its template place where there is room.
TEST(WindowLayout, TopBandControlsNeverOverlap)
{
    // Like Row but without an expected rectangle, since this test checks only how the controls lie
    // to each other.
    struct Control {
        const char* name;
        PixelRect MainWindowLayout::*member;
    };
#define CONTROL(member) Control{#member, &MainWindowLayout::member}
    const Control band[] = {
        CONTROL(logo),         CONTROL(title),          CONTROL(gpsIndicator),
        CONTROL(compass),      CONTROL(speedReadout),   CONTROL(smallButton),
        CONTROL(mediumButton), CONTROL(largeButton),    CONTROL(aboutButton),
        CONTROL(minimizeButton), CONTROL(maximizeButton), CONTROL(closeButton),
    };
#undef CONTROL
    // Steps through every single width, because the controls change places at widths that a few
    // samples could miss. The ASSERT macros end the test at the first failure, which keeps one
    // mistake from being reported thousands of times.
    for (int width = 800; width <= 3840; ++width) {
        const MainWindowLayout layout = ComputeLayout(width, 560, LayoutState{});
        for (const Control* a = std::begin(band); a != std::end(band); ++a) {
            const PixelRect& ra = layout.*(a->member);
            ASSERT_FALSE(ra.IsEmpty()) << a->name << " at " << width;
            // The limit of 70 leaves room for the logo, which ends at 69 and so reaches below the
            // 48 pixels of the band.
            ASSERT_TRUE(ra.left >= 0 && ra.right <= width && ra.top >= 0 && ra.bottom <= 70)
                << a->name << " " << ra << " at " << width;
            // Starting after a compares each pair once and no control with itself.
            for (const Control* b = a + 1; b != std::end(band); ++b) {
                ASSERT_FALSE(Overlap(ra, layout.*(b->member)))
                    << a->name << " " << ra << " on " << b->name << " " << layout.*(b->member)
                    << " at " << width;
            }
        }
        // The read-out ends at 684 in its template place and needs a gap of 8 before the small
        // button, which starts 199 from the right edge (800 - 199 = 601). It therefore fits from a
        // width of 891 on.
        const bool room = width >= 684 + 8 + 199;
        // Works in both directions: below 891 the read-out must have left its template place, and
        // from 891 on it must be back there.
        EXPECT_EQ(layout.speedReadout == DluRectToPixels(396, 1, 60, 20), room) << width;
    }
}

// The recording bar lies right under the slider, as wide, and clear of the videos, the slider,
// the curve and the group list, whatever the splitters and switches.
TEST(WindowLayout, RecordingBarSitsUnderTheSliderClearOfItsNeighbours)
{
    for (const int height : {560, 720, 1080}) {
        for (const bool curve : {true, false}) {
            // -100 and 2000 lie beyond both stops of the splitter, and 120 is the ordinary height
            // between them.
            for (const int groupList : {-100, 120, 2000}) {
                LayoutState state;
                state.gsensorEnabled = curve;
                state.groupListHeight = groupList;
                const MainWindowLayout l = ComputeLayout(1280, height, state);
                SCOPED_TRACE(testing::Message() << height << " " << curve << " " << groupList);
                EXPECT_EQ(l.recordingBar.Height(), 11);
                EXPECT_EQ(l.recordingBar.left, l.positionSlider.left);
                EXPECT_EQ(l.recordingBar.right, l.positionSlider.right);
                // One row stays free between the slider and the bar.
                EXPECT_EQ(l.recordingBar.top, l.positionSlider.bottom + 1);
                for (const PixelRect& other : {l.frontBackground, l.rearBackground,
                                               l.positionSlider, l.groupList, l.progressPanel,
                                               l.groupSplitterRect}) {
                    EXPECT_FALSE(Overlap(l.recordingBar, other)) << other;
                }
                // The curve's rectangle is compared only when the curve is switched on.
                if (curve) {
                    EXPECT_FALSE(Overlap(l.recordingBar, l.gsensorCurve));
                }
                // Even with the group list dragged to its upper stop the videos keep 5 rows.
                EXPECT_GE(l.frontBackground.Height(), 5);
            }
        }
    }
}

// The figures panel lies right above the file list, as wide, clear of the map and its splitter
// gap; seven lines high in a narrow column, four (two columns) in a wide one.
TEST(WindowLayout, FiguresPanelSitsAboveTheFileListClearOfTheMap)
{
    // 30 % of 1533 is 459.9 and of 1534 is 460.2, so these neighbours test the column on either
    // side of 460.
    for (const int width : {800, 1280, 1533, 1534, 1920, 3840}) {
        for (const int height : {560, 1080}) {
            for (const bool map : {true, false}) {
                for (const int mapHeight : {-100, 240, 5000}) {
                    LayoutState state;
                    state.mapEnabled = map;
                    state.mapHeight = mapHeight;
                    const MainWindowLayout l = ComputeLayout(width, height, state);
                    SCOPED_TRACE(testing::Message()
                                 << width << "x" << height << " " << map << " " << mapHeight);
                    // The number of lines follows the column's width and not the window's: 7 * 13
                    // + 6 = 97 pixels in a narrow column and 4 * 13 + 6 = 58 in a wide one.
                    const int lines = l.fileList.Width() >= kFiguresTwoColumnsWidth ? 4 : 7;
                    EXPECT_EQ(l.figuresPanel.Height(), lines * 13 + 6);
                    EXPECT_EQ(l.figuresPanel.left, l.fileList.left);
                    EXPECT_EQ(l.figuresPanel.right, l.fileList.right);
                    EXPECT_EQ(l.figuresPanel.bottom, l.fileList.top);
                    // Holds for a map height of 5000 as well: the map has to stop early enough to
                    // leave the panel and 10 rows of the list.
                    EXPECT_GE(l.fileList.Height(), 10);
                    if (map) {
                        // The 5 pixels between the map and the panel are where the map's splitter
                        // is gripped.
                        EXPECT_EQ(l.figuresPanel.top, l.mapView.bottom + 5);
                    } else {
                        EXPECT_EQ(l.figuresPanel.top, 48);
                    }
                    // The two buttons stand below the column in an 800-pixel window, so they would
                    // catch a panel that is pushed out at the bottom.
                    for (const PixelRect& other : {l.mapView, l.fileList, l.panelSplitterRect,
                                                   l.kmlButton, l.loopButton}) {
                        EXPECT_FALSE(Overlap(l.figuresPanel, other)) << other;
                    }
                }
            }
        }
    }
}

// The map and file list column: 240 pixels or 30 % of the width until the panel splitter is
// dragged, then the dragged share of the width, within the 20-pixel stops.
TEST(WindowLayout, RightColumnWidth)
{
    // An empty share means that the splitter was never dragged. It is not the same as 0.0, which
    // is a drag to the right edge and gives the 20-pixel stop.
    struct Case {
        int width;
        std::optional<double> share;
        int columnLeft;
    };
    // The left edge is the width less the margin of 5 and the column: 1000 - 5 - 300 = 695.
    const Case cases[] = {
        {800, {}, 555},            // 240
        {1000, {}, 695},           // 300 = 30 %
        {1920, {}, 1339},          // 576
        {3840, {}, 2683},          // 1152
        {800, 0.5, 395},           // 400
        {1920, 0.5, 955},          // 960
        {1000, 0.375, 620},        // 375
        {1920, 0.0, 1895},         // the 20-pixel stop
        {1920, 1.0, 15},           // W - 20
    };
    for (const Case& c : cases) {
        LayoutState state;
        state.rightPanelShare = c.share;
        const MainWindowLayout layout = ComputeLayout(c.width, 1080, state);
        const int right = c.width - 5;
        EXPECT_EQ(layout.mapView, (PixelRect{c.columnLeft, 48, right, 288})) << c.width;
        EXPECT_EQ(layout.fileList.left, c.columnLeft) << c.width;
        EXPECT_EQ(layout.panelSplitterRect, (PixelRect{c.columnLeft - 5, 48, c.columnLeft, 1016}))
            << c.width;
        // The space left of the column is halved in whole numbers, so an odd edge loses a pixel:
        // 695 / 2 = 347 gives 2 * 342 + 5 = 689, which is 6 short of the column, while 620 gives
        // 615, which is 5 short.
        EXPECT_EQ(layout.groupList.right, 2 * ((c.columnLeft) / 2 - 5) + 5) << c.width;
    }
}

TEST(WindowLayout, FullViewMovesOnlyTheVideoBackgrounds)
{
    LayoutState state;
    state.fullView = true;
    // The monitor in the window's client coordinates, negative where it begins left of or above
    // the client area. It is 1920 x 1080 while the client is 1920 x 1079, so backgrounds taken
    // from the client size would fail.
    state.monitorInClient = {-120, -40, 1800, 1040};
    state.mapSplitterRect = {555, 48, 795, 496};
    const MainWindowLayout layout = ComputeLayout(1920, 1079, state);
    EXPECT_TRUE(layout.fullView);
    // The other controls listed get an empty rectangle, except the map splitter's, which comes
    // back as the state gave it.
    ExpectRows(layout, {
        ROW(frontBackground, -120, -40, 1800, 1040),
        ROW(rearBackground, -120, -40, 1800, 1040),
        ROW(recordingBar, 0, 0, 0, 0),
        ROW(mapSplitterRect, 555, 48, 795, 496),
        ROW(closeButton, 0, 0, 0, 0),
        ROW(groupSplitterRect, 0, 0, 0, 0),
        ROW(panelSplitterRect, 0, 0, 0, 0),
    });
}

// Swapped videos trade places and nothing else moves; the full view is not affected.
TEST(WindowLayout, SwappedVideosTradePlaces)
{
    // The two places differ in width, 267 and 277 pixels at this size, so each video takes over
    // the other's whole rectangle and not just its left edge.
    LayoutState swapped;
    swapped.videosSwapped = true;
    const MainWindowLayout normal = ComputeLayout(800, 560, LayoutState{});
    const MainWindowLayout layout = ComputeLayout(800, 560, swapped);
    EXPECT_EQ(layout.frontBackground, normal.rearBackground);
    EXPECT_EQ(layout.rearBackground, normal.frontBackground);
    EXPECT_EQ(layout.positionSlider, normal.positionSlider);
    EXPECT_EQ(layout.mapView, normal.mapView);

    // The swap stays switched on here; both backgrounds cover the whole monitor, so trading them
    // changes nothing.
    swapped.fullView = true;
    swapped.monitorInClient = {0, 0, 1920, 1080};
    const MainWindowLayout full = ComputeLayout(1920, 1080, swapped);
    EXPECT_EQ(full.frontBackground, (PixelRect{0, 0, 1920, 1080}));
    EXPECT_EQ(full.rearBackground, full.frontBackground);
}

} // namespace
