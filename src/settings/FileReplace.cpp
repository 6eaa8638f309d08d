#include "settings/FileReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The file a chain of symbolic links ends at (the path itself when it is no link); nothing for
// a loop of links.
std::optional<fs::path> FollowLinks(fs::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec))
            return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates a new file next to `target` for its replacement and returns its descriptor; `name`
// receives its path. `mode` goes through the umask as for any new file.
int CreateTemporary(const fs::path& folder, const fs::path& target, mode_t mode, std::string& name)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        // Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) inside the string
        // operator+ that puts a literal in front of a temporary.
        std::string temporary = ".";
        temporary.append(target.filename().string()).append(".tmp-");
        temporary.append(std::to_string(::getpid())).append("-").append(std::to_string(attempt));
        name = (folder / temporary).string();
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        const int fd = ::open(name.c_str(), flags, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string contents;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return contents;
        contents.append(buffer, static_cast<size_t>(n));
    }
}

bool ReplaceFileContents(const std::string& path, std::string_view contents)
{
    const std::optional<fs::path> target = FollowLinks(path);
    if (!target)
        return false;

    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0 ||
                   ::access(target->c_str(), W_OK) != 0))
        return false;

    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
    std::string temporary;
    FileDescriptor fd(CreateTemporary(folder, *target, exists ? 0600 : 0666, temporary));
    if (fd.get() < 0)
        return false;

    bool ok = WriteAll(fd.get(), contents);
    if (ok && exists) {
        ok = ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
        // Keeps the owner when root writes someone else's file; ordinary users cannot and need
        // not change it.
        if (ok && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()))
            (void)!::fchown(fd.get(), existing.st_uid, existing.st_gid);
    }
    ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}
