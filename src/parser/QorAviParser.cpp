#include "parser/QorAviParser.h"

namespace {

constexpr FourCC kRiff = FourCC::Of("RIFF");
constexpr FourCC kList = FourCC::Of("LIST");
constexpr FourCC kStrf = FourCC::Of("strf");

// A list: enters the header lists, skips the others. The movie data ending past the end of
// the file marks the clip as cut off.
void OnList(ByteReader& r, ClipWalk& walk)
{
    const uint32_t size = r.u32le();
    const uint64_t end = r.position() + size;
    const FourCC type = r.fourcc();
    if (type == FourCC::Of("hdrl") || type == FourCC::Of("strl") || type == FourCC::Of("avih"))
        return;
    if (type == FourCC::Of("movi") && end > r.size())
        walk.cutOff = true;
    r.seek(end);
}

// The main header: the length is frame time x frame count. Only its first 56 bytes are read;
// the scan goes on after them.
void OnMainHeader(ByteReader& r, ClipWalk& walk)
{
    PrefixFields header(ReadPrefix<56>(r, r.u32le()));
    const uint64_t microseconds = uint64_t{header.at(0).u32le()} * header.at(16).u32le();
    walk.info.durationMs = static_cast<uint32_t>(microseconds / 1000);
}

// A stream header and, for a video or audio stream, the format chunk right after it. The
// bitmap header of a video stream gives the picture size (the low 16 bits of each field).
void OnStreamHeader(ByteReader& r, ClipWalk& walk)
{
    PrefixFields header(ReadPrefix<64>(r, r.u32le()));
    const FourCC type = header.at(0).fourcc();
    if (type == FourCC::Of("vids")) {
        if (r.fourcc() != kStrf)
            return;
        PrefixFields bitmap(ReadPrefix<40>(r, r.u32le()));
        walk.info.width = static_cast<uint16_t>(bitmap.at(4).u32le());
        walk.info.height = static_cast<uint16_t>(bitmap.at(8).u32le());
    } else if (type == FourCC::Of("auds")) {
        if (r.fourcc() != kStrf)
            return;
        r.skip(r.u32le());
    }
}

// A chunk whose data starts with a 4-byte value; the scan goes on after the whole chunk.
uint32_t ReadWordChunk(ByteReader& r)
{
    const uint32_t size = r.u32le();
    const uint64_t data = r.position();
    const uint32_t word = r.u32le();
    r.seek(data + size);
    return word;
}

void OnChunk(FourCC code, ByteReader& r, ClipWalk& walk)
{
    if (code == kList) {
        OnList(r, walk);
    } else if (code == FourCC::Of("avih")) {
        OnMainHeader(r, walk);
    } else if (code == FourCC::Of("strh")) {
        OnStreamHeader(r, walk);
    } else if (code == FourCC::Of("idx1") || code == FourCC::Of("JUNK") ||
               code == FourCC::Of("indx")) {
        r.skip(r.u32le());
    } else if (code == FourCC::Of("gps0")) {
        walk.TakeGpsBlock(r, r.u32le());
    } else if (code == FourCC::Of("gsen")) {
        const uint32_t size = r.u32le();
        walk.info.gsensorOffset = r.position();
        walk.info.gsensorSize = size;
        r.skip(uint64_t{size} / GSensorSample::kSize * GSensorSample::kSize);
    } else if (code == FourCC::Of("gpsa")) {
        walk.info.gpsRate = ReadWordChunk(r);
    } else if (code == FourCC::Of("gsea")) {
        walk.info.gsensorRate = ReadWordChunk(r);
    } else if (code == FourCC::Of("IDIT")) {
        const uint32_t size = r.u32le();
        const uint64_t data = r.position();
        walk.TakeDateText(r, size);
        r.seek(data + size);
    }
    // Any other code: the scan reads the next code 4 bytes further on.
}

} // namespace

bool CQorAviParser::Walk(ByteReader& r, ClipWalk& walk)
{
    if (r.fourcc() != kRiff)
        return false;
    r.u32le(); // the RIFF size is not used: the scan runs to the end of the file
    // A code cut short by the end of the file ends the scan; every other short read is an error.
    while (r.position() < r.size() && r.canRead(4))
        OnChunk(r.fourcc(), r, walk);
    return true;
}
