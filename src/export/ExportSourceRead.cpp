/*
 * Collects what an export needs from one group of a clip library. The group's track is read first,
 * because its chosen clips and their offsets set the moments; the other clips of the group are
 * then sorted into the front or rear place of the moment they belong to. Sound is left open here,
 * as finding it starts ffprobe for each front file, and FindSound fills it in later on the same
 * source.
 */
#include "export/ExportSourceRead.h"

#include "export/ChildProcess.h"
#include "library/ClipLibrary.h"
#include "parser/DecodingRules.h"
#include "playback/CompanionPaths.h"
#include "telemetry/GSensorPlot.h"

#include <cstdlib>

namespace {

// clip must be a valid index into the library. hasAudio stays false until FindSound has run.
ExportFile FileOf(const CClipLibrary& library, int clip)
{
    const ClipInfo& info = library.Clips()[static_cast<size_t>(clip)].info;
    ExportFile file;
    file.path = library.ClipPath(clip);
    file.width = info.width;
    file.height = info.height;
    return file;
}

bool IsRearFile(const std::string& path)
{
    // The path has to be its own rear path and have a different front path. A file that both
    // functions leave unchanged therefore counts as front.
    return RearPath(path) == path && FrontPath(path) != path;
}

// The G-sensor samples of clip placed from offset on.
void AddGSamples(const CClipLibrary& library, int clip, double offset,
                 std::vector<ExportGSample>& samples)
{
    const ClipInfo& info = library.Clips()[static_cast<size_t>(clip)].info;
    // A zero offset or size means the clip has no G-sensor block, and the moment gets no samples.
    if (info.gsensorOffset == 0 || info.gsensorSize == 0)
        return;
    const std::vector<uint8_t> block =
        ReadTelemetryBlock(library.ClipPath(clip), info.gsensorOffset, info.gsensorSize);
    // Whole division drops an incomplete sample at the end of the block.
    const uint32_t count = static_cast<uint32_t>(block.size() / GSensorSample::kSize);
    // The rate byte counts samples per 500 ms; without it the samples span the clip.
    const double perSecond = info.GSensorRateByte() != 0
                                 ? info.GSensorRateByte() * 2.0
                                 : count / std::max(info.durationMs / 1000.0, 0.001);
    // A rate byte of 5 means 10 samples a second, so sample 3 lies 0.3 s after offset. Without the
    // byte, 600 samples in a clip of 60 s give the same rate.
    for (uint32_t i = 0; i < count; ++i) {
        const GSensorSample s = GSensorSampleAt(block, i);
        samples.push_back({offset + i / perSecond, GSensorCountToG(s.x), GSensorCountToG(s.y),
                           GSensorCountToG(s.z)});
    }
}

} // namespace

bool FileHasAudio(const std::string& path)
{
    int status = -1;
    const std::string out = ProgramOutput(
        "ffprobe", {"-v", "error", "-select_streams", "a", "-show_entries", "stream=codec_type",
                    "-of", "csv=p=0", path},
        status);
    // A failed probe counts as no sound, so the export uses silence for that file.
    return status == 0 && out.find("audio") != std::string::npos;
}

void FindSound(ExportSource& source)
{
    for (ExportMoment& m : source.moments) {
        // Rear files are not asked, since the plan takes its sound from the front.
        if (m.front.Present())
            m.front.hasAudio = FileHasAudio(m.front.path);
    }
}

ExportSource ReadExportSource(const CClipLibrary& library, int group)
{
    ExportSource source;
    if (group < 0 || static_cast<size_t>(group) >= library.Groups().size())
        return source;
    const ClipGroup& g = library.Groups()[static_cast<size_t>(group)];
    source.track = library.GroupTrack(group);
    source.name = library.Clips()[static_cast<size_t>(g.firstClip)].name;
    const std::vector<ClipEntry>& clips = library.Clips();
    for (size_t m = 0; m < source.track.clips.size(); ++m) {
        const int chosen = source.track.clips[m];
        ExportMoment moment;
        moment.offsetSeconds = source.track.clipOffsets[m];
        moment.seconds = clips[static_cast<size_t>(chosen)].info.durationMs / 1000.0;
        for (int c = g.firstClip; c < g.firstClip + g.clipCount; ++c) {
            // Clips that the track reads through the same chosen clip belong to one moment.
            if (source.track.ReadClipFor(c, clips) != chosen)
                continue;
            ExportFile& slot = IsRearFile(library.ClipPath(c)) ? moment.rear : moment.front;
            // The first file found for a place keeps it; a later one for the same camera is passed
            // over.
            if (!slot.Present())
                slot = FileOf(library, c);
        }
        // Read from the chosen clip alone, so a front and rear pair does not yield its samples
        // twice.
        AddGSamples(library, chosen, moment.offsetSeconds, source.gSamples);
        source.moments.push_back(std::move(moment));
    }
    return source;
}
