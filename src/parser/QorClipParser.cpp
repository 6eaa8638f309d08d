#include "parser/QorClipParser.h"

#include <system_error>

int CQorClipParser::Parse(std::filesystem::path path)
{
    const std::unique_ptr<FileSource> file = FileSource::Open(path);
    if (!file)
        return -1;
    if (status_)
        *status_ = MakeFileStatus(path, file->Status());
    return ParseSource(*file);
}

int CQorClipParser::ParseSource(ByteSource& source)
{
    ClipWalk walk;
    try {
        ByteReader reader(source);
        if (!Walk(reader, walk))
            return -1;
    } catch (const ShortReadError&) {
        return -1;
    }
    ClipInfo& found = walk.info;
    found.fileSize = source.Size();
    found.startTime = walk.start.startTime();
    found.duration = found.durationMs / 1000;
    if (found.width == 0 || found.height == 0 || found.durationMs == 0 || walk.cutOff)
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
    status.path = (error ? path : absolute).string();
    return status;
}
