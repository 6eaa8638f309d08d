#include "library/ListColumns.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

int Sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

} // namespace

// The room a list gives its columns at several window sizes: the widths keep the list's share
// per column, differ by at most a pixel, and add up to the share of the room, never more.
TEST(ListColumns, WidthsKeepTheShareAndFitTheRoom)
{
    const struct {
        int room;
        int count;
        ColumnShare share;
        std::vector<int> widths;
    } cases[] = {
        {538, 5, kGroupColumnShare, {108, 108, 108, 107, 107}},
        {1000, 5, kGroupColumnShare, {200, 200, 200, 200, 200}},
        {1503, 5, kGroupColumnShare, {301, 301, 301, 300, 300}},
        {4, 5, kGroupColumnShare, {1, 1, 1, 1, 0}},
        {238, 6, kClipColumnShare, {72, 72, 71, 71, 71, 71}},
        {400, 6, kClipColumnShare, {120, 120, 120, 120, 120, 120}},
        {1000, 6, kClipColumnShare, {300, 300, 300, 300, 300, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const std::vector<int> widths = ColumnWidths(c.room, c.count, c.share);
        EXPECT_EQ(widths, c.widths);
        const int total = c.room * c.count * c.share.numerator / c.share.denominator;
        EXPECT_EQ(Sum(widths), total);
        for (const int w : widths)
            EXPECT_LE(w * c.share.denominator, c.room * c.share.numerator + c.share.denominator);
    }
}

TEST(ListColumns, NoRoomOrNoColumnsGiveNothingToShow)
{
    EXPECT_EQ(ColumnWidths(0, 5, kGroupColumnShare), std::vector<int>(5, 0));
    EXPECT_EQ(ColumnWidths(-30, 6, kClipColumnShare), std::vector<int>(6, 0));
    EXPECT_TRUE(ColumnWidths(500, 0, kGroupColumnShare).empty());
    // A room as wide as any screen chain could be does not overflow.
    EXPECT_EQ(ColumnWidths(100000000, 6, kClipColumnShare), std::vector<int>(6, 30000000));
}
