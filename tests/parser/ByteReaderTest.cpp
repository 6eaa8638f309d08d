// The bounds-checked reader: byte orders, short reads with their offsets, four-character codes
// and the windowed file source.
#include "parser/ByteReader.h"
#include "support/ByteWriter.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The offset a read reports, or -1 when it does not throw.
template <class Read>
int64_t ShortReadOffset(Read read)
{
    try {
        read();
    } catch (const ShortReadError& e) {
        return static_cast<int64_t>(e.offset());
    }
    return -1;
}

} // namespace

TEST(ByteReader, ByteOrders)
{
    const fixture::Bytes bytes = fixture::ByteWriter().text("RIFF").u32be(0x01020304).f64le(-2.5).take();
    MemorySource source(bytes);
    ByteReader r(source);
    EXPECT_EQ(r.fourcc(), FourCC::Of("RIFF"));
    EXPECT_EQ(FourCC::Of("RIFF").value, 0x46464952u); // bytes 52 49 46 46, little-endian
    r.seek(4);
    EXPECT_EQ(r.u32be(), 0x01020304u);
    r.seek(4);
    EXPECT_EQ(r.u32le(), 0x04030201u);
    r.seek(4);
    EXPECT_EQ(r.u16le(), 0x0201);
    EXPECT_EQ(r.u16be(), 0x0304);
    EXPECT_EQ(r.f64le(), -2.5);
    EXPECT_EQ(r.position(), 16u);
    r.seek(4);
    EXPECT_EQ(r.u8(), 1);
    r.seek(12);
    EXPECT_EQ(r.i32le(), -1073479680); // high half of -2.5 = C0040000
}

TEST(ByteReader, ShortReadsCarryTheirOffsetAndMoveNothing)
{
    const fixture::Bytes bytes(10, 0xAB);
    MemorySource source(bytes);
    ByteReader r(source);
    r.seek(8);
    EXPECT_TRUE(r.canRead(2));
    EXPECT_FALSE(r.canRead(3));
    EXPECT_EQ(ShortReadOffset([&] { r.u32le(); }), 8);
    EXPECT_EQ(r.position(), 8u);
    EXPECT_EQ(r.u16be(), 0xABAB);
    EXPECT_EQ(ShortReadOffset([&] { r.u8(); }), 10);
    r.seek(1000);
    EXPECT_FALSE(r.canRead(0));
    EXPECT_EQ(ShortReadOffset([&] { r.fourcc(); }), 1000);
    EXPECT_EQ(ShortReadOffset([&] { r.bytes(size_t{1} << 40); }), 1000); // never allocates first
    r.seek(0);
    r.skip(UINT64_MAX);
    r.skip(5);
    EXPECT_EQ(r.position(), UINT64_MAX); // saturates instead of wrapping to the start
    EXPECT_FALSE(r.canRead(1));
}

TEST(ByteReader, FourCCPrintsItself)
{
    EXPECT_EQ(FourCC::Of("gps0").ToString(), "gps0");
    EXPECT_EQ((FourCC{0xFF001F61}).ToString(), "a\\x1f\\x00\\xff");
    EXPECT_NE(FourCC::Of("moov"), FourCC::Of("voom"));
}

TEST(ByteReader, FileSourceReadsAcrossItsWindowAndReportsShrinking)
{
    fixture::TempDir dir;
    const auto path = dir / "data.bin";
    fixture::ByteWriter w;
    for (uint32_t i = 0; i < 3000; ++i)
        w.u32le(i); // 12000 bytes: value i at offset 4 i
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(w.bytes().data()), static_cast<std::streamsize>(w.bytes().size()));
    }
    auto file = FileSource::Open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 12000u);
    ByteReader r(*file);
    r.seek(4094); // straddles the first 4 KiB window
    EXPECT_EQ(r.u32le(), (1023u >> 16) | (1024u << 16));
    r.seek(4 * 2999);
    EXPECT_EQ(r.u32le(), 2999u);
    r.seek(4 * 10);
    EXPECT_EQ(r.u32le(), 10u); // back before the window
    r.seek(0);
    const std::vector<uint8_t> big = r.bytes(5000); // larger than the window
    EXPECT_EQ(big[4 * 1249], 0xE1);                 // 1249 = 0x04E1
    EXPECT_EQ(ShortReadOffset([&] { r.seek(11998); r.u32le(); }), 11998);

    // A file cut after it was opened: reads past the new end fail, none returns stale bytes.
    std::filesystem::resize_file(path, 6000);
    r.seek(8000);
    EXPECT_EQ(ShortReadOffset([&] { r.u32le(); }), 8000);
    r.seek(4 * 1400);
    EXPECT_EQ(r.u32le(), 1400u);
}

TEST(ByteReader, FileSourceOpensRegularFilesOnly)
{
    fixture::TempDir dir;
    const auto fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileSource::Open(fifo)); // without a writer: neither blocks nor opens
    EXPECT_FALSE(FileSource::Open(dir.path()));
    EXPECT_FALSE(FileSource::Open(dir / "missing"));
    std::ofstream(dir / "empty").close();
    auto empty = FileSource::Open(dir / "empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Size(), 0u);
}
