// Clips written by a real encoder (ffmpeg: H.264 test pattern with sound) with the camera's
// elements appended the way the camera writes them, so the walks meet what real muxers write:
// "vprp", "LIST odml", "LIST INFO" and "JUNK" in AVI, "wide" and "moov" after "mdat" in MOV.
#include "ParseBytes.h"
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The tests share one folder, so each needs a file name of its own. They run the ffmpeg program
// and fail where it cannot be started.
class RealClip : public testing::Test {
protected:
    // Runs once before the first test of the suite, which is why the folder is a static member and
    // not one of each test object.
    static void SetUpTestSuite() { dir_ = new fixture::TempDir; }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    // A 3 s, 25 frames per second, 320x240 clip with a sine tone, as ffmpeg writes it.
    static std::filesystem::path Encode(const std::string& name, const std::string& audioCodec)
    {
        const auto path = *dir_ / name;
        const std::string command =
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25 "
            "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 3 -c:v libx264 -preset ultrafast "
            "-pix_fmt yuv420p -c:a " + audioCodec + " '" + path.string() + "'";
        // Does not end the test by itself: the path is returned in any case, and the command is
        // printed with the failure.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    static fixture::CameraClip Telemetry(fixture::CameraClip::Container container)
    {
        fixture::CameraClip clip;
        clip.container = container;
        // Only the first record has a date. Its index is 0, so the start time is exactly that
        // date, whatever the rate.
        clip.gps = {fixture::GpsRecord{.latitude = 2502.5, .longitude = 12130.0, .speed = 30, .year = 24, .month = 2,
                                       .day = 29, .hour = 8, .minute = 15, .second = 1, .status = 1},
                    fixture::GpsRecord{.latitude = 2502.6, .longitude = 12130.1, .speed = 31, .status = 1},
                    fixture::GpsRecord{.latitude = 2502.7, .longitude = 12130.2, .speed = 32, .status = 1}};
        clip.gsensor = std::vector<fixture::GSensorRecord>(30, {1, -1, 42});
        clip.gpsRate = 1;
        clip.gsensorRate = 10;
        return clip;
    }

    // Appends the telemetry to the encoded file, parses it and compares the fields. It changes the
    // file, so a second call on the same path would add a second set.
    static void Check(CQorClipParser& parser, const fixture::CameraClip& telemetry,
                      const std::filesystem::path& path)
    {
        // Has to be taken before the append: an element's place in the file is this length plus
        // its place in the tail.
        const uint64_t encoded = std::filesystem::file_size(path);
        const fixture::Bytes tail = telemetry.TelemetryElements();
        fixture::AppendBytes(path, tail);
        // The distance from the code to the data, as the two containers order size and code
        // differently.
        const uint64_t header = telemetry.container == fixture::CameraClip::Avi ? 8 : 4;

        ClipInfo info;
        parser.SetClipInfo(&info);
        // Leaves this function on failure, so the fields are compared only after a successful
        // parse.
        ASSERT_EQ(parser.Parse(path), 0);
        EXPECT_EQ(info.width, 320);
        EXPECT_EQ(info.height, 240);
        EXPECT_EQ(info.durationMs, 3000u);
        EXPECT_EQ(info.duration, 3);
        EXPECT_EQ(info.fileSize, encoded + tail.size());
        EXPECT_EQ(info.gpsOffset, encoded + static_cast<uint64_t>(CodeAt(tail, "gps0")) + header);
        // 3 records of 32 bytes; the 90 bytes below are 30 samples of 3.
        EXPECT_EQ(info.gpsSize, 96u);
        EXPECT_EQ(info.gsensorOffset, encoded + static_cast<uint64_t>(CodeAt(tail, "gsen")) + header);
        EXPECT_EQ(info.gsensorSize, 90u);
        EXPECT_EQ(info.gpsRate, 1u);
        EXPECT_EQ(info.gsensorRate, 10u);
        EXPECT_EQ(info.startTime, MakeLocalTime(2024, 2, 29, 8, 15, 1));
    }

    static fixture::TempDir* dir_;
};

fixture::TempDir* RealClip::dir_ = nullptr;

} // namespace

TEST_F(RealClip, AviFromFfmpegWithCameraChunksAfterTheIndex)
{
    const auto path = Encode("FILE0001.AVI", "pcm_s16le");
    CQorAviParser parser;
    Check(parser, Telemetry(fixture::CameraClip::Avi), path);
}

TEST_F(RealClip, MovFromFfmpegWithCameraBoxesAfterTheMovie)
{
    const auto path = Encode("FILE0001.MOV", "aac");
    CQor3gpParser parser;
    Check(parser, Telemetry(fixture::CameraClip::Mov), path);
}

TEST_F(RealClip, MovWithTheMovieFirstAndADateText)
{
    const auto path = *dir_ / "FILE0002.MOV";
    // Not made by Encode, because it needs +faststart, which moves "moov" ahead of "mdat", and has
    // no sound track.
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25 -t 3 "
                                "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -movflags +faststart '" +
                                path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    fixture::CameraClip telemetry = Telemetry(fixture::CameraClip::Mov);
    // One day after the date in the GPS record, so the start time shows which of the two was used.
    telemetry.dateText = "2024-03-01 09:00:00"; // before the GPS block: the text wins
    fixture::AppendBytes(path, telemetry.TelemetryElements());
    CQor3gpParser parser;
    ClipInfo info;
    parser.SetClipInfo(&info);
    ASSERT_EQ(parser.Parse(path), 0);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.durationMs, 3000u);
    EXPECT_EQ(info.startTime, MakeLocalTime(2024, 3, 1, 9, 0, 0));
}
