// The fixture builders must write exactly the bytes the tests think they write: correct sizes,
// no pad byte after odd chunks, damage only where asked for.
#include "support/CameraClip.h"
#include "support/ContainerBuilder.h"

#include <gtest/gtest.h>

using namespace fixture;

TEST(FixtureBuilder, ChunksAndListsCarryLittleEndianSizesWithoutPadding)
{
    const Bytes riff = Chunk("RIFF", "AVI ", {Chunk("abcd", Bytes{1, 2, 3}), Chunk("LIST", "hdrl", {})}).bytes();
    const Bytes expected = {'R', 'I', 'F', 'F', 27, 0, 0, 0, 'A', 'V', 'I', ' ',
                            'a', 'b', 'c', 'd', 3, 0, 0, 0, 1, 2, 3, // odd size, no pad byte
                            'L', 'I', 'S', 'T', 4, 0, 0, 0, 'h', 'd', 'r', 'l'};
    EXPECT_EQ(riff, expected);
}

TEST(FixtureBuilder, BoxesCarryBigEndianSizesCountingTheHeader)
{
    const Bytes moov = Box("moov", {Box("free", Bytes{9}), Box::Raw({7, 7})}).bytes();
    const Bytes expected = {0, 0, 0, 19, 'm', 'o', 'o', 'v', 0, 0, 0, 9, 'f', 'r', 'e', 'e', 9, 7, 7};
    EXPECT_EQ(moov, expected);
}

TEST(FixtureBuilder, DamageKnobsChangeOnlyWhatTheySay)
{
    EXPECT_EQ(Chunk("JUNK", Bytes{1, 2}).size(0xFFFFFFF0).bytes(),
              (Bytes{'J', 'U', 'N', 'K', 0xF0, 0xFF, 0xFF, 0xFF, 1, 2}));
    EXPECT_EQ(Box("mdat", Bytes{1, 2}).size(1).truncate(6).bytes(), (Bytes{0, 0, 0, 1, 'm', 'd'}));
}

TEST(FixtureBuilder, GpsRecordIsThirtyTwoLittleEndianBytes)
{
    const Bytes b = GpsRecord{.latitude = 1.0, .altitude = -2, .speed = 0x1234, .year = 19,
                              .month = 5, .day = 1, .hour = 12, .minute = 30, .second = 59,
                              .heading = 45, .status = 1}
                        .bytes();
    ASSERT_EQ(b.size(), 32u);
    EXPECT_EQ(b[6], 0xF0); // 1.0 = 3FF0000000000000, low byte first
    EXPECT_EQ(b[7], 0x3F);
    EXPECT_EQ((Bytes{b.begin() + 16, b.begin() + 32}),
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 19, 5, 1, 12, 30, 59, 45, 1, 0, 0}));
}
