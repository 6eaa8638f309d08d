// velmor-clips --help, --version and the man page, as every command-line tool has them.
#include "cli/ClipsRun.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

// One list serves the general help, each command's own help and the man page, so the three cannot
// drift apart unnoticed. Each entry must begin with the command's name followed by a space, since
// the test takes the command from there.
const std::vector<std::string> kUsages = {"info [--json] FILE...", "scan [--json] PATH",
                                          "gps [--format csv|gpx] [--group N] PATH",
                                          "trip [--json] PATH",
                                          "events [--json] [--threshold G] PATH",
                                          "kml [--out DIR] FILE",
                                          "export --from TIME --to TIME [--layout L] [--overlay LIST] "
                                          "[--inset] [--mirror-rear] [--crf N] OUT.mp4 PATH"};

} // namespace

TEST(ClipsHelp, HelpAndVersionGoToStandardOutput)
{
    const fixture::ProgramRun help = clips::RunClips({"--help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: velmor-clips COMMAND [ARGS]\n", 0), 0u) << help.out;
    // The two spaces before and the one after make sure that the entry stands as an indented item
    // with its full usage, not as part of a longer one.
    for (const std::string& usage : kUsages)
        EXPECT_NE(help.out.find("  " + usage + " "), std::string::npos) << usage;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_NE(help.out.find("--clock-offset +HH:MM|-HH:MM"), std::string::npos);
    EXPECT_EQ(clips::RunClips({"-h"}).out, help.out);

    for (const std::string& usage : kUsages) {
        // For "info [--json] FILE..." this gives "info".
        const std::string command = usage.substr(0, usage.find(' '));
        const fixture::ProgramRun run = clips::RunClips({command, "--help"});
        EXPECT_EQ(run.exit, 0) << command;
        EXPECT_EQ(run.out, "usage: velmor-clips " + usage + "\n");
    }

    const fixture::ProgramRun version = clips::RunClips({"--version"});
    EXPECT_EQ(version.exit, 0);
    // regex_match has to cover the entire output, so anything besides the name, three numbers and
    // a newline fails.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("velmor-clips [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;

    // A call without a command is a usage error: the hint goes to the error output, and standard
    // output stays empty for whatever reads it.
    const fixture::ProgramRun none = clips::RunClips({});
    EXPECT_EQ(none.exit, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("--help"), std::string::npos);
}

TEST(ClipsHelp, ManPageIsCleanTroffWithEveryCommand)
{
    if (std::system("command -v groff >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "groff is not installed";
    const std::string page = std::string(VELMOR_SOURCE_DIR) + "/doc/man/velmor-clips.1";
    ASSERT_TRUE(std::filesystem::is_regular_file(page));
    // -ww: every warning; -z: no output but the warnings.
    const fixture::ProgramRun lint = fixture::RunProgram("groff", {"-man", "-ww", "-z", page});
    EXPECT_EQ(lint.exit, 0);
    // Warnings alone need not change groff's exit code, so the error output must be empty as well.
    EXPECT_EQ(lint.err, "");
    const fixture::ProgramRun text =
        fixture::RunProgram("groff", {"-man", "-Tascii", "-P-cbou", "-rLL=200n", page});
    // The page was set 200 characters wide because the longest usage, for export, takes 120 with
    // the program name and would be broken at the usual width. The output options switch off
    // colour, bold and underlining, whose control characters would split the words searched for.
    for (const std::string& usage : kUsages)
        EXPECT_NE(text.out.find("velmor-clips " + usage), std::string::npos) << usage;
    EXPECT_NE(text.out.find("--clock-offset"), std::string::npos);
}
