// Builds the demo card with the real tool and ffmpeg, then reads every clip back with the
// viewer's parsers and with ffprobe. One test, so that the card is built once.

#include "library/ClipLibrary.h"
#include "library/KmlTestTools.h"
#include "parser/DecodingRules.h"
#include "parser/Qor3gpParser.h"
#include "parser/QorAviParser.h"
#include "parser/TextFormat.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;
using fixture::ReadAll;
using fixture::RunCommand;
using fixture::ShellQuote;

namespace {

// What one clip of the card must report after parsing. The G-sensor byte holds half the samples
// per second: 5 means 10 a second, or 160 samples in a clip of 16 seconds.
struct ExpectedClip {
    const char* path;
    uint16_t width, height;
    int hour, minute, second; // start, camera clock of 16 May 2026
    uint8_t gpsRate, gsensorRateByte;
    const char* streams;      // ffprobe's codec types in track order
};

// Also the complete list of files on the card: the test compares its size with the file count, so
// a clip added to the tool needs a row here. Within a group the starts lie 16 seconds apart, and
// front and rear clips of a pair share theirs.
const ExpectedClip kClips[] = {
    {"DCIM/MOVIE/MOVI0001F.MOV", 640, 360, 10, 15, 0, 1, 5, "video,audio"},
    {"DCIM/MOVIE/MOVI0001R.MOV", 480, 270, 10, 15, 0, 1, 5, "video"},
    {"DCIM/MOVIE/MOVI0002F.MOV", 640, 360, 10, 15, 16, 1, 5, "video,audio"},
    {"DCIM/MOVIE/MOVI0002R.MOV", 480, 270, 10, 15, 16, 1, 5, "video"},
    {"DCIM/MOVIE/MOVG0003F.MOV", 640, 360, 10, 15, 32, 1, 5, "video,audio"},
    {"DCIM/MOVIE/MOVG0003R.MOV", 480, 270, 10, 15, 32, 1, 5, "video"},
    {"DCIM/MOVIEF/MOVI0004F.MOV", 640, 360, 10, 31, 20, 10, 25, "video,audio"},
    {"DCIM/MOVIER/MOVI0004R.MOV", 480, 270, 10, 31, 20, 10, 25, "video"},
    {"DCIM/MOVIEF/MOVI0005F.MOV", 640, 360, 10, 31, 36, 10, 25, "video,audio"},
    {"DCIM/MOVIER/MOVI0005R.MOV", 480, 270, 10, 31, 36, 10, 25, "video"},
    {"DCIM/MOVIEF/MOVI0006F.MOV", 640, 360, 10, 31, 52, 10, 25, "video,audio"},
    {"DCIM/MOVIER/MOVI0006R.MOV", 480, 270, 10, 31, 52, 10, 25, "video"},
    {"DCIM/AVI/FILE0007.AVI", 640, 480, 10, 47, 40, 1, 5, "video,audio"},
    {"DCIM/AVI/FILE0008.AVI", 640, 480, 10, 47, 56, 1, 5, "video,audio"},
};

// Returns an empty string on success, otherwise the tool's output, so that a failed assertion
// shows the reason. VELMOR_BINARY_DIR must be set, because a std::string cannot be built from a
// null pointer.
std::string BuildCard(const fs::path& root)
{
    const std::string tool =
        std::string(std::getenv("VELMOR_BINARY_DIR")) + "/tools/demo-card/velmor-demo-card";
    int status = -1;
    const std::string output = RunCommand(tool + " " + ShellQuote(root.string()) + " 2>&1", &status);
    return status == 0 ? std::string() : "failed: " + output;
}

std::vector<uint8_t> ReadBlock(const fs::path& file, uint64_t offset, uint32_t size)
{
    const std::string all = ReadAll(file);
    // The sum is taken in 64 bits. A block reaching past the end of the file gives an empty
    // result, not a shortened one.
    if (offset + size > all.size())
        return {};
    return std::vector<uint8_t>(all.begin() + static_cast<long>(offset),
                                all.begin() + static_cast<long>(offset + size));
}

int ParseClip(const fs::path& file, ClipInfo& info)
{
    CQorAviParser avi;
    CQor3gpParser mov;
    // The cast gives both branches the base class as common type; without it the conditional would
    // not compile for two sibling parsers. The extension is compared with its case, as the card
    // writes it.
    CQorClipParser& parser = file.extension() == ".AVI" ? static_cast<CQorClipParser&>(avi) : mov;
    parser.SetClipInfo(&info);
    return parser.Parse(file);
}

// What the drive put into a clip's GPS and G-sensor blocks.
struct Telemetry {
    int validFixes = 0, noFix = 0;
    int maxSpeed = 0;
    // Both start at 0, so minForward stays 0 without a negative x, and maxVertical stays 0 without
    // a positive z.
    int minForward = 0, maxVertical = 0;
    // Stays true when a clip has no valid fix at all, so it means something only together with
    // validFixes > 0.
    bool inVienna = true;
};

Telemetry ReadTelemetry(const fs::path& file, const ClipInfo& info)
{
    Telemetry t;
    const std::vector<uint8_t> gps = ReadBlock(file, info.gpsOffset, info.gpsSize);
    for (uint32_t i = 0; i < info.GpsRecordCount(); ++i) {
        const GpsSample s = GpsSampleAt(gps, i);
        if (!s.IsValidFix()) {
            ++t.noFix;
            continue;
        }
        ++t.validFixes;
        double lat = s.latitude, lon = s.longitude;
        // ConvertPosition changes lat and lon in place, so it must come before the range checks;
        // && keeps that order. One position outside the box makes the result false for good.
        t.inVienna &= ConvertPosition(lat, lon) && lat > 48.1 && lat < 48.3 && lon > 16.3 &&
                      lon < 16.5;
        t.maxSpeed = std::max<int>(t.maxSpeed, s.speed);
    }
    const std::vector<uint8_t> gsen = ReadBlock(file, info.gsensorOffset, info.gsensorSize);
    for (uint32_t j = 0; j < info.GSensorSampleCount(); ++j) {
        const GSensorSample g = GSensorSampleAt(gsen, j);
        t.minForward = std::min<int>(t.minForward, g.x);
        t.maxVertical = std::max<int>(t.maxVertical, g.z);
    }
    return t;
}

// What gpsbabel should read from the clip's KML: every valid fix, in order.
std::string ExpectedTrack(const fs::path& file, const ClipInfo& info)
{
    std::string csv = "No,Latitude,Longitude,Altitude\n";
    const std::vector<uint8_t> gps = ReadBlock(file, info.gpsOffset, info.gpsSize);
    int n = 0;
    for (uint32_t i = 0; i < info.GpsRecordCount(); ++i) {
        const GpsSample s = GpsSampleAt(gps, i);
        double lat = s.latitude, lon = s.longitude;
        // The number rises only for lines that are written, so records without a fix leave no gap
        // in the numbering.
        if (s.IsValidFix() && ConvertPosition(lat, lon))
            csv += FormatC("%d,%.6f,%.6f,%d.0\n", ++n, lat, lon, s.altitude);
    }
    return csv;
}

// The card loaded as the viewer loads a folder: its groups with their clips and locks.
std::string Groups(const fs::path& root)
{
    CClipLibrary library;
    library.Attach(nullptr, nullptr, nullptr, nullptr, nullptr);
    library.LoadSource(root.string(), "");
    std::string text;
    for (const ClipGroup& g : library.Groups()) {
        text += FormatC("group %d lock %d:", g.number, g.lockFlags);
        // A group is a range of consecutive indexes into the library's clip list, starting at
        // firstClip.
        for (int i = g.firstClip; i < g.firstClip + g.clipCount; ++i)
            text += " " + library.Clips()[static_cast<size_t>(i)].name;
        text += "\n";
    }
    return text;
}

} // namespace

TEST(DemoCard, HoldsPlayableClipsWithTheCameraTelemetry)
{
    fixture::TempDir card;
    ASSERT_EQ(BuildCard(card.path()), "");

    int files = 0;
    // Counted before the KML folder exists, so the number covers only what the tool wrote.
    for (const auto& entry : fs::recursive_directory_iterator(card.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, static_cast<int>(std::size(kClips))) << "no stray or temporary files";

    for (const ExpectedClip& c : kClips) {
        SCOPED_TRACE(c.path);
        const fs::path file = card.path() / c.path;
        ClipInfo info;
        // Stops the test on a failed parse, since the checks below read the offsets and counts it
        // fills in.
        ASSERT_EQ(ParseClip(file, info), 0);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_NEAR(info.durationMs, 16000, 100);
        EXPECT_EQ(info.startTime, MakeLocalTime(2026, 5, 16, c.hour, c.minute, c.second));
        EXPECT_EQ(info.GpsRateByte(), c.gpsRate);
        EXPECT_EQ(info.GSensorRateByte(), c.gsensorRateByte);
        // 16 seconds at the clip's own rate: 16 records at 1 a second, 160 at 10.
        EXPECT_EQ(info.GpsRecordCount(), 16u * c.gpsRate);
        EXPECT_EQ(info.GSensorSampleCount(), 16u * c.gsensorRateByte * 2);
        EXPECT_GT(info.gpsOffset, info.fileSize / 2) << "telemetry follows the movie data";

        const Telemetry t = ReadTelemetry(file, info);
        EXPECT_TRUE(t.inVienna);
        EXPECT_LE(t.maxSpeed, 110);
        EXPECT_GT(t.validFixes, 0);

        int status = -1;
        std::string streams = RunCommand("ffprobe -v error -show_entries stream=codec_type "
                                         "-of csv=p=0 " + ShellQuote(file.string()) + " 2>&1",
                                         &status);
        // ffprobe prints one type per line, so "video" and "audio" become "video,audio,"; this is
        // why the expected text gets a comma at its end. Error output is merged in and would show
        // up as a mismatch.
        std::replace(streams.begin(), streams.end(), '\n', ',');
        EXPECT_EQ(status, 0);
        EXPECT_EQ(streams, std::string(c.streams) + ",");
    }

    // The events of the drive: a tunnel without fixes, the hard brake of the locked clip, a bump.
    auto telemetryOf = [&card](const char* path) {
        // The result of ParseClip is not looked at here because the loop above has already
        // asserted it for each path used below.
        ClipInfo info;
        ParseClip(card.path() / path, info);
        return ReadTelemetry(card.path() / path, info);
    };
    // At 10 records a second, 45 without a fix are 4.5 seconds of the 16.
    EXPECT_EQ(telemetryOf("DCIM/MOVIEF/MOVI0005F.MOV").noFix, 45);
    EXPECT_EQ(telemetryOf("DCIM/MOVIE/MOVI0001F.MOV").noFix, 0);
    EXPECT_LT(telemetryOf("DCIM/MOVIE/MOVG0003F.MOV").minForward, -20);  // below -0.45 G
    // A neighbouring clip must stay above the same limit, so the brake is shown to belong to the
    // locked clip and not to the whole drive. The bump below is paired with a quiet clip in the
    // same way.
    EXPECT_GT(telemetryOf("DCIM/MOVIE/MOVI0002F.MOV").minForward, -20);
    EXPECT_GT(telemetryOf("DCIM/MOVIEF/MOVI0006F.MOV").maxVertical, 80); // above 1.9 G
    EXPECT_LT(telemetryOf("DCIM/MOVIEF/MOVI0004F.MOV").maxVertical, 60);

    struct stat st {};
    ASSERT_EQ(stat((card.path() / "DCIM/AVI/FILE0008.AVI").c_str(), &st), 0);
    // No write bit for owner, group or others: this clip is read-only. FILE0007 must stay writable
    // for its owner, which shows that the protection is set per file and not for the folder.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    ASSERT_EQ(stat((card.path() / "DCIM/AVI/FILE0007.AVI").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & 0200, 0u);

    EXPECT_EQ(Groups(card.path()),
              "group 0 lock 1: MOVI0001F.MOV MOVI0001R.MOV MOVI0002F.MOV MOVI0002R.MOV "
              "MOVG0003F.MOV MOVG0003R.MOV\n"
              "group 1 lock 0: MOVI0004F.MOV MOVI0004R.MOV MOVI0005F.MOV MOVI0005R.MOV "
              "MOVI0006F.MOV MOVI0006R.MOV\n"
              "group 2 lock 2: FILE0007.AVI FILE0008.AVI\n");

    // The KML file of every clip, read back by gpsbabel, holds the clip's valid fixes.
    const fs::path kmlFolder = card.path() / "kml";
    // Created only after the file count and the grouping have read the card, so that neither sees
    // it.
    fs::create_directory(kmlFolder);
    const std::string clips =
        ShellQuote(std::string(std::getenv("VELMOR_BINARY_DIR")) + "/src/cli/velmor-clips");
    for (const ExpectedClip& c : kClips) {
        SCOPED_TRACE(c.path);
        const fs::path file = card.path() / c.path;
        int status = -1;
        // Standard error is not merged here: it goes to the test's log, and kml holds just the
        // printed path, which is then used as a file name.
        std::string kml = RunCommand(clips + " kml --out " + ShellQuote(kmlFolder.string()) + " " +
                                         ShellQuote(file.string()),
                                     &status);
        // Must come before pop_back, which is undefined on an empty string, as a failed run may
        // leave one.
        ASSERT_EQ(status, 0) << kml;
        kml.pop_back(); // the line feed after the printed path
        ClipInfo info;
        ParseClip(file, info);
        EXPECT_EQ(GpsbabelTrack(kml), ExpectedTrack(file, info));
    }
    fs::remove_all(kmlFolder);

    // A second run gives the same bytes.
    fixture::TempDir again;
    // Built in a different folder, so the comparison also fails if the target path finds its way
    // into a clip.
    ASSERT_EQ(BuildCard(again.path()), "");
    // Compared inside EXPECT_TRUE so that a difference prints the clip's path and not the bytes of
    // two movies. ReadAll gives an empty string for an unreadable file, but the first card's clips
    // have been parsed above, so a clip missing from the second card still counts as a difference.
    for (const ExpectedClip& c : kClips)
        EXPECT_TRUE(ReadAll(card.path() / c.path) == ReadAll(again.path() / c.path)) << c.path;
}
