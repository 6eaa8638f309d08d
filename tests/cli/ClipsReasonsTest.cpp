// velmor-clips gives the true reason when a file cannot be used: the system's own words for a
// refused open or listing, "is a folder", "cut off at byte N", "not a clip". Permission cases
// run as an unprivileged user.
#include "cli/ClipsRun.h"
#include "support/CameraClip.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fixture::CameraClip;

namespace {

CameraClip Clip(CameraClip::Container container)
{
    CameraClip clip;
    clip.container = container;
    clip.durationMs = 3000;
    clip.dateText = "2026-03-01 10:00:00";
    clip.gps = {fixture::GpsRecord{.latitude = 2502.5, .longitude = 12130.0},
                fixture::GpsRecord{.latitude = 2502.6, .longitude = 12130.0},
                fixture::GpsRecord{.latitude = 2502.7, .longitude = 12130.0}};
    return clip;
}

// The clip's bytes cut after `keep` bytes past the start of the named element's data.
fixture::Bytes CutInside(const CameraClip& clip, const char* code, size_t keep)
{
    fixture::Bytes bytes = clip.Build();
    // The code must occur in the built bytes, and its first occurrence counts. The 4 steps over
    // the code itself, so "gps0" with keep 40 ends the file 40 bytes after those letters. If the
    // code were absent, the search would stop at the end and the resize would lengthen the clip
    // instead of cutting it.
    const auto at = std::search(bytes.begin(), bytes.end(), code, code + 4);
    bytes.resize(static_cast<size_t>(at - bytes.begin()) + 4 + keep);
    return bytes;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The order in which a folder walk meets its entries is not fixed, so messages are compared as
    // a sorted list.
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

// Each case names one path that cannot be used as the command's own argument, so the whole run
// fails with exit 1. The test below covers the same refusals met inside a scanned folder, where
// the run goes on.
TEST(ClipsReasons, EveryCommandGivesTheTrueReason)
{
    // Asked before the runner is built, because building it makes a folder and copies the program
    // into it.
    if (const std::string why = clips::UnprivilegedRunner::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const clips::UnprivilegedRunner run;
    const auto at = [&](const std::string& relative) { return (run / relative).string(); };
    for (const char* folder : {"locked000", "locked111", "unsearchable444", "FOLD0001.MOV"})
        fs::create_directory(run / folder);
    // The clips are written while their folders still have ordinary modes. Once the modes below
    // are set, an unprivileged user could not put them there.
    Clip(CameraClip::Mov).Write(run / "locked000/FILE0001.MOV");
    Clip(CameraClip::Mov).Write(run / "unsearchable444/FILE0001.MOV");
    // Each mode has the same digit for owner, group and others, so it refuses alike whether the
    // run is by the folder's owner or by user 65534. 0000 allows nothing, 0111 allows passing
    // through but not listing, and 0444 allows listing names but not reaching the files behind
    // them.
    chmod(at("locked000").c_str(), 0000);
    chmod(at("locked111").c_str(), 0111);
    chmod(at("unsearchable444").c_str(), 0444);
    // The two links point at each other, so following either never ends and the system gives up
    // with its loop error. A link may be made before its target exists.
    fs::create_symlink(run / "LOOP0002.MOV", run / "LOOP0001.MOV");
    fs::create_symlink(run / "LOOP0001.MOV", run / "LOOP0002.MOV");
    // These bytes can be read without trouble but hold no container header, so the reason has to
    // come from the parser and not from the system.
    fixture::WriteBytes(run / "NOTC0001.MOV", fixture::Bytes(64, 'x'));
    // An AVI whose movie data runs past the end, and a MOV whose GPS block does: both have a
    // picture size and a length.
    const fixture::Bytes cutAvi = CutInside(Clip(CameraClip::Avi), "movi", 4);
    // Ends 40 bytes into the data after "gps0". The size of the cut file is also the byte number
    // expected in the message.
    const fixture::Bytes cutMov = CutInside(Clip(CameraClip::Mov), "gps0", 40);
    fixture::WriteBytes(run / "CUTA0001.AVI", cutAvi);
    fixture::WriteBytes(run / "CUTG0001.MOV", cutMov);
    // The name alone is 304 bytes, above the usual limit of 255 for one path component, so the
    // system refuses it without looking for a file.
    const std::string tooLong = at(std::string(300, 'a') + ".MOV");
    const std::string kml = at("kml");

    const std::string denied = "Permission denied";
    const std::string loop = "Too many levels of symbolic links";
    const std::string nameTooLong = "File name too long";
    // The last argument is always the path under test, which the trace below relies on. The path
    // field is what the message must name, and reason is the text after it.
    const struct {
        std::vector<std::string> args;
        std::string path;
        std::string reason;
    } cases[] = {
        {{"scan", at("locked000")}, at("locked000"), denied},
        {{"scan", at("locked111")}, at("locked111"), denied},
        {{"scan", at("unsearchable444")}, at("unsearchable444"), denied},
        {{"scan", at("locked000/FILE0001.MOV")}, at("locked000/FILE0001.MOV"), denied},
        {{"info", at("locked000/FILE0001.MOV")}, at("locked000/FILE0001.MOV"), denied},
        {{"kml", "--out", kml, at("locked000/FILE0001.MOV")}, at("locked000/FILE0001.MOV"), denied},
        {{"gps", at("unsearchable444/FILE0001.MOV")}, at("unsearchable444/FILE0001.MOV"), denied},
        {{"info", at("LOOP0001.MOV")}, at("LOOP0001.MOV"), loop},
        {{"scan", at("LOOP0001.MOV")}, at("LOOP0001.MOV"), loop},
        {{"kml", "--out", kml, at("LOOP0001.MOV")}, at("LOOP0001.MOV"), loop},
        {{"info", tooLong}, tooLong, nameTooLong},
        {{"scan", tooLong}, tooLong, nameTooLong},
        {{"kml", "--out", kml, tooLong}, tooLong, nameTooLong},
        {{"kml", "--out", kml, at("FOLD0001.MOV")}, at("FOLD0001.MOV"), "is a folder"},
        {{"gps", at("FOLD0001.MOV")}, at("FOLD0001.MOV"), "is a folder"},
        {{"gps", at("FILE0009.MOV")}, at("FILE0009.MOV"), "No such file or directory"},
        {{"info", at("NOTC0001.MOV")}, at("NOTC0001.MOV"), "not a clip"},
        {{"info", at("CUTA0001.AVI")}, at("CUTA0001.AVI"), "cut off at byte " + std::to_string(cutAvi.size())},
        {{"info", at("CUTG0001.MOV")}, at("CUTG0001.MOV"), "cut off at byte " + std::to_string(cutMov.size())},
        {{"scan", at("CUTG0001.MOV")}, at("CUTG0001.MOV"), "cut off at byte " + std::to_string(cutMov.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const fixture::ProgramRun result = run(c.args);
        // These checks are not fatal on purpose of the cleanup: a failed case lets the loop
        // finish, and the modes are still restored at the end of the test.
        EXPECT_EQ(result.exit, 1);
        // The whole error output is compared, so a second message or a differently spelled path
        // fails the case too.
        EXPECT_EQ(result.err, "velmor-clips: " + c.path + ": " + c.reason + "\n");
        // info lists every file, the failed ones with the reason; the others print nothing.
        EXPECT_EQ(result.out, c.args.front() == "info" ? c.path + "\n  error       " + c.reason + "\n" : "");
    }
    // A kml run that fails on its input must not leave even its output folder behind. All kml
    // cases share this one path, so a single check covers them.
    EXPECT_FALSE(fs::exists(kml));
    for (const char* folder : {"locked000", "locked111", "unsearchable444"})
        chmod(at(folder).c_str(), 0755); // so that any user can remove the folder
}

// Below the scanned root a refusal costs only that entry: the scan names it on the error output,
// lists the rest and exits with 0.
TEST(ClipsReasons, ScanSkipsWhatCannotBeReadBelowTheRootAndSaysSo)
{
    if (const std::string why = clips::UnprivilegedRunner::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const clips::UnprivilegedRunner run;
    for (const char* folder : {"card/DCIM/100", "card/DCIM/LOCK"})
        fs::create_directories(run / folder);
    Clip(CameraClip::Mov).Write(run / "card/DCIM/100/FILE0001.MOV");
    Clip(CameraClip::Mov).Write(run / "card/DCIM/LOCK/FILE0002.MOV");
    Clip(CameraClip::Mov).Write(run / "card/FILE0003.MOV");
    // One refusal is of a folder that cannot be listed, the other of a file that cannot be opened,
    // and each has its own expected line.
    chmod((run / "card/DCIM/LOCK").c_str(), 0000);
    chmod((run / "card/FILE0003.MOV").c_str(), 0000);

    const fixture::ProgramRun result = run({"scan", (run / "card").string()});
    EXPECT_EQ(result.exit, 0);
    const std::string card = (run / "card").string();
    // A skipped folder is named with a trailing slash, a skipped file without one.
    EXPECT_EQ(Lines(result.err),
              (std::vector<std::string>{"velmor-clips: " + card + "/DCIM/LOCK/: skipped: Permission denied",
                                        "velmor-clips: " + card + "/FILE0003.MOV: skipped: Permission denied"}));
    EXPECT_NE(result.out.find("\tFILE0001.MOV\t"), std::string::npos) << result.out;
    // The scan could not list LOCK, so it cannot know of this file. Only the folder appears in the
    // messages.
    EXPECT_EQ(result.out.find("FILE0002.MOV"), std::string::npos) << result.out;
    // Only the folder needs its mode back. Removing FILE0003.MOV takes write permission on the
    // folder that holds it, not on the file.
    chmod((run / "card/DCIM/LOCK").c_str(), 0755);
}

// A clip whose path is longer than the system accepts in one call (4096 bytes) is reported, not
// silently left out.
TEST(ClipsReasons, ScanReportsAClipBelowAPathTooLongToOpen)
{
    const fixture::TempDir card;
    const std::string level(200, 'd');
    // The tree is built relative to an open descriptor, because a single call with the full path
    // would itself be refused once the path passes the limit.
    int fd = open(card.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string path = card.path().string();
    // Each level adds 201 bytes, the name and a slash. From a 30-byte temporary path the loop
    // makes 21 levels and stops at 4251 bytes, clear of the 4096 limit.
    while (path.size() <= 4200) {
        ASSERT_EQ(mkdirat(fd, level.c_str(), 0755), 0);
        const int child = openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The parent is closed as soon as the child has been tried, so one descriptor at most is
        // carried from level to level, even when the next check ends the test.
        close(fd);
        ASSERT_GE(fd = child, 0);
        path += "/" + level;
    }
    const fixture::Bytes clip = Clip(CameraClip::Mov).Build();
    const int file = openat(fd, "FILE0001.MOV", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    close(fd);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, clip.data(), clip.size()), static_cast<ssize_t>(clip.size()));
    close(file);

    // Needs no unprivileged user, since the limit on path length holds for root as well.
    const fixture::ProgramRun result = clips::RunClips({"scan", card.path().string()});
    // The folders are many levels deep: let rm, which walks relative to each folder, remove them.
    const std::string remove = "rm -rf " + fixture::ShellQuote((card / level).string());
    // The tree is removed before the run is judged. The result already holds the output, so
    // nothing below needs the files.
    EXPECT_EQ(std::system(remove.c_str()), 0) << remove;
    EXPECT_EQ(result.exit, 0);
    EXPECT_EQ(result.err, "velmor-clips: " + path + "/FILE0001.MOV: skipped: File name too long\n");
    // The clip counts as seen although it could not be opened.
    EXPECT_NE(result.out.find("files seen: 1\n"), std::string::npos) << result.out;
}
