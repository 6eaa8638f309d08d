/*
 * Checks how two environment variables turn into libVLC arguments: one is split at blanks, the
 * other decides whether --quiet comes first, and ShowLibraryLogs asks for the log even with that
 * variable unset.
 */
#include "playback/PlayerArguments.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

// libVLC's log is off unless asked for; the user's own arguments follow.
TEST(PlayerArguments, QuietUnlessTheLogIsWanted)
{
    // Two blanks stand between the arguments, yet the expected lists hold no empty argument.
    const ScopedEnv args("VELMOR_VLC_ARGS", "--aout=dummy  -v");
    const struct {
        const char* verbose;
        std::vector<std::string> arguments;
    } cases[] = {
        {nullptr, {"--quiet", "--aout=dummy", "-v"}},
        {"", {"--quiet", "--aout=dummy", "-v"}},
        {"0", {"--quiet", "--aout=dummy", "-v"}},
        {"1", {"--aout=dummy", "-v"}},
        {"yes", {"--aout=dummy", "-v"}},
    };
    for (const auto& c : cases) {
        const ScopedEnv verbose("VELMOR_VERBOSE", c.verbose);
        EXPECT_EQ(ExtraPlayerArguments(), c.arguments) << (c.verbose ? c.verbose : "unset");
    }
    const ScopedEnv verbose("VELMOR_VERBOSE", nullptr);
    // Nothing in this test undoes this call, so it comes after the cases that expect --quiet.
    ShowLibraryLogs();
    EXPECT_TRUE(LibraryLogsWanted());
}

} // namespace
