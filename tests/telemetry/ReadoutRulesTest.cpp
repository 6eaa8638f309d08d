/*
 * Checks the small rules behind the readouts: compass frame, speed text, status board split and
 * slider click. Each is a free function of plain values with no state between calls, so the tests
 * are tables of inputs and results. The cases concentrate on truncation, clamping and the limits
 * of the integer types.
 */
#include "telemetry/CompassFrame.h"
#include "telemetry/SliderClick.h"
#include "telemetry/SpeedText.h"
#include "telemetry/StatusBoardFill.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Frames run against the heading: the turn is the negated heading modulo 360, rounded to steps of
// 45 degrees, plus one. Heading 90 gives turn 270, step 6, frame 7. INT_MIN has no positive
// counterpart in an int, so it cannot simply be negated first.
TEST(CompassFrame, PicksTheNearestEighthOfTheTurn)
{
    // heading -> frame index (167 + index - 1 is the picture's resource number)
    const std::pair<int, unsigned> table[] = {
        {0, 1},   {22, 1},  {23, 8},  {45, 8},  {90, 7},  {180, 5},  {270, 3},
        {315, 2}, {337, 2}, {338, 1}, {360, 1}, {400, 8}, {40, 8},   {-90, 3},
        {720, 1}, {INT_MAX, 6}, {INT_MIN, 4}, // 233 and 128 degrees of turn
    };
    for (const auto& [heading, frame] : table)
        EXPECT_EQ(CompassFrameFor(heading, 8), frame) << heading << " degrees";
}

TEST(CompassFrame, NeedsFramesAndStaysInsideThem)
{
    // No frames gives no value rather than frame 0, since frames count from 1. The step stays an
    // eighth of a turn whatever the frame count, and only then wraps.
    EXPECT_EQ(CompassFrameFor(90, 0), std::nullopt);
    EXPECT_EQ(CompassFrameFor(90, 1), 1u);
    EXPECT_EQ(CompassFrameFor(90, 4), 3u) << "step 6 wraps to 2 with four frames";
}

TEST(SpeedText, KilometresAsGivenMilesAtTenSixteenths)
{
    struct Case {
        uint16_t kmh;
        bool unitKmh;
        const char* speed;
        const char* unit;
    };
    // Miles are km/h x 10 / 16, truncated: 100 gives 62.5, shown as 62. The speed is padded to
    // three characters but never cut, and 65535 x 10 needs more than 16 bits.
    const Case cases[] = {
        {0, true, "  0", "Km/h"},   {100, true, "100", "Km/h"}, {100, false, " 62", "MPH"},
        {250, false, "156", "MPH"}, {1, false, "  0", "MPH"},   {7, true, "  7", "Km/h"},
        {65535, false, "40959", "MPH"},
    };
    for (const Case& c : cases) {
        const SpeedTexts texts = SpeedTextsFor(c.kmh, c.unitKmh);
        EXPECT_EQ(texts.speed, c.speed) << c.kmh;
        EXPECT_EQ(texts.unit, c.unit) << c.kmh;
    }
}

TEST(StatusBoardFill, SplitsAtTheShareOfTheWidth)
{
    const PixelRect board{0, 0, 102, 20};
    // Both parts share the edge at 51, leaving no gap or overlap.
    EXPECT_EQ(StatusBoardSplit(board, 50).filled, (PixelRect{0, 0, 51, 20}));
    EXPECT_EQ(StatusBoardSplit(board, 50).unfilled, (PixelRect{51, 0, 102, 20}));
    EXPECT_TRUE(StatusBoardSplit(board, 0).filled.IsEmpty());
    EXPECT_EQ(StatusBoardSplit(board, 100).filled.right, 102);
    EXPECT_EQ(StatusBoardSplit(board, 33).filled.right, 33) << "102 x 33 / 100 truncated";
    EXPECT_EQ(StatusBoardSplit(board, 250).filled.right, 102);
    EXPECT_EQ(StatusBoardSplit(board, -4).filled.right, 0);
    // The share applies to the width, then is added to the left edge: 10 + 100 x 50 / 100 = 60.
    EXPECT_EQ(StatusBoardSplit({10, 5, 110, 25}, 50).filled, (PixelRect{10, 5, 60, 25}));
}

TEST(SliderClick, MapsTheChannelOntoTheRangeAndClamps)
{
    // A channel from 10 to 590 in a slider of range 0..1000.
    EXPECT_EQ(SliderClickPosition(300, 10, 590, 0, 0, 1000), 500);
    EXPECT_EQ(SliderClickPosition(10, 10, 590, 0, 0, 1000), 0);
    EXPECT_EQ(SliderClickPosition(11, 10, 590, 0, 0, 1000), 1) << "580 / 1000 truncated";
    // 579 x 1000 / 580 = 998.3, truncated to 998.
    EXPECT_EQ(SliderClickPosition(589, 10, 590, 0, 0, 1000), 998);
    EXPECT_EQ(SliderClickPosition(2, 10, 590, 0, 0, 1000), 0) << "left of the channel clamps";
    EXPECT_EQ(SliderClickPosition(700, 10, 590, 0, 0, 1000), 1000);
    EXPECT_EQ(SliderClickPosition(45, 5, 75, 0, 0, 100), 57);
    EXPECT_EQ(SliderClickPosition(50, 10, 10, 0, 0, 100), 0) << "no channel width";
    // INT_MAX x 1000 does not fit an int, so the product needs a wider type before the clamp.
    EXPECT_EQ(SliderClickPosition(INT_MAX, 0, 1, 0, 0, 1000), 1000) << "no overflow";
}

} // namespace
