/*
 * Loads real clip files from a temporary folder and checks which of them the library lists, in
 * what order and with what flags. LoadSource scans a whole folder when its second argument is
 * empty, and otherwise reads the one file named there. The attached views log what reaches the
 * lists, the curve and the progress display. A scan can also run by itself through ScanSource, on
 * another thread, with its result handed to the library by TakeSource. The naming rule that a
 * folder scan applies is tested directly at the end.
 */
#include "library/ClipEntries.h"
#include "library/RecordingViews.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include "parser/TextFormat.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <sys/stat.h>

namespace fs = std::filesystem;
using fixture::CameraClip;

namespace {

// The default length of one minute makes clips dated a minute apart follow on without a gap. An
// empty date gives an undated clip.
CameraClip Clip(CameraClip::Container container, const std::string& date, uint32_t durationMs = 60000)
{
    CameraClip clip;
    clip.container = container;
    clip.durationMs = durationMs;
    clip.dateText = date;
    return clip;
}

// Writes the clip below folder, creating the folders on the way.
void Put(const CameraClip& clip, const fs::path& file)
{
    fs::create_directories(file.parent_path());
    clip.Write(file);
}

// The views are attached before a test loads anything, so the log covers the load from its first
// call. Tests that change files or load twice clear the log in between where they compare it.
class Loading : public testing::Test {
protected:
    void SetUp() override
    {
        library.Attach(&views.groupList, &views.clipList, &views, &views, &views);
        library.SetProgressView(&views.progress);
    }

    // Paths relative to the source folder, in library order; subPath is empty or ends in a slash,
    // so plain joining is enough.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> paths;
        for (const ClipEntry& c : library.Clips())
            paths.push_back(c.subPath + c.name);
        return paths;
    }

    // Looks a clip up by name alone and returns the first match, so a test needs distinct names
    // across its folders. The reference points into the library's list and must not be kept over
    // another load. An unlisted name throws, which fails the test with that name.
    const ClipEntry& Entry(const std::string& name) const
    {
        for (const ClipEntry& c : library.Clips()) {
            if (c.name == name)
                return c;
        }
        throw std::runtime_error("not listed: " + name);
    }

    // Members are destroyed in reverse order, so the library goes first, while the views it points
    // to and the folder still exist.
    fixture::TempDir card;
    RecordingViews views;
    CClipLibrary library;
};

} // namespace

TEST_F(Loading, ATreeKeepsTheClipsOfTheCamerasNamingThatParse)
{
    // Start times are chosen to give three groups: four clips from 10:00 to 10:03, two from 12:00,
    // and file0008.avi alone at 13:00.
    Put(Clip(CameraClip::Avi, "2026-03-01 10:00:00"), card.path() / "FILE0001.AVI");
    Put(Clip(CameraClip::Avi, "2026-03-01 10:01:00"), card.path() / "DCIM/FILE0002.AVI");
    Put(Clip(CameraClip::Avi, "2026-03-01 10:02:00"), card.path() / "DCIM/EVENT/MOVG0003.AVI");
    Put(Clip(CameraClip::Avi, "2026-03-01 10:03:00"), card.path() / "DCIM/EVENT/FILE0004.AVI");
    Put(Clip(CameraClip::Mov, "2026-03-01 12:00:00"), card.path() / "FILE0005.MP4");
    // Five digits are accepted with .MOV but not with .AVI, as the next line shows.
    Put(Clip(CameraClip::Mov, "2026-03-01 12:01:00"), card.path() / "FILE00006.MOV");
    Put(Clip(CameraClip::Avi, "2026-03-01 13:00:00"), card.path() / "FILE00007.AVI"); // 13 characters
    Put(Clip(CameraClip::Avi, "2026-03-01 13:00:00"), card.path() / "file0008.avi");  // lower case
    Put(Clip(CameraClip::Avi, "2026-03-01 13:00:00"), card.path() / ".hidden/FILE0009.AVI");
    Put(Clip(CameraClip::Avi, "2026-03-01 13:00:00"), card.path() / "FILE0010.AVI.txt");
    // Cut to 40 bytes, the file keeps an acceptable name but no longer parses, so it must be
    // dropped for its content.
    fixture::Bytes damaged = Clip(CameraClip::Avi, "2026-03-01 13:00:00").Build();
    damaged.resize(40);
    fixture::WriteBytes(card.path() / "FILE0011.AVI", damaged);
    card.Write("readme.txt", "notes");
    card.Write("FILE0001.JPG", std::string(600, '\xff'));
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does.
    ASSERT_EQ(mkfifo((card.path() / "FILE0012.AVI").c_str(), 0644), 0); // must not hang
    fs::create_directory_symlink(card.path() / "DCIM", card.path() / "LINK"); // a folder: not counted
    // Mode 0444 takes away the write permission, which is what sets the read-only flag.
    chmod((card.path() / "DCIM/EVENT/FILE0004.AVI").c_str(), 0444);
    chmod((card.path() / "DCIM/EVENT/MOVG0003.AVI").c_str(), 0444);
    views.log.clear();

    ASSERT_EQ(library.LoadSource(card.path().string(), ""), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"FILE0001.AVI", "DCIM/FILE0002.AVI",
                                                  "DCIM/EVENT/MOVG0003.AVI", "DCIM/EVENT/FILE0004.AVI",
                                                  "FILE0005.MP4", "FILE00006.MOV", "file0008.avi"}));
    // Seven clips are listed but 13 files are counted, so files that are turned down count as
    // well.
    EXPECT_EQ(library.FilesSeen(), 13);
    // The folder was passed without a trailing slash; the stored root has one.
    EXPECT_EQ(Entry("FILE0001.AVI").rootFolder, card.Root());
    EXPECT_EQ(Entry("FILE0001.AVI").subPath, "");
    EXPECT_EQ(Entry("MOVG0003.AVI").subPath, "DCIM/EVENT/");
    EXPECT_EQ(Entry("FILE0002.AVI").flags, 0);
    // 3 is the name lock, 1, from the G in MOVG plus the read-only lock, 2. FILE0004.AVI has only
    // the latter.
    EXPECT_EQ(Entry("MOVG0003.AVI").flags, 3);
    EXPECT_EQ(Entry("FILE0004.AVI").flags, 2);
    EXPECT_EQ(Entry("FILE0001.AVI").info.durationMs, 60000u);
    EXPECT_EQ(Entry("FILE0001.AVI").info.startTime, At(10, 0, 0));

    // The lists were emptied, the curve cleared and repainted, the progress counted up.
    EXPECT_EQ(std::vector<std::string>(views.log.begin(), views.log.begin() + 4),
              (std::vector<std::string>{"groups.DeleteAllRows", "clips.DeleteAllRows",
                                        "curve.ClearData", "curve.RepaintNow"}));
    // The number is shown before the file is dealt with, so 13 files give 0 to 12.
    const std::vector<std::string> counts = views.Calls("progress.SetBusyNumber");
    ASSERT_EQ(counts.size(), 13u);
    EXPECT_EQ(counts.front(), "progress.SetBusyNumber 0");
    EXPECT_EQ(counts.back(), "progress.SetBusyNumber 12");
    EXPECT_EQ(views.Calls("progress.RepaintNow").size(), 13u);
    EXPECT_EQ(Entry("file0008.avi").info.startTime, At(13, 0, 0));
    EXPECT_EQ(views.Calls("groups.Add").size(), 3u);
    EXPECT_EQ(views.Calls("clips.Add").size(), 7u);
}

TEST_F(Loading, FrontAndRearPairsSortByPathAndFormOneGroup)
{
    // Written rear first, so that the listing order cannot give the right order by chance.
    Put(Clip(CameraClip::Mov, "2026-03-01 10:01:00"), card.path() / "FILE0002R.MOV");
    Put(Clip(CameraClip::Mov, "2026-03-01 10:00:00"), card.path() / "FILE0001R.MOV");
    Put(Clip(CameraClip::Mov, "2026-03-01 10:01:00"), card.path() / "FILE0002F.MOV");
    Put(Clip(CameraClip::Mov, "2026-03-01 10:00:00"), card.path() / "FILE0001F.MOV");
    // The undated clip sorts first and stays in a group of its own, so the four dated clips form
    // group 1, starting at clip 1. Of two clips with the same start, the path puts F before R.
    Put(Clip(CameraClip::Mov, ""), card.path() / "FILE0000F.MOV");

    ASSERT_EQ(library.LoadSource(card.Root(), ""), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"FILE0000F.MOV", "FILE0001F.MOV", "FILE0001R.MOV",
                                                  "FILE0002F.MOV", "FILE0002R.MOV"}));
    ASSERT_EQ(library.Groups().size(), 2u);
    EXPECT_EQ(library.Groups()[1].firstClip, 1);
    EXPECT_EQ(library.Groups()[1].clipCount, 4);
}

TEST_F(Loading, TheFileSourceParsesAnyNameAndReadsTheReadOnlyStatus)
{
    // A folder scan would refuse this name, which lacks the four digits; naming the file outright
    // skips that rule.
    Put(Clip(CameraClip::Mov, "2026-03-01 10:00:00"), card.path() / "trip.mov");
    Put(Clip(CameraClip::Avi, "2026-03-01 10:00:00"), card.path() / "DCIM/MOVG0001.AVI");
    chmod((card.path() / "DCIM/MOVG0001.AVI").c_str(), 0444);

    ASSERT_EQ(library.LoadSource(card.path().string(), "trip.mov"), 1);
    ASSERT_EQ(Listed(), std::vector<std::string>{"trip.mov"});
    // For a single file the folder is stored as given, without a slash added; ClipPath puts in the
    // separator.
    EXPECT_EQ(library.Clips()[0].rootFolder, card.path().string());
    EXPECT_EQ(library.ClipPath(0), (card.path() / "trip.mov").string());
    EXPECT_EQ(library.Clips()[0].flags, 0);

    ASSERT_EQ(library.LoadSource(card.Root() + "DCIM", "MOVG0001.AVI"), 1);
    ASSERT_EQ(Listed(), std::vector<std::string>{"MOVG0001.AVI"});
    // Skipping the naming rule does not skip the flags: MOVG and mode 0444 still give 1 + 2.
    EXPECT_EQ(library.Clips()[0].flags, 3);
    EXPECT_EQ(library.Clips()[0].FolderText(), card.Root() + "DCIM");
    EXPECT_EQ(library.ClipPath(0), card.Root() + "DCIM/MOVG0001.AVI");

    // A file that does not parse leaves the list empty; the load still succeeds.
    card.Write("notes.mov", "text");
    EXPECT_EQ(library.LoadSource(card.path().string(), "notes.mov"), 1);
    EXPECT_TRUE(library.Empty());
}

TEST_F(Loading, AMissingRootOrFileLoadsNothing)
{
    Put(Clip(CameraClip::Avi, "2026-03-01 10:00:00"), card.path() / "FILE0001.AVI");
    ASSERT_EQ(library.LoadSource(card.path().string(), ""), 1);
    // Sets a current clip so that the failed load can be seen to reset it to -1.
    library.SetCurrentClip(0);
    views.log.clear();

    // A failed load returns 0 yet still empties the library and the lists; the earlier clips do
    // not stay.
    EXPECT_EQ(library.LoadSource((card.path() / "missing").string(), ""), 0);
    EXPECT_TRUE(library.Empty());
    EXPECT_TRUE(library.Groups().empty());
    EXPECT_EQ(library.CurrentClip(), -1);
    EXPECT_EQ(views.Calls("groups.DeleteAllRows").size(), 1u);
    EXPECT_TRUE(views.Calls("groups.Add").empty());
    // A file that is missing fails the load, unlike one that exists but does not parse.
    EXPECT_EQ(library.LoadSource(card.path().string(), "FILE0002.AVI"), 0);
}

// The scan of a load runs on a thread of its own and may be stopped part way (the window
// closes): it keeps the records read until then and says so, and the library lists just those.
// The file being read when the stop comes is given up, not read to its end.
TEST_F(Loading, AScanStoppedPartWayKeepsWhatItReadAndTheLibraryListsThat)
{
    for (int i = 1; i <= 20; ++i)
        Put(Clip(CameraClip::Avi, FormatC("2026-03-01 10:%02d:00", i)),
            card.path() / FormatC("FILE%04d.AVI", i));
    // Atomic because the scan polls it through a pointer that another thread may write to. Here
    // the progress callback sets it, which makes the stopping point exact.
    std::atomic<bool> cancel{false};
    std::vector<int32_t> counts;
    SourceScan scan;
    std::thread worker([&] {
        scan = ScanSource(card.Root(), "", [&](int32_t filesSeen) {
            counts.push_back(filesSeen);
            // The callback runs before the file is read, so at 5 five files are done and the sixth
            // is given up.
            if (filesSeen == 5)
                cancel = true;
        }, &cancel);
    });
    // Joining puts the worker's writes before the reads below, so counts and scan need no lock.
    worker.join();
    EXPECT_TRUE(scan.found);
    EXPECT_TRUE(scan.cancelled);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scan.filesSeen, 5);
    ASSERT_EQ(scan.clips.size(), 5u);

    library.Clear();
    // The scan is moved from, so its fields are checked before this call.
    EXPECT_EQ(library.TakeSource(std::move(scan)), 1);
    EXPECT_EQ(library.ClipCount(), 5);
    EXPECT_EQ(library.FilesSeen(), 5);
    // The directory may list the files in any order; the library's list must still be in order of
    // start time.
    EXPECT_TRUE(std::is_sorted(library.Clips().begin(), library.Clips().end(),
                               [](const ClipEntry& a, const ClipEntry& b) {
                                   return a.info.startTime < b.info.startTime;
                               }));
    EXPECT_EQ(views.Calls("clips.Add").size(), 5u);

    EXPECT_FALSE(ScanSource((card.path() / "missing").string(), "").found);
}

TEST(AcceptClipName, TheCamerasNamingRule)
{
    // The name needs four characters out of ASCII letters, digits, _ and -, then four digits; a
    // fifth digit passes only with .mov, in either case. The name lock means that the fourth
    // character is G or g. It is counted in characters, not bytes, so three two-byte characters
    // before the G still give it, and it is reported even for a refused name.
    const struct {
        const char* name;
        bool accepted;
        bool nameLock;
    } cases[] = {
        {"FILE0001.AVI", true, false},   {"MOVG0001.AVI", true, true},
        {"FILE00001.AVI", false, false}, {"FILE00001.MOV", true, false},
        {"file0001.avi", true, false},   {"A_-z9999", true, false},
        {"FILE001.AVI", false, false},   {"FILE000A.MOV", false, false},
        {"FI.E0001.MOV", false, false},  {"FIL\xC3\xA9" "0001.MOV", false, false},
        {"ABG", false, false},           {"\xC3\xA9\xC3\xA9\xC3\xA9G0001.MOV", false, true},
        {"FILE0001.avi", true, false},   {"FILE0001XYZ.AVI", false, false},
        {"movg0001.avi", true, true},    {"file00001.avi", false, false},
        {"FILE00001.Avi", false, false}, {"file00001.mov", true, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves it unset fails the
        // case.
        bool nameLock = !c.nameLock;
        // No file exists at this path, so the call has to turn this to false by itself.
        bool readOnly = true;
        EXPECT_EQ(AcceptClipName("/nonexistent/", c.name, nameLock, readOnly), c.accepted)
            << c.name;
        EXPECT_EQ(nameLock, c.nameLock) << c.name;
        EXPECT_FALSE(readOnly);
    }
}
