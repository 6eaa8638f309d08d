// velmor-clips events on the demo card: the JSON a script reads, the threshold, one clip as the
// path, and the usage errors.
#include "cli/ClipsRun.h"
#include "support/DemoCardSuite.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using ClipsEvents = DemoCardSuite;

// "group clip timeMs kind strength locked" per event of the JSON; the position checked on the way.
std::string Summary(const std::string& json)
{
    // Field order, spacing and number format are all part of the pattern: an event that departs
    // from it is skipped, so its line goes missing from the summary and the comparison fails.
    // Coordinates need six decimals and must lie at 48 north, 16 east, or be null.
    const std::regex event(
        "\\{\"group\": (\\d), \"clip\": \"([^\"]+)\", \"timeMs\": (\\d+), \"kind\": \"([a-z-]+)\", "
        "\"strength\": ([0-9.]+|null), \"locked\": (true|false), "
        "\"latitude\": (48\\.\\d{6}|null), \"longitude\": (16\\.\\d{6}|null)\\}");
    std::string out;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), event);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out += m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str() + " " +
               m[5].str() + " " + m[6].str() + (m[7] == "null" ? " nowhere" : "") + "\n";
    }
    return out;
}

TEST_F(ClipsEvents, JsonListsTheCardsEventsInTimeOrder)
{
    const fixture::ProgramRun run = clips::RunClips({"events", "--json", Card()});
    ASSERT_EQ(run.exit, 0) << run.err;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(run.out.rfind("{\"events\": [{", 0), 0u) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 3), "]}\n");
    // Times count from the start of each clip, which is why 0 in FILE0008 follows 1500 in
    // FILE0007. A locked event has no strength, hence null.
    EXPECT_EQ(Summary(run.out), "0 DCIM/MOVIE/MOVG0003F.MOV 9000 hard-braking 0.65 true\n"
                                "1 DCIM/MOVIEF/MOVI0006F.MOV 7300 shock 1.43 false\n"
                                "2 DCIM/AVI/FILE0007.AVI 1500 shock 1.55 false\n"
                                "2 DCIM/AVI/FILE0008.AVI 0 locked null true\n");

    // At 1.5 the shock of 1.43 drops out and the one of 1.55 stays. The braking event stays with
    // 0.65, as the threshold applies to shocks only.
    const fixture::ProgramRun high = clips::RunClips({"events", "--json", "--threshold", "1.5", Card()});
    EXPECT_EQ(Summary(high.out), "0 DCIM/MOVIE/MOVG0003F.MOV 9000 hard-braking 0.65 true\n"
                                 "2 DCIM/AVI/FILE0007.AVI 1500 shock 1.55 false\n"
                                 "2 DCIM/AVI/FILE0008.AVI 0 locked null true\n");
    // Zero switches shocks off instead of letting every one through. The options also come in the
    // other order here.
    const fixture::ProgramRun off = clips::RunClips({"events", "--threshold", "0", "--json", Card()});
    EXPECT_EQ(Summary(off.out).find("shock"), std::string::npos) << off.out;
}

TEST_F(ClipsEvents, TextAndOneClip)
{
    const fixture::ProgramRun one =
        clips::RunClips({"events", Card() + "/" + CardFile::Avi7});
    ASSERT_EQ(one.exit, 0) << one.err;
    // Given alone, the clip is in group 0, not 2 as on the whole card. The text form shortens the
    // path to the file name and 1500 ms to 1.5 s.
    EXPECT_EQ(one.out, "Group\tClip\tTime\tKind\tStrength\tLocked\tPosition\n"
                       "G0\tFILE0007.AVI\t1.5 s\tshock\t1.55 G\tno\t48.212700,16.381800\n");
    const fixture::ProgramRun calm = clips::RunClips({"events", "--json", Card() + "/" + CardFile::Front1});
    EXPECT_EQ(calm.out, "{\"events\": []}\n");
}

TEST_F(ClipsEvents, BadArgumentsAreUsageErrors)
{
    // In the second case the card's path is taken as the threshold's value, which leaves no number
    // and no path. "1,5" must be refused whole, not read as 1 up to the comma.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"events"},
                                               {"events", "--threshold", Card()},
                                               {"events", "--threshold", "x", Card()},
                                               {"events", "--threshold", "-1", Card()},
                                               {"events", "--threshold", "1,5", Card()},
                                               {"events", "--csv", Card()}}) {
        const fixture::ProgramRun run = clips::RunClips(args);
        EXPECT_EQ(run.exit, 2) << args.size();
        EXPECT_NE(run.err.find("usage: velmor-clips events"), std::string::npos);
    }
    // The arguments are well formed here and only the path does not exist, so the exit code is 1,
    // not the 2 of a usage error.
    EXPECT_EQ(clips::RunClips({"events", Card() + "/missing"}).exit, 1);
}

} // namespace
