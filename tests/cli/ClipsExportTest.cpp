// velmor-clips export on the demo card, the exported videos read back with ffprobe and ffmpeg:
// their length and picture size, the pictures against the card's own frames, the overlay's
// place, the GPX beside them, and the ranges refused.
#include "cli/ClipsRun.h"
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"
#include "support/DemoCardSuite.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <regex>

namespace {

namespace fs = std::filesystem;
using fixture::RunProgram;

constexpr double kFrameSeconds = 1.0 / 15; // the demo card's frame rate

class ClipsExport : public DemoCardSuite {
protected:
    // Exports from .. to of the demo card into out/name with the options; the run.
    fixture::ProgramRun Export(const std::string& from, const std::string& to,
                               std::vector<std::string> options, const std::string& name)
    {
        std::vector<std::string> args = {"export", "--from", from, "--to", to};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back((out_ / name).string());
        args.push_back(Card());
        return clips::RunClips(args);
    }

    std::vector<fs::path> OutFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(out_.path()))
            files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }

    fixture::TempDir out_;
};

// A number as ffprobe and ffmpeg write it, whatever the locale.
double Number(const std::string& text)
{
    double value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Seconds(double value)
{
    return FormatC("%.6f", value);
}

// ffprobe's value of entry (e.g. "stream=width,height") for the first video stream.
std::string Probe(const fs::path& file, const std::string& entry, const std::string& streams = "v:0")
{
    const fixture::ProgramRun run = RunProgram(
        "ffprobe", {"-v", "error", "-select_streams", streams, "-show_entries", entry, "-of",
                    "default=noprint_wrappers=1:nokey=1", file.string()});
    EXPECT_EQ(run.exit, 0) << run.err;
    return run.out;
}

// The PSNR in dB of the exported frame at exportSeconds (cropped to crop) against the source
// frame at sourceSeconds (scaled to the crop's size). Times fall between two frames, so that
// both seeks take the same frame.
double FramePsnr(const fs::path& exported, double exportSeconds, const std::string& crop,
                 const std::string& source, double sourceSeconds, const std::string& size,
                 const std::string& sourceFilters = {})
{
    const fixture::ProgramRun run = RunProgram(
        "ffmpeg", {"-nostdin", "-hide_banner", "-ss", Seconds(exportSeconds), "-i",
                   exported.string(), "-ss", Seconds(sourceSeconds), "-i", source,
                   "-filter_complex",
                   "[0:v]crop=" + crop + "[a];[1:v]scale=" + size + sourceFilters +
                       "[b];[a][b]psnr",
                   "-frames:v", "1", "-f", "null", "-"});
    std::smatch m;
    const std::regex average("average:([0-9.]+|inf)");
    if (!std::regex_search(run.err, m, average))
        return 0;
    return m[1] == "inf" ? 100 : Number(m[1]);
}

// The picture at seconds as RGB bytes of width x height.
std::string FrameRgb(const fs::path& file, double seconds)
{
    return RunProgram("ffmpeg", {"-nostdin", "-v", "error", "-ss", Seconds(seconds), "-i",
                                 file.string(), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                                 "rgb24", "-"})
        .out;
}

std::string UtcText(int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm fields{};
    gmtime_r(&t, &fields);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields));
}

TEST_F(ClipsExport, SideBySideAcrossAClipBoundaryMatchesTheCardsFrames)
{
    const fixture::ProgramRun run =
        Export("10:15:14", "10:15:18", {"--layout", "side-by-side"}, "both.mp4");
    ASSERT_EQ(run.exit, 0) << run.err;
    const fs::path video = out_ / "both.mp4";
    EXPECT_EQ(run.out, video.string() + "\n" + (out_ / "both.gpx").string() + "\n");
    EXPECT_NE(run.err.find("exporting: 100%"), std::string::npos) << run.err;
    // 640x360 beside 480x270 at one height: 1280x360.
    EXPECT_EQ(Probe(video, "stream=width,height"), "1280\n360\n");
    EXPECT_NEAR(Number(Probe(video, "format=duration", "v")), 4.0, kFrameSeconds);
    EXPECT_EQ(Probe(video, "stream=codec_type", "a"), "audio\n");
    // Before and after the boundary (2 s into the export): the front picture on the left, the
    // rear one scaled on the right, each the card's own frame of that moment.
    const double half = kFrameSeconds / 2;
    struct Moment {
        double at;
        const char* front;
        const char* rear;
        double inClip;
    };
    const Moment moments[] = {
        {1.0 + half, CardFile::Front1, CardFile::Rear1, 15.0 + half},
        {3.0 + half, "DCIM/MOVIE/MOVI0002F.MOV", "DCIM/MOVIE/MOVI0002R.MOV", 1.0 + half}};
    for (const Moment& p : moments) {
        SCOPED_TRACE(p.at);
        EXPECT_GT(FramePsnr(video, p.at, "640:360:0:0", CardFile(p.front), p.inClip, "640:360"), 30);
        EXPECT_GT(FramePsnr(video, p.at, "640:360:640:0", CardFile(p.rear), p.inClip, "640:360"), 30);
    }
    // The measure tells frames apart: one a second away does not pass.
    EXPECT_LT(FramePsnr(video, 1.0 + half, "640:360:0:0", CardFile(CardFile::Front1), 14.0 + half,
                        "640:360"),
              30);
}

// --mirror-rear flips the rear picture left to right (the card's rear shows colour bars, which
// do not match themselves mirrored); the front picture stays as it is.
TEST_F(ClipsExport, MirroredRearIsFlippedLeftToRight)
{
    const fixture::ProgramRun run =
        Export("10:15:14", "10:15:15", {"--layout", "side-by-side", "--mirror-rear"}, "mirror.mp4");
    ASSERT_EQ(run.exit, 0) << run.err;
    const fs::path video = out_ / "mirror.mp4";
    const double at = 0.5 + kFrameSeconds / 2;
    const double inClip = 14.5 + kFrameSeconds / 2;
    EXPECT_GT(FramePsnr(video, at, "640:360:640:0", CardFile(CardFile::Rear1), inClip, "640:360",
                        ",hflip"),
              30);
    EXPECT_LT(FramePsnr(video, at, "640:360:640:0", CardFile(CardFile::Rear1), inClip, "640:360"),
              30);
    EXPECT_GT(FramePsnr(video, at, "640:360:0:0", CardFile(CardFile::Front1), inClip, "640:360"), 30);
}

TEST_F(ClipsExport, LayoutsGiveTheirPictureSizes)
{
    struct Case {
        const char* layout;
        const char* size;
    } cases[] = {{"front", "640\n360\n"}, {"rear", "480\n270\n"}, {"pip", "640\n360\n"}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.layout) + ".mp4";
        const fixture::ProgramRun run = Export("10:31:30", "10:31:31", {"--layout", c.layout}, name);
        ASSERT_EQ(run.exit, 0) << run.err;
        EXPECT_EQ(Probe(out_ / name, "stream=width,height"), c.size) << c.layout;
        EXPECT_NEAR(Number(Probe(out_ / name, "format=duration", "v")), 1.0, kFrameSeconds);
    }
}

TEST_F(ClipsExport, OverlayChangesOnlyItsCorner)
{
    // Lossless, so that the two exports can only differ where the overlay is drawn.
    ASSERT_EQ(Export("10:15:20", "10:15:22", {"--layout", "front", "--crf", "0"}, "plain.mp4").exit, 0);
    const fixture::ProgramRun run =
        Export("10:15:20", "10:15:22",
               {"--layout", "front", "--crf", "0", "--overlay", "time,speed,position,g"}, "text.mp4");
    ASSERT_EQ(run.exit, 0) << run.err;
    const std::string plain = FrameRgb(out_ / "plain.mp4", 1.0 + kFrameSeconds / 2);
    const std::string text = FrameRgb(out_ / "text.mp4", 1.0 + kFrameSeconds / 2);
    ASSERT_EQ(plain.size(), 640u * 360 * 3);
    ASSERT_EQ(text.size(), plain.size());
    int changed = 0;
    int left = 640, top = 360, right = 0, bottom = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == text[i])
            continue;
        ++changed;
        const int x = static_cast<int>(i / 3 % 640);
        const int y = static_cast<int>(i / 3 / 640);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_GT(changed, 3000);
    // Three lines of text in the bottom left corner.
    EXPECT_LT(right, 400);
    EXPECT_GT(top, 250);
    EXPECT_GT(bottom, 330);
    EXPECT_LT(left, 30);
}

TEST_F(ClipsExport, AnyNameWorksAndTheGpxCoversTheStretch)
{
    const std::string name = "it's a \"test\" Fahrt ü.mp4";
    const fixture::ProgramRun run =
        Export("2026-05-16 10:31:30", "2026-05-16 10:31:38", {"--inset", "--overlay", "speed"}, name);
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(OutFiles(), (std::vector<fs::path>{"it's a \"test\" Fahrt ü.gpx", name}));
    const std::string gpx = fixture::ReadAll(out_ / "it's a \"test\" Fahrt ü.gpx");
    std::vector<std::string> times;
    const std::regex time("<time>([^<]+)</time>");
    for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), time); it != std::sregex_iterator(); ++it)
        times.push_back((*it)[1]);
    ASSERT_FALSE(times.empty()) << gpx;
    EXPECT_EQ(times.front(), UtcText(MakeLocalTime(2026, 5, 16, 10, 31, 30)));
    EXPECT_EQ(times.back(), UtcText(MakeLocalTime(2026, 5, 16, 10, 31, 38)));
    EXPECT_EQ(times.size(), 81u); // ten fixes a second, both ends included
}

TEST_F(ClipsExport, SingleCameraRecordingExportsItsPictureWithSound)
{
    const fixture::ProgramRun run =
        Export("10:47:54", "10:47:58", {"--layout", "side-by-side"}, "avi.mp4");
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(Probe(out_ / "avi.mp4", "stream=width,height"), "640\n480\n");
    EXPECT_EQ(Probe(out_ / "avi.mp4", "stream=codec_type", "a"), "audio\n");
}

TEST_F(ClipsExport, BadRangesExitTwoAndWriteNothing)
{
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"10:15:20", "10:15:10", "the stretch ends before it starts"},
        {"10:15:20", "10:15:20", "the stretch ends before it starts"},
        {"10:15:40", "10:31:30", "no recording holds both times"},  // two recordings
        {"09:00:00", "09:00:10", "no recording holds both times"},
        {"2026-05-17 10:15:10", "2026-05-17 10:15:20", "no recording holds both times"},
        {"10:15", "10:15:20", "a time is"},
        {"25:00:00", "10:15:20", "a time is"},
    };
    for (const Case& c : cases) {
        const fixture::ProgramRun run = Export(c.from, c.to, {}, "x.mp4");
        EXPECT_EQ(run.exit, 2) << c.from << " " << c.to;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--layout", "diagonal"}, {"--overlay", "time,weather"},
          {"--crf", "52"}, {"--crf", "x"}, {"--quiet"}}) {
        EXPECT_EQ(Export("10:15:10", "10:15:20", options, "x.mp4").exit, 2) << options[0];
    }
    EXPECT_TRUE(OutFiles().empty());
}

TEST_F(ClipsExport, ClockOffsetMovesTheTimesGivenAndWritten)
{
    // With the camera's clock an hour slow, its 10:15 is 11:15 as the lists show it.
    EXPECT_EQ(Export("10:15:10", "10:15:12", {"--clock-offset", "+01:00"}, "x.mp4").exit, 2);
    const fixture::ProgramRun run =
        Export("11:15:10", "11:15:12", {"--clock-offset", "+01:00", "--layout", "front"}, "x.mp4");
    ASSERT_EQ(run.exit, 0) << run.err;
    const std::string gpx = fixture::ReadAll(out_ / "x.gpx");
    EXPECT_NE(gpx.find("<time>" + UtcText(MakeLocalTime(2026, 5, 16, 11, 15, 10)) + "</time>"),
              std::string::npos)
        << gpx;
}

TEST_F(ClipsExport, InterruptedExportLeavesNothing)
{
    // The whole first recording, stopped once ffmpeg writes: neither the video, its temporary
    // file, the GPX nor the private work folder stays.
    const fixture::TempDir tmp;
    const std::string partFound = "ls -a " + fixture::ShellQuote(out_.path().string()) +
                                  " | grep -q '^\\.velmor-export'";
    const fixture::ProgramRun run = fixture::RunShell(
        "TMPDIR=" + fixture::ShellQuote(tmp.path().string()) + " " +
        fixture::ShellQuote(clips::Binary()) +
        " export --from 10:15:00 --to 10:15:48 --layout side-by-side --overlay time --inset " +
        fixture::ShellQuote((out_ / "x.mp4").string()) + " " + fixture::ShellQuote(Card()) +
        " & pid=$!; for i in $(seq 1200); do " + partFound +
        " && break; sleep 0.05; done; " + partFound + " && echo started; kill -TERM $pid; wait $pid; echo $?");
    EXPECT_EQ(run.out, "started\n1\n") << run.err;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(ClipsExport, FailedEncodeLeavesNothing)
{
    // An output folder that does not exist: ffmpeg never starts, nothing is left anywhere.
    const fixture::ProgramRun run = Export("10:15:10", "10:15:12", {}, "missing/x.mp4");
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find("x.mp4"), std::string::npos) << run.err;
    EXPECT_TRUE(OutFiles().empty());
}

} // namespace
