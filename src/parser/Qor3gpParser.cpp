#include "parser/Qor3gpParser.h"

#include <initializer_list>

namespace {

struct BoxHeader {
    uint32_t size = 0; // counting the 8-byte header
    FourCC type;
};

BoxHeader ReadHeader(ByteReader& r)
{
    BoxHeader h;
    h.size = r.u32be();
    h.type = r.fourcc();
    return h;
}

// Looks for a box of the given type among the boxes from start on, as long as the sizes of the
// boxes passed stay below limit. Returns its content size with the reader at its content, or 0
// when it is not found or empty. A box with a size below 8 ends the search.
uint32_t FindChild(ByteReader& r, FourCC type, uint64_t start, uint64_t limit)
{
    uint64_t position = start;
    uint64_t passed = 0;
    do {
        r.seek(position);
        const BoxHeader h = ReadHeader(r);
        if (h.size < 8)
            return 0;
        if (h.type == type)
            return h.size - 8;
        position += h.size;
        passed += h.size;
    } while (passed < limit);
    return 0;
}

// Follows a path of first children from start; the content size of the last box, or 0.
uint32_t FindPath(ByteReader& r, std::initializer_list<FourCC> path, uint64_t start, uint64_t limit)
{
    uint64_t size = limit;
    uint64_t position = start;
    for (FourCC type : path) {
        size = FindChild(r, type, position, size);
        if (size == 0)
            return 0;
        position = r.position();
    }
    return static_cast<uint32_t>(size);
}

// Reads the first N bytes of a content of the given size, with the reader at the content. The
// whole content must lie inside the file.
template <size_t N>
std::array<uint8_t, N> ReadContent(ByteReader& r, uint32_t size)
{
    if (!r.canRead(size))
        throw ShortReadError(r.position(), size);
    return ReadPrefix<N>(r, size);
}

// The first track's duration and picture size, looked up from the start of the "moov" content.
void OnMovie(ByteReader& r, ClipWalk& walk, uint32_t contentSize)
{
    const uint64_t start = r.position();
    const FourCC trak = FourCC::Of("trak"), mdia = FourCC::Of("mdia");
    if (const uint32_t size = FindPath(r, {trak, mdia, FourCC::Of("mdhd")}, start, contentSize)) {
        PrefixFields mdhd(ReadContent<20>(r, size));
        if (size >= 20) {
            const uint32_t timeScale = mdhd.at(12).u32be();
            const uint64_t ms = uint64_t{mdhd.at(16).u32be()} * 1000;
            walk.info.durationMs = timeScale == 0 ? 0 : static_cast<uint32_t>(ms / timeScale);
        }
    }
    const uint32_t stsd = FindPath(r, {trak, mdia, FourCC::Of("minf"), FourCC::Of("stbl"),
                                       FourCC::Of("stsd")},
                                   start, contentSize);
    if (stsd == 0)
        return;
    r.u32be(); // version and flags
    if (r.u32be() == 0)
        return;
    if (const uint32_t size = FindChild(r, FourCC::Of("avc1"), r.position(), stsd)) {
        PrefixFields avc1(ReadContent<28>(r, size));
        if (size >= 28) {
            walk.info.width = avc1.at(24).u16be();
            walk.info.height = avc1.at(26).u16be();
        }
    }
}

void OnBox(const BoxHeader& h, ByteReader& r, ClipWalk& walk)
{
    const uint32_t content = h.size - 8;
    const uint64_t start = r.position();
    // A telemetry block whose size is not a whole number of records is still skipped whole:
    // a box's size is exact, and stopping after the last whole record would read the next
    // header from inside this box.
    if (h.type == FourCC::Of("gps0")) {
        walk.TakeGpsBlock(r, content);
        r.seek(start + content);
    } else if (h.type == FourCC::Of("gsen")) {
        walk.info.gsensorOffset = start;
        walk.info.gsensorSize = content;
        r.seek(start + content);
    } else if (h.type == FourCC::Of("gpsa")) {
        walk.info.gpsRate = r.u32le();
        r.seek(start + content);
    } else if (h.type == FourCC::Of("gsea")) {
        walk.info.gsensorRate = r.u32le();
        r.seek(start + content);
    } else if (h.type == FourCC::Of("IDIT")) {
        walk.TakeDateText(r, content);
        r.seek(start + content);
    } else if (h.type == FourCC::Of("moov")) {
        OnMovie(r, walk, content);
        r.seek(start); // go on with the boxes inside "moov"
    } else {
        r.seek(start + content);
    }
}

} // namespace

bool CQor3gpParser::Walk(ByteReader& r, ClipWalk& walk)
{
    const BoxHeader first = ReadHeader(r);
    if (first.type != FourCC::Of("ftyp"))
        return false;
    r.seek(first.size);
    // A top-level header cut short by the end of the file, or a size below 8, ends the walk.
    while (r.position() < r.size() && r.canRead(8)) {
        const BoxHeader h = ReadHeader(r);
        if (h.size < 8)
            break;
        OnBox(h, r, walk);
    }
    return true;
}
