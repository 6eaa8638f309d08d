// What the map is sent of a recording: the route once per recording, one short statement per
// change of the driven part, everything again for a reloaded page or a new style.
#include "library/RecordingRouteView.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the map and keeps just the name of each statement, so the tests pin which
// statements are sent and in what order, not their arguments.
class StatementLog : public IMapView {
public:
    bool ShowPosition(double, double) override { return true; }
    bool RunScript(const std::string& statement) override
    {
        // Without a parenthesis find gives npos, and the whole statement is kept.
        sent.push_back(statement.substr(0, statement.find('(')));
        return true;
    }
    // Hands over the log and leaves it empty, so each expectation sees only what was sent since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(sent, {}); }
    std::vector<std::string> sent;
};

// Twenty fixes one second apart: ten of clip 0, then ten of clip 2, which begins at 10 s. Clip 1
// is left out, so clip numbers are not positions in the clips list. Recordings made here differ
// only in their group number.
RecordingTrack TwoClips(int group)
{
    RecordingTrack track;
    track.group = group;
    track.clips = {0, 2};
    track.clipOffsets = {0, 10};
    for (int i = 0; i < 20; ++i)
        track.points.push_back(TrackPoint{.latitude = 48.2, .longitude = 16.3 + i * 1e-4,
                                          .speedKmh = 40, .offsetSeconds = double(i),
                                          .clip = i < 10 ? 0 : 2, .startsSegment = i == 0});
    return track;
}

using Sent = std::vector<std::string>;
const Sent kRoute = {"recording_clear", "recording_add", "recording_show", "recording_current"};

TEST(RecordingRouteView, TheRouteIsSentOncePerRecording)
{
    StatementLog map;
    CRecordingRouteView view;
    view.Attach(&map);
    view.Show(TwoClips(0), 0);
    EXPECT_EQ(map.Take(), kRoute);
    view.Show(TwoClips(0), 2);
    EXPECT_EQ(map.Take(), Sent{"recording_current"}) << "the next clip of the same recording";
    view.Forget();
    // The arguments equal those of the previous Show, so only Forget can account for the full
    // route being sent again.
    view.Show(TwoClips(0), 2);
    EXPECT_EQ(map.Take(), kRoute) << "after the list was regrouped";
    view.Show(TwoClips(1), 0);
    EXPECT_EQ(map.Take(), kRoute) << "another recording";
}

TEST(RecordingRouteView, DrivenCountsAreSentWhenTheyChange)
{
    StatementLog map;
    CRecordingRouteView view;
    view.Attach(&map);
    view.ShowDriven(5);
    EXPECT_TRUE(map.Take().empty()) << "nothing shown yet";
    view.Show(TwoClips(0), 0);
    map.Take();
    // The fixes lie at 0 s, 1 s and so on. These three times all have just the first one behind
    // them, so the driven count changes once, from none to one.
    for (double t : {0.2, 0.5, 0.9})
        view.ShowDriven(t);
    EXPECT_EQ(map.Take(), Sent{"recording_driven"}) << "one fix driven, sent once";
    view.ShowDriven(12.0);
    EXPECT_EQ(map.Take(), Sent{"recording_driven"});

    view.Redraw();
    EXPECT_EQ(map.Take(), (Sent{"recording_clear", "recording_add", "recording_show",
                                "recording_current", "recording_driven"}));
    // The first call changes the style and resends the route with its driven part, five statements
    // in all. The same style again has to send nothing.
    view.SetStyle(RouteColour::Single, "mph");
    EXPECT_EQ(map.Take().size(), 5u);
    view.SetStyle(RouteColour::Single, "mph");
    EXPECT_TRUE(map.Take().empty());
    view.Clear();
    EXPECT_EQ(map.Take(), Sent{"recording_clear"});
    // With nothing left on the map, a second Clear has no statement to send.
    view.Clear();
    EXPECT_TRUE(map.Take().empty());
}

} // namespace
