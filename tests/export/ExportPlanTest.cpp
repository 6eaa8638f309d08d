// The export's ffmpeg command as planned for a stretch: which pieces of which files it cuts, how
// it arranges the cameras and where the sound comes from.
#include "export/ExportPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

ExportFile File(const std::string& path, int width, int height, bool audio)
{
    return {path, width, height, audio};
}

// Three 16 s moments, front 640x360 with sound, rear 480x270 without.
ExportSource PairedRecording()
{
    // The moments start at 0, 16 and 32 s, so the recording ends at 48 s. The tests below take
    // their limits from this.
    ExportSource source;
    for (int i = 0; i < 3; ++i) {
        ExportMoment m;
        m.offsetSeconds = 16.0 * i;
        m.seconds = 16;
        m.front = File("/card/F" + std::to_string(i) + ".MOV", 640, 360, true);
        m.rear = File("/card/R" + std::to_string(i) + ".MOV", 480, 270, false);
        source.moments.push_back(m);
    }
    return source;
}

// One input cut as the command line spells it. The times stay text, so a comparison also checks
// the three decimals, as in "7.000".
struct Cut {
    std::string start;
    std::string seconds;
    std::string input;
    bool operator==(const Cut&) const = default;
};

// The inputs the arguments cut with -ss/-t, in order.
std::vector<Cut> CutsOf(const std::vector<std::string>& args)
{
    std::vector<Cut> cuts;
    // Written as i + 5 < size because size - 5 would wrap around for a list shorter than five.
    for (size_t i = 0; i + 5 < args.size(); ++i) {
        if (args[i] == "-ss" && args[i + 2] == "-t" && args[i + 4] == "-i")
            cuts.push_back({args[i + 1], args[i + 3], args[i + 5]});
    }
    return cuts;
}

// Gives the value after the first occurrence of name, or an empty string when name is absent or
// last. With two -map options this is the picture's, not the sound's.
std::string ArgumentAfter(const std::vector<std::string>& args, const std::string& name)
{
    const auto it = std::find(args.begin(), args.end(), name);
    return it == args.end() || it + 1 == args.end() ? std::string() : *(it + 1);
}

// The output's -t: the last one, just before the muxer's options.
std::string OutputSeconds(const std::vector<std::string>& args)
{
    // Each cut input has a -t as well, so ArgumentAfter would give the first piece's length.
    // Searching back from -movflags reaches the output's own.
    const auto it = std::find(args.begin(), args.end(), "-movflags");
    return it == args.end() ? std::string() : *(it - 1);
}

// Turns all overlays off, so that the plain graph ends in [base] and a test switches on just what
// it is about.
ExportChoices Choose(ExportLayout layout)
{
    ExportChoices choices;
    choices.layout = layout;
    choices.overlay = {false, false, false, false};
    return choices;
}

// Checks for each stretch which files are cut, where each cut starts and how long it lasts, and
// that the output's length is the sum of the pieces.
TEST(ExportPlan, CutsEachClipOfTheStretch)
{
    const ExportSource source = PairedRecording();
    struct Case {
        ExportStretch stretch;
        std::vector<Cut> cuts; // front files only
        const char* seconds;
    };
    // Cut starts count from the clip's own beginning. For 12.5 to 20, F0 covers 0 to 16 and gives
    // 3.5 s from 12.5; F1 begins at 16 and gives 4 s from 0; together 7.5 s.
    const Case cases[] = {
        {{3, 10}, {{"3.000", "7.000", "/card/F0.MOV"}}, "7.000"},
        {{12.5, 20}, {{"12.500", "3.500", "/card/F0.MOV"}, {"0.000", "4.000", "/card/F1.MOV"}}, "7.500"},
        {{10, 40},
         {{"10.000", "6.000", "/card/F0.MOV"},
          {"0.000", "16.000", "/card/F1.MOV"},
          {"0.000", "8.000", "/card/F2.MOV"}},
         "30.000"},
        // The recording's ends, and a stretch reaching past them.
        {{0, 5}, {{"0.000", "5.000", "/card/F0.MOV"}}, "5.000"},
        {{40, 48}, {{"8.000", "8.000", "/card/F2.MOV"}}, "8.000"},
        {{44, 60}, {{"12.000", "4.000", "/card/F2.MOV"}}, "4.000"},
        // Ending on a clip boundary takes nothing of the next clip.
        {{10, 16}, {{"10.000", "6.000", "/card/F0.MOV"}}, "6.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stretch.from << " .. " << c.stretch.to);
        const ExportPlan plan = PlanExport(source, c.stretch, Choose(ExportLayout::kFront), "/o.mp4");
        // The video cuts come first; the sound cuts the same front files again after them.
        const std::vector<Cut> cuts = CutsOf(plan.arguments);
        // This has to stop the test on a mismatch, since the iterator ranges below would otherwise
        // run past the end of cuts.
        ASSERT_EQ(cuts.size(), 2 * c.cuts.size());
        EXPECT_EQ(std::vector<Cut>(cuts.begin(), cuts.begin() + c.cuts.size()), c.cuts);
        EXPECT_EQ(std::vector<Cut>(cuts.begin() + c.cuts.size(), cuts.end()), c.cuts);
        EXPECT_EQ(OutputSeconds(plan.arguments), c.seconds);
        EXPECT_EQ(plan.arguments.back(), "/o.mp4");
        const std::string graph = ArgumentAfter(plan.arguments, "-filter_complex");
        // n must equal the number of pieces; v=1:a=0 joins pictures only, as the sound has a
        // concat of its own.
        EXPECT_NE(graph.find("concat=n=" + std::to_string(c.cuts.size()) + ":v=1:a=0[base]"),
                  std::string::npos)
            << graph;
        EXPECT_EQ(ArgumentAfter(plan.arguments, "-map"), "[base]");
    }
}

TEST(ExportPlan, StretchOutsideTheRecordingPlansNothing)
{
    const ExportSource source = PairedRecording();
    // None of these shares any time with 0 to 48: one starts at the very end, one is reversed, one
    // has no length and one stops at 0. An empty argument list is how the plan reports that.
    for (const ExportStretch stretch : {ExportStretch{48, 60}, ExportStretch{20, 10},
                                        ExportStretch{5, 5}, ExportStretch{-10, 0}}) {
        EXPECT_TRUE(PlanExport(source, stretch, ExportChoices{}, "/o.mp4").arguments.empty())
            << stretch.from << " .. " << stretch.to;
    }
}

// An event's stretch is 10 s either side, cut at the recording's ends.
TEST(ExportPlan, EventStretchStaysInsideTheRecording)
{
    struct Case {
        double event, total, from, to;
    };
    // At 4 s the start would be -6 and becomes 0; at 90 s the end would be 100 and becomes 96. In
    // the 5 s recording the event at 0 has both ends cut.
    for (const Case& c : {Case{33.6, 96, 23.6, 43.6}, Case{4, 96, 0, 14}, Case{90, 96, 80, 96},
                          Case{0, 5, 0, 5}}) {
        const ExportStretch stretch = EventStretch(c.event, c.total);
        EXPECT_DOUBLE_EQ(stretch.from, c.from) << c.event;
        EXPECT_DOUBLE_EQ(stretch.to, c.to) << c.event;
    }
}

TEST(ExportPlan, LayoutsArrangeTheCameras)
{
    const ExportSource source = PairedRecording();
    struct Case {
        ExportLayout layout;
        int width;
        int height;
        std::vector<const char*> graphHolds;
    };
    // The inset rear picture is a third of 640, 213.3, taken as the even width 214; at 480:270 its
    // height is 120.4, taken as 120. Side by side, the two pictures of 640 add up to 1280.
    const Case cases[] = {
        {ExportLayout::kFront, 640, 360, {"scale=640:360"}},
        {ExportLayout::kRear, 480, 270, {"scale=480:270"}},
        // The rear picture takes the front's height: 480x270 becomes 640x360.
        {ExportLayout::kSideBySide, 1280, 360,
         {"[0:v]setpts=PTS-STARTPTS,scale=640:360", "[1:v]setpts=PTS-STARTPTS,scale=640:360",
          "[front][rear]hstack=inputs=2[base]"}},
        // The rear picture a third of the front's width in the top right corner.
        {ExportLayout::kPictureInPicture, 640, 360,
         {"scale=214:120", "[front][rear]overlay=x=W-w-15:y=15[base]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        const ExportPlan plan = PlanExport(source, {10, 20}, Choose(c.layout), "/o.mp4");
        // With both cameras present the wanted layout is kept; a recording without rear files
        // falls back to the front.
        EXPECT_EQ(plan.layout, c.layout);
        EXPECT_EQ(plan.width, c.width);
        EXPECT_EQ(plan.height, c.height);
        const std::string graph = ArgumentAfter(plan.arguments, "-filter_complex");
        for (const char* part : c.graphHolds)
            EXPECT_NE(graph.find(part), std::string::npos) << part << " in " << graph;
        // Rear files are known by the "/R" in their path. The front layout must not even open
        // them, which the graph alone would not show.
        const bool rearRead = std::ranges::any_of(
            CutsOf(plan.arguments), [](const Cut& cut) { return cut.input.find("/R") != std::string::npos; });
        EXPECT_EQ(rearRead, c.layout != ExportLayout::kFront);
    }
}

// The mirror setting flips each rear piece after its scaling, in every layout that shows the
// rear; the front is never flipped.
TEST(ExportPlan, AMirroredRearIsFlippedWhereverItShows)
{
    const ExportSource source = PairedRecording();
    for (const ExportLayout layout : {ExportLayout::kFront, ExportLayout::kRear,
                                      ExportLayout::kSideBySide, ExportLayout::kPictureInPicture}) {
        SCOPED_TRACE(static_cast<int>(layout));
        ExportChoices choices = Choose(layout);
        choices.mirrorRear = true;
        const std::string graph =
            ArgumentAfter(PlanExport(source, {10, 20}, choices, "/o.mp4").arguments, "-filter_complex");
        const bool rearShown = layout != ExportLayout::kFront;
        // The rear pieces are labelled base0, base1 and so on when the rear is the only picture,
        // and rear0, rear1 beside a front. Looking for the first piece's label directly after
        // hflip proves that the flip is on the rear chain and comes after the scaling.
        const std::string rearLabel = layout == ExportLayout::kRear ? "base0]" : "rear0]";
        EXPECT_EQ(graph.find("setsar=1,hflip[" + rearLabel) != std::string::npos, rearShown) << graph;
        EXPECT_EQ(graph.find("hflip[front"), std::string::npos) << graph;
        // The search above would also miss a flip under some other label, so the front layout must
        // hold no hflip at all.
        if (!rearShown) {
            EXPECT_EQ(graph.find("hflip"), std::string::npos) << graph;
        }
        // The same choices with only the mirror changed, so the flip can come from nothing but
        // that setting.
        choices.mirrorRear = false;
        EXPECT_EQ(ArgumentAfter(PlanExport(source, {10, 20}, choices, "/o.mp4").arguments,
                                "-filter_complex")
                      .find("hflip"),
                  std::string::npos);
    }
}

TEST(ExportPlan, SoundComesFromTheFrontFilesThatHaveIt)
{
    ExportSource source = PairedRecording();
    // From 10 to 20 s the stretch takes 6 s of F0 and 4 s of F1, so one piece has sound and the
    // other has none.
    source.moments[1].front.hasAudio = false;
    const ExportPlan plan = PlanExport(source, {10, 20}, Choose(ExportLayout::kSideBySide), "/o.mp4");
    EXPECT_TRUE(plan.audio);
    // F0 cut for its sound; the silent F1 replaced by silence of its length.
    const std::vector<Cut> cuts = CutsOf(plan.arguments);
    // Sound inputs follow the picture inputs, so the last cut belongs to the sound. The silence is
    // not in this list because it has no -ss.
    EXPECT_EQ(cuts.back(), (Cut{"10.000", "6.000", "/card/F0.MOV"}));
    const auto silence = std::find(plan.arguments.begin(), plan.arguments.end(),
                                   "anullsrc=r=48000:cl=stereo");
    ASSERT_NE(silence, plan.arguments.end());
    // The generated input reads -t, length, -i, source, so the length stands two places before the
    // source: 20 - 16 = 4 s.
    EXPECT_EQ(*(silence - 2), "4.000");
    // The silence counts as a piece of its own; without it the sound of any later clip would begin
    // too early.
    EXPECT_NE(ArgumentAfter(plan.arguments, "-filter_complex").find("concat=n=2:v=0:a=1[sound]"),
              std::string::npos);
    // One -map for the picture and one for the sound.
    EXPECT_EQ(std::count(plan.arguments.begin(), plan.arguments.end(), "-map"), 2);

    // When no front file has sound, the plan drops the sound stream altogether instead of filling
    // the whole length with silence.
    for (ExportMoment& m : source.moments)
        m.front.hasAudio = false;
    const ExportPlan silent = PlanExport(source, {10, 20}, Choose(ExportLayout::kFront), "/o.mp4");
    EXPECT_FALSE(silent.audio);
    EXPECT_EQ(std::count(silent.arguments.begin(), silent.arguments.end(), "-map"), 1);
    EXPECT_EQ(ArgumentAfter(silent.arguments, "-filter_complex").find("anullsrc"), std::string::npos);
}

TEST(ExportPlan, SingleCameraGroupExportsItsOnePicture)
{
    // Two AVI clips without companions, 640x480.
    ExportSource source;
    // Each clip is 15.999 s long but the next starts at 16.0, which leaves a gap of 1 ms between
    // them. The empty last field means no rear file.
    for (int i = 0; i < 2; ++i)
        source.moments.push_back({16.0 * i, 15.999, File("/card/FILE000" + std::to_string(i) + ".AVI", 640, 480, true), {}});
    // Even the rear layout falls back to the front, as there is no rear picture in any moment.
    for (const ExportLayout wanted : {ExportLayout::kRear, ExportLayout::kSideBySide,
                                      ExportLayout::kPictureInPicture}) {
        const ExportPlan plan = PlanExport(source, {14, 18}, Choose(wanted), "/o.mp4");
        EXPECT_EQ(plan.layout, ExportLayout::kFront);
        EXPECT_EQ(plan.width, 640);
        EXPECT_EQ(plan.height, 480);
        // The cut ends with the clip and not at the next one's start: 15.999 - 14 = 1.999 s, not
        // 2.
        EXPECT_EQ(CutsOf(plan.arguments).front(), (Cut{"14.000", "1.999", "/card/FILE0000.AVI"}));
    }
}

TEST(ExportPlan, MissingRearFileIsBlackOfItsLength)
{
    ExportSource source = PairedRecording();
    // Only the middle moment loses its rear file, so the recording still counts as having two
    // cameras and keeps the side by side layout.
    source.moments[1].rear = {};
    const ExportPlan plan = PlanExport(source, {10, 20}, Choose(ExportLayout::kSideBySide), "/o.mp4");
    // The black has the size the rear takes beside the front, 640x360, not the rear files' own
    // 480x270. It fills the 4 s of the second moment that the stretch covers, so the later rear
    // pictures stay in step.
    const auto black = std::find(plan.arguments.begin(), plan.arguments.end(), "color=c=black:s=640x360:r=15");
    ASSERT_NE(black, plan.arguments.end());
    EXPECT_EQ(*(black - 2), "4.000");
}

// The inset frames and the subtitle file are named without a folder, so the command has to run in
// the folder that holds them.
TEST(ExportPlan, OverlayAndInsetReadTheWorkFolder)
{
    ExportChoices choices = Choose(ExportLayout::kFront);
    choices.overlay.speed = true;
    choices.inset = true;
    choices.crf = 30;
    const ExportPlan plan = PlanExport(PairedRecording(), {10, 20}, choices, "/o.mp4");
    EXPECT_TRUE(plan.subtitles);
    EXPECT_EQ(plan.insetFrames, 20); // 10 s at two frames a second
    // A third of the picture's height of 360.
    EXPECT_EQ(plan.insetSize, 120);
    EXPECT_EQ(ArgumentAfter(plan.arguments, "-framerate"), "2");
    const std::string graph = ArgumentAfter(plan.arguments, "-filter_complex");
    // Each step feeds the next: [base] with the inset becomes [inseted], and the text drawn on
    // that becomes [titled]. The text therefore lies over the inset. With eof_action=repeat the
    // last inset frame stays until the video ends.
    EXPECT_NE(graph.find("[base][inset]overlay=x=W-w-15:y=H-h-15:eof_action=repeat[inseted]"),
              std::string::npos) << graph;
    EXPECT_NE(graph.find("[inseted]ass=overlay.ass[titled]"), std::string::npos) << graph;
    // The output must take the end of the chain; mapping [base] here would lose the inset and the
    // text.
    EXPECT_EQ(ArgumentAfter(plan.arguments, "-map"), "[titled]");
    EXPECT_EQ(ArgumentAfter(plan.arguments, "-crf"), "30");
    EXPECT_NE(std::find(plan.arguments.begin(), plan.arguments.end(), kInsetFramePattern),
              plan.arguments.end());
}

} // namespace

// The estimate needs only the plan's size, length and sound flag, so the plan is filled in by
// hand. The tolerance of 1 allows for rounding to whole bytes.
TEST(ExportPlan, ExpectedSizeGrowsWithQualityPictureAndLength)
{
    ExportPlan plan;
    plan.width = 1280;
    plan.height = 360;
    plan.seconds = 40;
    // 0.06 bit x 1280 x 360 x 30 x 40 s / 8 = 4.1 MB at CRF 23.
    EXPECT_NEAR(static_cast<double>(ExpectedExportBytes(plan, 23)), 4147200, 1);
    // Six CRF steps lower doubles the estimate.
    EXPECT_NEAR(static_cast<double>(ExpectedExportBytes(plan, 17)), 2 * 4147200, 1);
    plan.audio = true;
    // Sound adds 16000 bytes a second, which is 128 kbit/s: 40 x 16000 = 640000, independent of
    // the picture's size.
    EXPECT_NEAR(static_cast<double>(ExpectedExportBytes(plan, 23)), 4147200 + 640000, 1);
}
