/*
 * Appends values to one growing byte vector. The wider writers split a value by shifts into
 * narrower writes that end in u8, so the host's byte order never matters, and each returns the
 * same object for chaining.
 */
#include "support/ByteWriter.h"

#include <bit>

namespace fixture {

ByteWriter& ByteWriter::u8(uint8_t v)
{
    bytes_.push_back(v);
    return *this;
}

ByteWriter& ByteWriter::u16le(uint16_t v)
{
    return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8));
}

ByteWriter& ByteWriter::u16be(uint16_t v)
{
    return u8(static_cast<uint8_t>(v >> 8)).u8(static_cast<uint8_t>(v));
}

ByteWriter& ByteWriter::u32le(uint32_t v)
{
    return u16le(static_cast<uint16_t>(v)).u16le(static_cast<uint16_t>(v >> 16));
}

ByteWriter& ByteWriter::u32be(uint32_t v)
{
    return u16be(static_cast<uint16_t>(v >> 16)).u16be(static_cast<uint16_t>(v));
}

ByteWriter& ByteWriter::f64le(double v)
{
    // For 1.0 the bits are 0x3FF0000000000000: the low half goes out first, giving six zero bytes,
    // then F0 3F.
    const auto bits = std::bit_cast<uint64_t>(v);
    return u32le(static_cast<uint32_t>(bits)).u32le(static_cast<uint32_t>(bits >> 32));
}

ByteWriter& ByteWriter::text(std::string_view s)
{
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
}

ByteWriter& ByteWriter::zeros(size_t count)
{
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

ByteWriter& ByteWriter::append(const Bytes& b)
{
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
}

Bytes TextBytes(std::string_view s)
{
    return Bytes(s.begin(), s.end());
}

} // namespace fixture
