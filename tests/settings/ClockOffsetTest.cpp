/*
 * Covers a signed clock correction of whole minutes, from its text form through its use on times
 * to its storage in the settings file. Parse gives an empty optional for malformed text, Apply
 * shifts either a count of seconds or a calendar time, and the settings turn a missing or
 * malformed entry into a zero offset.
 */
#include "settings/AppSettings.h"
#include "settings/ClockOffset.h"

#include "support/SettingsFolder.h"

// The sign covers hours and minutes together: "-12:05" is -(12 * 60 + 5) = -725. Minus zero is
// accepted but written as "+00:00", so equal offsets have one text.
TEST(ClockOffset, ParsesAndWritesSignedHoursAndMinutes)
{
    struct Case {
        const char* text;
        int minutes;
        const char* written;
    };
    const Case cases[] = {
        {"+01:30", 90, "+01:30"},   {"-00:45", -45, "-00:45"}, {"+00:00", 0, "+00:00"},
        {"-00:00", 0, "+00:00"},    {"+99:59", 5999, "+99:59"}, {"-12:05", -725, "-12:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ClockOffset> offset = ClockOffset::Parse(c.text);
        ASSERT_TRUE(offset);
        EXPECT_EQ(offset->Minutes(), c.minutes);
        EXPECT_EQ(offset->Text(), c.written);
        EXPECT_EQ(ClockOffset::Parse(offset->Text()), offset);
    }
}

// The form is fixed at six characters with minutes up to 59. Blanks are not trimmed, and the
// two-byte plus-minus sign does not count as a sign.
TEST(ClockOffset, RefusesAnythingButSignTwoDigitsColonTwoDigits)
{
    for (const char* text : {"", "01:30", "+1:30", "+01:3", "+01:60", "+01-30", "+01:3a", " +01:30",
                             "+01:30 ", "+001:30", "++1:30", "+01:30:00", "\xc2\xb1" "01:30", "0"})
        EXPECT_FALSE(ClockOffset::Parse(text)) << text;
}

// Zero seconds stands for an unknown time and must stay zero, or it would turn into a real-looking
// date. Offsets built from a number are limited at both ends instead of refused.
TEST(ClockOffset, MovesSecondsAndKeepsAnUnknownTime)
{
    const ClockOffset plus = *ClockOffset::Parse("+01:30");
    const ClockOffset minus = *ClockOffset::Parse("-00:45");
    EXPECT_EQ(plus.Apply(int64_t{1'000'000}), 1'000'000 + 5400);
    EXPECT_EQ(minus.Apply(int64_t{1'000'000}), 1'000'000 - 2700);
    EXPECT_EQ(ClockOffset().Apply(int64_t{1'000'000}), 1'000'000);
    EXPECT_EQ(plus.Apply(int64_t{0}), 0);
    EXPECT_EQ(ClockOffset(100 * 60).Minutes(), ClockOffset::kMaxMinutes);
    EXPECT_EQ(ClockOffset(-100 * 60).Minutes(), -ClockOffset::kMaxMinutes);
}

// The widest row goes back 99:59, which is 4 days and 3:59: from 3 January 12:00 to 30 December
// 12:00, then to 08:01. A zero offset returns its input before any normalising, so even 31
// February at hour 25 comes back as it was.
TEST(ClockOffset, RollsDaysMonthsAndYearsOver)
{
    struct Case {
        const char* offset;
        CivilTime from;
        CivilTime to;
    };
    const Case cases[] = {
        {"+01:30", {2026, 3, 1, 10, 0, 0}, {2026, 3, 1, 11, 30, 0}},
        {"+01:30", {2026, 12, 31, 23, 0, 5}, {2027, 1, 1, 0, 30, 5}},   // year
        {"-00:45", {2026, 3, 1, 0, 10, 0}, {2026, 2, 28, 23, 25, 0}},   // month back
        {"-00:45", {2024, 3, 1, 0, 10, 0}, {2024, 2, 29, 23, 25, 0}},   // leap day
        {"+00:01", {2026, 4, 30, 23, 59, 59}, {2026, 5, 1, 0, 0, 59}},  // month forward
        {"-99:59", {2026, 1, 3, 12, 0, 0}, {2025, 12, 30, 8, 1, 0}},    // the widest offset
        {"+00:00", {2026, 2, 31, 25, 0, 0}, {2026, 2, 31, 25, 0, 0}},   // zero touches nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ClockOffset::Parse(c.offset)->Apply(c.from), c.to);
    }
}

using ClockOffsetSetting = SettingsFolder;

TEST_F(ClockOffsetSetting, RoundTripsThroughTheFileAndReadsBadValuesAsZero)
{
    EXPECT_EQ(CAppSettings::Instance().ReadClockOffset(), ClockOffset());
    ASSERT_TRUE(CAppSettings::Instance().WriteClockOffset(*ClockOffset::Parse("-02:15")));
    CAppSettings::ResetInstance();
    EXPECT_EQ(CAppSettings::Instance().ReadClockOffset().Text(), "-02:15");
    EXPECT_EQ(Read(ConfigIni()), "[UI]\nCLOCK_OFFSET=-02:15\n");

    // From here Ini() exists, so after each reset it is read in place of the configuration file
    // written above.
    for (const char* stored : {"+1:30", "2", "", "+01:75", "abc"}) {
        Write(Ini(), std::string("[UI]\nCLOCK_OFFSET=") + stored + "\n");
        CAppSettings::ResetInstance();
        EXPECT_EQ(CAppSettings::Instance().ReadClockOffset(), ClockOffset()) << stored;
    }
}
