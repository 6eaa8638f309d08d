// The start-time rule on date texts and GPS records, apart from any container.
#include "parser/DecodingRules.h"
#include "parser/StartTimeRule.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Gives the text to a new rule and returns the start time, which is 0 when the text is refused.
int64_t FromText(const std::string& text)
{
    StartTimeRule rule;
    // The span covers the string's own length, so an embedded NUL is passed on and no terminator
    // is added.
    rule.OnDateText(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return rule.startTime();
}

// The year counts from 2000, so 19 means 2019.
GpsSample Dated(uint8_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second)
{
    GpsSample s;
    s.year = year;
    s.month = month;
    s.day = day;
    s.hour = hour;
    s.minute = minute;
    s.second = second;
    return s;
}

} // namespace

TEST(StartTimeRule, DateTexts)
{
    struct Row {
        std::string text;
        int64_t expected;
    };
    // February 30 is accepted and rolls over to March 2, while month 13, day -1 and hour 24 are
    // refused. With 45 spaces in front, 18 characters fit into the 63 bytes and the seconds read
    // as "0"; with 50 spaces, 13 fit and the text ends after the hour.
    const Row rows[] = {
        {"2019-05-01 12:30:05", MakeLocalTime(2019, 5, 1, 12, 30, 5)},
        {std::string("2019-05-01 12:30:05\0garbage", 27), MakeLocalTime(2019, 5, 1, 12, 30, 5)},
        {"2013-02-30 10:00:00", MakeLocalTime(2013, 3, 2, 10, 0, 0)},
        {"2019-5-1 1:2:3", MakeLocalTime(2019, 5, 1, 1, 2, 3)},
        {"2019-05-01", MakeLocalTime(2019, 5, 1, 0, 0, 0)}, // unread fields stay 0
        {"1899-12-31 23:59:59", 0},
        {"1900-01-01 00:00:00", MakeLocalTime(1900, 1, 1, 0, 0, 0)},
        {"2019-13-01 12:30:05", 0},
        {"2019-05--1 12:30:05", 0},
        {"2019-05-01 24:00:00", 0},
        {"THU OCT 26 16:46:04 2006", 0},
        {"", 0},
        // 63 bytes without a NUL: all of it is read.
        {std::string(44, ' ') + "2019-05-01 12:30:05", MakeLocalTime(2019, 5, 1, 12, 30, 5)},
        // Only the first 63 bytes count: the seconds' last digit is cut off.
        {std::string(45, ' ') + "2019-05-01 12:30:05", MakeLocalTime(2019, 5, 1, 12, 30, 0)},
        {std::string(50, ' ') + "2019-05-01 12:30:05", MakeLocalTime(2019, 5, 1, 12, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(FromText(r.text), r.expected);
    }
}

TEST(StartTimeRule, GpsRecordsAndTextShareOneFlag)
{
    const int64_t noon = MakeLocalTime(2019, 5, 1, 12, 0, 0);
    struct Row {
        const char* name;
        uint32_t index;
        uint8_t rate;
        int64_t expected;
    };
    // The time taken off is index div rate in whole seconds: 25 div 10 = 2, and 254 div 255 = 0.
    for (const Row& r : {Row{"rate 1, index 5", 5, 1, noon - 5}, Row{"rate 10, index 25", 25, 10, noon - 2},
                         Row{"rate 0 counts as 1", 7, 0, noon - 7}, Row{"rate 255, index 254", 254, 255, noon}}) {
        SCOPED_TRACE(r.name);
        StartTimeRule rule;
        rule.OnGpsRecord(r.index, Dated(19, 5, 1, 12, 0, 0), r.rate);
        EXPECT_EQ(rule.startTime(), r.expected);
    }

    // One rule goes through all the steps below, so their order matters.
    StartTimeRule rule;
    rule.OnGpsRecord(0, Dated(0, 5, 1, 12, 0, 0), 1); // year 0: no date
    // Second 60 is out of range, so this record is passed over and the search goes on.
    rule.OnGpsRecord(1, Dated(19, 2, 1, 12, 0, 60), 1);
    EXPECT_FALSE(rule.found());
    rule.OnGpsRecord(2, Dated(19, 5, 1, 12, 0, 0), 1);
    rule.OnGpsRecord(3, Dated(20, 1, 1, 0, 0, 0), 1); // found: later records change nothing
    // Comes from the record with index 2: 2 div 1 = 2 seconds before noon.
    EXPECT_EQ(rule.startTime(), noon - 2);
    // Month 0 makes the text unusable, yet it still replaces the time found from GPS.
    const std::string bad = "2019-00-01 00:00:00";
    rule.OnDateText(std::span(reinterpret_cast<const uint8_t*>(bad.data()), bad.size()));
    EXPECT_EQ(rule.startTime(), 0);
    // The refused text has also cleared the flag, so a dated record is accepted once more.
    rule.OnGpsRecord(0, Dated(19, 5, 1, 12, 0, 0), 1);
    EXPECT_EQ(rule.startTime(), noon);
}
