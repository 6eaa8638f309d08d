#include "app/CommandTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(CommandTable, RunsTheOneHandlerOfAnIdAndReportsUnknownIds)
{
    CCommandTable table;
    std::vector<int> ran;
    table.Add(1015, [&] { ran.push_back(1015); });
    table.Add(1016, [&] { ran.push_back(1016); });
    // A later handler for an id replaces the earlier one: never both.
    table.Add(1016, [&] { ran.push_back(-1016); });

    EXPECT_TRUE(table.Run(1016));
    EXPECT_TRUE(table.Run(1015));
    EXPECT_FALSE(table.Run(4));
    EXPECT_EQ(ran, (std::vector<int>{-1016, 1015}));
}

} // namespace
