/*
 * Turns a stretch and the user's choices into ffmpeg's argument list, without starting anything or
 * touching a file. The stretch is cut into pieces, the layout is settled by which cameras those
 * pieces have, and GraphBuilder then adds inputs and filter chains side by side so that the stream
 * numbers in the graph match the order of the inputs. The picture passes from label to label,
 * [base], then [inseted], then [titled], and the last one made is mapped to the output. Every
 * input has to go through the builder, and before the output options.
 */
#include "export/ExportPlan.h"

#include "parser/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Shorter pieces than this (a stretch ending on a clip boundary) are left out.
constexpr double kLeastPieceSeconds = 0.001;

// The yuv420p output halves the colour planes both ways, so width and height must be even. 853 / 2
// = 426.5 rounds to 427 and gives 854; the least result is 2.
int Even(double value)
{
    return std::max(2, static_cast<int>(std::lround(value / 2)) * 2);
}

std::string Seconds(double value)
{
    return FormatC("%.3f", value);
}

struct Size {
    int width = 0;
    int height = 0;
};

// One size stands for all pieces of a camera, since concat takes only pictures of equal size. The
// first file with a known size sets it, and 640x360 serves when none has one.
Size FirstSize(const std::vector<ExportPiece>& pieces, bool rear)
{
    for (const ExportPiece& piece : pieces) {
        const ExportFile& file = rear ? piece.moment->rear : piece.moment->front;
        if (file.Present() && file.width > 0 && file.height > 0)
            return {Even(file.width), Even(file.height)};
    }
    return {640, 360};
}

// One piece with sound is enough for a sound track; AddSound fills the others with silence.
bool AnyHasAudio(const std::vector<ExportPiece>& pieces)
{
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const ExportPiece& p) { return p.moment->front.hasAudio; });
}

// Builds the input list and the filter graph together, counting the inputs.
class GraphBuilder {
public:
    explicit GraphBuilder(std::vector<std::string>& arguments) : arguments_(arguments) {}

    int AddCut(const std::string& path, const ExportPiece& piece)
    {
        // Placed before -i, -ss and -t act on the input: ffmpeg seeks to the start and reads just
        // that length. The same options after -i would apply to the output.
        Add({"-ss", Seconds(piece.start), "-t", Seconds(piece.seconds), "-i", path});
        // ffmpeg numbers its inputs from 0 in the order given, so the count before this one is its
        // index, used as [n:v] or [n:a].
        return inputs_++;
    }
    int AddGenerated(const std::string& source, double seconds)
    {
        Add({"-f", "lavfi", "-t", Seconds(seconds), "-i", source});
        return inputs_++;
    }
    int AddFrames(double rate)
    {
        Add({"-framerate", FormatC("%g", rate), "-i", kInsetFramePattern});
        return inputs_++;
    }
    // A semicolon separates independent chains in a filter graph.
    void Chain(const std::string& chain) { graph_ += (graph_.empty() ? "" : ";") + chain; }
    const std::string& Graph() const { return graph_; }

private:
    void Add(std::initializer_list<std::string> values)
    {
        arguments_.insert(arguments_.end(), values);
    }

    std::vector<std::string>& arguments_;
    std::string graph_;
    int inputs_ = 0;
};

// One camera's pieces cut, scaled to size (and flipped left to right when mirrored) and
// concatenated as [label]; a piece without that camera's file is black.
void AddCamera(GraphBuilder& graph, const std::vector<ExportPiece>& pieces, bool rear, Size size,
               const std::string& label, bool mirrored = false)
{
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ExportFile& file = rear ? pieces[i].moment->rear : pieces[i].moment->front;
        const int input =
            file.Present()
                ? graph.AddCut(file.path, pieces[i])
                : graph.AddGenerated(FormatC("color=c=black:s=%dx%d:r=15", size.width, size.height),
                                     pieces[i].seconds);
        const std::string piece = FormatC("%s%zu", label.c_str(), i);
        // Each cut starts again at time zero, as concat expects, and gets square pixels, as concat
        // refuses differing aspect ratios. Two pieces of "front" become [front0] and [front1].
        graph.Chain(FormatC("[%d:v]setpts=PTS-STARTPTS,scale=%d:%d,setsar=1%s[%s]", input,
                            size.width, size.height, mirrored ? ",hflip" : "", piece.c_str()));
        joined += "[" + piece + "]";
    }
    // For those two the chain reads [front0][front1]concat=n=2:v=1:a=0[front]. The order of the
    // joined labels is the order in the film.
    graph.Chain(FormatC("%sconcat=n=%zu:v=1:a=0[%s]", joined.c_str(), pieces.size(), label.c_str()));
}

// The front files' sound concatenated as [sound]; a piece without sound is silent.
void AddSound(GraphBuilder& graph, const std::vector<ExportPiece>& pieces)
{
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ExportFile& file = pieces[i].moment->front;
        // A file with sound is added as an input of its own, apart from the one for its picture.
        // Silence lasts as long as the piece, which keeps the later pieces in step with the
        // picture.
        const int input = file.hasAudio
                              ? graph.AddCut(file.path, pieces[i])
                              : graph.AddGenerated("anullsrc=r=48000:cl=stereo", pieces[i].seconds);
        // concat needs the same sample rate and channel layout from all its parts, so mono or 16
        // kHz sound is converted first.
        graph.Chain(FormatC("[%d:a]asetpts=PTS-STARTPTS,aformat=sample_rates=48000:"
                            "channel_layouts=stereo[a%zu]",
                            input, i));
        joined += FormatC("[a%zu]", i);
    }
    graph.Chain(FormatC("%sconcat=n=%zu:v=0:a=1[sound]", joined.c_str(), pieces.size()));
}

// The cameras arranged as [base]; returns the picture's size.
Size AddLayout(GraphBuilder& graph, const std::vector<ExportPiece>& pieces, ExportLayout layout,
               bool mirrorRear)
{
    const Size front = FirstSize(pieces, false);
    const Size rear = FirstSize(pieces, true);
    switch (layout) {
    case ExportLayout::kFront:
        AddCamera(graph, pieces, false, front, "base");
        return front;
    case ExportLayout::kRear:
        AddCamera(graph, pieces, true, rear, "base", mirrorRear);
        return rear;
    // hstack needs equal heights. A front of 1920x1080 and a rear of 640x480 give a rear picture
    // 1440 wide and a total of 3360x1080.
    case ExportLayout::kSideBySide: {
        // The rear picture takes the front's height, its width in proportion.
        const Size matched{Even(static_cast<double>(rear.width) * front.height / rear.height),
                           front.height};
        AddCamera(graph, pieces, false, front, "front");
        AddCamera(graph, pieces, true, matched, "rear", mirrorRear);
        graph.Chain("[front][rear]hstack=inputs=2[base]");
        return {front.width + matched.width, front.height};
    }
    case ExportLayout::kPictureInPicture: {
        // The rear picture a third of the front's width, in the top right corner.
        const int width = Even(front.width / 3.0);
        // With a front of 1920x1080 and a rear of 1280x720 the small picture is 640x360, set 45
        // pixels from the edges.
        const Size small{width, Even(static_cast<double>(rear.height) * width / rear.width)};
        AddCamera(graph, pieces, false, front, "front");
        AddCamera(graph, pieces, true, small, "rear", mirrorRear);
        graph.Chain(FormatC("[front][rear]overlay=x=W-w-%d:y=%d[base]", front.height / 24,
                            front.height / 24));
        return front;
    }
    }
    return front;
}

} // namespace

std::vector<ExportPiece> PiecesOf(const ExportSource& source, ExportStretch stretch)
{
    std::vector<ExportPiece> pieces;
    // Written as a negation so that a NaN bound also yields no pieces.
    if (!(stretch.to > stretch.from))
        return pieces;
    for (const ExportMoment& m : source.moments) {
        // The overlap of moment and stretch: a moment at 60 s lasting 60 s and a stretch from 70
        // to 90 give a piece that starts 10 s into the files and lasts 20 s. Without overlap the
        // difference is not positive and the moment drops out.
        const double from = std::max(stretch.from, m.offsetSeconds);
        const double to = std::min(stretch.to, m.offsetSeconds + m.seconds);
        if (to - from >= kLeastPieceSeconds && (m.front.Present() || m.rear.Present()))
            pieces.push_back({&m, from - m.offsetSeconds, to - from});
    }
    return pieces;
}

ExportLayout LayoutFor(const std::vector<ExportPiece>& pieces, ExportLayout wanted)
{
    const bool anyRear = std::any_of(pieces.begin(), pieces.end(),
                                     [](const ExportPiece& p) { return p.moment->rear.Present(); });
    const bool anyFront = std::any_of(pieces.begin(), pieces.end(),
                                      [](const ExportPiece& p) { return p.moment->front.Present(); });
    // Tested first, so an empty list of pieces also ends up as the front layout.
    if (!anyRear)
        return ExportLayout::kFront;
    if (!anyFront)
        return ExportLayout::kRear;
    return wanted;
}

ExportPlan PlanExport(const ExportSource& source, ExportStretch stretch,
                      const ExportChoices& choices, const std::string& outputPath)
{
    ExportPlan plan;
    const std::vector<ExportPiece> pieces = PiecesOf(source, stretch);
    // The empty argument list is the sign for "no video" that CExportJob::Run checks.
    if (pieces.empty())
        return plan;
    // The sum of the pieces, which is less than the stretch when there are gaps between moments,
    // since the pieces are joined without a pause.
    for (const ExportPiece& piece : pieces)
        plan.seconds += piece.seconds;
    plan.layout = LayoutFor(pieces, choices.layout);
    plan.audio = AnyHasAudio(pieces);

    // -nostdin keeps ffmpeg from reading the terminal, and the error level keeps the log short
    // enough for its last line to serve as the reason of a failure.
    std::vector<std::string> arguments = {"-nostdin", "-hide_banner", "-loglevel", "error"};
    GraphBuilder graph(arguments);
    const Size size = AddLayout(graph, pieces, plan.layout, choices.mirrorRear);
    plan.width = size.width;
    plan.height = size.height;
    if (plan.audio)
        AddSound(graph, pieces);
    std::string picture = "base";
    if (choices.inset) {
        plan.insetSize = Even(std::min(size.width, size.height) / 3.0);
        // Rounded up to cover the end: 7.3 s at two frames a second need 15 frames.
        plan.insetFrames = std::max(1, static_cast<int>(std::ceil(plan.seconds * kInsetFramesPerSecond)));
        const int input = graph.AddFrames(kInsetFramesPerSecond);
        const int margin = size.height / 24;
        // The inset sits in the bottom right corner, away from the small rear picture at the top.
        // Its last frame is repeated if the picture runs on after it.
        graph.Chain(FormatC("[%d:v]setpts=PTS-STARTPTS[inset];[%s][inset]overlay=x=W-w-%d:"
                            "y=H-h-%d:eof_action=repeat[inseted]",
                            input, picture.c_str(), margin, margin));
        picture = "inseted";
    }
    if (choices.overlay.Any()) {
        plan.subtitles = true;
        // Drawn after the inset, so the text lies on top of it.
        graph.Chain(FormatC("[%s]ass=%s[titled]", picture.c_str(), kSubtitleFileName));
        picture = "titled";
    }
    // An explicit -map turns off ffmpeg's own choice of streams, so the sound has to be mapped by
    // name as well.
    arguments.insert(arguments.end(), {"-filter_complex", graph.Graph(), "-map", "[" + picture + "]"});
    if (plan.audio)
        arguments.insert(arguments.end(), {"-map", "[sound]", "-c:a", "aac", "-b:a", "128k"});
    // "-progress pipe:1" writes the key=value lines to standard output that CExportJob::Encode
    // reads. The output path must stay last, where the job exchanges it.
    arguments.insert(arguments.end(),
                     {"-c:v", "libx264", "-preset", choices.preset, "-crf",
                      FormatC("%d", std::clamp(choices.crf, 0, 51)), "-pix_fmt", "yuv420p",
                      "-t", Seconds(plan.seconds), "-movflags", "+faststart", "-f", "mp4",
                      "-progress", "pipe:1", "-nostats", "-y", outputPath});
    plan.arguments = std::move(arguments);
    return plan;
}

uint64_t ExpectedExportBytes(const ExportPlan& plan, int crf)
{
    // CRF 17 doubles the 0.06 to 0.12 and CRF 29 halves it to 0.03.
    const double bitsPerPixel = 0.06 * std::pow(2.0, (23 - crf) / 6.0);
    // A minute of 1920x1080 at CRF 23 comes to about 224 million bits, with sound about 232
    // million, or 29 MB.
    const double videoBits = bitsPerPixel * plan.width * plan.height * 30 * plan.seconds;
    const double soundBits = plan.audio ? 128000 * plan.seconds : 0;
    return static_cast<uint64_t>((videoBits + soundBits) / 8);
}
