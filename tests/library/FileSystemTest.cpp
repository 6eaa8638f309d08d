/*
 * Runs the file-system helpers on real files and checks what is on disk afterwards, mostly in a
 * temporary folder made by the test itself. The tree tests share one path: Walk collects the
 * reports of EnumerateTree through the Record callback, Paths turns them into relative paths in
 * which a trailing slash marks a folder, and IndexOf turns the order of reports into positions.
 * Siblings may be reported in any order, so the tests compare positions or sort first. The other
 * tests set modes and contents, call a helper, and read both sides back, because a refused
 * operation must leave them unchanged.
 */
#include "library/FileSystem.h"

#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;
using fixture::ReadAll;

namespace {

// One report of the walk. The strings are copies, so they stay valid after the callback returns.
struct Seen {
    std::string root, subPath, name;
    int isFolder;
};

// Has the signature EnumerateTree calls. The user pointer must be the vector Walk passed in, as
// the cast is unchecked.
void Record(const std::string& root, const std::string& subPath, const std::string& name,
            int isFolder, const TreeEntryRecord&, void* user)
{
    static_cast<std::vector<Seen>*>(user)->push_back({root, subPath, name, isFolder});
}

std::vector<Seen> Walk(const std::string& root)
{
    std::vector<Seen> seen;
    // The list is complete when this returns. A MissingFolderError passes through to the caller
    // and the list is lost with it.
    EnumerateTree(root, Record, &seen);
    return seen;
}

// A subPath is relative to the root and brings its own trailing slash, so "DCIM/" and the folder
// "FRONT" give "DCIM/FRONT/". Directly below the root it is empty.
std::vector<std::string> Paths(const std::vector<Seen>& seen)
{
    std::vector<std::string> paths;
    for (const Seen& s : seen)
        paths.push_back(s.subPath + s.name + (s.isFolder ? "/" : ""));
    return paths;
}

// An absent path gives paths.size(), so a caller has to compare with the size before using the
// result as an index.
size_t IndexOf(const std::vector<std::string>& paths, const std::string& path)
{
    return static_cast<size_t>(std::find(paths.begin(), paths.end(), path) - paths.begin());
}

} // namespace

TEST(MakeDirectoryPath, CreatesMissingLevelsAndReportsTheLast)
{
    fixture::TempDir temp;
    const std::string path = (temp.path() / "a" / "b" / "c").string();
    EXPECT_TRUE(MakeDirectoryPath(path));
    EXPECT_TRUE(fs::is_directory(path));
    // The result says whether this call created the last level, not whether the folder exists, so
    // repeating the call gives false, with or without a trailing slash.
    EXPECT_FALSE(MakeDirectoryPath(path));
    EXPECT_FALSE(MakeDirectoryPath(path + "/"));
    EXPECT_TRUE(MakeDirectoryPath(path + "/d/"));
    EXPECT_FALSE(MakeDirectoryPath(""));
    // A regular file in the way: nothing can be created below it.
    temp.Write("file");
    EXPECT_FALSE(MakeDirectoryPath((temp.path() / "file" / "x").string()));
}

TEST(EnumerateTree, ReportsEachFolderBeforeItsContent)
{
    fixture::TempDir temp;
    temp.Write("FILE0001.AVI");
    temp.Write("DCIM/FILE0002.AVI");
    temp.Write("DCIM/FRONT/FILE0003.MOV");
    temp.Write("readme.txt");
    const std::vector<Seen> seen = Walk(temp.path().string());
    const std::vector<std::string> paths = Paths(seen);
    // Four files and the two folders DCIM and DCIM/FRONT; the root itself is not reported.
    ASSERT_EQ(paths.size(), 6u);
    for (const Seen& s : seen)
        EXPECT_EQ(s.root, temp.Root());
    const size_t dcim = IndexOf(paths, "DCIM/");
    const size_t front = IndexOf(paths, "DCIM/FRONT/");
    ASSERT_LT(dcim, paths.size());
    ASSERT_LT(front, paths.size());
    EXPECT_LT(dcim, IndexOf(paths, "DCIM/FILE0002.AVI"));
    // FRONT holds a single file, so that file has to be the very next entry.
    EXPECT_EQ(IndexOf(paths, "DCIM/FRONT/FILE0003.MOV"), front + 1);
    // The folder's whole content follows the folder entry without interruption.
    const size_t end = std::max(IndexOf(paths, "DCIM/FILE0002.AVI"), front + 1);
    for (size_t i = dcim + 1; i <= end; ++i)
        EXPECT_EQ(paths[i].rfind("DCIM/", 0), 0u) << paths[i];
    // The same walk with a trailing separator on the root.
    EXPECT_EQ(Paths(Walk(temp.Root())), paths);
}

TEST(EnumerateTree, SkipsHiddenEntriesAndFollowsNoFolderLinks)
{
    fixture::TempDir temp;
    temp.Write(".hidden/FILE0001.AVI");
    temp.Write(".FILE0002.AVI");
    temp.Write("DCIM/FILE0003.AVI");
    // A walk that entered this link would come back to the same file under "loop/", and through
    // the next link it would list the whole machine.
    fs::create_directory_symlink(temp.path() / "DCIM", temp.path() / "loop");
    fs::create_directory_symlink("/", temp.path() / "everything");
    fs::create_symlink(temp.path() / "DCIM/FILE0003.AVI", temp.path() / "FILE0004.AVI");
    fs::create_symlink(temp.path() / "gone", temp.path() / "dangling");
    const std::vector<std::string> paths = Paths(Walk(temp.path().string()));
    std::vector<std::string> sorted = paths;
    // Sorting makes the comparison independent of the order in which the folder is read.
    std::sort(sorted.begin(), sorted.end());
    // Links to folders are reported as folders, other links as files; none is entered.
    EXPECT_EQ(sorted, (std::vector<std::string>{"DCIM/", "DCIM/FILE0003.AVI", "FILE0004.AVI",
                                                "dangling", "everything/", "loop/"}));
}

TEST(EnumerateTree, EntersFortyLevelsBelowTheRoot)
{
    fixture::TempDir temp;
    std::string relative;
    // Two levels more than the walk enters, so that a folder and a file remain below the cut.
    for (int level = 1; level <= 42; ++level)
        relative += "d/";
    temp.Write(relative + "deep.txt");
    const std::vector<Seen> seen = Walk(temp.path().string());
    // Folders at levels 1..41 are reported; level 41 is not entered.
    ASSERT_EQ(seen.size(), 41u);
    // The folder at level 41 lies inside 40 others, so its subPath is "d/" repeated 40 times.
    EXPECT_EQ(std::count(seen.back().subPath.begin(), seen.back().subPath.end(), '/'), 40);
}

TEST(EnumerateTree, MissingRootRaisesCodeElevenAndOtherRootsDoNot)
{
    fixture::TempDir temp;
    try {
        Walk((temp.path() / "missing").string());
        FAIL() << "no exception";
    } catch (const MissingFolderError& e) {
        EXPECT_EQ(e.code(), 11);
    }
    // An empty root counts as missing, while a root that is a regular file exists and just has no
    // content.
    EXPECT_THROW(Walk(""), MissingFolderError);
    EXPECT_TRUE(Walk(temp.Write("plain.txt")).empty());
}

TEST(EnumerateTree, StaysOnTheRootsFileSystem)
{
    // /dev holds mount points of other file systems (pts, shm, mqueue) on most systems: they
    // are reported as folders and never listed.
    struct stat dev {};
    ASSERT_EQ(stat("/dev", &dev), 0);
    std::vector<std::string> mounts;
    for (const char* name : {"pts", "shm", "mqueue", "hugepages"}) {
        struct stat sub {};
        // A device number different from that of /dev marks a mount point. Names that do not exist
        // here fail the stat and are left out.
        if (stat((std::string("/dev/") + name).c_str(), &sub) == 0 && sub.st_dev != dev.st_dev)
            mounts.push_back(std::string(name) + "/");
    }
    // Without a mount point the loops below would check nothing, so the test is skipped instead of
    // passing.
    if (mounts.empty())
        GTEST_SKIP() << "no mount point below /dev here";
    const std::vector<std::string> paths = Paths(Walk("/dev"));
    for (const std::string& mount : mounts) {
        EXPECT_LT(IndexOf(paths, mount), paths.size()) << mount;
        // Only entries below the mount are wrong: "shm/" itself is allowed, "shm/x" is not. The
        // slash at the end of mount keeps a longer name such as "shmem/" from matching.
        for (const std::string& path : paths)
            EXPECT_NE(path.rfind(mount, 0) == 0 && path != mount, true) << path;
    }
}

TEST(FileAttributes, ClearingReadOnlyNeverFollowsALink)
{
    fixture::TempDir temp;
    const std::string target = temp.Write("elsewhere/FILE0001.AVI");
    chmod(target.c_str(), 0444);
    const fs::path link = temp.path() / "FILE0001.AVI";
    fs::create_symlink(target, link);
    // A plain chmod on the link would change the file it points to. Both calls have to refuse, and
    // the target keeps 0444.
    EXPECT_FALSE(ClearReadOnly(link.string()));
    EXPECT_FALSE(SetMode(link.string(), 0644));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));
    // The same call works on the file itself, so the refusals above come from the link.
    EXPECT_TRUE(SetMode(target, 0640));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
}

TEST(FileAttributes, ReadOnlyIsTheAbsenceOfEveryWriteBit)
{
    fixture::TempDir temp;
    const std::string file = temp.Write("FILE0001.AVI");
    chmod(file.c_str(), 0444);
    EXPECT_TRUE(IsReadOnlyPath(file));
    EXPECT_TRUE(ClearReadOnly(file));
    EXPECT_FALSE(IsReadOnlyPath(file));
    chmod(file.c_str(), 0464); // group may write: not read-only
    EXPECT_FALSE(IsReadOnlyPath(file));
    // A missing file is not read-only, and clearing the attribute on it fails.
    EXPECT_FALSE(IsReadOnlyPath(file + ".missing"));
    EXPECT_FALSE(ClearReadOnly(file + ".missing"));
}

TEST(RenameNoReplace, NeverReplacesAnExistingFile)
{
    fixture::TempDir temp;
    const std::string from = temp.Write("MOVG0001.AVI", "clip");
    const std::string taken = temp.Write("MOV_0001.AVI", "other");
    // A plain rename would replace the taken name silently. The two contents differ so that the
    // reads below show which file survived.
    EXPECT_FALSE(RenameNoReplace(from, taken));
    EXPECT_EQ(ReadAll(taken), "other");
    EXPECT_EQ(ReadAll(from), "clip");
    const std::string free = (temp.path() / "MOV_0002.AVI").string();
    EXPECT_TRUE(RenameNoReplace(from, free));
    EXPECT_EQ(ReadAll(free), "clip");
    EXPECT_FALSE(fs::exists(from));
}

TEST(CopyFileSafely, ReplacesTheTargetOnlyWhenTheCopyIsComplete)
{
    fixture::TempDir temp;
    const std::string source = temp.Write("src/FILE0001.AVI", std::string(3 << 20, 'a'));
    // The copy takes over the source's mode and modification time, so the target ends up read-only
    // although it has just been written.
    chmod(source.c_str(), 0444);
    const std::string target = temp.Write("dst/FILE0001.AVI", "old");
    ASSERT_TRUE(CopyFileSafely(source, target));
    EXPECT_EQ(ReadAll(target), ReadAll(source));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(fs::last_write_time(target), fs::last_write_time(source));

    // Failures root cannot bypass: a folder stands where the target should be, the source is a
    // folder, the target's folder is a regular file. Nothing is left behind.
    fs::create_directories(temp.path() / "dst" / "FILE0002.AVI");
    EXPECT_FALSE(CopyFileSafely(source, (temp.path() / "dst" / "FILE0002.AVI").string()));
    EXPECT_FALSE(CopyFileSafely((temp.path() / "src").string(), (temp.path() / "dst" / "x").string()));
    EXPECT_FALSE(CopyFileSafely(source, target + "/x"));
    // Two entries are expected, the copied FILE0001.AVI and the folder FILE0002.AVI. A third would
    // be a partial copy left by one of the failed calls.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.path() / "dst"))
        ++entries;
    EXPECT_EQ(entries, 2u);
    EXPECT_EQ(ReadAll(target), ReadAll(source));
}

TEST(CopyFileSafely, CopiesNamesUpToTheFileSystemsLimit)
{
    fixture::TempDir temp;
    const std::string source = temp.Write("src/FILE0001.AVI", "clip");
    for (const size_t length : {248u, 250u, 255u}) {
        // Eight characters in front and four behind leave length - 12 for the filling: 243 times x
        // for 255, the usual limit of a name in bytes. A temporary name formed by appending to
        // such a target name would be too long to create.
        const std::string name = "FILE0001" + std::string(length - 12, 'x') + ".AVI";
        ASSERT_EQ(name.size(), length);
        const std::string target = (temp.path() / "dst" / name).string();
        fs::create_directories(temp.path() / "dst");
        // An old target is put in place so that replacing is tested at these lengths as well.
        temp.Write("dst/" + name, "old");
        EXPECT_TRUE(CopyFileSafely(source, target)) << length;
        EXPECT_EQ(ReadAll(target), "clip") << length;
    }
}
