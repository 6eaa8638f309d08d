#pragma once

#include "support/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fixture {

// A RIFF chunk or list, written with correct sizes unless a damage knob says otherwise.
//   Chunk("RIFF", "AVI ", {Chunk("LIST", "hdrl", {Chunk("avih", avih)}), Chunk("idx1", {})})
// A chunk is code (4), size (4, little-endian), data; a list is code, size, list type (4),
// children, its size counting the type and the children. No pad byte is written after a chunk
// of odd size. Chunk::Raw puts bytes between chunks as they are.
class Chunk {
public:
    Chunk(std::string_view code, Bytes data);
    Chunk(std::string_view code, std::string_view listType, const std::vector<Chunk>& children);
    static Chunk Raw(Bytes bytes);

    Chunk& size(uint32_t stored);   // write this size field instead of the real one
    Chunk& truncate(size_t length); // keep only the first length bytes of the whole chunk
    Bytes bytes() const;

private:
    Chunk() = default;
    Bytes header_; // code, or empty for raw bytes
    Bytes body_;   // list type and children, or the data
    std::optional<uint32_t> size_;
    std::optional<size_t> truncate_;
};

// An ISO / QuickTime box: size (4, big-endian, counting the 8-byte header), type (4), content
// (bytes, then the children). Same knobs as Chunk; Box::Raw puts bytes between boxes as they are.
//   Box("moov", {Box("trak", {Box("mdia", {Box("mdhd", mdhd)})})})
// An empty box is Box("free", Bytes{}) (a bare {} could be either list).
class Box {
public:
    Box(std::string_view type, Bytes content);
    Box(std::string_view type, const std::vector<Box>& children);
    Box(std::string_view type, Bytes leading, const std::vector<Box>& children);
    static Box Raw(Bytes bytes);

    Box& size(uint32_t stored);
    Box& truncate(size_t length);
    Bytes bytes() const;

private:
    Box() = default;
    Bytes type_;
    Bytes content_;
    bool raw_ = false;
    std::optional<uint32_t> size_;
    std::optional<size_t> truncate_;
};

// The bytes of several pieces one after the other (a file's top level).
Bytes Join(const std::vector<Bytes>& pieces);

} // namespace fixture
