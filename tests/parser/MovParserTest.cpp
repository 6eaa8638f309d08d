// The MOV walk: the top-level scan, the look-ups inside "moov", and what damaged files give.
#include "MovFixtures.h"
#include "ParseBytes.h"
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"

#include <gtest/gtest.h>

using namespace mov;

namespace {

void Check(const std::vector<WalkRow>& rows)
{
    // Whole records are compared, so a telemetry field filled in by mistake fails a row just as a
    // missing one does.
    CheckRows<CQor3gpParser>(rows);
}

// One set of camera boxes: 96 bytes of GPS are three records of 32 bytes, and 9 bytes of G-sensor
// data are three samples of 3 bytes.
std::vector<Box> Telemetry()
{
    return {Box("gpsa", Word(0x0102FF02)), Box("gps0", Bytes(96, 0)), Box("gsea", Word(0x0000000A)),
            Box("gsen", Bytes(9, 0))};
}

// Starts from the plain record and adds what Telemetry() holds. The offsets are searched for in
// the finished file, so one function serves each box order.
ClipInfo WithTelemetry(const Bytes& f)
{
    ClipInfo c = Plain(f);
    // The rate word is expected back with all 32 bits, not only its low byte.
    c.gpsRate = 0x0102FF02;
    c.gpsOffset = MovContentAt(f, "gps0");
    c.gpsSize = 96;
    c.gsensorRate = 0x0A;
    c.gsensorOffset = MovContentAt(f, "gsen");
    c.gsensorSize = 9;
    return c;
}

// Shortens box content from the end. The box built around it afterwards gets a size that fits, so
// only the content is too short, not the file.
Bytes Cut(Bytes b, size_t length)
{
    b.resize(length);
    return b;
}

// Returns an optional so that a row's lambda can hand it on directly as its expectation.
std::optional<ClipInfo> Sized(const Bytes& f, uint16_t width, uint16_t height, uint32_t ms)
{
    ClipInfo c = Plain(f);
    c.width = width;
    c.height = height;
    c.durationMs = ms;
    // Whole seconds are rounded down: 59999 ms gives 59.
    c.duration = ms / 1000;
    return c;
}

} // namespace

TEST(MovWalk, FindsTheCameraBoxesAtTheTopLevelAndInsideMoov)
{
    // The track has to stay in this "moov" beside the telemetry, or the clip would have no picture
    // size or length.
    std::vector<Box> moovWithTelemetry = Telemetry();
    moovWithTelemetry.insert(moovWithTelemetry.begin(), VideoTrak());
    Check({
        {"moov before mdat, telemetry after mdat", File({Ftyp(), Moov({VideoTrak()}), Mdat(), Telemetry()[0],
                                                          Telemetry()[1], Telemetry()[2], Telemetry()[3]}),
         WithTelemetry},
        {"mdat before moov, telemetry first",
         File({Ftyp(), Telemetry()[0], Telemetry()[1], Telemetry()[2], Telemetry()[3], Mdat(), Moov({VideoTrak()})}),
         WithTelemetry},
        {"telemetry as children of moov", File({Ftyp(), Box("wide", Bytes{}), Mdat(), Moov(moovWithTelemetry)}),
         WithTelemetry},
        {"telemetry inside udta or mdat is skipped",
         File({Ftyp(), Box("mdat", {Box("gpsa", Word(3))}), Moov({VideoTrak(), Box("udta", Telemetry())})}), Plain},
        {"GPS block of 100 bytes (3 records and a partial one): the next box is still found",
         File({Ftyp(), Moov({VideoTrak()}), Box("gps0", Bytes(100, 0)), Box("gpsa", Word(4))}),
         [](const Bytes& f) {
             // 100 bytes are 3 * 32 + 4. The "gpsa" behind the block is found only if the walk
             // steps over all 100 bytes; stepping over the 96 bytes of whole records would land 4
             // bytes early and lose the rate of 4.
             ClipInfo c = Plain(f);
             c.gpsOffset = MovContentAt(f, "gps0");
             c.gpsSize = 100;
             c.gpsRate = 4;
             return std::optional(c);
         }},
        {"G-sensor block of 10 bytes (3 samples and a partial one): the next box is still found",
         File({Ftyp(), Moov({VideoTrak()}), Box("gsen", Bytes(10, 0)), Box("gsea", Word(5))}),
         [](const Bytes& f) {
             // The same check for 3-byte samples: 10 bytes are 3 * 3 + 1, and the rate of 5 stands
             // in the box that follows the odd byte.
             ClipInfo c = Plain(f);
             c.gsensorOffset = MovContentAt(f, "gsen");
             c.gsensorSize = 10;
             c.gsensorRate = 5;
             return std::optional(c);
         }},
        {"only the first track counts",
         File({Ftyp(), Moov({VideoTrak(1280, 720), VideoTrak(1920, 1080)}), Mdat()}),
         [](const Bytes& f) { return Sized(f, 1280, 720, 3000); }},
    });
}

TEST(MovWalk, DurationAndPictureSize)
{
    // Each clip has a single track, so the given "mdhd" and "stsd" alone decide the row.
    const auto clip = [](Bytes mdhd, Box stsd) { return File({Ftyp(), Moov({Trak(std::move(mdhd), stsd)}), Mdat()}); };
    const Box video = Stsd({Avc1()});
    // The length in milliseconds is duration * 1000 / time scale: 5400000 * 1000 / 90000 = 60000.
    // For the truncated row, 0x00500000 * 1000 = 5242880000, which leaves 947912704 in 32 bits.
    // The rows that fail show that a missing length or picture size rejects the whole clip, even
    // when a later track has both.
    Check({
        {"90000 x 5400000: 60 s", clip(Mdhd(90000, 5400000), video),
         [](const Bytes& f) { return Sized(f, 640, 480, 60000); }},
        {"1000 x 4294967295: the product needs 64 bits", clip(Mdhd(1000, 0xFFFFFFFF), video),
         [](const Bytes& f) { return Sized(f, 640, 480, 0xFFFFFFFF); }},
        {"59999 ms is 59 s", clip(Mdhd(1000, 59999), video), [](const Bytes& f) { return Sized(f, 640, 480, 59999); }},
        {"a result above 32 bits is truncated", clip(Mdhd(1, 0x00500000), video),
         [](const Bytes& f) { return Sized(f, 640, 480, static_cast<uint32_t>(0x00500000ull * 1000)); }},
        {"time scale 0 gives no duration", clip(Mdhd(0, 3000), video), kFails},
        {"mdhd shorter than 20 bytes", clip(Cut(Mdhd(1000, 3000), 19), video),
         kFails},
        {"mdhd of 20 bytes is enough", clip(Cut(Mdhd(1000, 3000), 20), video),
         Plain},
        {"stsd with entry count 0", clip(Mdhd(1000, 3000), Box("stsd", ByteWriter().zeros(8).take(), {Avc1()})),
         kFails},
        {"avc1 after another entry", clip(Mdhd(1000, 3000), Stsd({Box("mp4v", Bytes(78, 0)), Avc1(320, 240)})),
         [](const Bytes& f) { return Sized(f, 320, 240, 3000); }},
        {"no avc1 entry", clip(Mdhd(1000, 3000), Stsd({Box("hvc1", Bytes(78, 0))})), kFails},
        {"avc1 shorter than 28 bytes", clip(Mdhd(1000, 3000), Stsd({Box("avc1", Bytes(27, 1))})), kFails},
        {"first track audio, second video",
         File({Ftyp(), Moov({Trak(Mdhd(48000, 144000), Stsd({Box("mp4a", Bytes(28, 0))})), VideoTrak()}), Mdat()}),
         kFails},
        {"no moov", File({Ftyp(), Mdat()}), kFails},
    });
}

TEST(MovWalk, DamagedFiles)
{
    // A complete clip to put damage behind: when the walk merely stops there, the record is still
    // the plain one.
    const Bytes good = File({Ftyp(), Moov({VideoTrak()}), Mdat()});
    // Joins raw bytes rather than boxes, so a tail may be something that is no whole box.
    const auto append = [&](const std::vector<Bytes>& tail) {
        std::vector<Bytes> pieces = {good};
        pieces.insert(pieces.end(), tail.begin(), tail.end());
        return fixture::Join(pieces);
    };
    // Placed behind a box that should end the walk. If the walk went on, it would read a rate of 6
    // and the record would differ from Plain.
    const Bytes gpsa = Box("gpsa", Word(6)).bytes();
    // A bad header behind a good clip only ends the walk, and what was found counts. Content that
    // is needed but runs past the end fails the parse. In the look-up row "moov" holds 108 bytes
    // and is really 116 long but claims 172, so the search for a track goes on after "mvhd", where
    // the file has already ended.
    Check({
        {"empty file", Bytes{}, kFails},
        {"first box not ftyp", File({Box("free", Bytes{}), Ftyp(), Moov({VideoTrak()})}), kFails},
        {"a header cut short at the end ends the walk", append({Bytes{0, 0, 0, 12, 'g'}}), Plain},
        {"size 0 ends the walk", append({Box("free", Bytes{}).size(0).bytes(), gpsa}), Plain},
        {"size 1 (64-bit size) ends the walk", append({Box("mdat", Bytes(8, 0)).size(1).bytes(), gpsa}), Plain},
        {"an mdat claiming 4 GB ends the walk by seeking past the end",
         append({Box("mdat", Bytes(8, 0)).size(0xFFFFFFFF).bytes(), gpsa}), Plain},
        {"a rate word cut short is an error", append({Box("gpsa", Word(6)).truncate(10).bytes()}), kFails},
        {"a GPS block beyond the end is an error", append({Box("gps0", Bytes(64, 0)).truncate(40).bytes()}), kFails},
        {"ftyp of size 0 is read again and ends the walk", File({Box("ftyp", Bytes(8, 0)).size(0), Moov({VideoTrak()})}),
         kFails},
        {"a child of size 0 ends the search as not found",
         File({Ftyp(), Moov({Box("trak", {Box("tkhd", Bytes(84, 0)).size(0), Box("mdia", Bytes{})}), VideoTrak()}),
               Mdat()}),
         kFails},
        {"a child of size 4 ends the search as not found",
         File({Ftyp(), Moov({Box("mvex", Bytes(8, 0)).size(4), VideoTrak()}), Mdat()}), kFails},
        {"a look-up running past the end of the file is an error",
         File({Ftyp(), Mdat(), Box("moov", {Box("mvhd", Bytes(100, 0))}).size(108 + 64)}), kFails},
        {"mdhd content beyond the end is an error",
         File({Ftyp(), Box("moov", {Box("trak", {Box("mdia", {Box("mdhd", Mdhd(1000, 3000)).size(8 + 500)})})})}),
         kFails},
    });
}

TEST(MovWalk, StartTimeFollowsTheBoxesInFileOrder)
{
    // The only dated record of the block. It comes second, after an empty one, so its index is 1.
    const fixture::GpsRecord dated{.year = 19, .month = 5, .day = 1, .hour = 12, .minute = 30, .second = 10};
    const Box text("IDIT", fixture::TextBytes("2020-01-02 03:04:05"));
    const Box gps("gps0", fixture::GpsBlock({fixture::GpsRecord{}, dated}));
    const int64_t fromText = MakeLocalTime(2020, 1, 2, 3, 4, 5);
    // The start time is the record's time less index div rate seconds. Without a "gpsa" the rate
    // counts as 1, so 1 div 1 = 1 second is taken off.
    const int64_t fromGps = MakeLocalTime(2019, 5, 1, 12, 30, 10) - 1;
    // The text comes first and the later GPS block leaves it alone.
    EXPECT_EQ(ParseMov(File({Ftyp(), text, Moov({VideoTrak()}), Mdat(), gps}))->startTime, fromText);
    // Here the GPS block comes first and the text inside "moov" replaces its time, so a text wins
    // in either order.
    EXPECT_EQ(ParseMov(File({Ftyp(), gps, Moov({VideoTrak(), text}), Mdat()}))->startTime, fromText);
    EXPECT_EQ(ParseMov(File({Ftyp(), Moov({VideoTrak()}), Mdat(), gps}))->startTime, fromGps);
    // The rate has to stand before the block to take part in the sum.
    EXPECT_EQ(ParseMov(File({Ftyp(), Box("gpsa", Word(2)), Moov({VideoTrak()}), gps}))->startTime,
              fromGps + 1); // 1 div 2 = 0
}
