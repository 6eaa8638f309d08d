#pragma once

#include "parser/ByteReader.h"

#include <atomic>

// A read given up because the reader's owner asked the parse to stop.
class ReadCancelled : public std::runtime_error {
public:
    ReadCancelled() : std::runtime_error("read cancelled") {}
};

// Passes reads through to another source until stop is set (from any thread); then every read
// throws ReadCancelled. A walk of a long file (a damaged one is read 4 bytes at a time) thus
// ends within one read of being asked, not at the end of the file.
class CancellableSource final : public ByteSource {
public:
    CancellableSource(ByteSource& source, const std::atomic<bool>& stop)
        : source_(source), stop_(stop)
    {
    }
    uint64_t Size() const override { return source_.Size(); }
    size_t ReadAt(uint64_t offset, uint8_t* dst, size_t n) override
    {
        if (stop_.load(std::memory_order_relaxed))
            throw ReadCancelled();
        return source_.ReadAt(offset, dst, n);
    }

private:
    ByteSource& source_;
    const std::atomic<bool>& stop_;
};
