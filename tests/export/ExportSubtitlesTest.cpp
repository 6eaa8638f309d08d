// The overlay's subtitle events: what they show at which time of the export.
#include "export/ExportSubtitles.h"
#include "parser/DecodingRules.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

// The times stay strings, exactly as the script writes them, so a change in their format fails a
// test as surely as a wrong value does.
struct Event {
    std::string start;
    std::string end;
    std::string text;
};

// Collects the dialogue lines in script order. The pattern must match the whole line, so headers
// and styles drop out, and so does an event with another layer, style name or margin; that shows
// up as a wrong event count.
std::vector<Event> EventsOf(const std::string& script)
{
    std::vector<Event> events;
    std::istringstream in(script);
    std::string line;
    // The time groups cannot hold a comma, and the last group takes the rest of the line, so
    // commas in the text are kept.
    const std::regex dialogue("Dialogue: 0,([0-9:.]+),([0-9:.]+),Data,,0,0,0,,(.*)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, dialogue))
            events.push_back({m[1], m[2], m[3]});
    }
    return events;
}

// A recording starting 10:15:00 with one fix a second for 10 s and none from 3 s to 7 s (a
// tunnel); 10 km/h more each second, heading north-east from 48.2 N 16.37 E; G x rising.
ExportSource TunnelRecording()
{
    ExportSource source;
    source.track.startTime = MakeLocalTime(2026, 5, 16, 10, 15, 0);
    source.track.totalSeconds = 10;
    for (int i = 0; i < 10; ++i) {
        // Seconds 3 to 6 get no point. From here on a point's index and its second differ:
        // points[3] belongs to second 7, and just six points are stored for the 10 s.
        if (i >= 3 && i < 7)
            continue;
        TrackPoint p;
        p.latitude = 48.2 + i * 0.001;
        p.longitude = 16.37 + i * 0.001;
        p.speedKmh = static_cast<uint16_t>(10 * i);
        p.time = source.track.startTime + i;
        p.offsetSeconds = i;
        source.track.points.push_back(p);
    }
    // Ten samples a second, time first. Since x is a tenth of the time, the x an event shows tells
    // which sample it took: +0.15 is sample 15, at 1.5 s.
    for (int i = 0; i < 100; ++i)
        source.gSamples.push_back({i * 0.1, 0.01 * i, -0.5, 1.0});
    return source;
}

TEST(ExportSubtitles, EventsShowEachFixAndTheTunnelWithoutOne)
{
    const ExportSource source = TunnelRecording();
    const ExportOverlay all{true, true, true, true};
    // The stretch from 1.5 s to 9 s lasts 7.5 s and events change on whole seconds of the
    // recording: a first one of half a second, then seven full ones, which makes eight rows.
    const std::vector<Event> events =
        EventsOf(ExportSubtitles(source, {1.5, 9}, all, true, 640, 360));
    struct Row {
        const char* start;
        const char* end;
        const char* text;
    };
    // Times from the stretch's start (1.5 s into the recording).
    const Row rows[] = {
        {"0:00:00.00", "0:00:00.50",
         "2026-05-16 10:15:01\\N10 Km/h   48.20100\u00b0 N  16.37100\u00b0 E\\NG  x +0.15  y -0.50  z +1.00"},
        {"0:00:00.50", "0:00:01.50",
         "2026-05-16 10:15:02\\N20 Km/h   48.20200\u00b0 N  16.37200\u00b0 E\\NG  x +0.20  y -0.50  z +1.00"},
        // The fix of 3 s is held for one second, then the clock runs on without a fix.
        {"0:00:01.50", "0:00:02.50", "2026-05-16 10:15:03\\N-- Km/h   GPS --\\NG  x +0.30  y -0.50  z +1.00"},
        {"0:00:02.50", "0:00:03.50", "2026-05-16 10:15:04\\N-- Km/h   GPS --\\NG  x +0.40  y -0.50  z +1.00"},
        {"0:00:03.50", "0:00:04.50", "2026-05-16 10:15:05\\N-- Km/h   GPS --\\NG  x +0.50  y -0.50  z +1.00"},
        {"0:00:04.50", "0:00:05.50", "2026-05-16 10:15:06\\N-- Km/h   GPS --\\NG  x +0.60  y -0.50  z +1.00"},
        {"0:00:05.50", "0:00:06.50",
         "2026-05-16 10:15:07\\N70 Km/h   48.20700\u00b0 N  16.37700\u00b0 E\\NG  x +0.70  y -0.50  z +1.00"},
        {"0:00:06.50", "0:00:07.50",
         "2026-05-16 10:15:08\\N80 Km/h   48.20800\u00b0 N  16.37800\u00b0 E\\NG  x +0.80  y -0.50  z +1.00"},
    };
    // Stops the test on a different count, because the loop below indexes rows by the events'
    // size.
    ASSERT_EQ(events.size(), std::size(rows));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].start, rows[i].start);
        EXPECT_EQ(events[i].end, rows[i].end);
        EXPECT_EQ(events[i].text, rows[i].text);
    }
}

TEST(ExportSubtitles, ChoicesAndUnitShapeTheText)
{
    const ExportSource source = TunnelRecording();
    // The overlay flags stand for date, speed, position and G, in that order, as the expected
    // texts show.
    struct Case {
        ExportOverlay overlay;
        bool kmh;
        const char* first; // the event at the stretch's start (8 s: 80 km/h)
    };
    // 80 km/h is 49.7 mph, expected as 50. Parts switched off leave no empty line behind.
    const Case cases[] = {
        {{false, true, false, false}, true, "80 Km/h"},
        {{false, true, false, false}, false, "50 MPH"},
        {{true, false, false, false}, true, "2026-05-16 10:15:08"},
        {{false, false, true, false}, true, "48.20800\u00b0 N  16.37800\u00b0 E"},
        {{true, true, false, false}, false, "2026-05-16 10:15:08\\N50 MPH"},
    };
    for (const Case& c : cases) {
        // Starting on second 8 puts a fix exactly at the start, so events[0] has speed and
        // position to show.
        const std::vector<Event> events =
            EventsOf(ExportSubtitles(source, {8, 10}, c.overlay, c.kmh, 1280, 720));
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].text, c.first);
    }
}

TEST(ExportSubtitles, ScriptUsesLiberationSansScaledToThePicture)
{
    const std::string script =
        ExportSubtitles(TunnelRecording(), {0, 2}, ExportOverlay{}, true, 1280, 360);
    // Script units match picture pixels when both sizes agree, so the font size below is in
    // pixels: 18 is a twentieth of the height 360.
    EXPECT_NE(script.find("PlayResX: 1280\nPlayResY: 360\n"), std::string::npos);
    EXPECT_NE(script.find("Style: Data,Liberation Sans,18,"), std::string::npos) << script;
}

} // namespace
