/*
 * Checks how FitVideos places a clip's picture in the front and rear boxes. In the normal mode it
 * takes 2 pixels off each side for the sunken edge, keeps the clip's proportions and moves both
 * videos; in full view there is no edge and only the chosen video moves.
 */
#include "window/VideoFit.h"

#include <gtest/gtest.h>
#include <ostream>

static std::ostream& operator<<(std::ostream& os, const PixelRect& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

// The video backgrounds of the 800 x 560 window with the default splitters.
constexpr PixelRect kFront{5, 48, 272, 270};
// Ten pixels wider than the front box, 277 against 267, which shows whose measures a result uses.
constexpr PixelRect kRear{272, 48, 549, 270};

TEST(FitVideos, NormalModeInsideTheEdges)
{
    struct Case {
        const char* name;
        PixelRect front, rear;
        int clipWidth, clipHeight;
        PixelRect expectedFront, expectedRear;
    };
    // The bars are worked out from the front box and used for both. Its inside is 263 x 218, so
    // 480 x 640 becomes 218 * 480 / 640 = 163 wide with a bar of 50: the front starts at 7 + 50 =
    // 57 and the rear at 274 + 50 = 324. Without a clip size the whole inside is filled.
    const Case cases[] = {
        {"wide clip: letterboxed", kFront, kRear, 640, 360, {7, 85, 270, 232}, {274, 85, 547, 232}},
        {"tall clip: pillarboxed", kFront, kRear, 480, 640, {57, 50, 220, 268}, {324, 50, 487, 268}},
        {"no clip size", kFront, kRear, 0, 0, {7, 50, 270, 268}, {274, 50, 547, 268}},
        {"clip without width", kFront, kRear, 0, 360, {7, 50, 270, 268}, {274, 50, 547, 268}},
        {"clip without height", kFront, kRear, 640, 0, {7, 50, 270, 268}, {274, 50, 547, 268}},
        {"empty front box", {5, 48, 5, 270}, {2, 48, 9, 270}, 640, 360, {7, 50, 7, 268},
         {4, 50, 7, 268}},
        {"box of the clip's proportions", {0, 0, 644, 364}, {0, 0, 644, 364}, 640, 360,
         {2, 2, 642, 362}, {2, 2, 642, 362}},
    };
    for (const Case& c : cases) {
        const VideoSurfaces s =
            FitVideos(c.front, c.rear, false, std::nullopt, c.clipWidth, c.clipHeight);
        EXPECT_EQ(s.front, c.expectedFront) << c.name;
        EXPECT_EQ(s.rear, c.expectedRear) << c.name;
        EXPECT_TRUE(s.moveFront && s.moveRear) << c.name;
    }
}

TEST(FitVideos, FullViewHasNoEdgeAndMovesOnlyTheChosenVideo)
{
    constexpr PixelRect monitor{0, 0, 1920, 1080};
    const VideoSurfaces front = FitVideos(monitor, monitor, true, VideoSurface::Front, 720, 480);
    // 1080 * 720 / 480 = 1620 wide, which leaves (1920 - 1620) / 2 = 150 on each side.
    EXPECT_EQ(front.front, (PixelRect{150, 0, 1770, 1080}));
    EXPECT_TRUE(front.moveFront);
    EXPECT_FALSE(front.moveRear);

    const VideoSurfaces rear = FitVideos(monitor, monitor, true, VideoSurface::Rear, 1920, 1080);
    EXPECT_EQ(rear.rear, monitor);
    EXPECT_FALSE(rear.moveFront);
    EXPECT_TRUE(rear.moveRear);

    const VideoSurfaces none = FitVideos(monitor, monitor, true, std::nullopt, 1920, 1080);
    EXPECT_FALSE(none.moveFront || none.moveRear);
}

} // namespace
