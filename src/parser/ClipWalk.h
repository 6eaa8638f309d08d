#pragma once

#include "parser/ByteReader.h"
#include "parser/ClipInfo.h"
#include "parser/StartTimeRule.h"

#include <array>
#include <cstdint>

// The state of one walk over a clip: the working copies of the clip record, the start-time
// rule and the container's cut-off verdict.
struct ClipWalk {
    ClipInfo info;
    StartTimeRule start;
    bool cutOff = false; // the movie data claims more bytes than the file holds

    // "gps0" with the reader at its data: records the block and runs the start-time rule over
    // its records until a start time is found. Leaves the reader after the last whole record.
    void TakeGpsBlock(ByteReader& r, uint32_t size);
    // "IDIT" with the reader at its data: runs the start-time rule on its text. The reader is
    // left anywhere; the caller moves it past the element.
    void TakeDateText(ByteReader& r, uint32_t size);
};

// Reads min(size, N) bytes of an element's data; the bytes the element does not have are 0.
template <size_t N>
std::array<uint8_t, N> ReadPrefix(ByteReader& r, uint32_t size)
{
    std::array<uint8_t, N> bytes{};
    r.read(bytes.data(), size < N ? size : N);
    return bytes;
}

// The fields of a prefix read with ReadPrefix, read through the same bounds-checked reader.
// Holds its own copy of the bytes:
//   PrefixFields header(ReadPrefix<56>(r, size)); header.at(16).u32le();
template <size_t N>
class PrefixFields {
public:
    explicit PrefixFields(const std::array<uint8_t, N>& bytes) : bytes_(bytes) {}
    PrefixFields(const PrefixFields&) = delete;
    PrefixFields& operator=(const PrefixFields&) = delete;

    ByteReader& at(uint64_t offset)
    {
        reader_.seek(offset);
        return reader_;
    }

private:
    std::array<uint8_t, N> bytes_;
    MemorySource source_{bytes_};
    ByteReader reader_{source_};
};
