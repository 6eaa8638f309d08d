// A recording's route on both map pages in a real web view: the statements the library makes
// from a track, read back from the page (points, coloured pieces, legend, current part, driven
// part) on both pages, and a 2-hour route at 10 fixes a second.
#include "library/RecordingRouteScript.h"
#include "map/MapTestSupport.h"

#include <QWebEngineProfile>
#include <gtest/gtest.h>

namespace {

// n fixes 1 s apart heading east; speeds from speedAt; a gap before index gapAt.
RecordingTrack Track(size_t n, const std::function<uint16_t(size_t)>& speedAt, size_t gapAt = 0)
{
    RecordingTrack track;
    for (size_t i = 0; i < n; ++i) {
        TrackPoint p;
        p.latitude = 48.2;
        p.longitude = 16.37 + i * 0.0002;
        p.speedKmh = speedAt(i);
        p.offsetSeconds = static_cast<double>(i);
        p.clip = static_cast<int32_t>(i / 10) * 2;
        p.startsSegment = i == 0 || (gapAt != 0 && i == gapAt);
        track.points.push_back(p);
    }
    return track;
}

class MapRecording : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_NE(map.WebView(), nullptr) << "the web engine cannot run in this test";
        map.resize(640, 480);
        ASSERT_TRUE(LoadAndWait(map, GetParam()));
    }
    void Send(const std::vector<std::string>& statements)
    {
        for (const std::string& s : statements)
            map.RunScript(s);
    }
    QVariantMap Recording() { return Evaluate(map, "recording.snapshot()").toMap(); }

    CHtmlMapDlg map;
};

TEST_P(MapRecording, RouteIsColouredBySpeedAndBrokenAtGaps)
{
    // 30 fixes: 10 at 10 km/h, 10 at 50, 10 at 130; a gap before fix 25.
    const RecordingTrack track = Track(30, [](size_t i) { return uint16_t(i < 10 ? 10 : i < 20 ? 50 : 130); }, 25);
    Send(RecordingRouteStatements(track, RouteColour::BySpeed, "mph"));
    QVariantMap r = Recording();
    EXPECT_EQ(r["points"].toInt(), 30);
    // One line per colour: the two red pieces on either side of the gap are parts of one line.
    EXPECT_EQ(r["colours"].toStringList(), (QStringList{"#2c7bb6", "#00ccbc", "#d7191c"}));
    EXPECT_TRUE(Evaluate(map, "velmorMap.snapshot().legend").toBool());
    EXPECT_TRUE(Evaluate(map, "document.querySelector('.velmor-legend').textContent.indexOf('mph') >= 0").toBool());

    Send(RecordingRouteStatements(track, RouteColour::Single, "km/h"));
    r = Recording();
    EXPECT_EQ(r["colours"].toStringList(), (QStringList{"#8833FF"}));
    EXPECT_FALSE(Evaluate(map, "velmorMap.snapshot().legend").toBool());

    Send({CurrentClipStatement(track, 2)});
    EXPECT_EQ(Recording()["current"].toList(), (QVariantList{10}));
}

TEST_P(MapRecording, DrivenPartGrowsWithThePlayTimeAndStopsAtGaps)
{
    const RecordingTrack track = Track(30, [](size_t) { return uint16_t(40); }, 25);
    Send(RecordingRouteStatements(track, RouteColour::BySpeed, "km/h"));
    struct Step {
        double offset;
        int driven;
        int lines;
    };
    const Step steps[] = {{-1, 0, 0}, {4.5, 5, 1}, {9, 10, 1}, {27, 28, 2}, {3, 4, 1}, {99, 30, 2}};
    for (const Step& s : steps) {
        Send({DrivenStatement(DrivenPointCount(track, s.offset))});
        const QVariantMap r = Recording();
        EXPECT_EQ(r["drivenCount"].toInt(), s.driven) << s.offset;
        EXPECT_EQ(r["driven"].toList().size(), s.driven) << s.offset;
        EXPECT_EQ(r["drivenLines"].toInt(), s.lines) << s.offset;
    }
    Send({"recording_clear()"});
    EXPECT_EQ(Recording()["points"].toInt(), 0);
    EXPECT_EQ(Recording()["lines"].toInt(), 0);
}

TEST_P(MapRecording, TwoHoursAtTenFixesASecondArriveWhole)
{
    const RecordingTrack track = Track(72000, [](size_t i) { return uint16_t(i % 140); });
    const std::vector<std::string> statements =
        RecordingRouteStatements(track, RouteColour::BySpeed, "km/h");
    EXPECT_EQ(statements.size(), 2u + 18u);
    Send(statements);
    EXPECT_EQ(Recording()["points"].toInt(), 72000);
    // The view is fitted to the route: centred on its middle, zoomed out to hold all 1440 km.
    const QVariantMap view = Snapshot(map);
    EXPECT_NEAR(ToPoint(view["center"]).second, 16.37 + 71999 * 0.0002 / 2, 0.5);
    EXPECT_LT(view["zoom"].toInt(), 8);
}

INSTANTIATE_TEST_SUITE_P(BothPages, MapRecording, testing::Values(143, 145));

} // namespace
