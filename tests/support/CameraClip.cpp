/*
 * Turns a clip description into the bytes of an AVI or MOV file. Build picks the container, and
 * both writers put headers first, then one small frame, then the telemetry. The telemetry comes
 * from the shared list in Elements, so codes and order agree between the containers; the date is
 * the exception, as AVI carries it in the header list. TelemetryElements yields the same elements
 * without a movie around them.
 */
#include "support/CameraClip.h"

#include "support/ContainerBuilder.h"

#include <fstream>
#include <stdexcept>

namespace fixture {

Bytes GpsRecord::bytes() const
{
    // The fields take 16 + 4 + 2 + 8 = 30 bytes, and the two zeros fill the record to 32. GpsBlock
    // adds nothing between records, so record n starts at 32 * n.
    return ByteWriter()
        .f64le(latitude)
        .f64le(longitude)
        .i32le(altitude)
        .u16le(speed)
        .u8(year)
        .u8(month)
        .u8(day)
        .u8(hour)
        .u8(minute)
        .u8(second)
        .u8(heading)
        .u8(status)
        .zeros(2)
        .take();
}

Bytes GpsBlock(const std::vector<GpsRecord>& records)
{
    ByteWriter w;
    for (const GpsRecord& r : records)
        w.append(r.bytes());
    return w.take();
}

Bytes GSensorBlock(const std::vector<GSensorRecord>& records)
{
    ByteWriter w;
    // The cast keeps the two's complement bits, so -2 is written as 0xFE.
    for (const GSensorRecord& s : records)
        w.u8(static_cast<uint8_t>(s.x)).u8(static_cast<uint8_t>(s.y)).u8(static_cast<uint8_t>(s.z));
    return w.take();
}

namespace {

// The date text as the camera writes it: the characters and a NUL.
Bytes DateText(const std::string& text)
{
    return ByteWriter().text(text).u8(0).take();
}

// Little-endian, so the low byte comes first: the default G-sensor rate 10 becomes 0A 00 00 00.
Bytes RateWord(uint32_t word)
{
    return ByteWriter().u32le(word).take();
}

// The elements in the order the camera writes them, as (code, data) pairs.
std::vector<std::pair<std::string, Bytes>> Elements(const CameraClip& clip, bool withDate)
{
    std::vector<std::pair<std::string, Bytes>> out;
    // AVI callers pass false and place the date themselves; adding it here as well would write it
    // twice.
    if (withDate && clip.dateText)
        out.emplace_back("IDIT", DateText(*clip.dateText));
    // The rate words depend on their own optionals, not on the records: a default clip has "gpsa"
    // and "gsea" but no "gps0" or "gsen". Reset the optional to leave a word out.
    if (clip.gpsRate)
        out.emplace_back("gpsa", RateWord(*clip.gpsRate));
    if (!clip.gps.empty())
        out.emplace_back("gps0", GpsBlock(clip.gps));
    if (clip.gsensorRate)
        out.emplace_back("gsea", RateWord(*clip.gsensorRate));
    if (!clip.gsensor.empty())
        out.emplace_back("gsen", GSensorBlock(clip.gsensor));
    return out;
}

std::vector<Chunk> AviElements(const CameraClip& clip)
{
    std::vector<Chunk> chunks;
    for (auto& [code, data] : Elements(clip, false))
        chunks.emplace_back(code, data);
    return chunks;
}

std::vector<Box> MovElements(const CameraClip& clip)
{
    std::vector<Box> boxes;
    for (auto& [type, data] : Elements(clip, true))
        boxes.emplace_back(type, data);
    return boxes;
}

Bytes AviFile(const CameraClip& clip)
{
    // The length is stated by the headers alone, as only one frame is stored: at 1000 microseconds
    // per frame, the frame count equals the milliseconds, so 3000 frames mean 3 s.
    const Bytes avih = ByteWriter()
                           .u32le(1000)            // microseconds per frame
                           .u32le(0)               // max bytes per second
                           .u32le(0)               // padding granularity
                           .u32le(0x10)            // flags: has index
                           .u32le(clip.durationMs) // total frames
                           .u32le(0)               // initial frames
                           .u32le(1)               // streams
                           .u32le(0)               // suggested buffer size
                           .u32le(clip.width)
                           .u32le(clip.height)
                           .zeros(16)
                           .take();
    // Rate / scale is 1000 / 1 frames per second, which must agree with the 1000 microseconds in
    // avih, or the two headers give different durations.
    const Bytes strh = ByteWriter()
                           .text("vidsH264")
                           .zeros(12)              // flags, priority, language, initial frames
                           .u32le(1).u32le(1000)   // scale, rate: 1000 frames per second
                           .u32le(0).u32le(clip.durationMs)
                           .zeros(12)              // buffer size, quality, sample size
                           .u16le(0).u16le(0).u16le(clip.width).u16le(clip.height)
                           .take();
    // The leading 40 is the size of this structure, itself included. Width is cast before
    // multiplying because two uint16_t values would multiply as int, which large sizes overflow.
    const Bytes strf = ByteWriter()
                           .u32le(40)
                           .i32le(clip.width)
                           .i32le(clip.height)
                           .u16le(1).u16le(24)
                           .text("H264")
                           .u32le(static_cast<uint32_t>(clip.width) * clip.height * 3)
                           .zeros(16)
                           .take();
    std::vector<Chunk> header = {Chunk("avih", avih),
                                 Chunk("LIST", "strl", {Chunk("strh", strh), Chunk("strf", strf)})};
    if (clip.dateText)
        header.emplace_back("IDIT", DateText(*clip.dateText));
    const Bytes frame = {0, 0, 0, 1, 0x65, 0x88, 0x84, 0x00};
    // The entry points at the frame chunk: offset 4 is counted from the "movi" type, which is 4
    // bytes long, and 8 is the size of the frame data. Change it together with the frame.
    const Bytes idx1 = ByteWriter().text("00dc").u32le(0x10).u32le(4).u32le(8).take();
    std::vector<Chunk> top = {Chunk("LIST", "hdrl", header),
                              Chunk("LIST", "movi", {Chunk("00dc", frame)}),
                              Chunk("idx1", idx1)};
    // The telemetry goes inside the RIFF chunk after the index, so the RIFF size counts it.
    for (Chunk& c : AviElements(clip))
        top.push_back(std::move(c));
    return Chunk("RIFF", "AVI ", top).bytes();
}

// The unity matrix of a movie or track header.
ByteWriter& Matrix(ByteWriter& w)
{
    // Nine values in 36 bytes: the first two diagonal ones are 1.0 in 16.16 fixed point, the last
    // is 1.0 in 2.30, hence 0x40000000.
    return w.u32be(0x00010000).zeros(12).u32be(0x00010000).zeros(12).u32be(0x40000000);
}

Bytes MovFile(const CameraClip& clip)
{
    ByteWriter mvhd;
    // A time scale of 1000 makes the duration field plain milliseconds; mdhd below uses the same
    // scale.
    mvhd.zeros(12).u32be(1000).u32be(clip.durationMs).u32be(0x00010000).u16be(0x0100).zeros(10);
    Matrix(mvhd).zeros(24).u32be(2); // preview, poster, selection, current time; next track id
    ByteWriter tkhd;
    tkhd.u32be(3).zeros(8).u32be(1).u32be(0).u32be(clip.durationMs).zeros(16);
    // Sizes are 16.16 fixed point, so 1920 becomes 0x07800000. Widening to uint32_t first keeps
    // the shift out of signed int, which a width of 32768 or more would overflow.
    Matrix(tkhd).u32be(uint32_t{clip.width} << 16).u32be(uint32_t{clip.height} << 16);

    const Bytes mdhd = ByteWriter().zeros(12).u32be(1000).u32be(clip.durationMs).u16be(0x55C4).u16be(0).take();
    const Bytes hdlr = ByteWriter().zeros(4).text("mhlrvide").zeros(12).u8(0).take();
    const Bytes vmhd = ByteWriter().u32be(1).zeros(8).take();
    const Bytes avc1 = ByteWriter()
                           .zeros(6).u16be(1)      // reserved, data reference index
                           .zeros(16)              // version, revision, vendor, qualities
                           .u16be(clip.width).u16be(clip.height)
                           .u32be(0x00480000).u32be(0x00480000)
                           .u32be(0).u16be(1)
                           .zeros(32)              // compressor name
                           .u16be(24).u16be(0xFFFF)
                           .take();
    // The second word is the entry count and must match the number of boxes placed after it in
    // stsd.
    const Bytes stsdHead = ByteWriter().u32be(0).u32be(1).take();
    const Box stbl("stbl", {Box("stsd", stsdHead, {Box("avc1", avc1)})});
    const Box trak("trak", {Box("tkhd", tkhd.take()),
                            Box("mdia", {Box("mdhd", mdhd), Box("hdlr", hdlr),
                                         Box("minf", {Box("vmhd", vmhd), stbl})})});
    const Bytes ftyp = ByteWriter().text("qt  ").u32be(0x20050300).text("qt  ").take();
    std::vector<Bytes> top = {Box("ftyp", ftyp).bytes(),
                              Box("moov", {Box("mvhd", mvhd.take()), trak}).bytes(),
                              Box("mdat", Bytes{0, 0, 0, 4, 0x65, 0x88, 0x84, 0x00}).bytes()};
    for (const Box& b : MovElements(clip))
        top.push_back(b.bytes());
    return Join(top);
}

} // namespace

Bytes CameraClip::Build() const
{
    return container == Avi ? AviFile(*this) : MovFile(*this);
}

Bytes CameraClip::TelemetryElements() const
{
    std::vector<Bytes> pieces;
    if (container == Avi) {
        // AviElements leaves the date out, so it is added here, in front, to give the same order
        // as for MOV.
        if (dateText)
            pieces.push_back(Chunk("IDIT", DateText(*dateText)).bytes());
        for (const Chunk& c : AviElements(*this))
            pieces.push_back(c.bytes());
    } else {
        for (const Box& b : MovElements(*this))
            pieces.push_back(b.bytes());
    }
    return Join(pieces);
}

void CameraClip::Write(const std::filesystem::path& path) const
{
    WriteBytes(path, Build());
}

namespace {

void Put(const std::filesystem::path& path, const Bytes& bytes, std::ios::openmode mode)
{
    std::ofstream out(path, std::ios::binary | mode);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows only after it. A failed open also
    // leaves the stream in a failed state, so the one test below covers open, write and close.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    Put(path, bytes, std::ios::trunc);
}

void AppendBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    Put(path, bytes, std::ios::app);
}

} // namespace fixture
