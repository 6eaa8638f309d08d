/*
 * Checks the strings shown in group and clip rows, first one formatter at a time and then as whole
 * rows. The last test covers the UTF-8 helpers that make file names showable.
 */
#include "library/ListCells.h"
#include "library/Utf8Text.h"
#include "parser/DecodingRules.h"

#include <gtest/gtest.h>

TEST(ResolutionName, NamesKnownSizesAndFormatsOthers)
{
    // The width alone does not decide: 1280x720 is HD, while 1280x960 falls back to its digits. A
    // zero width gives an empty text, but -1x-1 is written out.
    const struct {
        int width, height;
        const char* name;
    } cases[] = {
        {1920, 1080, "FHD"}, {2048, 1600, "QXGA"}, {2048, 1536, "QXGA"}, {1280, 720, "HD"},
        {320, 240, "CIF"},   {1280, 960, "1280x960"}, {0, 720, ""}, {0, 0, ""}, {-1, -1, "-1x-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolutionName(c.width, c.height), c.name) << c.width << "x" << c.height;
}

TEST(ListCells, NumbersLengthsAndSizes)
{
    EXPECT_EQ(GroupIdText(3), "G3");
    EXPECT_EQ(ClipIdText(3, 12), "G3-12");
    EXPECT_EQ(LengthText(181500), " 181 s ");
    // Sizes round down to whole units of 1048576 bytes; 5242879 is one byte short of five.
    EXPECT_EQ(SizeText(5242879), " 4 MB");
    EXPECT_EQ(SizeText(5242880), " 5 MB");
    EXPECT_EQ(SizeText(262144000), " 250 MB");
}

TEST(ListCells, TimesAreLocalAndEndTimeDropsTheFraction)
{
    const int64_t start = MakeLocalTime(2026, 3, 1, 10, 0, 0);
    EXPECT_EQ(GroupStartText(start), "2026-03-01 10:00:00");
    EXPECT_EQ(ClipTimeText(start), "10:00:00");
    EXPECT_EQ(ClipEndTimeText(start, 59999), "10:00:59");
    EXPECT_EQ(ClipEndTimeText(start, 60000), "10:01:00");
}

TEST(ListCells, RowsInColumnOrderWithNamesMadeShowable)
{
    // Thirty seconds before midnight, so the 60000 ms clip ends at 00:00:30.
    const int64_t start = MakeLocalTime(2026, 3, 1, 23, 59, 30);
    const GroupCells group = GroupRowCells(0, "FHD", 150000, 262144000, start);
    EXPECT_EQ(group, (GroupCells{"G0", "FHD", "2026-03-01 23:59:30", " 150 s ", " 250 MB"}));
    const ClipCells clip =
        ClipRowCells(1, 2, "/card/DCIM\xff/", "FILE0001.AVI", 60000, 1 << 20, start);
    EXPECT_EQ(clip, (ClipCells{"G1-2", "FILE0001.AVI", "23:59:30", "00:00:30", " 1 MB",
                               "/card/DCIM\xEF\xBF\xBD/"}));
}

TEST(Utf8Text, CountsCharactersAndReplacesBadBytes)
{
    // The literal is split before b because a hex escape takes every hex digit that follows it.
    const std::vector<std::string> chars = SplitCharacters("a\xC3\xA9\xFF" "b\xE2\x82");
    EXPECT_EQ(chars, (std::vector<std::string>{"a", "\xC3\xA9", "\xFF", "b", "\xE2", "\x82"}));
    EXPECT_EQ(DisplayText("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(DisplayText("x\xC0\xAFy"), "x\xEF\xBF\xBD\xEF\xBF\xBDy"); // overlong form
    EXPECT_EQ(DisplayText("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); // surrogate
}
