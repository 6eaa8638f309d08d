/*
 * Checks how the library splits its clips into groups and tells its views about them. The clips
 * are made-up entries with chosen times and sizes, so no clip files are needed. Regroup must run
 * after the clips are added, as it builds the groups and rows the tests read back. Where
 * RecordingViews is attached, its log of calls is compared as text, so the order of the calls
 * counts too.
 */
#include "library/ClipEntries.h"
#include "library/RecordingViews.h"

#include <gtest/gtest.h>

namespace {

// The group number of every clip after a regroup.
std::vector<int> GroupsOf(CClipLibrary& library)
{
    std::vector<int> numbers;
    for (const ClipRow& row : library.Rows())
        numbers.push_back(row.group);
    return numbers;
}

// start is in seconds, like the values At gives, and 0 stands for a clip without a date.
struct Timing {
    int64_t start;
    uint32_t durationMs;
};

// Builds a fresh library per case, so no clip carries over. The entries share one name, which
// leaves the timings as the only thing that can part them.
std::vector<int> Regrouped(const std::vector<Timing>& timings)
{
    CClipLibrary library;
    for (const Timing& t : timings)
        library.AddClip(MakeEntry("FILE0001.AVI", t.start, t.durationMs));
    library.Regroup();
    return GroupsOf(library);
}

} // namespace

TEST(ClipGrouping, ClipsWithinTwoSecondsOfThePreviousEndContinueItsGroup)
{
    // The end is the start plus the length in whole seconds: 59999 ms from 10:00:00 ends at
    // 10:00:59, so a start at 10:01:02 is 3 s late and opens group 1. Dated clips whose starts lie
    // within 2 s also stay together, which keeps front and rear pairs in one group. Undated clips
    // get only the end test: a start of 0 is 60 s off an end of 60 but 2 s off an end of 2, hence
    // 0, 1, 2, 2.
    const struct {
        const char* what;
        std::vector<Timing> timings;
        std::vector<int> groups;
    } cases[] = {
        {"back to back, then a gap", {{At(10, 0, 0), 60000}, {At(10, 1, 0), 60000}, {At(10, 3, 0), 60000}}, {0, 0, 1}},
        {"2 s late", {{At(10, 0, 0), 60000}, {At(10, 1, 2), 60000}}, {0, 0}},
        {"3 s late", {{At(10, 0, 0), 60000}, {At(10, 1, 3), 60000}}, {0, 1}},
        {"2 s early", {{At(10, 0, 0), 60000}, {At(10, 0, 58), 60000}}, {0, 0}},
        {"3 s early", {{At(10, 0, 0), 60000}, {At(10, 0, 57), 60000}}, {0, 1}},
        {"length truncated to seconds", {{At(10, 0, 0), 59999}, {At(10, 1, 2), 60000}}, {0, 1}},
        {"undated clips", {{0, 60000}, {0, 60000}, {0, 2000}, {0, 60000}}, {0, 1, 2, 2}},
        {"undated before dated", {{0, 60000}, {At(10, 0, 0), 60000}}, {0, 1}},
        {"front and rear pairs back to back",
         {{At(10, 0, 0), 60000}, {At(10, 0, 0), 60000}, {At(10, 1, 0), 60000}, {At(10, 1, 1), 60000}},
         {0, 0, 0, 0}},
        {"front and rear pairs with a gap",
         {{At(10, 0, 0), 60000}, {At(10, 0, 2), 60000}, {At(10, 5, 0), 60000}, {At(10, 5, 0), 60000}},
         {0, 0, 1, 1}},
        {"rear 3 s after front", {{At(10, 0, 0), 60000}, {At(10, 0, 3), 60000}}, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regrouped(c.timings), c.groups) << c.what;
}

TEST(ClipGrouping, GroupsSumTheirClipsAndRowsCountWithinTheGroup)
{
    CClipLibrary library;
    // The first three clips follow one another without a gap, up to 10:02:30; the fourth starts at
    // 11:00:00 and so forms group 1.
    AddClips(library, {MakeEntry("FILE0001.AVI", At(10, 0, 0), 60000, 0, 100 << 20),
                     MakeEntry("MOVG0002.AVI", At(10, 1, 0), 60000, ClipEntry::kNameLock, 100 << 20),
                     MakeEntry("FILE0003.AVI", At(10, 2, 0), 30000, 0, 50 << 20),
                     MakeEntry("FILE0004.AVI", At(11, 0, 0), 1000, ClipEntry::kReadOnlyLock)});
    library.Regroup();
    ASSERT_EQ(library.Groups().size(), 2u);
    const ClipGroup& g = library.Groups()[0];
    EXPECT_EQ(g.number, 0);
    EXPECT_EQ(g.firstClip, 0);
    EXPECT_EQ(g.clipCount, 3);
    // 100 + 100 + 50 MiB is 250 * 1048576 bytes.
    EXPECT_EQ(g.totalBytes, 262144000u);
    EXPECT_EQ(g.totalDurationMs, 150000u);
    // One locked clip is enough to mark its group, while the flags of the unlocked clips stay 0,
    // as checked for clip 0 below.
    EXPECT_EQ(g.lockFlags, ClipEntry::kNameLock);
    EXPECT_EQ(library.Groups()[1].firstClip, 3);
    EXPECT_EQ(library.Groups()[1].lockFlags, ClipEntry::kReadOnlyLock);
    EXPECT_EQ(library.Clips()[0].flags, 0);
    ASSERT_EQ(library.Rows().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library.Rows()[i].group, 0);
        EXPECT_EQ(library.Rows()[i].indexInGroup, i);
        EXPECT_EQ(library.Rows()[i].clip, i);
    }
    // The index restarts with the group: clip 3 is row 0 of group 1.
    EXPECT_EQ(library.Rows()[3].group, 1);
    EXPECT_EQ(library.Rows()[3].indexInGroup, 0);
}

TEST(ClipGrouping, FillListsWritesOneRowPerGroupAndPerClip)
{
    RecordingViews views;
    CClipLibrary library;
    library.Attach(&views.groupList, &views.clipList, &views, &views, &views);
    // 1060 is the first clip's start of 1000 plus its 60 s, so both clips fall into one group.
    ClipEntry second = MakeEntry("FILE0002.AVI", 1060, 59000, ClipEntry::kNameLock, 2 << 20);
    second.subPath = "DCIM/";
    // The group row must still read FHD, so its resolution is not taken from its last clip.
    second.info.width = 640;
    AddClips(library, {MakeEntry("FILE0001.AVI", 1000, 60000, 0, 3 << 20), second});
    library.Regroup();
    // The group row carries the sums, 60000 + 59000 ms and 3 + 2 MiB, the lock flag of the second
    // clip and the start of the first.
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "groups.Add G0 FHD 119000 5242880 1 1000",
                             "clips.Add G0-0 /card/ FILE0001.AVI 60000 3145728 0 1000",
                             "clips.Add G0-1 /card/DCIM/ FILE0002.AVI 59000 2097152 1 1060",
                         }));
}

TEST(ClipGrouping, MarkCurrentClipMovesBothHighlightsAndScrolls)
{
    RecordingViews views;
    CClipLibrary library;
    library.Attach(&views.groupList, &views.clipList, &views, &views, &views);
    AddClips(library, {MakeEntry("A", At(10, 0, 0), 60000), MakeEntry("B", At(10, 1, 0), 60000),
                     MakeEntry("C", At(12, 0, 0), 60000)});
    library.Regroup();
    // Drops the rows logged while grouping, leaving just the highlight calls to compare.
    views.log.clear();

    // With three clips, 3 is one past the end. A refused index returns 0 and changes neither the
    // views nor the current clip.
    EXPECT_EQ(library.MarkCurrentClip(3), 0);
    EXPECT_EQ(library.MarkCurrentClip(-1), 0);
    EXPECT_TRUE(views.log.empty());
    EXPECT_EQ(library.CurrentClip(), -1);

    EXPECT_EQ(library.MarkCurrentClip(1), 1);
    EXPECT_EQ(library.CurrentGroup(), 0);
    // Clip 2 starts at 12:00, in group 1, so the group highlight has to move along with the clip
    // highlight.
    EXPECT_EQ(library.MarkCurrentClip(2), 1);
    EXPECT_EQ(library.CurrentGroup(), 1);
    // Group row 0 was current since the attach: its highlight is cleared first.
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "groups.Highlight 0 0",
                             "groups.Highlight 0 1", "groups.EnsureVisible 0",
                             "clips.Highlight 1 1", "clips.EnsureVisible 1",
                             "groups.Highlight 0 0", "clips.Highlight 1 0",
                             "groups.Highlight 1 1", "groups.EnsureVisible 1",
                             "clips.Highlight 2 1", "clips.EnsureVisible 2",
                         }));
}

TEST(ClipGrouping, MarkCurrentGroupPicksItsFirstClipWithoutScrolling)
{
    RecordingViews views;
    CClipLibrary library;
    library.Attach(&views.groupList, &views.clipList, &views, &views, &views);
    AddClips(library, {MakeEntry("A", At(10, 0, 0), 60000), MakeEntry("B", At(12, 0, 0), 60000),
                     MakeEntry("C", At(12, 1, 0), 60000)});
    library.Regroup();
    // Gives the call under test an old clip and group highlight to clear.
    library.MarkCurrentClip(0);
    views.log.clear();

    EXPECT_EQ(library.MarkCurrentGroup(2), 0);
    EXPECT_EQ(library.MarkCurrentGroup(-1), 0);
    // Clips 1 and 2 form group 1, so clip 1 becomes current.
    EXPECT_EQ(library.MarkCurrentGroup(1), 1);
    EXPECT_EQ(library.CurrentClip(), 1);
    EXPECT_EQ(library.CurrentGroup(), 1);
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "groups.Highlight 0 0", "clips.Highlight 0 0",
                             "groups.Highlight 1 1", "clips.Highlight 1 1",
                         }));
}

TEST(ClipGrouping, FindCurrentGroupWithoutACurrentClip)
{
    CClipLibrary library;
    AddClips(library, {MakeEntry("A", At(10, 0, 0), 60000)});
    library.Regroup();
    EXPECT_EQ(library.FindCurrentGroup(), -1);
    EXPECT_EQ(library.CurrentGroup(), -1);
    library.SetCurrentClip(5); // beyond the list, as after a delete
    // The setter takes the index as it is; the lookup has to notice that no such clip exists.
    EXPECT_EQ(library.FindCurrentGroup(), -1);
    library.SetCurrentClip(0);
    EXPECT_EQ(library.FindCurrentGroup(), 0);
}
