/*
 * Checks the window outline in its two forms, the point test InsideWindowShape and the rectangle
 * list WindowShapeRects, and that both describe the same pixels. Spot checks fix the corners
 * first; the last test then compares the two forms pixel by pixel.
 */
#include "window/WindowShape.h"

#include <gtest/gtest.h>

namespace {

constexpr int kW = 800;
constexpr int kH = 560;

TEST(WindowShape, RoundedCornersAndTheWideTopLeftCorner)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // The top-left corner reaches 25 pixels along row 0, the other corners only 3. In row 0 the
    // shape therefore runs from x = 25 to kW - 4 = 796. Points at kW, kH or -1 lie off the window
    // and are outside.
    const Case cases[] = {
        {5, 5, false},         {9, 9, true},            {kW - 1, 0, false},
        {24, 0, false},        {25, 0, true},           {1, 20, false},
        {2, 20, true},         {0, 29, true},           {0, 24, false},
        {kW - 4, 0, true},     {kW - 3, 0, false},      {kW - 2, 1, true},
        {kW - 1, 1, false},    {kW - 1, 2, false},      {kW - 1, 3, true},
        {2, kH - 1, false},    {3, kH - 1, true},       {kW - 1, kH - 1, false},
        {kW - 4, kH - 1, true}, {400, 300, true},       {kW, 300, false},
        {400, kH, false},      {-1, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsideWindowShape(c.x, c.y, kW, kH, false), c.inside) << c.x << "," << c.y;
}

TEST(WindowShape, FullViewIsTheWholeRectangle)
{
    // These corner points are cut off in the rounded shape, so they show that the full view
    // ignores it. The first element names std::pair so that the type of the list can be deduced.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 5}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}})
        EXPECT_TRUE(InsideWindowShape(x, y, kW, kH, true)) << x << "," << y;
    EXPECT_FALSE(InsideWindowShape(kW, 0, kW, kH, true));
    const std::vector<PixelRect> rects = WindowShapeRects(kW, kH, true);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (PixelRect{0, 0, kW, kH}));
}

TEST(WindowShape, RectanglesCoverExactlyTheShape)
{
    const std::vector<PixelRect> rects = WindowShapeRects(kW, kH, false);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.front(), (PixelRect{25, 0, kW - 3, 1}));
    EXPECT_EQ(rects.back(), (PixelRect{3, kH - 1, kW - 3, kH}));
    EXPECT_NE(std::find(rects.begin(), rects.end(), PixelRect{0, 25, kW, kH - 3}), rects.end())
        << "one band for the full-width rows";
    // Rows 0 to 24 and the last 3 differ from the band, so one rectangle for each makes 25 + 1 + 3
    // = 29.
    EXPECT_LT(rects.size(), 40u);

    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const auto covering = std::count_if(rects.begin(), rects.end(),
                                                [&](const PixelRect& r) { return r.Contains(x, y); });
            // A count of exactly 1 rules out overlaps as well as gaps. ASSERT stops at the first
            // bad pixel of 448,000.
            ASSERT_EQ(covering, InsideWindowShape(x, y, kW, kH, false) ? 1 : 0) << x << "," << y;
        }
    }
    EXPECT_TRUE(WindowShapeRects(0, kH, false).empty());
}

} // namespace
