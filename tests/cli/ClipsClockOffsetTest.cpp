// velmor-clips --clock-offset on every command: zero changes no byte of any output, +01:30 moves
// every printed and written time 90 minutes on, and a malformed value is a usage error.
#include "cli/ClipsRun.h"
#include "support/CameraClip.h"
#include "support/GpxTimes.h"

#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;
using fixture::CameraClip;
using fixture::GpsRecord;
using fixture::GpxTimes;
using fixture::ProgramRun;

namespace {

GpsRecord Fix(double lat, uint8_t second)
{
    return GpsRecord{.latitude = lat, .longitude = 12130.0, .altitude = 12, .speed = 42,
                     .year = 26, .month = 12, .day = 31, .hour = 23, .minute = 0,
                     .second = second, .heading = 45, .status = 1};
}

// Two clips of one recording that starts an hour before the new year, with fixes.
class ClipsClockOffset : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first clip lasts 3 s and the second starts at 23:00:03, exactly where it ends, so
        // both fall into group 0 with a length of 6 s. The fix seconds have to stay inside their
        // own clip.
        Put("DCIM/FILE0001.MOV", "2026-12-31 23:00:00", {Fix(2502.5, 0), Fix(2502.6, 2)});
        Put("DCIM/FILE0002.MOV", "2026-12-31 23:00:03", {Fix(2502.7, 3), Fix(2502.8, 5)});
    }

    void Put(const std::string& name, const char* date, std::vector<GpsRecord> fixes)
    {
        CameraClip clip;
        clip.container = CameraClip::Mov;
        clip.dateText = date;
        clip.durationMs = 3000;
        clip.gps = std::move(fixes);
        fs::create_directories((card.path() / name).parent_path());
        clip.Write(card.path() / name);
    }

    std::string Card() const { return card.path().string(); }
    std::string First() const { return (card.path() / "DCIM/FILE0001.MOV").string(); }

    // Every command in every output form, the KML one writing into folder.
    std::vector<std::vector<std::string>> Commands(const std::string& folder) const
    {
        // The command name has to stay first and be followed by at least one argument: the zero
        // test inserts its option at index 1 and names both leading words in its trace.
        return {{"scan", Card()},
                {"scan", "--json", Card()},
                {"info", First()},
                {"info", "--json", First()},
                {"gps", First()},
                {"gps", "--format", "gpx", First()},
                {"gps", "--group", "0", Card()},
                {"gps", "--format", "gpx", "--group", "0", Card()},
                {"trip", Card()},
                {"trip", "--json", Card()},
                {"kml", "--out", folder, First()}};
    }

    // Output goes to a folder of its own, so files written by kml never turn up when the card is
    // scanned.
    fixture::TempDir card;
    fixture::TempDir out;
};

} // namespace

TEST_F(ClipsClockOffset, ZeroChangesNoByteOfAnyCommand)
{
    const std::string plain = (out.path() / "plain").string();
    const std::string zero = (out.path() / "zero").string();
    const auto without = Commands(plain);
    auto with = Commands(zero);
    for (size_t i = 0; i < with.size(); ++i) {
        // Inserted straight after the command as two words; the ninety-minute test appends the
        // one-word form with an equals sign at the end, so both spellings and both places are
        // covered.
        with[i].insert(with[i].begin() + 1, {"--clock-offset", "+00:00"});
        const ProgramRun a = clips::RunClips(without[i]);
        const ProgramRun b = clips::RunClips(with[i]);
        SCOPED_TRACE(without[i][0] + " " + without[i][1]);
        EXPECT_EQ(a.exit, 0) << a.err;
        EXPECT_EQ(b.exit, a.exit);
        EXPECT_EQ(b.err, a.err);
        // The kml command prints the path it wrote, and the two runs write to different folders.
        // Cutting each folder's own length off the front leaves the parts that must agree.
        if (without[i][0] == "kml")
            EXPECT_EQ(b.out.substr(zero.size()), a.out.substr(plain.size()));
        else
            EXPECT_EQ(b.out, a.out);
    }
    const std::string name = "FILE0001_2026_12_31_23-00-00.KML";
    EXPECT_EQ(fixture::ReadAll(fs::path(zero) / name), fixture::ReadAll(fs::path(plain) / name));
}

TEST_F(ClipsClockOffset, PlusNinetyMinutesMovesEveryTimeIntoTheNewYear)
{
    // Arguments are taken by value, so the option can be appended without changing the caller's
    // list, which the GPX loop still needs. EXPECT is used because ASSERT cannot return from a
    // lambda that yields a string.
    const auto run = [](std::vector<std::string> args) {
        args.push_back("--clock-offset=+01:30");
        const ProgramRun r = clips::RunClips(args);
        EXPECT_EQ(r.exit, 0) << r.err;
        return r.out;
    };
    const std::string scan = run({"scan", Card()});
    // 23:00:00 plus 90 minutes is 00:30:00 on the next day, which here also changes month and
    // year. The length of 6 s must not move.
    EXPECT_NE(scan.find("G0\tFHD\t2027-01-01 00:30:00\t 6 s "), std::string::npos) << scan;
    EXPECT_NE(scan.find("G0-0\tFILE0001.MOV\t00:30:00\t00:30:03\t"), std::string::npos) << scan;
    EXPECT_NE(scan.find("G0-1\tFILE0002.MOV\t00:30:03\t00:30:06\t"), std::string::npos) << scan;

    EXPECT_NE(run({"info", First()}).find("  start       2027-01-01 00:30:00 ("), std::string::npos);
    const std::string csv = run({"gps", First()});
    EXPECT_NE(csv.find(",90,2027-01-01 00:30:00\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",90,2027-01-01 00:30:02\n"), std::string::npos) << csv;
    const std::string trip = run({"trip", Card()});
    // The trip runs from the first clip's first fix, second 0, to the second clip's last fix,
    // second 5.
    EXPECT_NE(trip.find("\t2027-01-01 00:30:00 25.041667,121.500000\t2027-01-01 00:30:05 "),
              std::string::npos) << trip;

    // Seconds since 1970 in JSON and the UTC times of GPX move by 5400 s as well.
    const std::regex startTime("\"startTime\": (\\d+)");
    // The run without the offset gives the base value, so only a difference is checked and no
    // absolute time is written here. Both outputs need names because the matches point into these
    // strings.
    const std::string plainJson = clips::RunClips({"info", "--json", First()}).out;
    const std::string json = run({"info", "--json", First()});
    std::smatch a, b;
    ASSERT_TRUE(std::regex_search(plainJson, a, startTime));
    ASSERT_TRUE(std::regex_search(json, b, startTime));
    EXPECT_EQ(std::stoll(b[1]) - std::stoll(a[1]), 5400);
    for (const std::vector<std::string>& gpx :
         {std::vector<std::string>{"gps", "--format", "gpx", First()},
          std::vector<std::string>{"gps", "--format", "gpx", "--group", "0", Card()}}) {
        const std::vector<int64_t> before = GpxTimes(clips::RunClips(gpx).out);
        const std::vector<int64_t> after = GpxTimes(run(gpx));
        // Four arguments mean the single clip with its two fixes, six mean the whole group with
        // four. The sizes are asserted first because the loop indexes both lists.
        ASSERT_EQ(after.size(), gpx.size() == 4 ? 2u : 4u);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], 5400) << i;
    }

    const std::string written = run({"kml", "--out", out.path().string(), First()});
    // The file name is built from the moved start time too, so the date in it changes along with
    // the hour.
    EXPECT_EQ(written, (out.path() / "FILE0001_2027_01_01_00-30-00.KML").string() + "\n");
    EXPECT_NE(fixture::ReadAll(out.path() / "FILE0001_2027_01_01_00-30-00.KML")
                  .find(" 2027/01/01 00:30:00</description>"),
              std::string::npos);
}

TEST_F(ClipsClockOffset, AMalformedOrMissingValueIsAUsageError)
{
    // One has no sign and a one-digit hour, one has 60 minutes, one ends before any value. The
    // option also stands before the path, after it and last.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scan", "--clock-offset", "1:30", Card()},
          std::vector<std::string>{"info", First(), "--clock-offset=+01:60"},
          std::vector<std::string>{"trip", Card(), "--clock-offset"}}) {
        const ProgramRun r = clips::RunClips(args);
        EXPECT_EQ(r.exit, 2) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("velmor-clips: invalid clock offset '"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("expected +HH:MM or -HH:MM"), std::string::npos) << r.err;
    }
}
