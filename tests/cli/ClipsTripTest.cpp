// velmor-clips trip and gps --group on the demo card, read back as a user would: the JSON
// figures, and the recording's GPX through gpsbabel against its clips' own tracks.
#include "cli/ClipsRun.h"
#include "support/CameraClip.h"
#include "support/DemoCardSuite.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

bool HaveGpsbabel()
{
    return std::system("command -v gpsbabel >/dev/null 2>&1") == 0;
}

// The latitude,longitude,altitude columns of a GPX file as gpsbabel reads them.
std::vector<std::string> PointsOf(const fixture::TempDir& dir, const std::string& name,
                                  const std::string& gpx)
{
    dir.Write(name, gpx);
    int status = -1;
    const std::string csv = fixture::RunCommand(
        "gpsbabel -t -i gpx -f " + fixture::ShellQuote((dir.path() / name).string()) +
            " -o unicsv,fields=lat+lon+alt -F -",
        &status);
    // A fatal check cannot be used in a function that returns a value, so on failure the rows are
    // still collected and returned.
    EXPECT_EQ(status, 0) << csv;
    std::vector<std::string> rows;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line); // the header
    // The row number starts again with each file. Without it, rows from several clips can be
    // joined and compared with those of one group file.
    while (std::getline(in, line))
        rows.push_back(line.substr(line.find(',') + 1)); // past gpsbabel's own row number
    return rows;
}

using ClipsTrip = DemoCardSuite;

TEST_F(ClipsTrip, JsonGivesEachRecordingsFigures)
{
    const fixture::ProgramRun run = clips::RunClips({"trip", "--json", Card()});
    ASSERT_EQ(run.exit, 0) << run.err;
    // Distances as an independent haversine sum over `gps` CSV gives them: 521.7, 1329.2, 202.2 m.
    const std::regex recording(
        "\\{\"number\": (\\d), \"clipCount\": (\\d), \"distanceMeters\": ([0-9.]+), "
        "\"drivingSeconds\": ([0-9.]+), \"totalSeconds\": ([0-9.]+), \"maxSpeedKmh\": (\\d+), "
        "\"averageMovingSpeedKmh\": [0-9.]+, \"start\": \\{\"time\": \\d+, \"latitude\": 48\\.\\d+, "
        "\"longitude\": 16\\.\\d+\\}, \"end\": \\{[^}]+\\}\\}");
    const double meters[] = {521.7, 1329.2, 202.2};
    const char* maxKmh[] = {"52", "110", "33"};
    int count = 0;
    // Each match is one complete recording. One with a missing, renamed or null figure does not
    // match and shows up as a wrong count after the loop. The average speed is checked only for
    // being a number.
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), recording);
         it != std::sregex_iterator(); ++it, ++count) {
        const std::smatch& m = *it;
        // Fatal, because the next lines use count as an index into arrays of three.
        ASSERT_LT(count, 3);
        EXPECT_EQ(std::stoi(m[1]), count);
        // One metre of tolerance allows for a slightly different earth radius or rounding in the
        // independent sum.
        EXPECT_NEAR(std::stod(m[3]), meters[count], 1.0);
        EXPECT_EQ(m[6], maxKmh[count]);
    }
    EXPECT_EQ(count, 3) << run.out;
    EXPECT_EQ(run.out.rfind("{\"recordings\": [", 0), 0u);
}

TEST_F(ClipsTrip, RecordingWithoutFixesHasNullFigures)
{
    fixture::TempDir folder;
    // No GPS records are set, so every figure drawn from fixes has nothing to work on.
    fixture::CameraClip clip;
    clip.container = fixture::CameraClip::Mov;
    clip.dateText = "2026-03-01 10:00:00";
    clip.durationMs = 5000;
    clip.Write(folder.path() / "FILE0001.MOV");
    const fixture::ProgramRun run = clips::RunClips({"trip", "--json", folder.path().string()});
    EXPECT_EQ(run.exit, 0);
    // Figures that need fixes are null and not 0, which would read as a car standing still. The
    // total time comes from the clip length, 5000 ms, and so is known.
    EXPECT_EQ(run.out, "{\"recordings\": [{\"number\": 0, \"clipCount\": 1, \"distanceMeters\": "
                       "null, \"drivingSeconds\": null, \"totalSeconds\": 5.0, \"maxSpeedKmh\": "
                       "null, \"averageMovingSpeedKmh\": null, \"start\": null, \"end\": null}]}\n");
    EXPECT_EQ(clips::RunClips({"trip"}).exit, 2);
    EXPECT_EQ(clips::RunClips({"trip", (folder.path() / "missing").string()}).exit, 1);
}

TEST_F(ClipsTrip, GroupGpxIsTheConcatenationOfItsClipsTracks)
{
    if (!HaveGpsbabel())
        GTEST_SKIP() << "gpsbabel is not installed";
    fixture::TempDir out;
    // Recordings are numbered from 0, so this is the second one on the card.
    const fixture::ProgramRun group =
        clips::RunClips({"gps", "--format", "gpx", "--group", "1", Card()});
    ASSERT_EQ(group.exit, 0) << group.err;
    std::vector<std::string> expected;
    // The names are in recording order. The points are appended in that order, and the comparison
    // below is sensitive to it.
    for (const char* name : {"MOVI0004F.MOV", "MOVI0005F.MOV", "MOVI0006F.MOV"}) {
        const fixture::ProgramRun clip =
            clips::RunClips({"gps", "--format", "gpx", Card() + "/DCIM/MOVIEF/" + name});
        ASSERT_EQ(clip.exit, 0);
        const std::vector<std::string> points = PointsOf(out, std::string(name) + ".gpx", clip.out);
        expected.insert(expected.end(), points.begin(), points.end());
    }
    // Fixing the number of points keeps the comparison from passing with two empty or equally
    // shortened lists.
    EXPECT_EQ(expected.size(), 435u);
    EXPECT_EQ(PointsOf(out, "g1.gpx", group.out), expected);
    // One segment per clip: the tunnel's 4.5 s and 60 m are no gap.
    size_t segments = 0;
    for (size_t at = 0; (at = group.out.find("<trkseg>", at)) != std::string::npos; ++at)
        ++segments;
    EXPECT_EQ(segments, 3u);
}

TEST_F(ClipsTrip, GroupNumbersAreChecked)
{
    // The card has recordings 0 to 2, so 3 is the first number beyond them. It is a well-formed
    // argument that finds nothing, hence exit 1, while the texts below are no valid number and end
    // with 2.
    const fixture::ProgramRun beyond = clips::RunClips({"gps", "--group", "3", Card()});
    EXPECT_EQ(beyond.exit, 1);
    EXPECT_NE(beyond.err.find("no recording 3"), std::string::npos) << beyond.err;
    for (const char* bad : {"-1", "x", "1x", ""})
        EXPECT_EQ(clips::RunClips({"gps", "--group", bad, Card()}).exit, 2) << bad;
    const fixture::ProgramRun csv = clips::RunClips({"gps", "--group", "2", Card()});
    ASSERT_EQ(csv.exit, 0);
    // The group CSV has other columns than that of a single file: each row names its clip and the
    // offset within it, and there is no valid column.
    EXPECT_EQ(csv.out.rfind("clip,offset_s,latitude,longitude,altitude,speed_kmh,datetime\n"
                            "FILE0007.AVI,0.0,48.212700,16.381800,",
                            0),
              0u)
        << csv.out.substr(0, 200);
}

} // namespace
