/*
 * Builds small MOV files in memory, box by box, for a parser to walk. Each helper returns a box or
 * its raw content, and they nest from the inside out: sample entry, sample description, track,
 * "moov", then the file's bytes. Box turns its parts into bytes, and File joins the top-level
 * boxes in the order given.
 */
#pragma once

// Small MOV pieces for the walk tests: a 640x480, 3 s first track, "ftyp" and "mdat".
#include "support/ContainerBuilder.h"

#include <vector>

namespace mov {

using fixture::Box;
using fixture::ByteWriter;
using fixture::Bytes;

inline Bytes Mdhd(uint32_t timeScale, uint32_t duration)
{
    // The time scale is at bytes 12 to 15 and the duration at 16 to 19 of 24, so the first 20
    // bytes hold both.
    return ByteWriter().zeros(12).u32be(timeScale).u32be(duration).u16be(0x55C4).u16be(0).take();
}

inline Box Avc1(uint16_t width = 640, uint16_t height = 480)
{
    // Width and height end at byte 28 of the entry.
    return Box("avc1", ByteWriter().zeros(6).u16be(1).zeros(16).u16be(width).u16be(height).zeros(54).take());
}

inline Box Stsd(const std::vector<Box>& entries)
{
    return Box("stsd", ByteWriter().u32be(0).u32be(static_cast<uint32_t>(entries.size())).take(), entries);
}

// A track: "mdia" holding "mdhd" and "minf"/"stbl" with the sample description.
inline Box Trak(Bytes mdhd, Box stsd)
{
    return Box("trak", {Box("tkhd", Bytes(84, 0)),
                        Box("mdia", {Box("mdhd", std::move(mdhd)), Box("hdlr", Bytes(25, 0)),
                                     Box("minf", {Box("vmhd", Bytes(12, 0)), Box("stbl", {stsd})})})});
}

inline Box VideoTrak(uint16_t width = 640, uint16_t height = 480)
{
    return Trak(Mdhd(1000, 3000), Stsd({Avc1(width, height)}));
}

inline Box Moov(std::vector<Box> children)
{
    // The list is passed by value, so the caller's boxes keep their order.
    children.insert(children.begin(), Box("mvhd", Bytes(100, 0)));
    return Box("moov", children);
}

inline Box Ftyp()
{
    return Box("ftyp", ByteWriter().text("qt  ").u32be(0).text("qt  ").take());
}

inline Box Mdat(size_t bytes = 16)
{
    return Box("mdat", Bytes(bytes, 0x22));
}

inline Bytes File(const std::vector<Box>& boxes)
{
    std::vector<Bytes> pieces;
    for (const Box& b : boxes)
        pieces.push_back(b.bytes());
    return fixture::Join(pieces);
}

inline Bytes Word(uint32_t value)
{
    return ByteWriter().u32le(value).take();
}

} // namespace mov
