// The frame around both walks: opening, file status, the record handed back, and what the walk
// leaves unread.
#include "ParseBytes.h"
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using fixture::CameraClip;

namespace {

// A clip with every telemetry element, shared by the tests below. Its two GPS records take 64
// bytes and its three G-sensor samples 9. The date is in the first record, index 0, so the start
// time is that date with nothing taken off.
fixture::CameraClip TelemetryClip(CameraClip::Container container)
{
    CameraClip clip;
    clip.container = container;
    clip.width = 1280;
    clip.height = 720;
    clip.durationMs = 61500;
    clip.gps = {fixture::GpsRecord{.latitude = 2502.5, .longitude = 12130.0, .year = 19, .month = 5, .day = 1,
                                   .hour = 12, .minute = 30, .second = 2},
                fixture::GpsRecord{.latitude = 2502.6, .longitude = 12130.1}};
    clip.gsensor = {{1, 2, 3}, {-1, -2, -3}, {0, 0, 42}};
    clip.gpsRate = 0xAB01;
    clip.gsensorRate = 0x32;
    return clip;
}

// Uses a new parser for each call, so no state passes from one file to the next. Both the record
// and the status may be null.
template <class Parser>
int ParseFile(const std::filesystem::path& path, ClipInfo* info, FileStatus* status = nullptr)
{
    Parser parser;
    parser.SetClipInfo(info);
    parser.SetFileStatus(status);
    return parser.Parse(path);
}

} // namespace

TEST(ParseFile, CameraClipsOnDiskGiveTheirWholeRecord)
{
    fixture::TempDir dir;
    for (auto container : {CameraClip::Avi, CameraClip::Mov}) {
        SCOPED_TRACE(container == CameraClip::Avi ? "AVI" : "MOV");
        const CameraClip clip = TelemetryClip(container);
        // The same clip is built in memory to find the offsets, which therefore hold for the file
        // only as long as Write stores these very bytes.
        const fixture::Bytes bytes = clip.Build();
        const auto path = dir / (container == CameraClip::Avi ? "FILE0001.AVI" : "FILE0001.MOV");
        clip.Write(path);
        // An AVI chunk has its size between code and data, hence 8; a MOV box has its size before
        // the code, hence 4.
        const int64_t gps = CodeAt(bytes, "gps0") + (container == CameraClip::Avi ? 8 : 4);
        const int64_t gsen = CodeAt(bytes, "gsen") + (container == CameraClip::Avi ? 8 : 4);

        // Filled in by hand from the clip's values, and compared as a whole below.
        ClipInfo expected;
        expected.gpsOffset = static_cast<uint64_t>(gps);
        expected.gpsSize = 64;
        expected.gsensorOffset = static_cast<uint64_t>(gsen);
        expected.gsensorSize = 9;
        expected.width = 1280;
        expected.height = 720;
        expected.startTime = MakeLocalTime(2019, 5, 1, 12, 30, 2);
        // 61500 ms rounded down to whole seconds.
        expected.duration = 61;
        expected.durationMs = 61500;
        expected.fileSize = bytes.size();
        expected.gpsRate = 0xAB01;
        expected.gsensorRate = 0x32;

        ClipInfo info;
        const int result = container == CameraClip::Avi ? ParseFile<CQorAviParser>(path, &info)
                                                        : ParseFile<CQor3gpParser>(path, &info);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(info, expected);
    }
}

TEST(ParseFile, WhatCannotBeOpenedFailsQuietly)
{
    fixture::TempDir dir;
    const auto fifo = dir / "FILE0001.AVI";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ClipInfo info;
    // A marker value: it is still there at the end only if no failed parse wrote to the record.
    info.width = 77;
    // A missing path, a folder and a FIFO each fail at a different point of opening.
    for (const auto& path : {dir / "missing.AVI", dir.path(), fifo}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(ParseFile<CQorAviParser>(path, &info), -1); // a FIFO without a writer never blocks
        EXPECT_EQ(ParseFile<CQor3gpParser>(path, &info), -1);
    }
    EXPECT_EQ(info.width, 77);
}

// The reason of a failure, for messages that must never call an existing file missing.
TEST(ParseFile, AFailureSaysWhy)
{
    fixture::TempDir dir;
    ASSERT_EQ(mkfifo((dir / "FIFO0001.AVI").c_str(), 0600), 0);
    fixture::WriteBytes(dir / "EMPT0001.AVI", {});
    fixture::WriteBytes(dir / "RIFF0001.AVI", {'R', 'I', 'F', 'F'});
    // Well formed apart from its length of 0, so it is refused for what it says and not for its
    // structure.
    CameraClip noLength;
    noLength.durationMs = 0;
    noLength.Write(dir / "NOLN0001.AVI");
    fixture::Bytes cutAvi = TelemetryClip(CameraClip::Avi).Build();
    // Ends the file 4 bytes after the "movi" code, inside the movie list, so the walk runs out of
    // file on its way to the next chunk.
    cutAvi.resize(static_cast<size_t>(CodeAt(cutAvi, "movi")) + 8);
    fixture::WriteBytes(dir / "CUTA0001.AVI", cutAvi);
    fixture::Bytes cutMov = TelemetryClip(CameraClip::Mov).Build();
    // Keeps 40 of the 64 bytes of the GPS block.
    cutMov.resize(MovContentAt(cutMov, "gps0") + 40);
    fixture::WriteBytes(dir / "CUTG0001.MOV", cutMov);
    TelemetryClip(CameraClip::Mov).Write(dir / "GOOD0001.MOV");

    // One row for each file: which parser reads it, and the kind and wording of the failure. The
    // empty name stands for the folder itself, since dir / "" is still the folder. For a cut file
    // the byte named in the text is the length of the file.
    const struct {
        const char* name;
        bool avi;
        ClipReadFailure::Kind kind;
        std::string text;
    } cases[] = {
        {"MISS0001.AVI", true, ClipReadFailure::kSystem, std::strerror(ENOENT)}, // the system's words
        {"", false, ClipReadFailure::kFolder, "is a folder"},
        {"FIFO0001.AVI", true, ClipReadFailure::kNotRegular, "not a regular file"},
        {"EMPT0001.AVI", true, ClipReadFailure::kNotClip, "not a clip"},
        {"RIFF0001.AVI", true, ClipReadFailure::kNotClip, "not a clip"},
        {"GOOD0001.MOV", true, ClipReadFailure::kNotClip, "not a clip"},
        {"NOLN0001.AVI", true, ClipReadFailure::kNoPictureOrLength,
         "not a clip with a picture size and a length"},
        {"CUTA0001.AVI", true, ClipReadFailure::kCutOff, "cut off at byte " + std::to_string(cutAvi.size())},
        {"CUTG0001.MOV", false, ClipReadFailure::kCutOff, "cut off at byte " + std::to_string(cutMov.size())},
        {"GOOD0001.MOV", false, ClipReadFailure::kNone, ""},
    };
    // Both parsers are used for several rows, so each parse has to replace the failure of the one
    // before. The last row needs this: the MOV parser has just reported a cut file and must now
    // report none.
    CQorAviParser avi;
    CQor3gpParser mov;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches the common base type, without which the conditional would
        // not compile.
        CQorClipParser& parser = c.avi ? static_cast<CQorClipParser&>(avi) : mov;
        EXPECT_EQ(parser.Parse(dir / c.name), c.kind == ClipReadFailure::kNone ? 0 : -1);
        EXPECT_EQ(parser.Failure().kind, c.kind);
        EXPECT_EQ(parser.Failure().Text(), c.text);
    }
}

TEST(ParseFile, FailedParseLeavesTheRecordAndRepeatedParsesAgree)
{
    fixture::TempDir dir;
    CameraClip broken;
    broken.durationMs = 0;
    broken.Write(dir / "BAD.AVI");
    TelemetryClip(CameraClip::Avi).Write(dir / "GOOD.AVI");

    ClipInfo info;
    // A marker value again: it shows whether a failed parse touches the record.
    info.gpsSize = 12345;
    const ClipInfo before = info;
    CQorAviParser parser;
    parser.SetClipInfo(&info);
    EXPECT_EQ(parser.Parse(dir / "BAD.AVI"), -1);
    EXPECT_EQ(info, before);
    ASSERT_EQ(parser.Parse(dir / "GOOD.AVI"), 0);
    const ClipInfo first = info;
    EXPECT_EQ(parser.Parse(dir / "GOOD.AVI"), 0);
    EXPECT_EQ(info, first);
    EXPECT_EQ(parser.Parse(dir / "BAD.AVI"), -1); // nothing of the good parse carries over
    // The record still holds the good parse, because a failure neither clears nor overwrites it.
    EXPECT_EQ(info, first);

    // With no record set, the file is still walked and the result alone is returned.
    CQorAviParser noTarget;
    EXPECT_EQ(noTarget.Parse(dir / "GOOD.AVI"), 0);
}

// A parse asked to stop from another thread gives up within a read: a clip followed by 16 GB
// of zeros (sparse, so free on disk), which a full walk takes minutes over, ends at once with
// "cancelled" and leaves the record untouched; without a stop the same parser reads a clip.
TEST(ParseFile, AParseAskedToStopEndsWithinARead)
{
    fixture::TempDir dir;
    TelemetryClip(CameraClip::Avi).Write(dir / "GOOD.AVI");
    TelemetryClip(CameraClip::Avi).Write(dir / "HUGE.AVI");
    // Makes the file longer without writing data; the added range reads as zeros.
    std::filesystem::resize_file(dir / "HUGE.AVI", 16ull << 30);

    // Atomic, because the test thread writes it while the parsing thread reads it. The parser is
    // given its address, so it has to outlive the parse.
    std::atomic<bool> stop{false};
    ClipInfo info;
    info.gpsSize = 12345;
    const ClipInfo before = info;
    CQorAviParser parser;
    parser.SetClipInfo(&info);
    parser.SetStop(&stop);
    int result = 0;
    std::thread parse([&] { result = parser.Parse(dir / "HUGE.AVI"); });
    // May come before the new thread has started its parse or in the middle of it. Both must end
    // as cancelled, so a parse must not clear the flag when it starts.
    stop = true;
    // The result and the record may be read only after the join, since the other thread writes
    // them.
    parse.join();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(parser.Failure().Text(), "cancelled");
    EXPECT_EQ(info, before);

    // The parser still points to the same flag, so clearing it is enough to use the parser again.
    stop = false;
    EXPECT_EQ(parser.Parse(dir / "GOOD.AVI"), 0);
}

TEST(ParseFile, FileStatusReadOnlyComesFromTheWriteBits)
{
    fixture::TempDir dir;
    const auto path = dir / "FILE0001.AVI";
    TelemetryClip(CameraClip::Avi).Write(path);
    struct Case {
        mode_t mode;
        bool readOnly;
    };
    // A single write bit, whoever it belongs to, makes the file writable: 0464 has one for the
    // group only and is not read-only. Each mode lets the owner read, so the parse itself
    // succeeds.
    for (const Case c : {Case{0644, false}, Case{0444, true}, Case{0400, true}, Case{0464, false}}) {
        // The trace shows the mode in decimal, so 0644 appears as 420.
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        FileStatus status;
        ClipInfo info;
        EXPECT_EQ(ParseFile<CQorAviParser>(path, &info, &status), 0);
        EXPECT_EQ(status.IsReadOnly(), c.readOnly);
        EXPECT_EQ(status.size, std::filesystem::file_size(path));
        EXPECT_EQ(status.path, path.string());
        EXPECT_GT(status.lastWriteTime, 0);
    }
    // The status is reported even when the clip does not parse.
    fixture::WriteBytes(path, fixture::TextBytes("RIFF"));
    FileStatus status;
    // There is no record here, only a status, and it has to be filled in before the walk fails.
    EXPECT_EQ(ParseFile<CQorAviParser>(path, nullptr, &status), -1);
    EXPECT_EQ(status.size, 4u);
}

namespace {

// Records every range a walk reads.
class RecordingSource final : public ByteSource {
public:
    explicit RecordingSource(const fixture::Bytes& bytes) : inner_(bytes) {}
    uint64_t Size() const override { return inner_.Size(); }
    size_t ReadAt(uint64_t offset, uint8_t* dst, size_t n) override
    {
        // Notes the length asked for, not the length delivered, so a request that runs past the
        // end counts in full.
        reads.emplace_back(offset, n);
        return inner_.ReadAt(offset, dst, n);
    }
    std::vector<std::pair<uint64_t, size_t>> reads;

private:
    MemorySource inner_;
};

} // namespace

TEST(ParseFile, TheWalkNeverReadsTheMovieDataNorSkippedBlocks)
{
    for (auto container : {CameraClip::Avi, CameraClip::Mov}) {
        CameraClip clip = TelemetryClip(container);
        clip.dateText = "2019-05-01 12:30:00"; // the start time is known before the GPS block
        // Now 1000 * 32 = 32000 bytes of GPS and 30000 * 3 = 90000 bytes of G-sensor data, so
        // reading either block would far exceed the limit on the total below.
        clip.gps.resize(1000);
        clip.gsensor.resize(30000);
        fixture::Bytes bytes = clip.Build();
        // A megabyte of movie data, and a movie list or mdat box that says so.
        const std::string mediaCode = container == CameraClip::Avi ? "movi" : "mdat";
        const int64_t media = CodeAt(bytes, mediaCode);
        const fixture::Bytes payload(1 << 20, 0x33);
        // The AVI list size counts the 4-byte code and the 16 bytes of movie data already there,
        // but not its own header. The MOV box size counts the 8-byte header and the 8 bytes
        // already there.
        const fixture::Bytes sizeField =
            container == CameraClip::Avi
                ? fixture::ByteWriter().u32le(static_cast<uint32_t>(4 + 16 + payload.size())).take()
                : fixture::ByteWriter().u32be(static_cast<uint32_t>(8 + 8 + payload.size())).take();
        // In both containers the size field lies in the 4 bytes before the code. It has to be
        // patched before the insertion, or at least to match it, or the walk would look for the
        // next element in the wrong place.
        std::copy(sizeField.begin(), sizeField.end(), bytes.begin() + media - 4);
        // The end of the old movie data, and after the insertion the start of the new.
        const int64_t end = media + 4 + (container == CameraClip::Avi ? 16 : 8);
        bytes.insert(bytes.begin() + end, payload.begin(), payload.end());

        RecordingSource source(bytes);
        ClipInfo info;
        if (container == CameraClip::Avi) {
            CQorAviParser p;
            p.SetClipInfo(&info);
            ASSERT_EQ(p.ParseSource(source), 0);
        } else {
            CQor3gpParser p;
            p.SetClipInfo(&info);
            ASSERT_EQ(p.ParseSource(source), 0);
        }
        uint64_t total = 0;
        for (const auto& [offset, n] : source.reads) {
            total += n;
            // Two ranges overlap when each starts before the other ends. A header read that stops
            // exactly at the start of the payload is therefore allowed.
            EXPECT_FALSE(offset + n > static_cast<uint64_t>(end) && offset < end + payload.size())
                << "read of the movie data at " << offset;
            // The block's place comes from the parsed record, whose offsets already include the
            // inserted megabyte.
            EXPECT_FALSE(offset + n > info.gpsOffset && offset < info.gpsOffset + info.gpsSize)
                << "read of the GPS block at " << offset;
            EXPECT_FALSE(offset + n > info.gsensorOffset && offset < info.gsensorOffset + info.gsensorSize)
                << "read of the G-sensor block at " << offset;
        }
        // Bounds the whole walk: headers and a few small fields fit in 2000 bytes however large
        // the clip is.
        EXPECT_LT(total, 2000u);
    }
}
