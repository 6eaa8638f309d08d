// velmor-clips info, run as a user runs it: real clip files, the real binary, its output and
// exit status.
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"
#include "support/CameraClip.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using fixture::ProgramRun;

namespace {

// Runs velmor-clips with the arguments.
ProgramRun Clips(const std::vector<std::string>& args)
{
    // The binary is looked up below VELMOR_BINARY_DIR, so the test environment has to set that
    // variable before any test here runs.
    return fixture::RunProgram(
        std::string(std::getenv("VELMOR_BINARY_DIR")) + "/src/cli/velmor-clips", args);
}

// The tests' expected texts repeat these values by hand, so a change here has to be carried into
// the JSON line and the readable block. Only the container differs between callers: the same
// content must read alike from AVI and MOV.
fixture::CameraClip Clip(fixture::CameraClip::Container container)
{
    fixture::CameraClip clip;
    clip.container = container;
    clip.width = 1280;
    clip.height = 720;
    // One millisecond short of a minute: the output must say 59 whole seconds, which rounding to
    // the nearest second would turn into 60.
    clip.durationMs = 59999;
    // The expected start time is that of the first record, with year 21 read as 2021. Two records
    // make the 64 bytes of GPS data that the tests expect, 32 for each.
    clip.gps = {fixture::GpsRecord{.year = 21, .month = 6, .day = 30, .hour = 23, .minute = 59, .second = 59},
                fixture::GpsRecord{}};
    // Two samples of three axes give the expected gsensorSize of 6, one byte per value.
    clip.gsensor = {{1, 2, 3}, {4, 5, 6}};
    // JSON prints this word whole in decimal, 16777216 + 2 = 16777218, while the readable block
    // also derives "2 per second" from it.
    clip.gpsRate = 0x01000002;
    clip.gsensorRate = 0x19;
    return clip;
}

} // namespace

TEST(InfoCommand, JsonGivesTheWholeRecordPerFile)
{
    fixture::TempDir dir;
    const auto avi = dir / "FILE0001.AVI";
    const auto mov = dir / "FILE0001.MOV";
    Clip(fixture::CameraClip::Avi).Write(avi);
    Clip(fixture::CameraClip::Mov).Write(mov);
    const ProgramRun run = Clips({"info", "--json", avi.string(), mov.string()});
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.err, "");

    // Built as local time, because the start time printed by the program depends on the time zone
    // of the machine.
    const int64_t start = MakeLocalTime(2021, 6, 30, 23, 59, 59);
    // Builds one complete expected line, so a field that is missing, added or moved fails the
    // comparison. The path goes in unescaped, which holds as long as the temporary folder's name
    // needs no JSON escaping.
    const auto line = [&](const std::filesystem::path& p, uint64_t gps, uint64_t gsen) {
        return FormatC("{\"path\": \"%s\", \"ok\": true, \"gpsOffset\": %" PRIu64 ", \"gpsSize\": 64, "
                       "\"gsensorOffset\": %" PRIu64 ", \"gsensorSize\": 6, \"width\": 1280, \"height\": 720, "
                       "\"startTime\": %" PRId64 ", \"duration\": 59, \"durationMs\": 59999, \"fileSize\": %" PRIu64
                       ", \"gpsRate\": 16777218, \"gsensorRate\": 25}\n",
                       p.c_str(), gps, gsen, start, static_cast<uint64_t>(std::filesystem::file_size(p)));
    };
    // Offsets of the blocks in the builder's layouts: the telemetry follows the movie data.
    const fixture::Bytes aviBytes = Clip(fixture::CameraClip::Avi).Build();
    const fixture::Bytes movBytes = Clip(fixture::CameraClip::Mov).Build();
    // Compares exactly four bytes, without the literal's terminating zero. A code that is absent
    // gives the size of the buffer, an offset that cannot match the program's.
    const auto find = [](const fixture::Bytes& b, const char* code) {
        return static_cast<uint64_t>(std::search(b.begin(), b.end(), code, code + 4) - b.begin());
    };
    // An AVI chunk has its code and then a four-byte size before the data, hence + 8. In a MOV
    // atom the size comes before the code, hence + 4. With the code found at 1000, the data starts
    // at 1008 in the AVI and at 1004 in the MOV.
    EXPECT_EQ(run.out, line(avi, find(aviBytes, "gps0") + 8, find(aviBytes, "gsen") + 8) +
                           line(mov, find(movBytes, "gps0") + 4, find(movBytes, "gsen") + 4));
}

// Mixes three readable clips with a missing and a foreign file. Each argument must get its own
// line in the order given, so a failure in the middle may not stop the files after it, yet a
// single failure is enough for exit status 1.
TEST(InfoCommand, FailuresAreReportedPerFileAndInTheExitStatus)
{
    fixture::TempDir dir;
    const auto good = dir / "FILE0001.MOV";
    const auto lower = dir / "file0001.avi"; // the ".AVI" test ignores case: the AVI parser reads it
    const auto foreign = dir / "notes.avi";
    // The name on disk is we"ird\name.MOV, holding both characters that JSON requires to be
    // escaped in a string.
    const auto odd = dir / "we\"ird\\name.MOV";
    Clip(fixture::CameraClip::Mov).Write(good);
    Clip(fixture::CameraClip::Avi).Write(lower);
    Clip(fixture::CameraClip::Mov).Write(odd);
    std::ofstream(foreign) << "no clip";
    const ProgramRun run = Clips({"info", "--json", lower.string(), good.string(), (dir / "missing.AVI").string(),
                                odd.string(), foreign.string()});
    EXPECT_EQ(run.exit, 1);
    std::istringstream lines(run.out);
    std::vector<std::string> out;
    for (std::string l; std::getline(lines, l);)
        out.push_back(l);
    // Asserted rather than expected, since the checks below index the lines directly.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_TRUE(out[0].starts_with("{\"path\": \"" + lower.string() + "\", \"ok\": true, \"gpsOffset\": "));
    EXPECT_TRUE(out[1].starts_with("{\"path\": \"" + good.string() + "\", \"ok\": true, \"gpsOffset\": "));
    EXPECT_EQ(out[2], "{\"path\": \"" + (dir / "missing.AVI").string() + "\", \"ok\": false}");
    // Unescaped from C++, the expected name reads we\"ird\\name.MOV: one backslash added before
    // the quote and one before the backslash.
    EXPECT_TRUE(out[3].starts_with("{\"path\": \"" + dir.path().string() + "/we\\\"ird\\\\name.MOV\", \"ok\": true"));
    EXPECT_EQ(out[4], "{\"path\": \"" + foreign.string() + "\", \"ok\": false}");
    EXPECT_NE(run.err.find(foreign.string()), std::string::npos);
    EXPECT_NE(run.err.find("missing.AVI: No such file or directory\n"), std::string::npos);
    // Readable files must leave no trace on standard error, even when others in the same run fail.
    EXPECT_EQ(run.err.find(good.string()), std::string::npos);
    EXPECT_EQ(run.err.find(lower.string()), std::string::npos);
}

TEST(InfoCommand, ReadableBlockAndUsageErrors)
{
    fixture::TempDir dir;
    const auto avi = dir / "FILE0001.AVI";
    Clip(fixture::CameraClip::Avi).Write(avi);
    const ProgramRun run = Clips({"info", avi.string()});
    EXPECT_EQ(run.exit, 0);
    EXPECT_TRUE(run.out.starts_with(avi.string() + "\n  picture     1280x720\n")) << run.out;
    EXPECT_NE(run.out.find("59 s (59999 ms)"), std::string::npos) << run.out;
    // The 64 bytes count as 2 records, and the rate is 2 although the whole word is 16777218, so
    // the upper part of the word must not enter the rate.
    EXPECT_NE(run.out.find("64 bytes (2 records), rate word 0x01000002 (2 per second)"), std::string::npos);

    // No file at all, an option without a file, and an unknown option with a good file. All three
    // must end with status 2, apart from the 1 of an unreadable file, and with nothing on standard
    // output that a script could take for a result.
    for (const auto& args : {std::vector<std::string>{"info"}, std::vector<std::string>{"info", "--json"},
                             std::vector<std::string>{"info", "--xml", avi.string()}}) {
        const ProgramRun usage = Clips(args);
        EXPECT_EQ(usage.exit, 2);
        EXPECT_EQ(usage.out, "");
        EXPECT_NE(usage.err.find("usage: velmor-clips info"), std::string::npos);
    }
}

TEST(InfoCommand, OutputThatCannotBeWrittenIsAFailureWithItsReason)
{
    // On Linux, writes to this device fail with "no space left". Buffered output may meet that
    // error only when it is flushed, so the program has to check the end of its output too.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    fixture::TempDir dir;
    const auto avi = dir / "FILE0001.AVI";
    Clip(fixture::CameraClip::Avi).Write(avi);
    // A shell is needed for the redirection. Only standard output goes to the device, which leaves
    // standard error readable for the check on the reason.
    const std::string command =
        fixture::ShellQuote(std::string(std::getenv("VELMOR_BINARY_DIR")) + "/src/cli/velmor-clips") +
        " info --json " + fixture::ShellQuote(avi.string()) + " >/dev/full";
    const ProgramRun run = fixture::RunShell(command);
    ASSERT_NE(run.exit, -1);
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find("cannot write the output"), std::string::npos);
}
