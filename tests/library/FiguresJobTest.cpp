// The recordings' figures worked out apart from the filling of the lists: the lists are filled
// without them, each result reaches the group list when it is handed back, a result of an earlier
// source is dropped, and the map and the figures panel take the track the figures came from.
#include "RecordingViews.h"

#include "library/ClipLibrary.h"
#include "library/FiguresJob.h"
#include "support/DemoCard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

void RunAndHandBack(const FiguresJob& job, CClipLibrary& library)
{
    const std::atomic<bool> stop{false};
    RunFiguresJob(job, stop, [&library](GroupFigures result) { library.AcceptFigures(std::move(result)); });
}

class FiguresJobTest : public testing::Test {
protected:
    void SetUp() override
    {
        CopyDemoCard(root_.path() / "a");
        // b: the demo card without its first recording, so that b's G0 is a's G1.
        CopyDemoCard(root_.path() / "b");
        for (const char* name : {"MOVI0001", "MOVI0002", "MOVG0003"}) {
            for (const char* side : {"F", "R"})
                fs::remove(root_.path() / "b/DCIM/MOVIE" / (std::string(name) + side + ".MOV"));
        }
        library_.Attach(&views_.groupList, &views_.clipList, nullptr, nullptr, &views_);
        library_.SetFiguresView(&views_);
    }

    std::string Source(const char* name) const { return (root_.path() / name).string(); }

    fixture::TempDir root_;
    RecordingViews views_;
    CClipLibrary library_;
};

// Distances as in the command-line test: 521.7, 1329.2 and 202.2 m.
TEST_F(FiguresJobTest, ListsFillWithoutFiguresAndEachResultReachesItsRow)
{
    ASSERT_EQ(library_.LoadSource(Source("a"), ""), 1);
    EXPECT_EQ(views_.Calls("groups.Add").size(), 3u);
    EXPECT_EQ(views_.Calls("clips.Add").size(), 14u);
    EXPECT_TRUE(views_.Calls("groups.Figures").empty());
    EXPECT_GE(views_.listsFilled, 1);

    const FiguresJob job = library_.FiguresJobForLists();
    ASSERT_EQ(job.groups.size(), 3u);
    ASSERT_EQ(job.paths.size(), 14u);
    RunAndHandBack(job, library_);
    EXPECT_EQ(views_.Calls("groups.Figures"),
              (std::vector<std::string>{"groups.Figures G0 522 m", "groups.Figures G1 1329 m",
                                        "groups.Figures G2 202 m"}));

    // A stopped job reads and hands back nothing.
    const std::atomic<bool> stopped{true};
    int delivered = 0;
    RunFiguresJob(job, stopped, [&delivered](GroupFigures) { ++delivered; });
    EXPECT_EQ(delivered, 0);
}

TEST_F(FiguresJobTest, ResultsOfAnEarlierSourceAreDropped)
{
    ASSERT_EQ(library_.LoadSource(Source("a"), ""), 1);
    const FiguresJob late = library_.FiguresJobForLists();
    ASSERT_EQ(library_.LoadSource(Source("b"), ""), 1);
    ASSERT_EQ(library_.Groups().size(), 2u);
    views_.log.clear();

    RunAndHandBack(late, library_);
    EXPECT_TRUE(views_.Calls("groups.Figures").empty()) << "a's G0 would land on b's G0";
    RunAndHandBack(library_.FiguresJobForLists(), library_);
    EXPECT_EQ(views_.Calls("groups.Figures"),
              (std::vector<std::string>{"groups.Figures G0 1329 m", "groups.Figures G1 202 m"}));

    // A regrouping is a new filling as well.
    const FiguresJob beforeRegroup = library_.FiguresJobForLists();
    library_.Regroup();
    views_.log.clear();
    RunAndHandBack(beforeRegroup, library_);
    EXPECT_TRUE(views_.Calls("groups.Figures").empty());
}

// The map shows the track the figures were worked out from (here one with a marked point), and
// the panel the figures of the recording shown; both go with the source.
TEST_F(FiguresJobTest, TheMapAndThePanelTakeTheKnownTrack)
{
    ASSERT_EQ(library_.LoadSource(Source("b"), ""), 1);
    RunAndHandBack(library_.FiguresJobForLists(), library_);
    GroupFigures marked;
    library_.AcceptFigures(marked); // filling 0: dropped
    RecordingTrack known = library_.GroupTrack(0);
    ASSERT_EQ(known.points.size(), 435u);
    known.points.back().altitude = -4242;
    marked = GroupFigures{.filling = library_.FiguresJobForLists().filling, .group = 0,
                          .figures = ComputeRecordingFigures(known), .track = known};
    library_.AcceptFigures(marked);
    views_.log.clear();

    ASSERT_TRUE(library_.SelectClip(1));
    EXPECT_EQ(library_.ShownRecording().points.back().altitude, -4242);
    EXPECT_EQ(views_.Calls("panel."), (std::vector<std::string>{"panel.Show 1329 m"}));
    ASSERT_TRUE(library_.SelectClip(2)); // the same recording: nothing new for the panel
    EXPECT_EQ(views_.Calls("panel.").size(), 1u);
    ASSERT_TRUE(library_.SelectClip(library_.Groups()[1].firstClip));
    EXPECT_EQ(views_.Calls("panel.").back(), "panel.Show 202 m");

    library_.Clear();
    EXPECT_EQ(views_.Calls("panel.").back(), "panel.Clear");
}

} // namespace
