/*
 * Checks the zoom arithmetic: ZoomedAt turns wheel notches at a pointer position into a new
 * VideoZoom, Panned does the same for a drag, and CropOf turns the result into whole pixels to cut
 * from the picture. Pointer, drag and view origin are fractions, so a picture size is needed only
 * for the crop. The scale stays between 1 and 8, and the view never leaves the picture.
 */
#include "window/VideoZoom.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The scale after three notches, about 2: the rows below expect it to halve 640 x 360 to 320 x
// 180.
constexpr double kTwice = VideoZoom::kStep * VideoZoom::kStep * VideoZoom::kStep;

// Wheel notches and drags from a start, the zoom they give, and its crop of a 640 x 360 picture.
TEST(VideoZoom, WheelAndDragKeepThePointUnderThePointerAndTheViewInsideThePicture)
{
    // A row is either a wheel turn or a drag; notches of 0 selects the drag, and the pointer is
    // then unused.
    struct Case {
        const char* name;
        VideoZoom start;
        int notches;
        double x, y;      // the pointer, for notches
        double dx, dy;    // a drag, when notches is 0
        VideoZoom expected;
        VideoCrop crop;
    };
    const VideoZoom twiceAtCentre{kTwice, 0.25, 0.25};
    // A crop lists the pixels cut from the left, top, right and bottom, so {160, 90, 160, 90}
    // leaves 320 x 180. A drag is a fraction of the visible view and is divided by the scale: 0.2
    // to the right at 2x moves the left edge from 0.25 to 0.25 - 0.2 / 2 = 0.15, and 0.15 * 640 =
    // 96. At 8x the top is 0.4375 * 360 = 157.5, rounded to 158; 45 rows stay visible, so 157 are
    // cut below.
    const Case cases[] = {
        {"three notches at the centre", {}, 3, 0.5, 0.5, 0, 0, twiceAtCentre, {160, 90, 160, 90}},
        {"three notches at the top-left corner", {}, 3, 0, 0, 0, 0, {kTwice, 0, 0}, {0, 0, 320, 180}},
        {"three notches at the bottom-right corner", {}, 3, 1, 1, 0, 0, {kTwice, 1 - 1 / kTwice, 1 - 1 / kTwice},
         {320, 180, 0, 0}},
        {"one notch right of the centre", {}, 1, 0.75, 0.5, 0, 0,
         {VideoZoom::kStep, 0.75 - 0.75 / VideoZoom::kStep, 0.5 - 0.5 / VideoZoom::kStep}, {99, 37, 33, 37}},
        {"out below 1x", twiceAtCentre, -5, 0.5, 0.5, 0, 0, {}, {}},
        {"in beyond 8x", {}, 20, 0.5, 0.5, 0, 0, {8, 0.4375, 0.4375}, {280, 158, 280, 157}},
        {"out near an edge pulls the view inside", {kTwice, 0.5, 0.5}, -1, 1, 1, 0, 0,
         {kTwice / VideoZoom::kStep, 1 - VideoZoom::kStep / kTwice, 1 - VideoZoom::kStep / kTwice},
         {237, 133, 0, 0}},
        {"pointer outside the picture counts as its edge", {}, 3, 1.5, -0.5, 0, 0,
         {kTwice, 1 - 1 / kTwice, 0}, {320, 0, 0, 180}},
        {"drag right shows more of the left", twiceAtCentre, 0, 0, 0, 0.2, 0, {kTwice, 0.15, 0.25},
         {96, 90, 224, 90}},
        {"drag stops at the picture's edge", twiceAtCentre, 0, 0, 0, -3, 3, {kTwice, 1 - 1 / kTwice, 0},
         {320, 0, 0, 180}},
        {"drag on an unzoomed picture moves nothing", {}, 0, 0, 0, 0.4, 0.4, {}, {}},
    };
    for (const Case& c : cases) {
        const VideoZoom z = c.notches != 0 ? ZoomedAt(c.start, c.notches, c.x, c.y)
                                           : Panned(c.start, c.dx, c.dy);
        EXPECT_NEAR(z.scale, c.expected.scale, 1e-9) << c.name;
        EXPECT_NEAR(z.left, c.expected.left, 1e-3) << c.name;
        EXPECT_NEAR(z.top, c.expected.top, 1e-3) << c.name;
        EXPECT_EQ(CropOf(z, 640, 360), c.crop)
            << c.name << ": " << CropOf(z, 640, 360).left << "+" << CropOf(z, 640, 360).top << "+"
            << CropOf(z, 640, 360).right << "+" << CropOf(z, 640, 360).bottom;
        if (c.notches != 0) {
            // The picture point under the pointer before the notches is under it after them,
            // unless the view had to stop at an edge or a limit of the scale.
            const double x = std::clamp(c.x, 0.0, 1.0);
            // The left edge of the view plus the pointer's share of the visible width, for example
            // 0.25 + 0.5 / 2 = 0.5.
            const double before = c.start.left + x / c.start.scale;
            const double after = z.left + x / z.scale;
            // A view resting on the left or right edge was held there, so the point may have
            // shifted. Only the horizontal direction is compared here; the vertical one rests on
            // the expected top and the crop.
            if (z.left > 0 && z.left < 1 - 1 / z.scale) {
                EXPECT_NEAR(before, after, 1e-9) << c.name;
            }
        }
    }
}

TEST(VideoZoom, ThreeNotchesAtLeastDoubleTheArea)
{
    // An off-centre pointer gives uneven crops on the two sides, so rounding must not leave 241 of
    // the 480 columns visible.
    const VideoZoom z = ZoomedAt({}, 3, 0.3, 0.6);
    const VideoCrop crop = CropOf(z, 480, 270);
    EXPECT_LE(480 - crop.left - crop.right, 240);
    EXPECT_LE(270 - crop.top - crop.bottom, 135);
}

TEST(VideoZoom, AnUnzoomedOrUnknownPictureIsNotCropped)
{
    EXPECT_TRUE(CropOf({}, 640, 360).Empty());
    // A picture size that is zero or negative gives an empty crop even though the zoom itself is
    // 2x.
    EXPECT_TRUE(CropOf({2, 0.25, 0.25}, 0, 360).Empty());
    EXPECT_TRUE(CropOf({2, 0.25, 0.25}, 640, -1).Empty());
    EXPECT_FALSE(CropOf({2, 0.25, 0.25}, 2, 2).Empty());
}

} // namespace
