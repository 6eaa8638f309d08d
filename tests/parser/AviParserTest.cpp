// The AVI walk: which chunks are found where, the header arithmetic, and what damaged files give.
#include "AviFixtures.h"
#include "ParseBytes.h"
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"

#include <gtest/gtest.h>

using namespace avi;
using fixture::GpsBlock;
using fixture::GpsRecord;

namespace {

// Each row holds a name, the bytes of a file and an expectation: a function that builds the wanted
// ClipInfo from those same bytes, or kFails. Offsets and file size thus follow the fixture's
// layout.
void Check(const std::vector<WalkRow>& rows)
{
    CheckRows<CQorAviParser>(rows);
}

} // namespace

TEST(AviWalk, FindsTheCameraChunksOutsideSkippedLists)
{
    const Bytes gsen(10, 0x7F);
    Check({
        {"telemetry after idx1",
         Riff({Hdrl(), Movi(), Idx1(), Chunk("gpsa", Word(0x0000FF05)), Chunk("gps0", Bytes(100, 0)),
               Chunk("gsea", Word(0x0A0B0C0D)), Chunk("gsen", gsen)}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             c.gpsRate = 0x0000FF05;
             c.gpsOffset = AviDataAt(f, "gps0");
             // 100 bytes hold three 32-byte records and 4 bytes over. The zero tail is scanned as
             // one more position, which puts the walk exactly on the gsea code that follows.
             c.gpsSize = 100;
             c.gsensorRate = 0x0A0B0C0D;
             c.gsensorOffset = AviDataAt(f, "gsen");
             c.gsensorSize = 10;
             return c;
         }},
        {"telemetry inside the header list is found",
         Riff({Hdrl({Chunk("gps0", Bytes(64, 0))}), Movi()}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             c.gpsOffset = AviDataAt(f, "gps0");
             c.gpsSize = 64;
             return c;
         }},
        {"telemetry in another list, in INFO text or in the movie data is skipped",
         Riff({Hdrl(), Chunk("LIST", "abcd", {Chunk("gps0", Bytes(32, 0)), Chunk("gpsa", Word(9))}),
               Chunk("LIST", "INFO", {Chunk("ISFT", fixture::TextBytes("gsenxxxxgsea...."))}),
               Chunk("LIST", "movi", {Chunk("gsen", Bytes(9, 0))})}),
         Plain},
        {"idx1, JUNK and indx are skipped whole, whatever they hold",
         Riff({Hdrl({Chunk("indx", Chunk("gpsa", Word(1)).bytes()), Chunk("JUNK", Chunk("gpsa", Word(2)).bytes())}),
               Movi(), Chunk("idx1", Chunk("gpsa", Word(3)).bytes())}),
         Plain},
        {"the last gps0 met wins",
         Riff({Hdrl(), Movi(), Chunk("gps0", Bytes(32, 0)), Chunk("gps0", Bytes(64, 0))}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             // AviDataAt counts matches from 0, so 1 picks the second gps0; offset and size must
             // both come from it.
             c.gpsOffset = AviDataAt(f, "gps0", 1);
             c.gpsSize = 64;
             return c;
         }},
        {"an odd chunk is not padded: the next chunk starts right after it",
         Riff({Hdrl({Chunk("IDIT", fixture::TextBytes("not a date, 19 byte"))}), Chunk("gpsa", Word(7)), Movi()}),
         [](const Bytes& f) {
             // IDIT holds 19 bytes. A walk that stepped over a pad byte would resume inside the
             // gpsa code, and its 4-byte steps would miss the rate.
             ClipInfo c = Plain(f);
             c.gpsRate = 7;
             return c;
         }},
        {"gsen of size 7: the scan resumes 6 bytes after its data start",
         Riff({Hdrl(), Movi(), Chunk("gsen", Bytes(6, 1)).size(7), Chunk("gpsa", Word(3))}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             c.gsensorOffset = AviDataAt(f, "gsen");
             // Seven bytes make two whole 3-byte samples, and gpsa starts right after those 6
             // bytes. Resuming at 7 would miss it, yet the size is still reported as 7.
             c.gsensorSize = 7;
             c.gpsRate = 3;
             return c;
         }},
        {"a trailing partial GPS record is left to the 4-byte scan",
         Riff({Hdrl(), Movi(), Chunk("gps0", fixture::ByteWriter().zeros(32).text("gpsa").take()).size(36),
               Chunk::Raw(Word(4)), Chunk::Raw(Word(77))}),
         [](const Bytes& f) {
             // The 36 bytes are one 32-byte record and the text gpsa. The two raw words behind the
             // block then act as that code's size, 4, and value, 77.
             ClipInfo c = Plain(f);
             c.gpsOffset = AviDataAt(f, "gps0");
             c.gpsSize = 36;
             c.gpsRate = 77; // the "gpsa" in the block's tail is read as a chunk
             return c;
         }},
    });
}

TEST(AviWalk, ScansUnknownDataFourBytesAtATime)
{
    // An unknown chunk's data is scanned: "JUNK" at a scanned position is taken as a chunk, and
    // here its size jumps over the gps0 chunk that follows. A "JUNK" one byte off is not seen.
    const Bytes aligned = fixture::ByteWriter().text("JUNK").u32le(8 + 8 + 32).take();
    // The leading byte puts JUNK at offset 1, and the 3 zeros bring the data to 12 bytes, so the
    // gps0 chunk behind it still starts on a 4-byte step and can be found.
    const Bytes unaligned = fixture::ByteWriter().u8(0).text("JUNK").u32le(8 + 8 + 32).zeros(3).take();
    Check({
        {"aligned JUNK inside unknown data",
         Riff({Hdrl(), Movi(), Chunk("zzzz", aligned), Chunk("gps0", Bytes(32, 0))}), Plain},
        {"unaligned JUNK is not a code",
         Riff({Hdrl(), Movi(), Chunk("zzzz", unaligned), Chunk("gps0", Bytes(32, 0))}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             c.gpsOffset = AviDataAt(f, "gps0");
             c.gpsSize = 32;
             return c;
         }},
    });
}

TEST(AviWalk, LongRunsOfUnknownDataAreScannedToTheEnd)
{
    // Hundreds of kilobytes of unknown data: only codes at 4-byte steps from the run's start
    // count, however far in they lie, and a code in the last 3 bytes of the file is never read.
    fixture::ByteWriter run;
    // gpsa starts at 300001, one past a multiple of 4. Its 12 bytes and the 200003 zeros bring
    // gsea to 500016 = 4 x 125004, so only gsea is met.
    run.zeros(300001).text("gpsa").u32le(4).u32le(7); // 1 byte off the 4-byte steps
    run.zeros(3 + 200000).text("gsea").u32le(4).u32le(9); // back on them
    // 400 is a multiple of 4, so the three letters added below start on a scanned position but are
    // one byte short of a code.
    Bytes cutOff = Riff({Hdrl(), Movi(), Chunk("zzzz", Bytes(400, 0))});
    for (const char c : std::string("gps"))
        cutOff.push_back(static_cast<uint8_t>(c));
    Check({
        {"codes far inside unknown data",
         Riff({Hdrl(), Movi(), Chunk("zzzz", run.take())}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             c.gsensorRate = 9;
             return c;
         }},
        {"a run that ends with a cut-off code", cutOff, Plain},
    });
}

TEST(AviWalk, HeaderArithmetic)
{
    // Hdrl fixes the avih, so this builds a header from a given one. The streams keep their order,
    // which decides which video stream wins.
    const auto clip = [](Bytes avih, std::vector<Chunk> streams) {
        std::vector<Chunk> header = {Chunk("avih", std::move(avih))};
        header.insert(header.end(), streams.begin(), streams.end());
        return Riff({Chunk("LIST", "hdrl", header), Movi()});
    };
    // The inner lambda captures by copy because it runs after this one has returned. Seconds are
    // cut, not rounded: 33333 x 1800 / 1000 is 59999 ms, which gives 59 s.
    const auto with = [](uint16_t w, uint16_t h, uint32_t ms) {
        return [=](const Bytes& f) {
            ClipInfo c;
            c.width = w;
            c.height = h;
            c.durationMs = ms;
            c.duration = ms / 1000;
            c.fileSize = f.size();
            return std::optional(c);
        };
    };
    // 40000 x 200000 is 8000000000, too large for 32 bits, yet only 8000000 ms after the division.
    // The largest factors still fit 64 bits, and their quotient keeps its low 32 bits. A height of
    // -480 becomes 65536 - 480 = 65056.
    Check({
        {"33333 us x 1800 frames", clip(Avih(33333, 1800), {VideoList()}), with(640, 480, 59999)},
        {"40000 us x 200000 frames: the product needs 64 bits", clip(Avih(40000, 200000), {VideoList()}),
         with(640, 480, 8000000)},
        {"product above 32 bits after the division is truncated",
         clip(Avih(0xFFFFFFFF, 0xFFFFFFFF), {VideoList()}),
         with(640, 480, static_cast<uint32_t>(0xFFFFFFFFull * 0xFFFFFFFFull / 1000))},
        {"the second video stream wins", clip(Avih(1000, 3000), {VideoList(), AudioList(), VideoList(1920, 1080)}),
         with(1920, 1080, 3000)},
        {"top-down bitmap: height -480 keeps its low 16 bits", clip(Avih(1000, 3000), {VideoList(640, -480)}),
         with(640, 65056, 3000)},
        {"an avih longer than 56 bytes: the rest is scanned",
         clip(fixture::ByteWriter().append(Avih(1000, 3000)).append(Chunk("gpsa", Word(2)).bytes()).take(),
              {VideoList()}),
         [](const Bytes& f) {
             // Avih writes 56 bytes, so gpsa sits at offset 56 of a 68-byte chunk and is found
             // only if the walk resumes there, not at the chunk's end.
             ClipInfo c = Plain(f);
             c.gpsRate = 2;
             return std::optional(c);
         }},
        {"audio stream only: no picture size", clip(Avih(1000, 3000), {AudioList()}), kFails},
        {"no avih", Riff({Chunk("LIST", "hdrl", {VideoList()}), Movi()}), kFails},
        {"zero frames", clip(Avih(1000, 0), {VideoList()}), kFails},
        {"zero frame time", clip(Avih(0, 3000), {VideoList()}), kFails},
        {"a video strh without strf", clip(Avih(1000, 3000), {Chunk("LIST", "strl", {Chunk("strh", Strh("vids"))})}),
         kFails},
    });
}

// The frame count lies at offset 16 of avih, so a 16-byte avih stops just before it: the count
// becomes 0, despite the earlier 3000, and the parse fails. An 8-byte strf ends after the width,
// and its zero height replaces the 480 read before.
TEST(AviWalk, ShortHeadersReadMissingFieldsAsZero)
{
    // A short chunk never lends bytes of what follows it, nor keeps those of an earlier one.
    Check({
        {"avih of 16 bytes: the frame count is unread",
         Riff({Chunk("LIST", "hdrl", {Chunk("avih", Avih(1000, 3000)), VideoList(),
                                      Chunk("avih", Bytes(16, 0xEE)).size(16)}),
               Movi()}),
         kFails},
        {"strf of 8 bytes after a full one: height unread",
         Riff({Hdrl({Chunk("LIST", "strl", {Chunk("strh", Strh("vids")),
                                            Chunk("strf", fixture::ByteWriter().u32le(40).u32le(800).take())})}),
               Movi()}),
         kFails},
        {"strh of 4 bytes still names the stream type",
         Riff({Chunk("LIST", "hdrl", {Chunk("avih", Avih(1000, 3000)),
                                      Chunk("LIST", "strl", {Chunk("strh", fixture::TextBytes("vids")),
                                                             Chunk("strf", Strf(320, 240))})}),
               Movi()}),
         [](const Bytes& f) {
             ClipInfo c = Plain(f);
             c.width = 320;
             c.height = 240;
             return std::optional(c);
         }},
    });
}

TEST(AviWalk, DamagedFiles)
{
    const Bytes good = Riff({Hdrl(), Movi(), Idx1()});
    const auto cut = [&](size_t length) { return Bytes(good.begin(), good.begin() + length); };
    // The tail goes behind the RIFF chunk, whose size still counts only the good part. These rows
    // therefore need a walk that runs to the end of the file, not to the RIFF size.
    const auto append = [&](const Bytes& tail) { return fixture::Join({good, tail}); };
    // After the header, a partial code or a skip past the end finishes the walk normally, while a
    // known chunk lacking its size or needed data fails it. The movie list is stricter than other
    // lists: its content is 4 + 16 = 20 bytes, so a claimed 21 fails, while abcd may claim 4 GB.
    Check({
        {"empty file", Bytes{}, kFails},
        {"not RIFF", fixture::Join({fixture::TextBytes("RIFX"), Bytes(good.begin() + 4, good.end())}), kFails},
        {"RIFF code only", fixture::TextBytes("RIFF"), kFails},
        {"movie list 1 byte beyond the end",
         Riff({Hdrl(), Chunk("LIST", "movi", {Chunk("00dc", Bytes(8, 0))}).size(4 + 16 + 1)}), kFails},
        {"movie list ending exactly at the end", Riff({Hdrl(), Movi()}), Plain},
        {"a code cut short at the end ends the walk", append({'g', 'p'}), Plain},
        {"a size cut short is an error", append({'g', 'p', 's', 'a', 1}), kFails},
        {"rate word cut short is an error", append(Chunk("gpsa", Word(5)).truncate(10).bytes()), kFails},
        {"GPS block beyond the end is an error", append(Chunk("gps0", Bytes(64, 0)).truncate(8 + 40).bytes()),
         kFails},
        {"avih data cut short is an error",
         Riff({Chunk("LIST", "hdrl", {VideoList(), Chunk("avih", Avih(1000, 3000)).truncate(30)})}), kFails},
        {"a date text cut short is an error", append(Chunk("IDIT", Bytes(40, ' ')).size(100).bytes()), kFails},
        {"a date element longer than the file: 63 bytes read, then the walk ends",
         append(Chunk("IDIT", fixture::Join({fixture::TextBytes("2019-05-01 12:30:00"), Bytes(60, 0)})).size(1000).bytes()),
         [](const Bytes& f) {
             // The element has 79 of its claimed 1000 bytes, enough for the 63 that are read. The
             // row before has only 40 of 100 and fails.
             ClipInfo c = Plain(f);
             c.startTime = MakeLocalTime(2019, 5, 1, 12, 30, 0);
             return std::optional(c);
         }},
        {"a list claiming 4 GB is skipped", append(Chunk("LIST", "abcd", {}).size(0xFFFFFFFF).bytes()), Plain},
        {"a list of size 0 moves on", append(Chunk("LIST", "abcd", {}).size(0).bytes()), Plain},
        {"index cut short: the seek goes past the end", cut(good.size() - 3), Plain},
    });
}

// A date text sets or clears the time whatever came before; in these rows a GPS block supplies one
// only while there is none. It takes the first record with a valid clock and subtracts that
// record's index divided by the rate, in whole seconds: 25 / 10 gives 2.
TEST(AviWalk, StartTimeFollowsTheElementsInFileOrder)
{
    const GpsRecord dated{.year = 19, .month = 5, .day = 1, .hour = 12, .minute = 30, .second = 10};
    const GpsRecord undated{};
    const Bytes text = fixture::TextBytes("2020-01-02 03:04:05");
    const Bytes badText = fixture::TextBytes("2020-13-02 03:04:05");
    // Both expected times go through MakeLocalTime, so the rows hold in whatever time zone the
    // tests run. The record's year 19 means 2019.
    const int64_t fromText = MakeLocalTime(2020, 1, 2, 3, 4, 5);
    const int64_t fromGps = MakeLocalTime(2019, 5, 1, 12, 30, 10);
    std::vector<GpsRecord> dated25(25, undated);
    dated25.push_back(dated);
    GpsRecord invalidFix = dated;
    invalidFix.status = 0;
    GpsRecord badClock = dated;
    badClock.minute = 60;
    const auto gps = [](std::vector<GpsRecord> r) { return Chunk("gps0", GpsBlock(r)); };
    struct StartRow {
        const char* name;
        std::vector<Chunk> tail;
        int64_t startTime;
    };
    // Only the low byte of the rate word counts here: 0xFFFFFF0A gives 10, and 0x100 gives 0,
    // which is treated as 1.
    const std::vector<StartRow> rows = {
        {"date text before GPS wins", {Chunk("IDIT", text), gps({dated})}, fromText},
        {"date text after GPS overrides it", {gps({dated}), Chunk("IDIT", text)}, fromText},
        {"invalid text clears the GPS time", {gps({dated}), Chunk("IDIT", badText)}, 0},
        {"a later GPS block supplies it again", {gps({dated}), Chunk("IDIT", badText), gps({undated, dated})},
         fromGps - 1},
        {"rate 10, first dated record at 25: minus 2 s", {Chunk("gpsa", Word(0xFFFFFF0A)), gps(dated25)},
         fromGps - 2},
        {"undated and invalid clocks are passed over", {gps({badClock, undated, dated})}, fromGps - 2},
        {"rate byte 0 counts as 1", {Chunk("gpsa", Word(0x100)), gps({undated, undated, dated})}, fromGps - 2},
        {"invalid fix still dates the clip", {gps({invalidFix})}, fromGps},
        {"all records undated", {gps({undated, undated})}, 0},
    };
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Chunk> top = {Hdrl(), Movi()};
        top.insert(top.end(), row.tail.begin(), row.tail.end());
        const auto info = ParseAvi(Riff(top));
        // A failed parse ends the whole test here, so the next line cannot read an empty result.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->startTime, row.startTime);
    }
}
