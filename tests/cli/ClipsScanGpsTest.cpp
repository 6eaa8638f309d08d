// velmor-clips scan and gps, run as a user runs them: the built program over files on disk.
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <ctime>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using fixture::CameraClip;
using fixture::GpsRecord;
using fixture::ProgramRun;

namespace {

// Runs velmor-clips with the arguments.
ProgramRun Clips(const std::vector<std::string>& args)
{
    return fixture::RunProgram(std::string(VELMOR_BINARY_DIR) + "/src/cli/velmor-clips", args);
}

void Put(const CameraClip& clip, const fs::path& file)
{
    // Lets callers name a file in nested folders that do not exist yet.
    fs::create_directories(file.parent_path());
    clip.Write(file);
}

// The container has to be chosen to match the extension the caller gives the file, as nothing here
// ties the two together.
CameraClip Clip(CameraClip::Container container, const char* date, uint32_t durationMs,
                uint16_t width = 1920, uint16_t height = 1080)
{
    CameraClip clip;
    clip.container = container;
    clip.dateText = date;
    clip.durationMs = durationMs;
    clip.width = width;
    clip.height = height;
    return clip;
}

// A card with nested folders, locked, read-only, damaged and foreign files.
void MakeCard(const fixture::TempDir& card)
{
    // The first three clips follow one another and form one recording. The second ends at
    // 10:01:59.999, and the 1 ms left before 10:02:00 does not split it. FILE0004 starts about an
    // hour later with another picture size and becomes a recording of its own.
    Put(Clip(CameraClip::Avi, "2026-03-01 10:00:00", 60000), card.path() / "DCIM/100/FILE0001.AVI");
    Put(Clip(CameraClip::Avi, "2026-03-01 10:01:00", 59999), card.path() / "DCIM/100/FILE0002.AVI");
    Put(Clip(CameraClip::Avi, "2026-03-01 10:02:00", 30000), card.path() / "DCIM/EVENT/MOVG0003.AVI");
    Put(Clip(CameraClip::Mov, "2026-03-01 11:00:00", 181500, 1280, 720), card.path() / "FILE0004.MOV");
    // The read-only mode is part of the test data: the scan shows this file with M in the Lock
    // column.
    chmod((card.path() / "FILE0004.MOV").c_str(), 0444);
    fixture::Bytes damaged = Clip(CameraClip::Avi, "2026-03-01 12:00:00", 60000).Build();
    // Only the first 100 bytes stay, too few for a usable clip, so the file is counted by a scan
    // but gets no row.
    damaged.resize(100);
    fixture::WriteBytes(card.path() / "DCIM/100/FILE0005.AVI", damaged);
    card.Write("DCIM/readme.txt", "notes");
    card.Write("FILE0006.JPG", std::string(300, '\xff'));
    // A complete clip, so its absence from the lists and from the count comes from the folder it
    // lies in.
    Put(Clip(CameraClip::Avi, "2026-03-01 13:00:00", 60000), card.path() / ".Trash/FILE0007.AVI");
}

} // namespace

TEST(ClipsScan, PrintsBothListsOfACard)
{
    fixture::TempDir card;
    MakeCard(card);
    const ProgramRun run = Clips({"scan", card.path().string()});
    EXPECT_EQ(run.exit, 0);
    const std::string root = card.Root();
    // Seven files are seen: five clips outside .Trash, the damaged one among them, plus the text
    // and the JPG. Lengths are cut to whole seconds, not rounded: 60000 + 59999 + 30000 = 149999
    // ms gives 149 s, and 181500 ms gives 181 s and an end at 11:03:01. One clip marked G is
    // enough to mark its group.
    EXPECT_EQ(run.out,
              "files seen: 7\n"
              "\n"
              "Group\tResolution\tStart Time\tLength\tFile Size\tLock\n"
              "G0\tFHD\t2026-03-01 10:00:00\t 149 s \t 0 MB\tG\n"
              "G1\tHD\t2026-03-01 11:00:00\t 181 s \t 0 MB\tM\n"
              "\n"
              "ID\tFile Name\tStart Time\tEnd Time\tFile Size\tFolder\tLock\n"
              "G0-0\tFILE0001.AVI\t10:00:00\t10:01:00\t 0 MB\t" + root + "DCIM/100/\t\n"
              "G0-1\tFILE0002.AVI\t10:01:00\t10:01:59\t 0 MB\t" + root + "DCIM/100/\t\n"
              "G0-2\tMOVG0003.AVI\t10:02:00\t10:02:30\t 0 MB\t" + root + "DCIM/EVENT/\tG\n"
              "G1-0\tFILE0004.MOV\t11:00:00\t11:03:01\t 0 MB\t" + root + "\tM\n");
}

TEST(ClipsScan, JsonHasTheRecordsInListOrder)
{
    fixture::TempDir card;
    MakeCard(card);
    const ProgramRun run = Clips({"scan", "--json", card.path().string()});
    EXPECT_EQ(run.exit, 0);
    // A result of 0 from rfind with start 0 means that the output begins with this text. The total
    // keeps its milliseconds here, 149999, where the table shows 149 s.
    EXPECT_EQ(run.out.rfind("{\"filesSeen\": 7, \"groups\": [{\"number\": 0, \"firstClip\": 0, "
                            "\"clipCount\": 3, \"totalDurationMs\": 149999, ",
                            0),
              0u)
        << run.out;
    // A clip directly in the scanned root has an empty subPath, and its folder is the root with
    // the trailing slash.
    EXPECT_NE(run.out.find("{\"group\": 1, \"indexInGroup\": 0, \"name\": \"FILE0004.MOV\", "
                           "\"folder\": \"" + card.Root() + "\", \"subPath\": \"\", "),
              std::string::npos)
        << run.out;
    // The closing brackets show that this is the last record and that nothing follows the list.
    // Flags 2 belongs to the clip that the table marks M.
    EXPECT_NE(run.out.find("\"flags\": 2, \"width\": 1280, \"height\": 720}]}\n"), std::string::npos);
}

TEST(ClipsScan, OneFileAndTheErrors)
{
    fixture::TempDir card;
    MakeCard(card);
    const ProgramRun one = Clips({"scan", (card.path() / "DCIM/EVENT/MOVG0003.AVI").string()});
    EXPECT_EQ(one.exit, 0);
    EXPECT_EQ(one.out.rfind("files seen: 1\n\n", 0), 0u) << "the one file was seen";
    const ProgramRun oneJson = Clips({"scan", "--json", (card.path() / "DCIM/EVENT/MOVG0003.AVI").string()});
    EXPECT_EQ(oneJson.out.rfind("{\"filesSeen\": 1, ", 0), 0u) << oneJson.out;
    // When the argument is a file, the folder is shown without the trailing slash that a folder
    // scan gives it.
    EXPECT_NE(one.out.find("G0-0\tMOVG0003.AVI\t10:02:00\t10:02:30\t 0 MB\t" + card.Root() + "DCIM/EVENT\tG\n"),
              std::string::npos)
        << one.out;
    // Exit 1 means that the arguments were understood but the path could not be used. Exit 2,
    // below, means that the command line itself was wrong.
    EXPECT_EQ(Clips({"scan", (card.path() / "DCIM/100/FILE0005.AVI").string()}).exit, 1);
    EXPECT_EQ(Clips({"scan", (card.path() / "missing").string()}).exit, 1);
    EXPECT_EQ(Clips({"scan"}).exit, 2);
    EXPECT_EQ(Clips({"scan", "--xml", card.path().string()}).exit, 2);
}

TEST(ClipsScan, NamesThatAreNotUtf8AreShownWithTheReplacementCharacter)
{
    fixture::TempDir card;
    // The name holds the byte 0xff, which can never occur in UTF-8, followed by a double quote, so
    // one name tests both the replacement and the JSON escaping.
    Put(Clip(CameraClip::Mov, "2026-03-01 10:00:00", 1000), card.path() / "FILE0001\xff\".MOV");
    const ProgramRun run = Clips({"scan", "--json", card.path().string()});
    EXPECT_EQ(run.exit, 0);
    // EF BF BD is U+FFFD in UTF-8. It replaces the one bad byte, and the quote after it is escaped
    // with a backslash.
    EXPECT_NE(run.out.find("\"name\": \"FILE0001\xEF\xBF\xBD\\\".MOV\""), std::string::npos) << run.out;
}

namespace {

CameraClip TrackClip()
{
    CameraClip clip = Clip(CameraClip::Mov, "2026-03-01 10:00:00", 3000);
    // The first and third records are usable fixes, and the second has a position but status 0.
    // The last four have status 1 but cannot be points on a map: three exceed what can be a
    // coordinate at all, and 9130 converts to 91.5 degrees. Headings are stored at half their
    // value, so 45 stands for 90 degrees.
    clip.gps = {
        GpsRecord{.latitude = 2502.5, .longitude = 12130.0, .altitude = 12, .speed = 42, .year = 26,
                  .month = 3, .day = 1, .hour = 10, .minute = 0, .second = 0, .heading = 45, .status = 1},
        GpsRecord{.latitude = 2502.6, .longitude = 12130.1, .altitude = 13, .speed = 43, .year = 26,
                  .month = 3, .day = 1, .hour = 10, .minute = 0, .second = 1, .heading = 46, .status = 0},
        GpsRecord{.latitude = -3352.2, .longitude = -7015.6, .altitude = -4, .speed = 0, .year = 26,
                  .month = 3, .day = 1, .hour = 10, .minute = 0, .second = 2, .heading = 0, .status = 1},
        GpsRecord{.latitude = 20000, .longitude = 0, .status = 1},
        GpsRecord{.latitude = -20108, .longitude = 12130.0, .status = 1}, // no position by magnitude
        GpsRecord{.latitude = 9130, .longitude = 12130.0, .status = 1},   // 91.5: not a latitude
        GpsRecord{.latitude = 2502.5, .longitude = -1e300, .status = 1},
    };
    return clip;
}

} // namespace

TEST(ClipsGps, CsvListsEveryRecord)
{
    fixture::TempDir folder;
    Put(TrackClip(), folder.path() / "FILE0001.MOV");
    const ProgramRun run = Clips({"gps", (folder.path() / "FILE0001.MOV").string()});
    EXPECT_EQ(run.exit, 0);
    // CSV keeps all seven records, so row numbers match the records in the clip. Signs apply after
    // conversion: -3352.2 is -(33 + 52.2 / 60) = -33.87. Coordinates of impossible size leave
    // blank cells, while 91.5 is still printed. Records without a date have an empty last cell.
    EXPECT_EQ(run.out,
              "index,valid,latitude,longitude,altitude,speed_kmh,heading_deg,datetime\n"
              "0,1,25.041667,121.500000,12,42,90,2026-03-01 10:00:00\n"
              "1,0,25.043333,121.501667,13,43,92,2026-03-01 10:00:01\n"
              "2,1,-33.870000,-70.260000,-4,0,0,2026-03-01 10:00:02\n"
              "3,1,,,0,0,0,\n"
              "4,1,,,0,0,0,\n"
              "5,1,91.500000,121.500000,0,0,0,\n"
              "6,1,,,0,0,0,\n");
    EXPECT_EQ(Clips({"gps", "--format", "kml", (folder.path() / "FILE0001.MOV").string()}).exit, 2);
    EXPECT_EQ(Clips({"gps", (folder.path() / "missing.MOV").string()}).exit, 1);
}

TEST(ClipsGps, GpxTrackOfTheValidFixesReadsBack)
{
    fixture::TempDir folder;
    // The ampersand is legal in a file name but must be escaped in XML, where the name becomes the
    // track's title.
    Put(TrackClip(), folder.path() / "A&B0001.MOV");
    const ProgramRun run = Clips({"gps", "--format", "gpx", (folder.path() / "A&B0001.MOV").string()});
    ASSERT_EQ(run.exit, 0);
    EXPECT_NE(run.out.find("<name>A&amp;B0001.MOV</name>"), std::string::npos);
    // Times are the camera's calendar fields taken as local time, written in UTC.
    const std::time_t first = static_cast<std::time_t>(MakeLocalTime(2026, 3, 1, 10, 0, 0));
    // The expected text is computed, not written out, because the UTC time of 10:00 local time
    // depends on the time zone of the machine running the test.
    std::tm utc{};
    gmtime_r(&first, &utc);
    char time[64];
    std::strftime(time, sizeof time, "<time>%Y-%m-%dT%H:%M:%SZ</time>", &utc);
    EXPECT_NE(run.out.find(time), std::string::npos) << run.out;
    // This is the second record, left out because its status is 0.
    EXPECT_EQ(run.out.find("<trkpt lat=\"25.043333\""), std::string::npos);
    // Only the two valid fixes on the earth: no latitude beyond 90 degrees, no huge number.
    size_t points = 0;
    // Stepping one past each match keeps the search from finding the same tag again.
    for (size_t at = 0; (at = run.out.find("<trkpt ", at)) != std::string::npos; ++at)
        ++points;
    EXPECT_EQ(points, 2u) << run.out;
    const std::string gpx = (folder.path() / "track.gpx").string();
    FILE* out = std::fopen(gpx.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(run.out.c_str(), out);
    // Closing flushes the text to disk, so that gpsbabel reads the complete file.
    std::fclose(out);
    // Comes after the checks that need no outside program, so those run on every machine.
    if (system("command -v gpsbabel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gpsbabel is not installed";
    int status = -1;
    const std::string csv = fixture::RunCommand(
        "gpsbabel -t -i gpx -f " + fixture::ShellQuote(gpx) + " -o unicsv -F -", &status);
    EXPECT_EQ(status, 0);
    // An independent reader must get back both fixes with their heights, including the southern
    // and western one with its negative height.
    EXPECT_NE(csv.find("25.041667,121.500000,12.0,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("-33.870000,-70.260000,-4.0,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("25.043333"), std::string::npos) << csv;
}
