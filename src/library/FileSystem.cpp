/*
 * Walks folder trees, makes folders, and renames, copies and changes the mode of files through
 * Linux system calls. EnumerateTree prepares a walk and WalkFolder descends, handing each visible
 * entry to a callback before entering it; a folder that refuses is reported and the walk goes on.
 * A copy grows in a temporary file beside the target and takes its name at the end. The rename,
 * copy and mode functions return false on failure and leave the reason in errno.
 */
#include "library/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace {

// The root is depth 0; folders found at depth 40 are reported but not entered.
constexpr int kMaxDepth = 40;

// Shared by all levels of one walk. root ends in a slash, and subPath is empty or ends in one, so
// joining them gives a folder's path.
struct Walk {
    std::string root;
    TreeCallback callback;
    void* user;
    dev_t device;
    bool fat;
    TreeProblemCallback problem;

    void Problem(const std::string& subPath, int error) const
    {
        if (problem)
            problem(ReadProblem{root + subPath, error}, user);
    }
};

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The FAT driver (and newer exFAT drivers) answer the hidden and system attributes; other file
// systems have none.
bool HasFatHiddenAttribute(int dirFd, const char* name)
{
    // O_NONBLOCK keeps a named pipe from stalling the walk. A file that cannot be opened counts as
    // not hidden.
    const int fd = openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    uint32_t attributes = 0;
    const bool known = ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0;
    close(fd);
    return known && (attributes & (ATTR_HIDDEN | ATTR_SYS)) != 0;
}

bool IsHidden(const Walk& walk, int dirFd, const char* name)
{
    // The dot test also drops "." and "..", without which the walk would enter itself again.
    return name[0] == '.' || (walk.fat && HasFatHiddenAttribute(dirFd, name));
}

// A symbolic link to a folder is reported as a folder, but never entered.
bool IsLinkToFolder(int dirFd, const char* name, const struct stat& status)
{
    struct stat target {};
    return S_ISLNK(status.st_mode) && fstatat(dirFd, name, &target, 0) == 0 &&
           S_ISDIR(target.st_mode);
}

void WalkFolder(const Walk& walk, int dirFd, const std::string& subPath, int depth)
{
    // On success the stream owns dirFd and closedir closes it; only the failure branch closes it
    // by hand.
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(dirFd));
    if (!dir) {
        walk.Problem(subPath, errno);
        close(dirFd);
        return;
    }
    int entryError = 0; // the first entry that could not be examined
    for (;;) {
        // readdir returns null both at the end and on an error; only a cleared errno tells them
        // apart.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry) {
            entryError = entryError != 0 ? entryError : errno;
            break;
        }
        const char* name = entry->d_name;
        struct stat status {};
        if (IsHidden(walk, dirFd, name))
            continue;
        if (fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry deleted since the listing is no problem.
            if (errno != ENOENT && entryError == 0)
                entryError = errno;
            continue;
        }
        const TreeEntryRecord record{name, status.st_mode, static_cast<uint64_t>(status.st_size),
                                     static_cast<int64_t>(status.st_mtim.tv_sec),
                                     IsReadOnlyMode(status.st_mode)};
        const bool folder = S_ISDIR(status.st_mode);
        walk.callback(walk.root, subPath, name, folder || IsLinkToFolder(dirFd, name, status) ? 1 : 0,
                      record, walk.user);
        // Entries on another device, such as a mount point, are reported but not entered. Links
        // stop here too, as folder is false for them.
        if (!folder || depth >= kMaxDepth || status.st_dev != walk.device)
            continue;
        std::string childPath = subPath;
        childPath.append(name).append("/");
        // O_NOFOLLOW also refuses a folder that was replaced by a link since it was examined.
        const int child = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0)
            WalkFolder(walk, child, childPath, depth + 1);
        else
            walk.Problem(childPath, errno);
    }
    // One report per folder, however many of its entries failed.
    if (entryError != 0)
        walk.Problem(subPath, entryError);
}

} // namespace

bool MakeDirectoryPath(const std::string& path)
{
    if (path.empty())
        return false;
    std::string full = path;
    if (full.back() != '/')
        full += '/';
    bool created = false;
    // For "/a/b" this tries "/a", then "/a/b". Only the last mkdir decides the result, so existing
    // parents do no harm, but a folder that already exists gives false.
    for (size_t at = full.find('/'); at != std::string::npos; at = full.find('/', at + 1))
        created = !full.substr(0, at).empty() && mkdir(full.substr(0, at).c_str(), 0777) == 0;
    return created;
}

void EnumerateTree(const std::string& root, TreeCallback callback, void* user,
                   TreeProblemCallback problem)
{
    struct stat status {};
    // A missing root throws, whereas a root that exists but cannot be opened is reported as a
    // problem.
    if (root.empty() || stat(root.c_str(), &status) != 0)
        throw MissingFolderError(root);
    Walk walk{root, callback, user, status.st_dev, false, problem};
    if (walk.root.back() != '/')
        walk.root += '/';
    const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        walk.Problem("", errno);
        return;
    }
    struct statfs fs {};
    // exFAT drivers that do not answer the attribute query leave only the dot names hidden.
    walk.fat = fstatfs(fd, &fs) == 0 &&
               (fs.f_type == MSDOS_SUPER_MAGIC || fs.f_type == EXFAT_SUPER_MAGIC);
    // Hands over fd, which WalkFolder closes.
    WalkFolder(walk, fd, "", 0);
}

bool IsReadOnlyMode(uint32_t mode)
{
    // One write bit for anybody is enough to make it writable: 0444 is read-only, 0464 is not.
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnlyPath(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && IsReadOnlyMode(status.st_mode);
}

bool ClearReadOnly(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return false;
    if (S_ISLNK(status.st_mode)) {
        errno = EPERM;
        return false;
    }
    // The mask removes the file type and keeps the permissions: 0444 becomes 0644.
    return SetMode(path, (status.st_mode & 07777) | S_IWUSR);
}

bool SetMode(const std::string& path, uint32_t mode)
{
    // Never through a symbolic link: the file it names may lie anywhere.
    return fchmodat(AT_FDCWD, path.c_str(), static_cast<mode_t>(mode), AT_SYMLINK_NOFOLLOW) == 0;
}

bool RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the flag is unsupported; any other, such as an existing target,
    // is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse to replace: a hard link fails on an existing name.
    if (link(from.c_str(), to.c_str()) == 0) {
        if (unlink(from.c_str()) == 0)
            return true;
        const int reason = errno;
        // Takes the new name back so the file is not left under both, with errno kept from the
        // first unlink.
        unlink(to.c_str());
        errno = reason;
        return false;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    // Neither (FAT): test first, accepting the small window between test and rename.
    struct stat status {};
    if (lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    // Only ENOENT shows that the name is free; any other lstat error leaves the file where it is.
    return errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
}

namespace {

bool CopyContent(int in, int out, const CopyChunkCheck& chunk)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // write may accept only part of the buffer, so the rest is offered again.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            done += put;
        }
        // Called after the chunk is written, with its byte count; a false answer ends the copy as
        // ECANCELED.
        if (chunk && !chunk(static_cast<uint64_t>(got))) {
            errno = ECANCELED;
            return false;
        }
    }
}

// A short hidden name in the target's folder, so that it fits wherever the target's name fits.
std::string TemporaryTemplate(const std::string& target)
{
    // The same folder means the same file system, which the final rename needs. "/a/b.avi" gives a
    // name in "/a/"; a target without a slash gives one in the working folder.
    const size_t slash = target.rfind('/');
    std::string temporary = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    temporary.append(".velmor-copy-XXXXXX");
    return temporary;
}

} // namespace

bool CopyFileSafely(const std::string& source, const std::string& target,
                    const CopyChunkCheck& chunk)
{
    const int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return false;
    struct stat status {};
    if (fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = S_ISREG(status.st_mode) ? errno : EINVAL;
        close(in);
        errno = reason;
        return false;
    }
    std::string temporary = TemporaryTemplate(target);
    // Fills in the X characters in place, so temporary then holds the real name for rename and
    // unlink.
    const int out = mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        close(in);
        return false;
    }
    const timespec times[2] = {status.st_atim, status.st_mtim};
    bool ok = CopyContent(in, out, chunk);
    ok = ok && fchmod(out, status.st_mode & 07777) == 0;
    // Set after the content, because writing would change the modification time again.
    ok = ok && futimens(out, times) == 0;
    // On disk before it takes the target's name: a power cut after the rename must not leave an
    // empty file where the old copy was.
    ok = ok && fsync(out) == 0;
    // close stands first so that it runs even after a failure, and its own error also fails the
    // copy.
    ok = close(out) == 0 && ok;
    close(in);
    // Replaces an existing target in one step; until then the old file is untouched.
    if (ok && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    const int reason = errno;
    unlink(temporary.c_str());
    errno = reason;
    return false;
}
