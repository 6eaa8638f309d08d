/*
 * Runs delete, unlock and copy on real files in temporary folders. The fixture writes a file for
 * each clip and lists a matching entry; a test of groups then calls Regroup, ticks groups by index
 * in checkedGroups and starts the operation, either in one call or as a plan, a job and a
 * take-back. The results are read from the disk, from the library's clips and groups, and from the
 * log of calls the views received. Tests that read this log clear it after Regroup, so that it
 * holds just the calls of the operation itself.
 */
#include "library/ClipEntries.h"
#include "library/RecordingViews.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <sys/stat.h>

namespace fs = std::filesystem;
using fixture::ReadAll;

namespace {

// A library over real files in a temporary card folder: every clip is a small file with its
// name as content; clips starting more than a minute apart form separate groups.
class FileOperations : public testing::Test {
protected:
    // One RecordingViews stands behind all five arguments, so calls to both lists and to the owner
    // land in a single log, where their order can be compared.
    void SetUp() override { library.Attach(&views.groupList, &views.clipList, &views, &views, &views); }

    // The path is joined by plain concatenation, so subPath is empty or ends in a slash. The flags
    // go into the entry alone; a test that needs a file that is really read-only sets its mode
    // itself. The entry keeps MakeEntry's size of 1 MiB whatever the file holds, which is why the
    // logged rows show 1048576. A length of 60 s makes clips that start a minute apart follow each
    // other without a gap.
    void AddClip(const std::string& subPath, const std::string& name, int64_t start, int flags = 0)
    {
        temp.Write(subPath + name, name);
        ClipEntry entry = MakeEntry(name, start, 60000, flags);
        entry.rootFolder = temp.Root();
        entry.subPath = subPath;
        library.AddClip(entry);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const ClipEntry& c : library.Clips())
            names.push_back(c.name);
        return names;
    }

    fixture::TempDir temp;
    fixture::TempDir destination;
    // Declared before the library, so it is destroyed after it and the pointers given to Attach
    // stay valid for the library's whole life.
    RecordingViews views;
    CClipLibrary library;
};

} // namespace

// With no group ticked the operations return 0, ask nothing and do not refill the lists. Otherwise
// they return 1, which is no count: two ticked groups also give 1 in the delete test below.
TEST_F(FileOperations, NothingTickedChangesNothing)
{
    AddClip("", "FILE0001.AVI", At(10, 0, 0), ClipEntry::kNameLock);
    library.Regroup();
    views.log.clear();
    FileOutcome outcome;
    EXPECT_EQ(library.DeleteChecked(&outcome), 0);
    EXPECT_EQ(library.UnlockChecked(), 0);
    std::vector<CopyItem> items;
    int kept = 0;
    EXPECT_EQ(library.PlanCopy(destination.path().string(), items, kept), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(outcome.Files(), 0);
    EXPECT_TRUE(views.log.empty());
    EXPECT_TRUE(fs::exists(temp.path() / "FILE0001.AVI"));
    EXPECT_TRUE(fs::is_empty(destination.path()));
}

TEST_F(FileOperations, DeleteRemovesTickedGroupsAndRegroupsTheRest)
{
    // Forms three groups by start time: clips 0 and 1, clip 2 alone, and clips 3 to 5. Ticking 0
    // and 2 leaves the middle one.
    AddClip("", "FILE0001.AVI", At(10, 0, 0));
    AddClip("", "FILE0002.AVI", At(10, 1, 0), ClipEntry::kReadOnlyLock);
    AddClip("", "FILE0003.AVI", At(11, 0, 0));
    AddClip("DCIM/", "FILE0004.AVI", At(12, 0, 0));
    AddClip("DCIM/", "FILE0005.AVI", At(12, 1, 0));
    AddClip("DCIM/", "FILE0006.AVI", At(12, 2, 0));
    // Makes the file match its flag. On POSIX systems unlinking depends on the folder's
    // permissions and not on the file's, so the delete is expected to succeed.
    chmod((temp.path() / "FILE0002.AVI").c_str(), 0444);
    library.Regroup();
    // Loads the last clip of a ticked group, so the delete also has to drop the selection and the
    // loaded data.
    ASSERT_TRUE(library.SelectClip(5));
    views.checkedGroups = {0, 2};
    views.log.clear();

    FileOutcome outcome;
    EXPECT_EQ(library.DeleteChecked(&outcome), 1);
    EXPECT_EQ(outcome.Failed(), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"FILE0003.AVI"});
    for (const char* gone : {"FILE0001.AVI", "FILE0002.AVI", "DCIM/FILE0004.AVI", "DCIM/FILE0006.AVI"})
        EXPECT_FALSE(fs::exists(temp.path() / gone)) << gone;
    EXPECT_TRUE(fs::exists(temp.path() / "FILE0003.AVI"));
    EXPECT_EQ(library.CurrentClip(), -1); // its file is gone; nothing is marked
    EXPECT_FALSE(library.BlocksBelongTo(0)); // loaded from FILE0006.AVI, now deleted
    // Both lists are emptied before either is filled. The remaining group was index 1 and is now
    // listed as G0, with its one clip as G0-0.
    EXPECT_EQ(views.log, (std::vector<std::string>{
                             "groups.DeleteAllRows", "clips.DeleteAllRows",
                             "groups.Add G0 FHD 60000 1048576 0 " + std::to_string(At(11, 0, 0)),
                             "clips.Add G0-0 " + temp.Root() + " FILE0003.AVI 60000 1048576 0 " +
                                 std::to_string(At(11, 0, 0)),
                         }));
}

// The refilled lists mark the current clip and its group again, wherever the clip now stands.
TEST_F(FileOperations, TheCurrentClipStaysMarkedWhileItIsListed)
{
    AddClip("", "FILE0001.AVI", At(10, 0, 0));
    AddClip("", "FILE0002.AVI", At(10, 1, 0));
    AddClip("", "MOVG0003.AVI", At(11, 0, 0), ClipEntry::kNameLock);
    AddClip("", "FILE0004.AVI", At(12, 0, 0));
    AddClip("", "FILE0005.AVI", At(12, 1, 0));
    library.Regroup();
    // Clip 4 is the second clip of group 2; the groups are clips 0 and 1, clip 2, and clips 3 and
    // 4.
    ASSERT_EQ(library.MarkCurrentClip(4), 1);
    // Returns the calls made after the last emptying of the clip list, without the added rows,
    // which leaves the highlight and scroll calls. Marks set before the refill do not count, since
    // emptying the list loses them.
    const auto marksAfterRefill = [&] {
        // Searching backwards finds the last match. The distance from it to rend is the forward
        // index just after it: for a match at index 1 it is 2, where the reading starts.
        const auto refill = std::find(views.log.rbegin(), views.log.rend(), "clips.DeleteAllRows");
        std::vector<std::string> marks;
        for (auto line = views.log.begin() + (views.log.rend() - refill); line != views.log.end(); ++line) {
            if (line->find(".Add ") == std::string::npos)
                marks.push_back(*line);
        }
        return marks;
    };

    views.checkedGroups = {1};
    views.log.clear();
    // Group 1 holds the name-locked clip alone. Its renaming refills the lists but moves no row,
    // so the marks return to group 2 and clip 4.
    EXPECT_EQ(library.UnlockChecked(), 1);
    EXPECT_EQ(marksAfterRefill(), (std::vector<std::string>{"groups.Highlight 2 1", "groups.EnsureVisible 2",
                                                            "clips.Highlight 4 1", "clips.EnsureVisible 4"}));

    // Two clips before it go: the current clip and its group move up with it.
    views.checkedGroups = {0};
    views.log.clear();
    EXPECT_EQ(library.DeleteChecked(), 1);
    // Clip 4 becomes 2 and group 2 becomes 1. The name is checked as well, because a right index
    // alone would not prove that it is still the same clip.
    EXPECT_EQ(library.CurrentClip(), 2);
    EXPECT_EQ(library.CurrentGroup(), 1);
    EXPECT_EQ(library.Clips()[2].name, "FILE0005.AVI");
    EXPECT_EQ(marksAfterRefill(), (std::vector<std::string>{"groups.Highlight 1 1", "groups.EnsureVisible 1",
                                                            "clips.Highlight 2 1", "clips.EnsureVisible 2"}));

    // Its own group goes: no row is marked.
    views.checkedGroups = {1};
    views.log.clear();
    EXPECT_EQ(library.DeleteChecked(), 1);
    // The name shows the earlier unlock: MOVG0003.AVI became MOV_0003.AVI.
    EXPECT_EQ(Names(), std::vector<std::string>{"MOV_0003.AVI"});
    EXPECT_EQ(library.CurrentClip(), -1);
    EXPECT_TRUE(marksAfterRefill().empty());
}

TEST_F(FileOperations, AFileThatCannotBeDeletedStaysListedAndKeepsItsPermissions)
{
    AddClip("", "FILE0001.AVI", At(10, 0, 0), ClipEntry::kReadOnlyLock);
    AddClip("", "FILE0002.AVI", At(10, 1, 0));
    // A read-only folder now stands where the first clip's file was: unlinking it fails.
    fs::remove(temp.path() / "FILE0001.AVI");
    // Linux answers unlink on a folder with EISDIR, and this holds for root too, which a failure
    // built on permissions would not.
    fs::create_directory(temp.path() / "FILE0001.AVI");
    // Mode 0555 has no write bit. If the delete lifted the write protection first and did not put
    // it back after failing, the check of the permissions below would see it.
    chmod((temp.path() / "FILE0001.AVI").c_str(), 0555);
    library.Regroup();
    views.checkedGroups = {0};

    FileOutcome outcome;
    // Still 1, although one file failed: failures are reported through the outcome.
    EXPECT_EQ(library.DeleteChecked(&outcome), 1);
    EXPECT_EQ(outcome.Failed(), 1);
    EXPECT_EQ(outcome.FirstReason(), std::strerror(EISDIR));
    // The second clip of the same group is deleted all the same, so one failure does not stop the
    // rest, and the group shrinks from two clips to one.
    EXPECT_EQ(Names(), std::vector<std::string>{"FILE0001.AVI"});
    EXPECT_EQ(library.Clips()[0].flags, ClipEntry::kReadOnlyLock);
    EXPECT_EQ(fs::status(temp.path() / "FILE0001.AVI").permissions() & fs::perms::all, fs::perms(0555));
    // Ends the test here if the group is missing, before Groups()[0] is read.
    ASSERT_EQ(library.Groups().size(), 1u);
    EXPECT_EQ(library.Groups()[0].clipCount, 1);
}

TEST_F(FileOperations, UnlockClearsBothLocksAndRenames)
{
    // This clip carries both locks, so its unlock takes two changes on disk: the write permission
    // and the name.
    AddClip("DCIM/", "MOVG0001.AVI", At(10, 0, 0), ClipEntry::kNameLock | ClipEntry::kReadOnlyLock);
    AddClip("DCIM/", "FILE0002.AVI", At(10, 1, 0));
    AddClip("", "MOVG0003.AVI", At(11, 0, 0), ClipEntry::kNameLock);
    // Backs the read-only flag with a real file mode, so that the check of the renamed file's
    // permissions means something.
    chmod((temp.path() / "DCIM/MOVG0001.AVI").c_str(), 0444);
    library.Regroup();
    ASSERT_TRUE(library.SelectClip(0));
    views.checkedGroups = {0};
    views.log.clear();

    FileOutcome outcome;
    EXPECT_EQ(library.UnlockChecked(&outcome), 1);
    EXPECT_TRUE(library.BlocksBelongTo(0)); // the loaded clip was renamed, not replaced
    EXPECT_EQ(outcome.Failed(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"MOV_0001.AVI", "FILE0002.AVI", "MOVG0003.AVI"}));
    EXPECT_EQ(library.Clips()[0].flags, 0);
    // The content is still the old name, which proves that the file was renamed and not written
    // anew.
    EXPECT_EQ(ReadAll(temp.path() / "DCIM/MOV_0001.AVI"), "MOVG0001.AVI");
    EXPECT_FALSE(fs::exists(temp.path() / "DCIM/MOVG0001.AVI"));
    EXPECT_FALSE(IsReadOnlyPath((temp.path() / "DCIM/MOV_0001.AVI").string()));
    EXPECT_EQ(library.Groups()[0].lockFlags, 0);
    // The lock of the unticked group stays, and so does its clip's name in the list above.
    EXPECT_EQ(library.Groups()[1].lockFlags, ClipEntry::kNameLock); // not ticked
    const std::vector<std::string> rows = views.Calls("clips.Add");
    // The lists are refilled in full, so the unticked clip gets a row again too.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "clips.Add G0-0 " + temp.Root() + "DCIM/ MOV_0001.AVI 60000 1048576 0 " +
                           std::to_string(At(10, 0, 0)));
    EXPECT_EQ(views.log[0], "groups.DeleteAllRows");
    EXPECT_EQ(views.log[1], "clips.DeleteAllRows");
}

TEST_F(FileOperations, UnlockNeverReplacesAFileAndRecomputesTheGroupsLocks)
{
    AddClip("", "MOVG0001.AVI", At(10, 0, 0), ClipEntry::kNameLock);
    AddClip("", "FILE0002.AVI", At(10, 1, 0), ClipEntry::kReadOnlyLock);
    // Takes the name the first clip would get. A plain POSIX rename would silently replace this
    // file.
    temp.Write("MOV_0001.AVI", "another clip");
    // The read-only clip vanished from the card: its attributes cannot be written.
    fs::remove(temp.path() / "FILE0002.AVI");
    library.Regroup();
    views.checkedGroups = {0};
    views.log.clear();

    FileOutcome outcome;
    EXPECT_EQ(library.UnlockChecked(&outcome), 1);
    // Both clips fail, each for its own reason. FirstReason keeps that of the first clip, the
    // taken name, and not that of the vanished file.
    EXPECT_EQ(outcome.Failed(), 2);
    EXPECT_EQ(outcome.Files(), 2);
    EXPECT_EQ(outcome.FirstReason(), std::strerror(EEXIST));
    EXPECT_EQ(library.Clips()[0].name, "MOVG0001.AVI");
    EXPECT_EQ(library.Clips()[0].flags, ClipEntry::kNameLock);
    EXPECT_EQ(library.Clips()[1].flags, ClipEntry::kReadOnlyLock);
    // The group's locks are the union of its clips' locks, and both clips kept theirs.
    EXPECT_EQ(library.Groups()[0].lockFlags, ClipEntry::kNameLock | ClipEntry::kReadOnlyLock);
    EXPECT_EQ(ReadAll(temp.path() / "MOV_0001.AVI"), "another clip");
    EXPECT_EQ(ReadAll(temp.path() / "MOVG0001.AVI"), "MOVG0001.AVI");
    // The row adds up the group: 2 x 60000 ms, 2 x 1048576 bytes, and 3 for both locks together.
    EXPECT_EQ(views.Calls("groups.Add"),
              std::vector<std::string>{"groups.Add G0 FHD 120000 2097152 3 " + std::to_string(At(10, 0, 0))});
}

TEST_F(FileOperations, CopyAsksBeforeOverwritingThenRebuildsSubFoldersWithRisingProgress)
{
    AddClip("DCIM/100/", "FILE0001.AVI", At(10, 0, 0));
    AddClip("DCIM/100/", "FILE0002.AVI", At(10, 1, 0));
    AddClip("", "FILE0003.AVI", At(10, 2, 0));
    AddClip("", "FILE0004.AVI", At(12, 0, 0));
    // Its text differs from the clip's own content, so the test can tell whether the file was
    // replaced.
    destination.Write("DCIM/100/FILE0002.AVI", "keep me");
    library.Regroup();
    views.checkedGroups = {0};
    views.log.clear();

    // Every question is asked while the copy is planned, before any byte moves.
    std::vector<CopyItem> items;
    int kept = 0;
    // The view refuses the overwrite until overwriteAnswer is set, so this file counts as kept and
    // gets no copy item.
    EXPECT_EQ(library.PlanCopy(destination.path().string(), items, kept), 1);
    EXPECT_EQ(views.log, (std::vector<std::string>{"owner.ConfirmOverwrite " +
                                                   (destination.path() / "DCIM/100/FILE0002.AVI").string()}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(kept, 1);

    CClipCopyJob job(items, kept);
    std::vector<CopyProgress> seen;
    job.Run([&](const CopyProgress& p) { seen.push_back(p); });
    // The kept file counts in the outcome, 2 copied + 1 kept = 3, but not in Copied() or in the
    // progress, whose total stays at 2.
    EXPECT_EQ(job.Outcome().Files(), 3);
    EXPECT_EQ(job.Outcome().Failed(), 0);
    EXPECT_EQ(job.Copied(), 2);
    EXPECT_FALSE(job.Cancelled());
    EXPECT_EQ(ReadAll(destination.path() / "DCIM/100/FILE0001.AVI"), "FILE0001.AVI");
    EXPECT_EQ(ReadAll(destination.path() / "DCIM/100/FILE0002.AVI"), "keep me");
    EXPECT_EQ(ReadAll(destination.path() / "FILE0003.AVI"), "FILE0003.AVI");
    EXPECT_FALSE(fs::exists(destination.path() / "FILE0004.AVI"));
    // Makes sure that the first and the last report are two different ones.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().filesDone, 0);
    EXPECT_EQ(seen.front().percent, 0);
    EXPECT_EQ(seen.back().filesDone, 2);
    EXPECT_EQ(seen.back().percent, 100);
    for (size_t k = 1; k < seen.size(); ++k) {
        EXPECT_GE(seen[k].percent, seen[k - 1].percent);
        EXPECT_GE(seen[k].filesDone, seen[k - 1].filesDone);
        EXPECT_EQ(seen[k].files, 2);
    }
    EXPECT_EQ(Names().size(), 4u); // the list is not changed by a copy

    // Answered OK, the existing file is replaced.
    views.overwriteAnswer = true;
    // The first run has put the other two files there as well, so now all three clips of the group
    // meet an existing file and all three are replaced.
    EXPECT_EQ(library.PlanCopy(destination.path().string(), items, kept), 1);
    EXPECT_EQ(kept, 0);
    CClipCopyJob again(items, kept);
    again.Run([](const CopyProgress&) {});
    EXPECT_EQ(ReadAll(destination.path() / "DCIM/100/FILE0002.AVI"), "FILE0002.AVI");
}

TEST_F(FileOperations, FailedCopiesAreCountedAndTheProgressStillAdvances)
{
    AddClip("DCIM/", "FILE0001.AVI", At(10, 0, 0));
    AddClip("", "FILE0002.AVI", At(10, 1, 0));
    // A file named DCIM blocks the folder of the first clip, so its copy fails with ENOTDIR before
    // any byte is written.
    destination.Write("DCIM", "a file where the folder should be");
    fs::create_directory(destination.path() / "FILE0002.AVI"); // a folder where the file should be
    // With a refusal, the clip whose name is already taken would be kept and its copy never tried.
    views.overwriteAnswer = true;
    library.Regroup();
    views.checkedGroups = {0};

    std::vector<CopyItem> items;
    int kept = 0;
    ASSERT_EQ(library.PlanCopy(destination.path().string(), items, kept), 1);
    CClipCopyJob job(items, kept);
    std::vector<std::pair<int, int>> seen; // files done, percent
    // Both files are 12 bytes long, so each is worth 50 percent. The failed first file still
    // counts in full, which gives {1, 50}; then come the bytes of the second with {1, 100} and its
    // end with {2, 100}.
    job.Run([&](const CopyProgress& p) { seen.emplace_back(p.filesDone, p.percent); });
    EXPECT_EQ(job.Outcome().Failed(), 2);
    EXPECT_EQ(job.Outcome().FirstReason(), std::strerror(ENOTDIR));
    EXPECT_EQ(job.Copied(), 0);
    // The second file's bytes were written before its rename failed.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 50}, {1, 100}, {2, 100}}));
    EXPECT_EQ(ReadAll(destination.path() / "DCIM"), "a file where the folder should be");
    EXPECT_TRUE(fs::is_directory(destination.path() / "FILE0002.AVI"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(destination.path()))
        ++entries;
    EXPECT_EQ(entries, 2u); // no temporary file left behind
}

// A cancel from another thread lands while the second file is half written: the first copy
// stays whole, the second leaves neither its name nor its temporary file, the third is not tried.
TEST_F(FileOperations, ACancelledCopyKeepsTheFinishedFilesAndRemovesTheHalfWrittenOne)
{
    // Large enough to be reported while it is still being written. All three files make 3145736
    // bytes, so after the first megabyte of this one the progress stands at 33 percent.
    const std::string big(3 << 20, 'x');
    temp.Write("a/ONE.AVI", "one");
    temp.Write("a/TWO.AVI", big);
    temp.Write("a/THREE.AVI", "three");
    const fs::path out = destination.path();
    const std::vector<CopyItem> items = {
        {(temp.path() / "a/ONE.AVI").string(), (out / "a/ONE.AVI").string()},
        {(temp.path() / "a/TWO.AVI").string(), (out / "a/TWO.AVI").string()},
        {(temp.path() / "a/THREE.AVI").string(), (out / "a/THREE.AVI").string()}};
    // The items are made by hand, without the library, and none is kept.
    CClipCopyJob job(items, 0);
    // Cancelling from the progress callback puts the stop at a known place instead of a random
    // moment. The test for more than 0 percent passes over the report after the first file, whose
    // 3 bytes round down to 0.
    job.Run([&](const CopyProgress& p) {
        // The first megabyte of the second file has been written.
        if (p.filesDone == 1 && p.percent > 0 && p.percent < 100)
            job.Cancel();
    });
    EXPECT_TRUE(job.Cancelled());
    EXPECT_EQ(job.Copied(), 1);
    // The interrupted file is no failure; Cancelled() is what tells that the copy is incomplete.
    EXPECT_EQ(job.Outcome().Failed(), 0);
    EXPECT_EQ(ReadAll(out / "a/ONE.AVI"), "one");
    // Lists the folder itself, so a temporary file of any name would be found.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(out / "a"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"ONE.AVI"});
}

// A clip reached through a symbolic link to a read-only file outside the card: delete and unlock
// act on the link itself and never change the file it names.
TEST_F(FileOperations, DeleteAndUnlockNeverChangeTheTargetOfALink)
{
    // A second temporary folder, so the target lies outside the card's root.
    const fixture::TempDir outside;
    struct Case {
        const char* operation;
        bool linkRemains;
        int failures; // unlock cannot clear a lock that belongs to another file
        int error;    // of the first failure; 0 for none
    };
    for (const Case& c : {Case{"delete", false, 0, 0},
                         Case{"unlock", true, 1, EPERM}}) {
        SCOPED_TRACE(c.operation);
        // Both rounds use the same library, so the entry of the round before has to go first.
        library.Clear();
        const std::string target = outside.Write(std::string(c.operation) + ".AVI", "elsewhere");
        chmod(target.c_str(), 0444);
        fs::create_symlink(target, temp.path() / "FILE0001.AVI");
        // Made by hand because AddClip would write a file of its own at this path, where the link
        // has to stand.
        ClipEntry entry = MakeEntry("FILE0001.AVI", At(10, 0, 0), 60000, ClipEntry::kReadOnlyLock);
        entry.rootFolder = temp.Root();
        library.AddClip(entry);
        library.Regroup();
        views.checkedGroups = {0};

        FileOutcome outcome;
        EXPECT_EQ(std::string(c.operation) == "delete" ? library.DeleteChecked(&outcome)
                                                       : library.UnlockChecked(&outcome),
                  1);
        EXPECT_EQ(outcome.Failed(), c.failures);
        EXPECT_EQ(outcome.FirstReason(), c.error ? std::strerror(c.error) : "");
        // symlink_status looks at the link itself, where status would follow it to the target.
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(temp.path() / "FILE0001.AVI")), c.linkRemains);
        EXPECT_EQ(ReadAll(target), "elsewhere");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));
        // Clears the name for the next round. It removes the link and not its target, and does
        // nothing when the delete has already taken the link.
        fs::remove(temp.path() / "FILE0001.AVI");
    }
}

// Delete and unlock run as a job on another thread between planning and taking back; stopped
// part way (the window closes), only the files the job handled leave or change the list.
TEST_F(FileOperations, AJobStoppedPartWayTakesBackOnlyTheFilesItHandled)
{
    // The four clips start a minute apart and form one group. It stays ticked as group 0 for both
    // runs below.
    for (int i = 1; i <= 4; ++i)
        AddClip("", "MOVG000" + std::to_string(i) + ".AVI", At(10, i, 0), ClipEntry::kNameLock);
    library.Regroup();
    views.checkedGroups = {0};
    // Plans, runs and takes back one job, and returns how many files it handled. The job asks to
    // be cancelled as soon as it reports the given number done, so the files after that are left
    // alone.
    const auto runStoppedAfter = [this](ClipFileAction action, int files) {
        std::vector<ClipFileTask> tasks;
        EXPECT_TRUE(library.PlanFileTasks(action, tasks));
        CClipFileJob job(action, std::move(tasks));
        std::thread worker([&] {
            job.Run([&](int done, int) {
                if (done == files)
                    job.Cancel();
            });
        });
        // The job must have ended before its results are read on this thread; TakeFileJob then
        // brings the library's list in line with them.
        worker.join();
        FileOutcome outcome;
        library.TakeFileJob(job, &outcome);
        return outcome.Files();
    };

    // A delete goes from the last file: the last two go.
    EXPECT_EQ(runStoppedAfter(ClipFileAction::Delete, 2), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"MOVG0001.AVI", "MOVG0002.AVI"}));
    EXPECT_FALSE(fs::exists(temp.path() / "MOVG0004.AVI"));
    EXPECT_FALSE(fs::exists(temp.path() / "MOVG0003.AVI"));
    EXPECT_TRUE(fs::exists(temp.path() / "MOVG0002.AVI"));
    // The two clips left still form one group, so the tick on group 0 also serves the unlock.
    ASSERT_EQ(library.Groups().size(), 1u);

    // An unlock goes from the first file: only that one is renamed.
    EXPECT_EQ(runStoppedAfter(ClipFileAction::Unlock, 1), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"MOV_0001.AVI", "MOVG0002.AVI"}));
    EXPECT_TRUE(fs::exists(temp.path() / "MOV_0001.AVI"));
    EXPECT_TRUE(fs::exists(temp.path() / "MOVG0002.AVI"));
    EXPECT_EQ(library.Clips()[0].flags, 0);
    EXPECT_EQ(library.Clips()[1].flags, ClipEntry::kNameLock);
    // One clip of the group is still locked, so the group keeps the flag.
    EXPECT_EQ(library.Groups()[0].lockFlags, ClipEntry::kNameLock);
}
