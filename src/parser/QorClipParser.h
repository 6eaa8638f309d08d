#pragma once

#include "parser/ByteReader.h"
#include "parser/ClipWalk.h"
#include "parser/QorVideoParser.h"

// The frame both clip parsers share: open the file, report its status, walk it, decide
// success and copy the record. The container walk is the subclass's.
class CQorClipParser : public CQorVideoParser {
public:
    void SetClipInfo(ClipInfo* info) override { info_ = info; }
    void SetFileStatus(FileStatus* status) override { status_ = status; }
    void SetStop(const std::atomic<bool>* stop) override { stop_ = stop; }
    // 0 on success (the clip info target, when set, is filled), -1 when the path cannot be
    // opened, is not a regular file, or does not hold a usable clip.
    int Parse(std::filesystem::path path) override;
    // The same walk over bytes from any source (tests, fuzzing); the file status is not touched.
    int ParseSource(ByteSource& source);
    ClipReadFailure Failure() const override { return failure_; }

protected:
    // Walks the whole source, filling walk. False when the container is not the parser's;
    // a read that cannot be completed throws ShortReadError.
    virtual bool Walk(ByteReader& r, ClipWalk& walk) = 0;

private:
    ClipInfo* info_ = nullptr;
    FileStatus* status_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    ClipReadFailure failure_;
};

// The status of an open clip file; read-only when no write permission bit is set.
FileStatus MakeFileStatus(const std::filesystem::path& path, const struct stat& st);
