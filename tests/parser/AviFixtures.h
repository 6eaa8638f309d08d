#pragma once

// Small AVI pieces for the walk tests: a 640x480, 3 s header list, a movie list and an index.
#include "support/ContainerBuilder.h"

#include <vector>

namespace avi {

using fixture::ByteWriter;
using fixture::Bytes;
using fixture::Chunk;

inline Bytes Avih(uint32_t microsPerFrame, uint32_t frames)
{
    return ByteWriter().u32le(microsPerFrame).zeros(12).u32le(frames).zeros(36).take();
}

inline Bytes Strh(const char* type)
{
    return ByteWriter().text(type).text("H264").zeros(48).take();
}

inline Bytes Strf(int32_t width, int32_t height)
{
    return ByteWriter().u32le(40).i32le(width).i32le(height).u16le(1).u16le(24).text("H264").zeros(20).take();
}

inline Chunk VideoList(int32_t width = 640, int32_t height = 480)
{
    return Chunk("LIST", "strl", {Chunk("strh", Strh("vids")), Chunk("strf", Strf(width, height))});
}

inline Chunk AudioList()
{
    const Bytes wave = ByteWriter().u16le(1).u16le(2).u32le(48000).u32le(192000).u16le(4).u16le(16).u16le(0).take();
    return Chunk("LIST", "strl", {Chunk("strh", Strh("auds")), Chunk("strf", wave)});
}

// The header list: "avih" (1000 us x 3000 frames = 3 s), the video stream, then extra.
inline Chunk Hdrl(std::vector<Chunk> extra = {})
{
    std::vector<Chunk> children = {Chunk("avih", Avih(1000, 3000)), VideoList()};
    children.insert(children.end(), extra.begin(), extra.end());
    return Chunk("LIST", "hdrl", children);
}

inline Chunk Movi(size_t frameBytes = 8)
{
    return Chunk("LIST", "movi", {Chunk("00dc", Bytes(frameBytes, 0x11))});
}

inline Chunk Idx1()
{
    return Chunk("idx1", ByteWriter().text("00dc").u32le(0x10).u32le(4).u32le(8).take());
}

inline Bytes Riff(const std::vector<Chunk>& top)
{
    return Chunk("RIFF", "AVI ", top).bytes();
}

inline Bytes Word(uint32_t value)
{
    return ByteWriter().u32le(value).take();
}

} // namespace avi
