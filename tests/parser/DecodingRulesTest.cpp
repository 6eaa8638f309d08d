// The shared decoding rules: calendar checks, local time, coordinates and play-time indices.
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"
#include "support/ContainerBuilder.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

// Runs the test body's conversions in a time zone; restores the caller's zone afterwards.
class ScopedTimeZone {
public:
    // TZ belongs to the whole process, so no other thread may convert times while an object lives,
    // and nested objects must end in reverse order, as block scope ensures.
    explicit ScopedTimeZone(const char* zone)
    {
        // The text is copied before setenv, which may change or invalidate the string that getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        // A variable that was not set is removed again rather than left holding the test's zone.
        // The final tzset makes the C library drop that zone too.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(DecodingRules, IsValidClock)
{
    struct Row {
        unsigned month, day, hour, minute, second;
        bool valid;
    };
    // Each field is checked by range alone, without the length of the month, so 30 February
    // passes. The second 4294967295 would be -1 if read as signed and slip under an upper limit.
    for (const Row& r : {Row{1, 1, 0, 0, 0, true}, Row{12, 31, 23, 59, 59, true}, Row{2, 30, 10, 0, 0, true},
                         Row{0, 1, 0, 0, 0, false}, Row{13, 1, 0, 0, 0, false}, Row{1, 0, 0, 0, 0, false},
                         Row{1, 32, 0, 0, 0, false}, Row{1, 1, 24, 0, 0, false}, Row{1, 1, 0, 60, 0, false},
                         Row{1, 1, 0, 0, 60, false}, Row{1, 1, 0, 0, 4294967295u, false}}) {
        SCOPED_TRACE(testing::Message() << r.month << "-" << r.day << " " << r.hour << ":" << r.minute << ":"
                                        << r.second);
        EXPECT_EQ(IsValidClock(r.month, r.day, r.hour, r.minute, r.second), r.valid);
    }
}

TEST(DecodingRules, MakeLocalTimeFollowsTheZoneAndItsDaylightSaving)
{
    struct Row {
        const char* zone;
        int year, month, day, hour, minute, second;
        int64_t expected;
    };
    // Expected values are seconds since 1970 in UTC. Noon in Berlin on 1 January is 11:00 UTC,
    // 1546300800 + 39600 = 1546340400; on 1 July it is 10:00 UTC. The Berlin rows need that zone
    // in the system's time zone data.
    const Row rows[] = {
        {"UTC", 1970, 1, 1, 0, 0, 1, 1},
        {"UTC", 2019, 5, 1, 12, 30, 0, 1556713800},
        {"UTC", 2013, 2, 30, 10, 0, 0, 1362218400}, // rolls over to 2 March
        {"UTC", 2019, 12, 32, 0, 0, 0, 1577836800}, // and into the next year
        {"Europe/Berlin", 2019, 1, 1, 12, 0, 0, 1546340400}, // CET, UTC+1
        {"Europe/Berlin", 2019, 7, 1, 12, 0, 0, 1561975200}, // CEST, UTC+2
        {"Europe/Berlin", 2013, 2, 30, 10, 0, 0, 1362214800},
        {"Europe/Berlin", 2019, 10, 27, 4, 0, 0, 1572145200}, // after the autumn change
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.zone << " " << r.year << "-" << r.month << "-" << r.day << " "
                                        << r.hour);
        // This must stand before the conversion. It ends with the pass, so each row starts from
        // the caller's zone again.
        ScopedTimeZone zone(r.zone);
        EXPECT_EQ(MakeLocalTime(r.year, r.month, r.day, r.hour, r.minute, r.second), r.expected);
    }
}

TEST(DecodingRules, Coordinates)
{
    // The argument is degrees and minutes already divided by 100: 25.025 is 25 degrees 2.5
    // minutes, or 25 + 2.5 / 60. A negative value counts its minutes away from zero, so -33.51
    // gives -(33 + 51 / 60).
    EXPECT_NEAR(NmeaToDegrees(25.025), 25.0416666667, 1e-9);
    EXPECT_NEAR(NmeaToDegrees(-33.51), -33.85, 1e-9);
    EXPECT_DOUBLE_EQ(NmeaToDegrees(121.30), 121.5);

    // Usable raw values are finite and below 20000 in magnitude; converted values must stay
    // below 200 in magnitude, which 199 degrees 99.99 minutes does not.
    struct Row {
        double latitude, longitude;
        bool usable, converts;
    };
    // 19959.99 gives 199 + 59.99 / 60, just under 200, and converts. 19999.99 gives 199 + 99.99 /
    // 60, about 200.67, and is refused although its raw value is usable.
    for (const Row& r : {Row{2502.5, 12130.0, true, true}, Row{-3351.0, -15112.0, true, true},
                         Row{2502.5, 19959.99, true, true}, Row{2502.5, 19999.99, true, false},
                         Row{2502.5, 20000.0, false, false}, Row{20000.0, 0.0, false, false},
                         Row{kNaN, 12130.0, false, false}, Row{2502.5, kNaN, false, false},
                         Row{kInf, 0.0, false, false}, Row{0.0, -kInf, false, false},
                         Row{-20108.0, 12130.0, false, false}, Row{2502.5, -20000.0, false, false},
                         Row{-1e300, 0.0, false, false}, Row{0.0, -1e300, false, false},
                         Row{2502.5, -19999.99, true, false}, Row{-19959.99, 0.0, true, true}}) {
        SCOPED_TRACE(testing::Message() << r.latitude << ", " << r.longitude);
        EXPECT_EQ(IsUsableRawPosition(r.latitude, r.longitude), r.usable);
        // ConvertPosition changes its arguments in place, so it gets copies of the row's values.
        double lat = r.latitude, lon = r.longitude;
        EXPECT_EQ(ConvertPosition(lat, lon), r.converts);
    }
    double lat = 2502.5, lon = -12130.0;
    EXPECT_TRUE(ConvertPosition(lat, lon));
    EXPECT_NEAR(lat, 25.0416666667, 1e-9);
    EXPECT_DOUBLE_EQ(lon, -121.5);
}

TEST(DecodingRules, GeographicPositionsLieWithinNinetyAndOneHundredEightyDegrees)
{
    struct Row {
        double latitude, longitude;
        bool geographic;
    };
    // The limits themselves belong to the range. A latitude of -199.9 is within the limit of 200
    // that conversion applies, but not within this one.
    for (const Row& r : {Row{0.0, 0.0, true}, Row{90.0, 180.0, true}, Row{-90.0, -180.0, true},
                         Row{90.000001, 0.0, false}, Row{-90.000001, 0.0, false},
                         Row{0.0, 180.000001, false}, Row{0.0, -180.000001, false},
                         Row{-199.9, 0.0, false}, Row{kNaN, 0.0, false}, Row{0.0, kNaN, false},
                         Row{-kInf, 0.0, false}}) {
        SCOPED_TRACE(testing::Message() << r.latitude << ", " << r.longitude);
        EXPECT_EQ(IsGeographicPosition(r.latitude, r.longitude), r.geographic);
    }
}

TEST(DecodingRules, PlayTimeIndices)
{
    struct GpsRow {
        int64_t ms;
        uint8_t rate;
        int64_t index;
    };
    // The index is ms x rate / 1000, with rate 0 counted as 1: 1500 x 2 / 1000 = 3. Division cuts
    // toward zero, so -1500 gives -1, not -2.
    for (const GpsRow& r : {GpsRow{1500, 0, 1}, GpsRow{1500, 1, 1}, GpsRow{1500, 2, 3}, GpsRow{999, 1, 0},
                            GpsRow{0, 10, 0}, GpsRow{-1500, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << r.ms << " ms, rate " << int(r.rate));
        EXPECT_EQ(GpsIndexAt(r.ms, r.rate), r.index);
    }
    struct GSensorRow {
        int64_t ms;
        uint8_t rate;
        uint32_t count, durationMs;
        int64_t index;
    };
    // With rate 0 the index is ms x count / duration, 1000 x 600 / 60000 = 10, and a zero duration
    // gives 0 instead of a division. The duration 4294967295 must stay unsigned. The last row's
    // product exceeds 64 bits, so the result is held at the largest value.
    for (const GSensorRow& r : {GSensorRow{1000, 5, 0, 0, 10}, GSensorRow{1000, 0, 600, 60000, 10},
                                GSensorRow{999, 5, 0, 0, 9}, GSensorRow{1000, 0, 600, 0, 0},
                                GSensorRow{1000, 0, 0, 60000, 0}, GSensorRow{60000, 0, 600, 4294967295u, 0},
                                GSensorRow{std::numeric_limits<int64_t>::max(), 0, 4294967295u, 1,
                                           std::numeric_limits<int64_t>::max()}}) {
        SCOPED_TRACE(testing::Message() << r.ms << " ms, rate " << int(r.rate) << ", " << r.count << "/"
                                        << r.durationMs);
        EXPECT_EQ(GSensorIndexAt(r.ms, r.rate, r.count, r.durationMs), r.index);
    }
}

TEST(DecodingRules, RecordsDecodeFieldByField)
{
    const fixture::GpsRecord first{.latitude = -3351.0, .longitude = 15112.25, .altitude = -12, .speed = 65535,
                                   .year = 19, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58,
                                   .heading = 179, .status = 0xFE};
    const fixture::GpsRecord second{.latitude = 1.5, .status = 3};
    // Two 32-byte records are followed by 7 bytes that make no whole record and must not affect
    // either.
    const fixture::Bytes block = fixture::Join({fixture::GpsBlock({first, second}), fixture::Bytes(7, 0xAA)});

    const GpsSample s = GpsSampleAt(block, 0);
    EXPECT_EQ(s.latitude, -3351.0);
    EXPECT_EQ(s.longitude, 15112.25);
    EXPECT_EQ(s.altitude, -12);
    EXPECT_EQ(s.speed, 65535);
    EXPECT_EQ((std::array<int, 6>{s.year, s.month, s.day, s.hour, s.minute, s.second}),
              (std::array<int, 6>{19, 12, 31, 23, 59, 58}));
    // The heading is stored as half the angle, which lets one byte span the circle: 179 x 2 = 358.
    EXPECT_EQ(s.HeadingDegrees(), 358);
    EXPECT_FALSE(s.IsValidFix()); // only bit 0 counts
    EXPECT_TRUE(GpsSampleAt(block, 1).IsValidFix());
    EXPECT_EQ(GpsSampleAt(block, 1).latitude, 1.5);

    const fixture::Bytes g = fixture::GSensorBlock({{1, -2, 127}, {-128, 0, 42}});
    // A sample is 3 signed bytes, so index 1 starts at byte 3.
    const GSensorSample a = GSensorSampleAt(g, 1);
    EXPECT_EQ((std::array<int, 3>{a.x, a.y, a.z}), (std::array<int, 3>{-128, 0, 42}));
    EXPECT_EQ(GSensorSampleAt(g, 0).y, -2);
}
