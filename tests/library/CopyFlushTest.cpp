// A copy must be on disk before it takes the target's name. This test program replaces the C
// library's fsync with one that records which file was flushed, under which name, and then
// flushes it for real.
#include "library/FileSystem.h"

#include "support/TempDir.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Flush {
    ino_t inode;
    std::string name; // the file's path at the time of the flush
};

std::vector<Flush>& Flushes()
{
    static std::vector<Flush> flushes;
    return flushes;
}

} // namespace

extern "C" int fsync(int fd)
{
    struct stat status {};
    char name[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (fstat(fd, &status) == 0 && readlink(link.c_str(), name, sizeof name - 1) >= 0)
        Flushes().push_back({status.st_ino, name});
    return static_cast<int>(syscall(SYS_fsync, fd));
}

TEST(CopyFileSafely, FlushesTheCopyBeforeItTakesTheTargetsName)
{
    fixture::TempDir temp;
    const std::string source = temp.Write("src/FILE0001.AVI", std::string(100000, 'c'));
    const std::string target = temp.Write("dst/FILE0001.AVI", "old");
    Flushes().clear();
    ASSERT_TRUE(CopyFileSafely(source, target));
    struct stat copy {};
    ASSERT_EQ(stat(target.c_str(), &copy), 0);
    const auto flushed = std::find_if(Flushes().begin(), Flushes().end(),
                                      [&](const Flush& f) { return f.inode == copy.st_ino; });
    ASSERT_NE(flushed, Flushes().end()) << "the copy was never flushed";
    EXPECT_NE(flushed->name, target) << "flushed only after the rename";
    EXPECT_EQ(std::filesystem::path(flushed->name).parent_path(), temp.path() / "dst");
}
