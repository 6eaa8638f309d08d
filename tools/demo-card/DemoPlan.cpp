/*
 * Describes a demo card, its recordings and the clips cut from them, and produces the telemetry
 * elements for each clip. TheDemoCard builds the plan once; ClipElements then looks up a clip's
 * recording and samples its drive through DriveAt at the clip's offset plus the time within the
 * clip. Everything depends on recording and offset alone, so clips can be generated in any order
 * and the two files of a pair agree.
 */
#include "DemoPlan.h"

#include <cmath>
#include <ctime>
#include <random>

namespace {

// Scales 3 g to 128 counts, about the limit of a signed byte; 1 g at rest becomes 43.
constexpr double kCountsPerG = 128.0 / 3.0;

// Vienna: clockwise on the Ringstrasse from Schwarzenbergplatz past the opera to the Burgring.
Drive RingDrive()
{
    Drive d;
    d.path = {{48.20175, 16.37270}, {48.20268, 16.36945}, {48.20352, 16.36470},
              {48.20513, 16.36090}, {48.20800, 16.35940}, {48.21050, 16.36050}};
    // Braking from 50 to 0 km/h in 2.2 seconds is about 0.64 g. It falls in the clip that starts
    // at 32.
    d.speed = {{0, 18}, {7, 48}, {16, 52}, {22, 38}, {27, 45}, {41, 50}, {43.2, 0}, {60, 0}};
    d.altitude = 172;
    return d;
}

// Vienna: south-east on the A22 along the Danube, through the Kaisermuehlen tunnel.
Drive MotorwayDrive()
{
    Drive d;
    d.path = {{48.24100, 16.39470}, {48.23600, 16.40310}, {48.23180, 16.41100},
              {48.22760, 16.41900}, {48.22230, 16.42780}, {48.21630, 16.43520}};
    d.speed = {{0, 62}, {10, 98}, {14, 108}, {30, 104}, {38, 110}, {48, 96}};
    d.altitude = 158;
    // The gap lies inside the clip from 16 to 32 seconds. At 10 records a second, 45 of them have
    // no fix.
    d.noFixFrom = 19.0;
    d.noFixTo = 23.5;
    d.bumpAt = 39.3;
    return d;
}

// Vienna: north-east on the Praterstrasse from the Aspern bridge towards Praterstern, after a
// knock from the side while waiting at the lights.
Drive CityDrive()
{
    Drive d;
    d.path = {{48.21270, 16.38180}, {48.21510, 16.38530}, {48.21780, 16.39150}};
    d.speed = {{0, 0}, {3, 0}, {9, 28}, {20, 33}, {27, 30}, {32, 10}};
    d.altitude = 164;
    d.knockAt = 1.5; // while standing at the lights
    return d;
}

DemoCard MakeCard()
{
    DemoCard card;
    // Clips refer to these by index, so reordering them moves clips to other drives. The numbers
    // are the GPS rate and the G-sensor rate byte; the flag asks for a date text.
    card.recordings = {
        {{2026, 5, 16, 10, 15, 0}, RingDrive(), 1, 5, true},
        {{2026, 5, 16, 10, 31, 20}, MotorwayDrive(), 10, 25, true},
        {{2026, 5, 16, 10, 47, 40}, CityDrive(), 1, 5, false},
    };
    // Front and rear get the same recording and offset, hence the same telemetry. Offsets go up in
    // steps of the 16-second clip length, so that clips join without gaps.
    auto pair = [&card](const std::string& front, const std::string& rear, int rec, int offset) {
        card.clips.push_back({front, Camera::Front, rec, offset, 16, false});
        card.clips.push_back({rear, Camera::Rear, rec, offset, 16, false});
    };
    pair("DCIM/MOVIE/MOVI0001F.MOV", "DCIM/MOVIE/MOVI0001R.MOV", 0, 0);
    pair("DCIM/MOVIE/MOVI0002F.MOV", "DCIM/MOVIE/MOVI0002R.MOV", 0, 16);
    pair("DCIM/MOVIE/MOVG0003F.MOV", "DCIM/MOVIE/MOVG0003R.MOV", 0, 32); // hard brake: locked
    pair("DCIM/MOVIEF/MOVI0004F.MOV", "DCIM/MOVIER/MOVI0004R.MOV", 1, 0);
    pair("DCIM/MOVIEF/MOVI0005F.MOV", "DCIM/MOVIER/MOVI0005R.MOV", 1, 16);
    pair("DCIM/MOVIEF/MOVI0006F.MOV", "DCIM/MOVIER/MOVI0006R.MOV", 1, 32);
    card.clips.push_back({"DCIM/AVI/FILE0007.AVI", Camera::Single, 2, 0, 16, false});
    card.clips.push_back({"DCIM/AVI/FILE0008.AVI", Camera::Single, 2, 16, 16, true});
    return card;
}

int Counts(double g)
{
    return static_cast<int>(std::lround(g * kCountsPerG));
}

std::vector<uint8_t> GpsBlock(const Recording& rec, const DemoClip& clip)
{
    std::vector<uint8_t> block;
    const int count = clip.seconds * rec.gpsRate;
    for (int i = 0; i < count; ++i) {
        // The position uses the fractional time, the clock below whole seconds only. At 10 records
        // a second, i = 15 is sampled at 1.5 s but stamped 1 s after the clip's start.
        const double t = clip.offset + static_cast<double>(i) / rec.gpsRate;
        const DriveState s = DriveAt(rec.drive, t);
        const ClockTime c = ClockAfter(rec.start, clip.offset + i / rec.gpsRate);
        GpsFix fix;
        fix.latitudeDeg = s.position.lat;
        fix.longitudeDeg = s.position.lon;
        fix.altitude = static_cast<int32_t>(std::lround(s.altitude));
        fix.speedKmh = static_cast<uint16_t>(std::lround(s.speedKmh));
        fix.year = c.year, fix.month = c.month, fix.day = c.day;
        fix.hour = c.hour, fix.minute = c.minute, fix.second = c.second;
        fix.headingDeg = s.headingDeg;
        fix.valid = s.fix;
        AppendGpsRecord(block, fix);
    }
    return block;
}

// Samples at the rate of the rate word, with road vibration that grows with speed. The noise is
// seeded by the clip's place in its recording, so both files of a pair carry the same samples.
std::vector<uint8_t> GSensorBlock(const Recording& rec, const DemoClip& clip, int recordingIndex)
{
    // A rate byte of 5 means 10 samples a second, 25 means 50; a 16-second clip then holds 160 or
    // 800 samples. At three bytes each, an AVI clip needs an even count, or AppendAviChunks
    // refuses the element.
    const double perSecond = rec.gsensorRateByte * 1000.0 / 500.0;
    const int count = static_cast<int>(clip.seconds * perSecond);
    // Seeds stay distinct as long as offsets are below 1000: recording 1 at 16 seconds gives 1017.
    std::minstd_rand noise(static_cast<uint32_t>(recordingIndex * 1000 + clip.offset + 1));
    auto jitter = [&noise](int amplitude) {
        // Yields whole numbers from -amplitude to +amplitude; for 2, the remainder 0 to 4 becomes
        // -2 to 2. Amplitude 0 always gives 0.
        return static_cast<int>(noise() % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
    };
    std::vector<uint8_t> block;
    for (int j = 0; j < count; ++j) {
        const DriveState s = DriveAt(rec.drive, clip.offset + j / perSecond);
        // A standing car has no vibration, so a knock at the lights stands out alone. At 48 km/h
        // the amplitude is 1 + 1 = 2.
        const int amplitude = s.speedKmh < 1 ? 0 : 1 + static_cast<int>(s.speedKmh / 40);
        AppendGSensorSample(block, Counts(s.forwardG) + jitter(amplitude),
                            Counts(s.lateralG) + jitter(amplitude),
                            Counts(s.verticalG) + jitter(amplitude));
    }
    return block;
}

} // namespace

bool DemoClip::IsAvi() const
{
    // The length check comes first because size() - 4 would wrap for shorter paths. The comparison
    // is case-sensitive.
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".AVI") == 0;
}

std::string DemoClip::Name() const
{
    // Without a slash, rfind returns npos, and adding 1 wraps to 0, which yields the whole path.
    return path.substr(path.rfind('/') + 1);
}

const DemoCard& TheDemoCard()
{
    static const DemoCard card = MakeCard();
    return card;
}

int64_t ClockAsUtcSeconds(const ClockTime& c)
{
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    // Reads the fields as UTC, so the result does not depend on the time zone or daylight saving
    // of the machine.
    return timegm(&tm);
}

ClockTime ClockAfter(const ClockTime& start, int64_t seconds)
{
    // Going through seconds carries into minutes, days and years: 23:59:50 plus 16 is 00:00:06 on
    // the next day.
    const time_t t = static_cast<time_t>(ClockAsUtcSeconds(start) + seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::vector<CameraElement> ClipElements(const DemoCard& card, const DemoClip& clip)
{
    // Throws std::out_of_range if the clip names a recording the card does not have.
    const Recording& rec = card.recordings.at(clip.recording);
    std::vector<CameraElement> elements;
    if (rec.dateText) {
        // The text gives the start of this clip, not of the recording: offset 32 into 10:15:00
        // reads 10:15:32.
        const ClockTime c = ClockAfter(rec.start, clip.offset);
        elements.push_back({"IDIT", DateText(c.year, c.month, c.day, c.hour, c.minute, c.second)});
    }
    elements.push_back({"gpsa", RateWord(rec.gpsRate)});
    elements.push_back({"gsea", RateWord(rec.gsensorRateByte)});
    elements.push_back({"gps0", GpsBlock(rec, clip)});
    elements.push_back({"gsen", GSensorBlock(rec, clip, clip.recording)});
    return elements;
}
