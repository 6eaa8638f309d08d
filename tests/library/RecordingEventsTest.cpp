// The events of whole recordings: the demo card read from its files at each threshold, and
// hand-made recordings for the lock rules, the pairs and the places.
#include "ClipEntries.h"

#include "library/RecordingEvents.h"
#include "support/CameraClip.h"
#include "support/DemoCard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// "NAME TIME KIND[ locked]" per event (a lock event is locked by itself), time in tenths of a second.
std::string Describe(const std::vector<ClipEntry>& clips, const std::vector<RecordingEvent>& events)
{
    std::ostringstream out;
    for (const RecordingEvent& e : events)
        out << clips[static_cast<size_t>(e.clip)].name << ' ' << (e.timeMs + 50) / 100 / 10.0 << ' '
            << EventKindName(e.kind) << (e.locked && e.kind != EventKind::Locked ? " locked" : "") << '\n';
    return out.str();
}

TEST(RecordingEvents, DemoCardAtEachThreshold)
{
    fixture::TempDir card;
    CopyDemoCard(card.path());
    CClipLibrary library;
    ASSERT_EQ(library.LoadSource(card.path().string(), ""), 1);
    const std::string brake = "MOVG0003F.MOV 9 hard-braking locked\n";
    const std::string brakeShock = "MOVG0003F.MOV 9.3 shock locked\n";
    const std::string bump = "MOVI0006F.MOV 7.3 shock\n";
    const std::string knock = "FILE0007.AVI 1.5 shock\n";
    const std::string locked = "FILE0008.AVI 0 locked\n";
    // The corners of the demo drives stay below 0.25 G lateral: at 0.5 G only the brake adds a
    // shock of its own.
    const std::pair<double, std::string> expected[] = {
        {1.0, brake + bump + knock + locked},
        {0.5, brake + brakeShock + bump + knock + locked},
        {1.5, brake + knock + locked},
        {2.0, brake + locked},
        {0.0, brake + locked},
    };
    for (const auto& [threshold, text] : expected) {
        SCOPED_TRACE(threshold);
        const std::vector<RecordingEvent> events =
            FindListEvents(library.Clips(), library.Groups(), threshold);
        EXPECT_EQ(Describe(library.Clips(), events), text);
    }
    const std::vector<RecordingEvent> events =
        FindListEvents(library.Clips(), library.Groups(), kDefaultShockThresholdG);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_NEAR(*events[0].strengthG, 0.65, 0.02);
    EXPECT_NEAR(events[0].offsetSeconds, 41.0, 0.01);
    EXPECT_NEAR(*events[1].strengthG, 1.4, 0.1);
    EXPECT_NEAR(*events[2].strengthG, 1.55, 0.02);
    EXPECT_FALSE(events[3].strengthG.has_value());
    for (const RecordingEvent& e : events) {
        ASSERT_TRUE(e.place.has_value());
        EXPECT_NEAR(e.place->latitude, 48.2, 0.1);
        EXPECT_NEAR(e.place->longitude, 16.4, 0.1);
    }
    EXPECT_EQ(EventsOfGroup(events, 2).size(), 2u);
    EXPECT_TRUE(EventsOfGroup(events, 3).empty());
}

// A recording made by hand: per clip its entry, GPS fixes and G-sensor samples (10 a second).
struct HandMade {
    std::vector<ClipEntry> clips;
    std::map<int32_t, fixture::Bytes> gps;
    std::map<int32_t, fixture::Bytes> gsensor;

    void Add(const std::string& name, int64_t start, int flags, size_t fixes, double knockAt = -1)
    {
        ClipEntry entry = MakeEntry(name, start, 10000, flags);
        std::vector<fixture::GpsRecord> records(fixes, fixture::GpsRecord{
                                                          .latitude = 4812.0, .longitude = 1622.0});
        std::vector<fixture::GSensorRecord> samples(100, fixture::GSensorRecord{0, 0, 43});
        if (knockAt >= 0)
            samples[static_cast<size_t>(knockAt * 10)].x = 64;
        const int32_t index = static_cast<int32_t>(clips.size());
        gps[index] = fixture::GpsBlock(records);
        gsensor[index] = fixture::GSensorBlock(samples);
        entry.info.gpsOffset = fixes ? 100 : 0;
        entry.info.gpsSize = static_cast<uint32_t>(gps[index].size());
        entry.info.gpsRate = 1;
        entry.info.gsensorOffset = 200;
        entry.info.gsensorSize = static_cast<uint32_t>(gsensor[index].size());
        entry.info.gsensorRate = 5;
        clips.push_back(entry);
    }

    std::vector<RecordingEvent> Events() const
    {
        const ClipGroup group{.number = 0, .firstClip = 0,
                              .clipCount = static_cast<int32_t>(clips.size())};
        auto reader = [](const std::map<int32_t, fixture::Bytes>& blocks) {
            return [&blocks](int32_t clip) {
                const fixture::Bytes& b = blocks.at(clip);
                return std::vector<uint8_t>(b.begin(), b.end());
            };
        };
        const RecordingTrack track = ReadRecordingTrack(clips, group, reader(gps));
        return FindRecordingEvents(clips, group, track, reader(gsensor), 1.0);
    }
};

TEST(RecordingEvents, LocksMarkEventsOrAreOneAtTheClipStart)
{
    const int name = ClipEntry::kNameLock;
    const int readOnly = ClipEntry::kReadOnlyLock;
    struct Case {
        const char* what;
        std::function<void(HandMade&)> make;
        std::string events;
    };
    const Case cases[] = {
        {"locked, calm: an event at its start",
         [](HandMade& m) {
             m.Add("A.MOV", At(10, 0, 0), 0, 10);
             m.Add("B.MOV", At(10, 0, 10), readOnly, 10);
         },
         "B.MOV 0 locked\n"},
        {"locked with a knock: the knock is marked",
         [](HandMade& m) {
             m.Add("A.MOV", At(10, 0, 0), name, 10, 4.0);
         },
         "A.MOV 4 shock locked\n"},
        {"a pair locked on its rear file: listed once, on the front file",
         [](HandMade& m) {
             m.Add("AF.MOV", At(10, 0, 0), 0, 10, 2.5);
             m.Add("AR.MOV", At(10, 0, 0), name, 10, 2.5);
             m.Add("BF.MOV", At(10, 0, 10), name, 10);
             m.Add("BR.MOV", At(10, 0, 10), name, 10);
         },
         "AF.MOV 2.5 shock locked\nBF.MOV 0 locked\n"},
        {"a front file without fixes: its events still on it",
         [](HandMade& m) {
             m.Add("AF.MOV", At(10, 0, 0), 0, 0, 6.0);
             m.Add("AR.MOV", At(10, 0, 0), 0, 10, 6.0);
         },
         "AF.MOV 6 shock\n"},
        {"a knock at the end of one clip and the start of the next merge",
         [](HandMade& m) {
             m.Add("A.MOV", At(10, 0, 0), 0, 10, 9.5);
             m.Add("B.MOV", At(10, 0, 10), 0, 10, 1.0);
         },
         "A.MOV 9.5 shock\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandMade m;
        c.make(m);
        EXPECT_EQ(Describe(m.clips, m.Events()), c.events);
    }
}

TEST(RecordingEvents, PlaceIsTheNearestFixWithinOneSecond)
{
    HandMade m;
    m.Add("A.MOV", At(10, 0, 0), 0, 3, 3.5);   // fixes at 0, 1, 2 s: 1.5 s from the knock
    m.Add("B.MOV", At(10, 0, 10), 0, 10, 2.2); // a fix 0.2 s before
    const std::vector<RecordingEvent> events = m.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].place.has_value());
    ASSERT_TRUE(events[1].place.has_value());
    EXPECT_NEAR(events[1].place->latitude, 48.2, 1e-9);
    EXPECT_EQ(events[1].timeMs, 2200);
    EXPECT_DOUBLE_EQ(events[1].offsetSeconds, 12.2);
}

TEST(RecordingEvents, JumpTargetsLieFiveSecondsBeforeAnEvent)
{
    std::vector<RecordingEvent> events(3);
    events[0].offsetSeconds = 3;  // its lead-in would start before the recording
    events[1].offsetSeconds = 41;
    events[2].offsetSeconds = 60;
    struct Case {
        double now;
        bool forward;
        std::optional<double> target;
    };
    const Case cases[] = {
        {0, true, 36},          // at the start: the lead-in of the first event holds now
        {36.2, true, 55},       // just jumped to 41: N goes on
        {55, true, std::nullopt}, // after the last jump point: nothing
        {36.2, false, 0},       // P right after a jump goes to the one before
        {50, false, 36},        // past an event: P plays it again
        {1, false, 0},          // before the first event: the recording's start
        {80, false, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << (c.forward ? " N" : " P"));
        EXPECT_EQ(EventJumpTarget(events, c.now, c.forward), c.target);
    }
    EXPECT_EQ(EventJumpTarget({}, 10, true), std::nullopt);
    EXPECT_EQ(EventJumpTarget({}, 10, false), 0.0);
}

} // namespace
