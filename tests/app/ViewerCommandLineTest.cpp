/*
 * Checks what ParseViewerCommandLine makes of argument lists that leave out the program name: the
 * action, the kind of source, the path and the message. The expected kind depends on what is on
 * disk, so the tests make real folders and files in a temporary folder or use the root folder.
 * Nothing is opened; only the parsed result is compared.
 */
#include "app/ViewerCommandLine.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Action = ViewerCommandLine::Action;
using Source = std::optional<SourceKind>;

TEST(ViewerCommandLine, PathsUrisAndOptions)
{
    fixture::TempDir dir;
    std::filesystem::create_directories(dir / "Dash cam card/DCIM");
    std::ofstream(dir / "Dash cam card/DCIM/MOVI0001F.MOV") << "x";
    const std::string folder = (dir / "Dash cam card").string();
    const std::string clip = (dir / "Dash cam card/DCIM/MOVI0001F.MOV").string();
    // The same clip with its spaces written as %20; the table expects the decoded plain path back.
    const std::string clipUri = "file://" + (dir / "Dash%20cam%20card/DCIM/MOVI0001F.MOV").string();

    struct Case {
        std::vector<std::string> arguments;
        Action action;
        Source source;
        std::string path;
        std::string message;
    };
    // A path that does not exist still runs the viewer, without a source but with a message. Help,
    // version and usage errors leave source and path empty, even when a valid clip came first.
    const Case cases[] = {
        {{}, Action::Run, Source(), "", ""},
        {{folder}, Action::Run, SourceKind::Folder, folder, ""},
        {{folder + "/"}, Action::Run, SourceKind::Folder, folder + "/", ""},
        {{clip}, Action::Run, SourceKind::File, clip, ""},
        {{clipUri}, Action::Run, SourceKind::File, clip, ""},
        {{"--", clip}, Action::Run, SourceKind::File, clip, ""},
        {{"/no/such/card"}, Action::Run, Source(), "",
         "velmor-viewer: /no/such/card: no such file or folder"},
        {{"--help"}, Action::Help, Source(), "", ""},
        {{clip, "--version"}, Action::Version, Source(), "", ""},
        {{"--bogus"}, Action::UsageError, Source(), "", ""},
        {{clip, folder}, Action::UsageError, Source(), "", ""},
    };
    for (const Case& c : cases) {
        const ViewerCommandLine parsed = ParseViewerCommandLine(c.arguments);
        // back() on an empty list is undefined, so the row without arguments gets a label of its
        // own.
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(parsed.action, c.action) << label;
        EXPECT_EQ(parsed.source, c.source) << label;
        EXPECT_EQ(parsed.path, c.path) << label;
        // An empty message in a row means the message is not compared.
        if (!c.message.empty()) {
            EXPECT_EQ(parsed.message, c.message) << label;
        }
    }
}

TEST(ViewerCommandLine, NewWindowAndVerboseAreSwitches)
{
    const ViewerCommandLine both = ParseViewerCommandLine({"--verbose", "/", "--new-window"});
    EXPECT_EQ(both.action, Action::Run);
    EXPECT_TRUE(both.newWindow);
    EXPECT_TRUE(both.verbose);
    EXPECT_EQ(both.source, SourceKind::Folder);
    const ViewerCommandLine plain = ParseViewerCommandLine({"/"});
    EXPECT_FALSE(plain.newWindow || plain.verbose);
    // After "--" it is a path.
    const ViewerCommandLine path = ParseViewerCommandLine({"--", "--new-window"});
    EXPECT_FALSE(path.newWindow);
    EXPECT_FALSE(path.message.empty());
}

TEST(ViewerCommandLine, ARelativePathBecomesAbsolute)
{
    fixture::TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    std::filesystem::create_directory("card");
    const ViewerCommandLine parsed = ParseViewerCommandLine({"card"});
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked.
    std::filesystem::current_path(previous);
    EXPECT_EQ(parsed.source, SourceKind::Folder);
    EXPECT_EQ(parsed.path, (dir / "card").string());
}

} // namespace
