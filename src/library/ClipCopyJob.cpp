/*
 * Runs a planned list of copies one after another and turns the bytes written into progress. All
 * sizes are read before the first copy, so the percentage has a fixed total, and each finished
 * file moves the count to its planned size. The cancel flag is checked between files and in the
 * callback for each chunk.
 */
#include "library/ClipCopyJob.h"

#include "library/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

CClipCopyJob::CClipCopyJob(std::vector<CopyItem> items, int kept)
    : items_(std::move(items)), kept_(kept)
{
}

bool CClipCopyJob::CopyOne(const CopyItem& item, const std::function<bool(uint64_t)>& chunk)
{
    const std::filesystem::path folder = std::filesystem::path(item.target).parent_path();
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        MakeDirectoryPath(folder.string());
    return CopyFileSafely(item.source, item.target, chunk);
}

void CClipCopyJob::Run(const std::function<void(const CopyProgress&)>& progress)
{
    std::vector<uint64_t> sizes;
    uint64_t total = 0;
    for (const CopyItem& item : items_) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(item.source, error);
        // An unreadable size counts as 0 here; the copy is still tried and reports its own error.
        sizes.push_back(error ? 0 : size);
        total += sizes.back();
    }
    for (int k = 0; k < kept_; ++k)
        outcome_.Succeed();
    CopyProgress shown{0, static_cast<int>(items_.size()), 0};
    progress(shown);
    uint64_t written = 0;
    const auto report = [&](int filesDone) {
        // With 150 of 400 bytes written this is 37. When the total is 0, finished files are
        // counted instead: 1 of 4 is 25.
        const int percent = total == 0 ? filesDone * 100 / std::max(shown.files, 1)
                                       : static_cast<int>(written * 100 / total);
        if (percent == shown.percent && filesDone == shown.filesDone)
            return;
        shown.percent = std::min(percent, 100);
        shown.filesDone = filesDone;
        progress(shown);
    };
    for (size_t i = 0; i < items_.size() && !cancelled_; ++i) {
        const uint64_t before = written;
        const bool copied = CopyOne(items_[i], [&](uint64_t bytes) {
            written += bytes;
            report(static_cast<int>(i));
            return !cancelled_.load();
        });
        // A file stopped by the cancel is neither success nor failure; any other error is recorded
        // below.
        if (!copied && errno == ECANCELED && cancelled_)
            break;
        // A file that grew or shrank during the copy counts with the size it had at the start.
        written = before + sizes[i];
        if (copied) {
            outcome_.Succeed();
            ++copied_;
        } else {
            outcome_.Fail(errno);
        }
        report(static_cast<int>(i + 1));
    }
}
