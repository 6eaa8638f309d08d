/*
 * Turns a path into an open file, runs the subclass's Walk over its bytes and reduces the outcome
 * to 0 or -1 plus a failure reason. Parse reports the file status before the walk, so that target
 * is filled even when the clip then proves unusable. ParseSource clears the last failure,
 * translates what Walk returns or throws, and copies the record only as its last step, so a failed
 * parse leaves the clip info target as it was.
 */
#include "parser/QorClipParser.h"

#include "parser/CancellableSource.h"

#include <cerrno>
#include <system_error>

namespace {

// Why a path could not be opened as a regular file; error is the open's errno (0 when the open
// succeeded and the file turned out not to be regular).
ClipReadFailure OpenFailure(const std::filesystem::path& path, int error)
{
    // stat follows symbolic links, so a link to a folder is reported as a folder.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return {ClipReadFailure::kSystem, error != 0 ? error : errno};
    if (S_ISDIR(status.st_mode))
        return {ClipReadFailure::kFolder};
    if (!S_ISREG(status.st_mode))
        return {ClipReadFailure::kNotRegular};
    return {ClipReadFailure::kSystem, error != 0 ? error : EIO};
}

// The smallest start of a container both parsers read: a code and a size.
constexpr uint64_t kContainerHeader = 8;

} // namespace

int CQorClipParser::Parse(std::filesystem::path path)
{
    // Cleared first, so that a value left by an earlier call is not reported as this open's error.
    errno = 0;
    const std::unique_ptr<FileSource> file = FileSource::Open(path);
    if (!file) {
        failure_ = OpenFailure(path, errno);
        return -1;
    }
    if (status_)
        *status_ = MakeFileStatus(path, file->Status());
    if (!stop_)
        return ParseSource(*file);
    CancellableSource stoppable(*file, *stop_);
    return ParseSource(stoppable);
}

int CQorClipParser::ParseSource(ByteSource& source)
{
    failure_ = {};
    ClipWalk walk;
    try {
        ByteReader reader(source);
        if (!Walk(reader, walk))
            failure_ = {ClipReadFailure::kNotClip};
    } catch (const ShortReadError& e) {
        // A system error wins whatever the offset. Otherwise a short read at offset 4 means no
        // container at all, while one at offset 8 or later means a clip that ends early.
        if (e.error() != 0)
            failure_ = {ClipReadFailure::kSystem, e.error()};
        else if (e.offset() < kContainerHeader)
            failure_ = {ClipReadFailure::kNotClip};
        else
            failure_ = {ClipReadFailure::kCutOff, 0, source.Size()};
    } catch (const ReadCancelled&) {
        failure_ = {ClipReadFailure::kCancelled};
    }
    if (failure_.Failed())
        return -1;
    ClipInfo& found = walk.info;
    found.fileSize = source.Size();
    found.startTime = walk.start.startTime();
    // Whole seconds, rounded down: 59,999 ms gives 59. A 400 ms clip gets 0 here and still passes,
    // as the test below looks at durationMs.
    found.duration = found.durationMs / 1000;
    if (walk.cutOff)
        failure_ = {ClipReadFailure::kCutOff, 0, source.Size()};
    else if (found.width == 0 || found.height == 0 || found.durationMs == 0)
        failure_ = {ClipReadFailure::kNoPictureOrLength};
    if (failure_.Failed())
        return -1;
    if (info_)
        *info_ = found;
    return 0;
}

FileStatus MakeFileStatus(const std::filesystem::path& path, const struct stat& st)
{
    FileStatus status;
    status.creationTime = st.st_ctim.tv_sec;
    status.lastWriteTime = st.st_mtim.tv_sec;
    status.lastAccessTime = st.st_atim.tv_sec;
    status.size = static_cast<uint64_t>(st.st_size);
    status.attributes = (st.st_mode & 0222) == 0 ? FileStatus::kReadOnly : 0;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The error_code overload does not throw; on failure the path is reported as it was given.
    status.path = (error ? path : absolute).string();
    return status;
}
