// velmor-clips kml, run as a user runs it: the built program over a clip on disk.
#include "library/KmlTestTools.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fixture::GpsRecord;
using fixture::ReadAll;
using fixture::RunCommand;
using fixture::ShellQuote;

namespace {

struct KmlRun {
    // Differs from the statuses 0, 1 and 2 that the tests expect, so a run that never sets it
    // cannot pass.
    int status = -1;
    std::string out;
};

// Both strings are pasted into a shell command as they are, so callers quote paths themselves and
// may put an env call in front. Standard error is merged into out, which means that an exact
// comparison of out also proves that no message was printed.
KmlRun Kml(const std::string& arguments, const std::string& environment = "")
{
    KmlRun run;
    run.out = RunCommand(environment + " " +
                             ShellQuote(std::string(VELMOR_BINARY_DIR) + "/src/cli/velmor-clips") +
                             " kml " + arguments + " 2>&1",
                         &run.status);
    return run;
}

class KmlCommand : public testing::Test {
protected:
    void SetUp() override
    {
        fixture::CameraClip clip;
        clip.container = fixture::CameraClip::Mov;
        clip.durationMs = 3000;
        // Supplies the time part of the expected file name: 2019-05-01 12:30:00 becomes
        // 2019_05_01_12-30-00.
        clip.dateText = "2019-05-01 12:30:00";
        // Positions are degrees times 100 plus minutes: 2502.5 is 25 degrees 2.5 minutes, or 25 +
        // 2.5 / 60 = 25.041667, and 12132.0 is 121 + 32 / 60 = 121.533333. The middle record has
        // status 0 and must be missing from the track.
        clip.gps = {GpsRecord{.latitude = 2502.5, .longitude = 12130.0, .altitude = 35},
                    GpsRecord{.latitude = 2503.0, .longitude = 12131.0, .status = 0},
                    GpsRecord{.latitude = 2503.0, .longitude = 12132.0, .altitude = 36}};
        clipPath = temp.Write("card/MOVI0001F.MOV", clip.Build());
    }

    fixture::TempDir temp;
    std::string clipPath;
};

} // namespace

TEST_F(KmlCommand, WritesIntoTheGivenFolderAndPrintsThePath)
{
    const KmlRun run = Kml("--out " + ShellQuote(temp.Root()) + " " + ShellQuote(clipPath));
    const std::string kml = temp.Root() + "MOVI0001F_2019_05_01_12-30-00.KML";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kml + "\n");
    EXPECT_TRUE(IsWellFormedXml(kml));
    EXPECT_NE(ReadAll(kml).find("\"/MOVI0001F.MOV\" 2019/05/01 12:30:00"), std::string::npos);
    // Read back through a separate program, so the coordinates are checked as another reader sees
    // them. Three records went in and two points come out, numbered without a gap.
    EXPECT_EQ(GpsbabelTrack(kml), "No,Latitude,Longitude,Altitude\n"
                                  "1,25.041667,121.500000,35.0\n"
                                  "2,25.050000,121.533333,36.0\n");
}

TEST_F(KmlCommand, DefaultsToTheKmlFolderOfTheDocumentsFolder)
{
    // The folder is deliberately not named Documents, so a hard-coded name would fail.
    temp.Write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const std::string home = temp.Root() + "home";
    // XDG_CONFIG_HOME is unset because it would take precedence over $HOME/.config, and the run
    // would then read the settings of whoever runs the tests.
    const KmlRun run = Kml(ShellQuote(clipPath),
                           "env -u XDG_CONFIG_HOME HOME=" + ShellQuote(home));
    const std::string kml = home + "/Dokumente/QOR/KML/MOVI0001F_2019_05_01_12-30-00.KML";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kml + "\n");
    EXPECT_TRUE(fs::is_regular_file(kml));
}

TEST_F(KmlCommand, ReportsFailuresWithTheReason)
{
    const std::string out = "--out " + ShellQuote(temp.Root()) + " ";
    // The rows are initialised in order and all before the first run, so "plain" already exists as
    // a file when the row after it asks for a folder below it. The long name fits as input, 240 +
    // 4 = 244 characters, but the output adds 24 to the 240, and 264 exceeds the usual limit of
    // 255.
    const struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {out + ShellQuote(temp.Root() + "card/NONE0001.MOV"), 1, "NONE0001.MOV: No such file or directory\n"},
        {out + ShellQuote(temp.Write("card/FILE0002.MOV", "not a clip")), 1, "FILE0002.MOV: not a clip\n"},
        {"--out " + ShellQuote(temp.Write("plain", "a file")) + " " + ShellQuote(clipPath), 1,
         "plain: Not a directory\n"},
        {"--out " + ShellQuote(temp.Root() + "plain/sub") + " " + ShellQuote(clipPath), 1,
         "plain/sub: Not a directory\n"},
        // A new file whose name is too long: nothing was there to replace.
        {out + ShellQuote(temp.Write("card/" + std::string(240, 'A') + ".MOV",
                                     ReadAll(clipPath))),
         1, "cannot write " + temp.Root() + std::string(240, 'A') +
                "_2019_05_01_12-30-00.KML: File name too long\n"},
        {"", 2, "usage: velmor-clips kml [--out DIR] FILE"},
        {"--bogus " + ShellQuote(clipPath), 2, "usage:"},
        // An empty folder would silently stand for the documents folder.
        {"--out= " + ShellQuote(clipPath), 2, "usage:"},
        {"--out '' " + ShellQuote(clipPath), 2, "usage:"},
    };
    // This home folder is never created by the test, so its absence at the end shows that no
    // failing run fell back to the documents folder.
    const std::string home = "env -u XDG_CONFIG_HOME HOME=" + ShellQuote(temp.Root() + "home");
    for (const auto& c : cases) {
        const KmlRun run = Kml(c.arguments, home);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
    // Checked once after all rows: none of the failures may leave a KML file behind in the given
    // folder.
    EXPECT_FALSE(fs::exists(temp.Root() + "MOVI0001F_2019_05_01_12-30-00.KML"));
    EXPECT_FALSE(fs::exists(temp.Root() + "home"));
}

TEST_F(KmlCommand, MakesAMissingFolderWithItsParents)
{
    // The trailing slash must not be doubled in the printed path. The test also covers the --out=
    // form, where the others pass the folder as a separate argument.
    const std::string folder = temp.Root() + "new/kml/";
    const KmlRun run = Kml("--out=" + ShellQuote(folder) + " " + ShellQuote(clipPath));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, folder + "MOVI0001F_2019_05_01_12-30-00.KML\n");
    EXPECT_TRUE(IsWellFormedXml(folder + "MOVI0001F_2019_05_01_12-30-00.KML"));
}
