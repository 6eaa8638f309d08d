/*
 * Checks the text built from a recording's figures and the file name made for its route, comparing
 * exact strings so that rounding, line order and punctuation are pinned. One hand-made set of
 * figures feeds most text tests, which clear a time or start from empty figures to reach the cases
 * without a clock or a fix. Labels follow the application's current language, so the fixture
 * selects English before each test that compares them.
 */
#include "library/RecordingFiguresText.h"
#include "library/RouteFile.h"
#include "parser/DecodingRules.h"
#include "strings/LanguageTable.h"
#include "support/SettingsFolder.h"

#include <gtest/gtest.h>

namespace {

// The values sit off round numbers so that the texts show their rounding: 3599.6 s has to carry
// into 1:00:00, and 3725.4 s drops to 1:02:05. Only the start time varies; the end follows 3725 s
// later.
RecordingFigures DriveOf(int64_t start)
{
    RecordingFigures f;
    f.totalSeconds = 3725.4;
    f.distanceMeters = 12345.0;
    f.drivingSeconds = 3599.6;
    f.maxSpeedKmh = 87.6;
    f.averageMovingSpeedKmh = 12.34;
    f.start = TrackEnd{start, 52.5, 13.25};
    f.end = TrackEnd{start + 3725, -33.868819, 151.209304};
    return f;
}

class FiguresText : public SettingsFolder {
protected:
    void SetUp() override
    {
        // The base's set-up runs first. The language is application-wide state, so it is chosen
        // anew for each test, including one that follows the switch to German.
        SettingsFolder::SetUp();
        ASSERT_TRUE(CAppSettings::Instance().SetLanguage(LanguageIndexFromCode("ENG")));
    }
};

} // namespace

TEST(RecordingFiguresText, DistanceHasOneDecimalInKilometresOrMiles)
{
    const struct {
        // An absent distance has to give an empty text in both units, while 0.0 is a real figure
        // and gives "0.0 km".
        std::optional<double> meters;
        bool kmh;
        const char* text;
    } cases[] = {
        {512.0, true, "0.5 km"},     {1290.4, true, "1.3 km"},   {0.0, true, "0.0 km"},
        {1609.344, false, "1.0 mi"}, {1290.4, false, "0.8 mi"},  {160934.4, false, "100.0 mi"},
        {std::nullopt, true, ""},    {std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DistanceText(c.meters, c.kmh), c.text);
    }
}

TEST_F(FiguresText, EveryFigureOnALineOfItsOwnInEitherUnit)
{
    const int64_t start = MakeLocalTime(2026, 3, 1, 10, 0, 0);
    EXPECT_EQ(RecordingFiguresText(DriveOf(start), true),
              "Distance: 12.3 km\n"
              "Driving time: 1:00:00\n"
              "Total time: 1:02:05\n"
              "Top speed: 88 km/h\n"
              "Average moving speed: 12.3 km/h\n"
              "Start: 2026-03-01 10:00:00, 52.50000, 13.25000\n"
              "End: 2026-03-01 11:02:05, -33.86882, 151.20930");
    // Conversion has to come before rounding: 87.6 km/h is 54.4 mph and shows as 54, whereas the
    // rounded 88 km/h would turn into 55.
    EXPECT_EQ(RecordingFiguresText(DriveOf(start), false),
              "Distance: 7.7 mi\n"
              "Driving time: 1:00:00\n"
              "Total time: 1:02:05\n"
              "Top speed: 54 mph\n"
              "Average moving speed: 7.7 mph\n"
              "Start: 2026-03-01 10:00:00, 52.50000, 13.25000\n"
              "End: 2026-03-01 11:02:05, -33.86882, 151.20930");
}

// The panel's form: the time of day alone, and the end's date only past midnight.
TEST_F(FiguresText, TimeOfDayGivesTheEndsDateOnlyOnAnotherDay)
{
    const auto startAndEnd = [](const RecordingFigures& f) {
        // The lines before the start are cut off because the clock form is the subject here. If
        // the text had no start line, find would give npos and substr would throw, which fails the
        // test.
        const std::string text = RecordingFiguresText(f, true, FiguresClock::TimeOfDay);
        return text.substr(text.find("Start: "));
    };
    EXPECT_EQ(startAndEnd(DriveOf(MakeLocalTime(2026, 3, 1, 10, 0, 0))),
              "Start: 10:00:00, 52.50000, 13.25000\nEnd: 11:02:05, -33.86882, 151.20930");
    // 23:30:00 plus 3725 s is 00:32:05 on the next day, so the end has to carry its date.
    EXPECT_EQ(startAndEnd(DriveOf(MakeLocalTime(2026, 3, 1, 23, 30, 0))),
              "Start: 23:30:00, 52.50000, 13.25000\nEnd: 2026-03-02 00:32:05, -33.86882, 151.20930");
    RecordingFigures noStartClock = DriveOf(MakeLocalTime(2026, 3, 1, 10, 0, 0));
    // A time of 0 means that the clock is unknown. With no start day to compare against, the end
    // keeps its date although both fall on one day.
    noStartClock.start->time = 0;
    EXPECT_EQ(startAndEnd(noStartClock),
              "Start: 52.50000, 13.25000\nEnd: 2026-03-01 11:02:05, -33.86882, 151.20930");
}

TEST_F(FiguresText, WithoutAFixOnlyTheTotalTimeAndWithoutAClockOnlyThePlace)
{
    RecordingFigures none;
    // 59.5 s rounds up to 60, which has to carry into the minutes as 0:01:00.
    none.totalSeconds = 59.5;
    EXPECT_EQ(RecordingFiguresText(none, true), "Total time: 0:01:00\nNo GPS position");
    EXPECT_EQ(RecordingFiguresText(none, false), "Total time: 0:01:00\nNo GPS position");

    RecordingFigures noClock = DriveOf(0);
    // DriveOf(0) still puts the end at 3725, which counts as a known time, so it is cleared
    // separately.
    noClock.end->time = 0;
    const std::string text = RecordingFiguresText(noClock, true);
    EXPECT_NE(text.find("\nStart: 52.50000, 13.25000\nEnd: -33.86882, 151.20930"), std::string::npos)
        << text;

    ASSERT_TRUE(CAppSettings::Instance().SetLanguage(LanguageIndexFromCode("GER")));
    EXPECT_EQ(RecordingFiguresText(none, true), "Gesamtzeit: 0:01:00\nKeine GPS-Position");
}

TEST(RouteFile, NameFromTheFirstClipAndTheStartTime)
{
    const int64_t start = MakeLocalTime(2026, 3, 1, 9, 5, 7);
    // The space and the slash become underscores, the colon a hyphen, and the two UTF-8 bytes of
    // the accented letter one underscore each. The dot that opens ".hidden" is replaced, not taken
    // for the start of an extension. A start of 0 leaves the time out, and an empty clip name
    // falls back to "route".
    const struct {
        const char* clip;
        int64_t start;
        RouteFormat format;
        const char* name;
    } cases[] = {
        {"FILE0001.MOV", start, RouteFormat::Gpx, "FILE0001_2026-03-01_09-05-07.gpx"},
        {"MOV_0003F.MOV", start, RouteFormat::Kml, "MOV_0003F_2026-03-01_09-05-07.kml"},
        {"a b/c:d\xC3\xA9.avi", start, RouteFormat::Gpx, "a_b_c-d___2026-03-01_09-05-07.gpx"},
        {"NOEXT", 0, RouteFormat::Gpx, "NOEXT.gpx"},
        {".hidden", 0, RouteFormat::Kml, "_hidden.kml"},
        {"", start, RouteFormat::Gpx, "route_2026-03-01_09-05-07.gpx"},
        {"", 0, RouteFormat::Kml, "route.kml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RouteFileName(c.clip, c.start, c.format), c.name);
    }
}
