#pragma once

#include "parser/ClipInfo.h"
#include "parser/ClipReadFailure.h"

#include <atomic>
#include <filesystem>

// A clip parser: walks one clip file and fills a ClipInfo. Create one per clip, set the targets,
// call Parse once. Parse returns 0 on success and -1 on failure, and never shows a message.
// The base class does nothing; CQorAviParser and CQor3gpParser do the work.
class CQorVideoParser {
public:
    virtual ~CQorVideoParser() = default;
    virtual void SetClipInfo(ClipInfo*) {}
    virtual int Parse(std::filesystem::path) { return 0; }
    virtual void SetFileStatus(FileStatus*) {}
    // stop, when set from any thread during Parse, ends it soon with kCancelled.
    virtual void SetStop(const std::atomic<bool>*) {}
    // Why the last Parse failed; kNone after a success.
    virtual ClipReadFailure Failure() const { return {}; }
};
