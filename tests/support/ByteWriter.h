#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

// Appends values byte by byte in the byte order its name says. Test fixtures use it to write
// container fields and telemetry records; it shares no code with the parsers on purpose.
//   Bytes avih = ByteWriter().u32le(33333).zeros(12).u32le(1800).zeros(36).take();
class ByteWriter {
public:
    ByteWriter& u8(uint8_t v);
    ByteWriter& u16le(uint16_t v);
    ByteWriter& u16be(uint16_t v);
    ByteWriter& u32le(uint32_t v);
    ByteWriter& u32be(uint32_t v);
    ByteWriter& i32le(int32_t v) { return u32le(static_cast<uint32_t>(v)); }
    ByteWriter& f64le(double v);
    ByteWriter& text(std::string_view s); // the characters, no terminating NUL
    ByteWriter& zeros(size_t count);
    ByteWriter& append(const Bytes& b);

    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

// The bytes of a text, without a terminating NUL.
Bytes TextBytes(std::string_view s);

} // namespace fixture
